#include "kvHeaderHistory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

// The ID that QUndoStack uses to ask whether two steps may merge; the words' typing has another.
constexpr int HeaderTypingId = 2;

// A change made before it was recorded: the first redo, which QUndoStack calls on push, has nothing to do.
class TkvMadeChangeCommand : public QUndoCommand {
public:
    TkvMadeChangeCommand(std::function<void()> undo, std::function<void()> redo)
        : FUndo(std::move(undo)), FRedo(std::move(redo)) {}

    void undo() override { FUndo(); }
    void redo() override {
        if (FMade)
            FRedo();
        FMade = true;
    }

private:
    std::function<void()> FUndo;
    std::function<void()> FRedo;
    bool FMade = false;
};

} // namespace

// A box's text before and after a change the user already made.
class TkvBoxTextCommand : public QUndoCommand {
public:
    TkvBoxTextCommand(TkvHeaderHistory& history, QLineEdit* box, QString before, QString after, bool typing)
        : FHistory(history), FBox(box), FBefore(std::move(before)), FAfter(std::move(after)),
          FTyping(typing) {}

    int id() const override { return FTyping ? HeaderTypingId : -1; }
    bool mergeWith(const QUndoCommand* next) override {
        const auto* typed = static_cast<const TkvBoxTextCommand*>(next);
        if (typed->FBox != FBox)
            return false;
        FAfter = typed->FAfter;
        setObsolete(FAfter == FBefore); // typing that ended where it began leaves no step behind
        return true;
    }
    void undo() override { Put(FBefore); }
    void redo() override {
        if (FMade)
            Put(FAfter);
        FMade = true;
    }

private:
    void Put(const QString& text) {
        FHistory.Apply([&] { FBox->setText(text); });
    }

    TkvHeaderHistory& FHistory;
    QLineEdit* FBox;
    QString FBefore;
    QString FAfter;
    bool FTyping;
    bool FMade = false;
};

TkvHeaderHistory::TkvHeaderHistory(QUndoStack& stack, QObject* parent) : QObject(parent), FStack(stack) {}

void TkvHeaderHistory::Watch(QLineEdit* box) {
    FShownTexts.insert(box, box->text());
    // The box's text, not the signal's: a handler before this one may have put the text back already.
    connect(box, &QLineEdit::textChanged, this, [this, box] { TextChanged(box); });
}

void TkvHeaderHistory::Watch(QComboBox* box) {
    FShownIndexes.insert(box, box->currentIndex());
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { IndexChanged(box); });
}

void TkvHeaderHistory::Unrecorded(const std::function<void()>& change) {
    Apply(change);
    // Some changes are shown without a signal (TkvEncodedEdit::Show).
    for (auto it = FShownTexts.begin(); it != FShownTexts.end(); ++it)
        it.value() = it.key()->text();
    for (auto it = FShownIndexes.begin(); it != FShownIndexes.end(); ++it)
        it.value() = it.key()->currentIndex();
}

void TkvHeaderHistory::Record(std::function<void()> undo, std::function<void()> redo) {
    FStack.push(new TkvMadeChangeCommand([this, undo = std::move(undo)] { Apply(undo); },
                                         [this, redo = std::move(redo)] { Apply(redo); }));
}

void TkvHeaderHistory::TextChanged(QLineEdit* box) {
    QString before = std::exchange(FShownTexts[box], box->text());
    if (FApplying || before == box->text())
        return;
    const bool typing = !std::exchange(FNextIsStep, false);
    FStack.push(new TkvBoxTextCommand(*this, box, std::move(before), box->text(), typing));
}

void TkvHeaderHistory::IndexChanged(QComboBox* box) {
    const int before = std::exchange(FShownIndexes[box], box->currentIndex());
    const int after = box->currentIndex();
    if (FApplying || before == after)
        return;
    Record([box, before] { box->setCurrentIndex(before); }, [box, after] { box->setCurrentIndex(after); });
}

void TkvHeaderHistory::Apply(const std::function<void()>& put) {
    const QScopedValueRollback applying(FApplying, true);
    put();
}
