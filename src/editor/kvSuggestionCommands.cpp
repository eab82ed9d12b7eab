/*
 * Drives the suggestions pane from a translation memory that works on another thread. Requests go
 * to FThread as posted closures: open, index the references, read the other languages, ask, learn.
 * Answers come back as worker signals. Each question carries a generation number, and Answered
 * drops any answer that is not for the last question asked, so a slow answer never fills the pane
 * for a word the selection has left. The words changed since the last save gather in FChanged and
 * FAllChanged and become one lesson at Saved. FillMissing is different: it opens its own
 * connection to the memory and does its work before returning.
 */
#include "kvSuggestionCommands.h"

#include "kvLanguage.h"
#include "kvMemoryFill.h"
#include "kvShownText.h"
#include "kvSimilarity.h"
#include "kvWordDocument.h"
#include "kvWordStatus.h"
#include "kvWordText.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

TkvSuggestionCommands::TkvSuggestionCommands(TkvLanguage& language, TkvWordDocument& document,
                                             std::function<TkvCodecs()> codecs, TkvPlatformServices& platform,
                                             TkvTextOf text, QWidget* parent)
    : QObject(parent), FLanguage(language), FDocument(document), FCodecs(std::move(codecs)),
      FPlatform(platform), FText(std::move(text)) {
    // The pane is given the parent widget, so Qt deletes it with that widget.
    Pane = new TkvSuggestionsPane(FText, parent);
    connect(Pane, &TkvSuggestionsPane::Chosen, this, &TkvSuggestionCommands::Take);
    connect(FThread.Worker(), &TkvMemoryWorker::Answered, this, &TkvSuggestionCommands::Answered);
    connect(FThread.Worker(), &TkvMemoryWorker::Opened, this, &TkvSuggestionCommands::Opened);
    connect(FThread.Worker(), &TkvMemoryWorker::LearningFailed, this,
            &TkvSuggestionCommands::TellMemoryFailure);
}

void TkvSuggestionCommands::OpenMemory(const QString& path) {
    // An empty path falls back to the default memory.
    FMemoryPath = path.isEmpty() ? DefaultMemoryPath() : path;
    // Each memory gets its own chance to report a failure.
    FToldMemoryFailure = false;
    FThread.Post([path = FMemoryPath](TkvMemoryWorker& worker) { worker.Open(path); });
}

std::optional<QString> TkvSuggestionCommands::ChooseMemory() {
    TkvFileDialog dialog;
    dialog.DialogKind = TkvFileDialog::Save; // a name not yet taken starts a new memory
    dialog.Filter = FText(TkvText::MemoryFilesFilter) + QStringLiteral(" (*.sqlite)|*.sqlite");
    dialog.DefaultExtension = QStringLiteral(".sqlite");
    dialog.FileName = FMemoryPath;
    dialog.PathMustExist = true;
    if (!FPlatform.ExecuteFileDialog(Pane, dialog))
        return std::nullopt;
    // The report follows at once; how the open went comes later through Opened.
    OpenMemory(dialog.FileName);
    emit Report(FText(TkvText::MemoryChosen).arg(QDir::toNativeSeparators(FMemoryPath)));
    return dialog.FileName;
}

void TkvSuggestionCommands::Opened(const QString& reason, const QString& movedAside) {
    const QString file = QDir::toNativeSeparators(FMemoryPath);
    if (!movedAside.isEmpty())
        emit Report(FText(TkvText::MemoryMovedAside).arg(file));
    if (!reason.isEmpty())
        TellMemoryFailure(reason);
}

void TkvSuggestionCommands::TellMemoryFailure(const QString& reason) {
    // One failure message a memory: later failures stay quiet until OpenMemory resets the flag.
    if (FToldMemoryFailure)
        return;
    FToldMemoryFailure = true;
    emit Report(FText(TkvText::MemoryUnavailable).arg(QDir::toNativeSeparators(FMemoryPath), reason));
}

void TkvSuggestionCommands::DocumentReplaced() {
    // Changes waiting to be learnt belong to the old document, so they are forgotten rather than
    // learnt under the new file's name.
    FChanged.clear();
    FAllChanged = false;
    ReferencesChanged();
}

void TkvSuggestionCommands::ReferencesChanged() {
    // An unsaved document has no folder to read, so its other languages are left alone. The
    // document itself and its reference file are excluded from the ones read.
    if (!FLanguage.FileName.isEmpty()) {
        const QFileInfo file(FLanguage.FileName);
        FThread.Post([folder = file.absolutePath(),
                      leftOut = QStringList{file.absoluteFilePath(),
                                            QFileInfo(FLanguage.DefaultFileName()).absoluteFilePath()}](
                         TkvMemoryWorker& worker) { worker.ReadOtherLanguages(folder, leftOut); });
    }
    // The references are always indexed again, tagged with a new index number from the thread.
    FThread.Post([references = FLanguage.DefaultWords(), encoding = FLanguage.DefaultEncoding(),
                  generation = FThread.NextIndex()](TkvMemoryWorker& worker) {
        worker.IndexReferences(references, encoding, generation);
    });
    // The shown word is asked for again so that the pane reflects the new references.
    ShowFor(FShownId);
}

void TkvSuggestionCommands::ShowFor(std::optional<quint32> id) {
    FShownId = id;
    const auto reference = id ? ReferenceTextOf(FLanguage, FCodecs(), *id) : std::nullopt;
    if (!reference) {
        FAskedGeneration = FThread.NextQuestion(); // an answer on its way is for another word
        // Marking the question as answered lets WaitForAnswer return at once when there is nothing
        // to ask.
        FAnsweredGeneration = FAskedGeneration;
        FShown.clear();
        Pane->Clear();
        return;
    }
    TkvSuggestionQuestion question;
    question.Generation = FAskedGeneration = FThread.NextQuestion();
    question.Id = *id;
    question.Reference = *reference;
    question.Language = MemoryLanguageOf(FLanguage);
    FThread.Post([question](TkvMemoryWorker& worker) { worker.Ask(question); });
}

void TkvSuggestionCommands::Answered(const TkvSuggestionAnswer& answer) {
    if (answer.Generation != FAskedGeneration || !FShownId)
        return; // the selection has moved on
    FAnsweredGeneration = answer.Generation;
    const TkvCodecs codecs = FCodecs();
    QList<TkvSuggestion> found;
    quint32 index = 0;
    QString shownWord;
    // A word the table cannot find leaves shownWord empty.
    if (FLanguage.Find(*FShownId, index))
        shownWord = codecs.Words.Decode(FLanguage.WordAt(index)->Text);
    // This file's own translations of the same reference text come first among the equal ones, and of
    // like texts among the near ones.
    const auto translationsHere = [&](int percent, const QList<quint32>& ids) {
        for (const quint32 id : ids) {
            quint32 word = 0;
            const auto reference = ReferenceTextOf(FLanguage, codecs, id);
            // The shown word itself is skipped, as are ids the table lacks and words with no
            // reference text.
            if (id == *FShownId || !FLanguage.Find(id, word) || !reference)
                continue;
            const QString text = codecs.Words.Decode(FLanguage.WordAt(word)->Text);
            // An untranslated word offers nothing.
            if (!text.isEmpty())
                found.append({percent, *reference, text, FText(TkvText::ThisFile)});
        }
    };
    translationsHere(100, answer.SameReference);
    for (const TkvNearReference& near : answer.NearReferences)
        translationsHere(near.Percent, near.Ids);
    // The memory's suggestions come after this file's. The stable sort keeps that order among
    // equal percentages, so a 100 from this file stays ahead of a 100 from the memory.
    found.append(answer.Suggestions);
    const QString shownReference = ReferenceTextOf(FLanguage, codecs, *FShownId).value_or(QString());
    FShown.clear();
    QList<TkvShownSuggestion> rows;
    std::stable_sort(found.begin(), found.end(),
                     [](const TkvSuggestion& a, const TkvSuggestion& b) { return a.Percent > b.Percent; });
    for (const TkvSuggestion& suggestion : found) {
        // The list is sorted, so the cap keeps the best matches. A target already kept is skipped,
        // leaving its highest-rated row.
        if (FShown.size() == MostSuggestions)
            break;
        if (std::any_of(FShown.cbegin(), FShown.cend(),
                        [&](const TkvSuggestion& shown) { return shown.Target == suggestion.Target; }))
            continue;
        // A target the character set cannot store is still listed, with a note; Take refuses it.
        const bool storable = codecs.Words.Encode(suggestion.Target).has_value();
        FShown.append(suggestion);
        // An origin with a file name is shown by that name alone; any other origin is shown as it
        // is.
        rows.append({suggestion.Percent, suggestion.Target, suggestion.Source,
                     QFileInfo(suggestion.Origin).fileName().isEmpty()
                         ? suggestion.Origin
                         : QFileInfo(suggestion.Origin).fileName(),
                     storable ? QString()
                              : FText(TkvText::SuggestionRefused).arg(CharacterSetName(FLanguage.Encoding)),
                     DifferingCharacters(shownReference, suggestion.Source)});
    }
    Pane->Show(rows, AlsoTranslated(answer.SameReference, shownWord), answer.OtherLanguages);
}

QString TkvSuggestionCommands::AlsoTranslated(const QList<quint32>& sameReference,
                                              const QString& shownWord) const {
    // An untranslated shown word has nothing to compare against.
    if (shownWord.isEmpty())
        return {};
    const TkvTextCodec& codec = FCodecs().Words;
    QList<std::pair<QString, QList<quint32>>> others;
    for (const quint32 id : sameReference) {
        quint32 index = 0;
        if (id == *FShownId || !FLanguage.Find(id, index))
            continue;
        const QString text = codec.Decode(FLanguage.WordAt(index)->Text);
        // Translations equal to the shown one are left out, and the others are grouped by text.
        // Example: ids 5 and 9 both hold the same other text, giving one entry with ids 5 and 9.
        if (text.isEmpty() || text == shownWord)
            continue;
        auto known = std::find_if(others.begin(), others.end(),
                                  [&](const auto& other) { return other.first == text; });
        if (known == others.end())
            others.append({text, {id}});
        else
            known->second.append(id);
    }
    QStringList said;
    for (const auto& [text, ids] : others)
        said << QStringLiteral("'%1' %2").arg(
            text, FText(TkvText::SkippedIds).arg(SkippedIdsText(ids, quint32(ids.size()), QString())));
    return said.isEmpty() ? QString() : FText(TkvText::AlsoTranslatedAs).arg(said.join(QStringLiteral("; ")));
}

void TkvSuggestionCommands::Take(int index) {
    // A suggestion the character set cannot store is shown greyed and refused here.
    const auto bytes = FShownId && index >= 0 && index < FShown.size()
                           ? FCodecs().Words.Encode(FShown[index].Target)
                           : std::nullopt;
    // An index outside the list, or no shown word, ends here too.
    if (!bytes) {
        FPlatform.Beep();
        return;
    }
    FDocument.SetText(*FShownId, *bytes);
    emit WordTaken(*FShownId);
}

void TkvSuggestionCommands::FillMissing() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window's own connection: a fill is a command the user waits for.
    TkvTranslationMemory memory;
    // A memory that fails to open is passed on as none.
    const bool opened = memory.Open(FMemoryPath).Ok();
    TkvWordTable changed;
    const TkvMemoryFill fill = FillFromMemory(FLanguage, FCodecs(), opened ? &memory : nullptr, changed);
    // When nothing was filled, nothing is handed to the document.
    if (fill.Filled > 0)
        FDocument.SetTexts(std::move(changed));
    // The wait cursor is restored before the report is built, so its override is undone exactly
    // once.
    QApplication::restoreOverrideCursor();
    QString said = FText(TkvText::FillReport).arg(fill.Filled).arg(fill.Ambiguous);
    if (fill.Unstorable > 0)
        said += u' ' +
                FText(TkvText::FillUnstorable).arg(fill.Unstorable).arg(CharacterSetName(FLanguage.Encoding));
    emit Report(said);
}

void TkvSuggestionCommands::WordChanged(quint32 id) {
    FChanged.insert(id);
}

void TkvSuggestionCommands::AllWordsChanged() {
    FAllChanged = true;
}

void TkvSuggestionCommands::Saved() {
    // A save with no changes sends no lesson.
    if (!FAllChanged && FChanged.isEmpty())
        return;
    TkvMemoryLesson lesson = MemoryLessonOf(FLanguage, QFileInfo(FLanguage.FileName).absoluteFilePath(),
                                            QDateTime::currentSecsSinceEpoch());
    // Without a change to every word, the lesson is limited to the changed ids, in ascending
    // order.
    if (!FAllChanged) {
        QList<quint32> ids(FChanged.cbegin(), FChanged.cend());
        std::sort(ids.begin(), ids.end());
        lesson.Only = std::move(ids);
    }
    // The sets are cleared before posting; a change made after this save goes into the next
    // lesson.
    FChanged.clear();
    FAllChanged = false;
    FThread.Post([lesson = std::move(lesson)](TkvMemoryWorker& worker) { worker.Learn(lesson); });
}

bool TkvSuggestionCommands::WaitForAnswer(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // Each pass waits up to 20 ms for events, which is when Answered gets to run. The loop ends on
    // an answer or when the time runs out, and the result says which.
    while (FAnsweredGeneration != FAskedGeneration && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return FAnsweredGeneration == FAskedGeneration;
}
