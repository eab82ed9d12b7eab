#include "kvWordDocument.h"

#include "kvLanguage.h"

#include <QUndoCommand>

namespace {

// The ID that QUndoStack uses to ask whether two steps may merge.
constexpr int TypingCommandId = 1;

} // namespace

// One word's text before and after the edit; no text is no word.
class TkvWordTextCommand : public QUndoCommand {
public:
    TkvWordTextCommand(TkvWordDocument& document, quint32 id, std::optional<QByteArray> before,
                       std::optional<QByteArray> after, TkvEditKind kind)
        : FDocument(document), FId(id), FBefore(std::move(before)), FAfter(std::move(after)), FKind(kind) {}

    int id() const override { return FKind == TkvEditKind::Typing ? TypingCommandId : -1; }
    bool mergeWith(const QUndoCommand* next) override {
        const auto* typed = static_cast<const TkvWordTextCommand*>(next);
        if (typed->FId != FId)
            return false;
        FAfter = typed->FAfter;
        setObsolete(FAfter == FBefore); // typing that ended where it began leaves no step behind
        return true;
    }
    void redo() override { FDocument.PutText(FId, FAfter); }
    void undo() override { FDocument.PutText(FId, FBefore); }

private:
    TkvWordDocument& FDocument;
    quint32 FId;
    std::optional<QByteArray> FBefore;
    std::optional<QByteArray> FAfter;
    TkvEditKind FKind;
};

// The whole table before a change that was already made when the step was recorded, and after it, kept
// when the change is undone (until then the language holds it).
class TkvWordTableCommand : public QUndoCommand {
public:
    TkvWordTableCommand(TkvWordDocument& document, TkvWordTable before)
        : FDocument(document), FBefore(std::move(before)) {}

    void redo() override {
        if (FMade) // the first redo is the change itself, already made
            FDocument.PutWords(FAfter);
        FMade = true;
    }
    void undo() override {
        FAfter = FDocument.FLanguage.Words();
        FDocument.PutWords(FBefore);
    }

private:
    TkvWordDocument& FDocument;
    TkvWordTable FBefore;
    TkvWordTable FAfter;
    bool FMade = false;
};

TkvWordDocument::TkvWordDocument(TkvLanguage& language, QObject* parent)
    : QObject(parent), FLanguage(language), FStack(this) {}

void TkvWordDocument::SetText(quint32 id, QByteArrayView text, TkvEditKind kind) {
    FStack.push(new TkvWordTextCommand(*this, id, TextOf(id), text.toByteArray(), kind));
}

void TkvWordDocument::Delete(quint32 id) {
    if (auto before = TextOf(id))
        FStack.push(new TkvWordTextCommand(*this, id, std::move(before), std::nullopt, TkvEditKind::Step));
}

void TkvWordDocument::SetTexts(TkvWordTable changed) {
    TkvWordTable before = FLanguage.Words();
    FLanguage.SetWords(std::move(changed));
    WordsReplaced(std::move(before));
}

void TkvWordDocument::WordsReplaced(TkvWordTable before) {
    FStack.push(new TkvWordTableCommand(*this, std::move(before)));
    emit AllWordsChanged();
}

void TkvWordDocument::PutText(quint32 id, const std::optional<QByteArray>& text) {
    quint32 index = 0;
    const bool wasInLanguage = FLanguage.Find(id, index);
    if (text)
        FLanguage.SetWord(id, *text);
    else if (wasInLanguage)
        FLanguage.DeleteWord(index);
    emit WordChanged(id, wasInLanguage);
}

void TkvWordDocument::PutWords(const TkvWordTable& words) {
    FLanguage.ReplaceWords(words);
    emit AllWordsChanged();
}

std::optional<QByteArray> TkvWordDocument::TextOf(quint32 id) const {
    quint32 index = 0;
    if (!FLanguage.Find(id, index))
        return std::nullopt;
    return FLanguage.WordAt(index)->Text.toByteArray();
}
