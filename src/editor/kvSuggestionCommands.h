#pragma once

#include "kvEncodings.h"
#include "kvMemoryWorker.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"
#include "kvSuggestionsPane.h"

#include <QObject>
#include <QSet>
#include <functional>
#include <optional>

class TkvLanguage;
class TkvWordDocument;

// Suggestions for the selected word and what the translation memory does for the document: the pane's
// rows (equal reference texts translated in this file, then the memory's suggestions, best first), taking
// one into the word (Ctrl+1 to Ctrl+9, a double click, Enter: one step of the history), Edit > Fill
// missing words from memory, and learning what changed at each save. The memory is asked on a thread of its
// own; an answer to a selection the user has left is dropped. No failure of the memory stops editing or
// saving: it is said once in the status bar.
class TkvSuggestionCommands : public QObject {
    Q_OBJECT

public:
    TkvSuggestionCommands(TkvLanguage& language, TkvWordDocument& document, std::function<TkvCodecs()> codecs,
                          TkvPlatformServices& platform, TkvTextOf text, QWidget* parent);

    TkvSuggestionsPane* Pane = nullptr;

    // The memory's file: the settings' choice, or the editor's own memory for an empty path.
    void OpenMemory(const QString& path);
    QString MemoryPath() const { return FMemoryPath; }
    // Asks for the memory's file (an existing memory, or a new name for a new one) and opens it; the
    // chosen path, none when the user cancelled.
    std::optional<QString> ChooseMemory();
    // A new or opened document, or another reference: the file's reference texts are indexed again.
    void DocumentReplaced();
    // The reference was read again (a save into another folder): its texts are indexed again.
    void ReferencesChanged();
    // The selected word (none: an empty pane).
    void ShowFor(std::optional<quint32> id);
    // Puts suggestion `index` (0: the first) into the shown word; a beep when there is none or it cannot be
    // stored.
    void Take(int index);
    void FillMissing();
    // After the document was saved to its file: the memory learns the words changed since the last save.
    void Saved();
    // Which words changed since the last save.
    void WordChanged(quint32 id);
    void AllWordsChanged();
    // Gives the last question's answer before going on (tests, and a window that closes).
    bool WaitForAnswer(int milliseconds);

signals:
    void Report(const QString& message);
    // A suggestion was put into this word.
    void WordTaken(quint32 id);

private:
    void Answered(const TkvSuggestionAnswer& answer);
    void Opened(const QString& reason, const QString& movedAside);
    // Said once: a memory that cannot be opened or written leaves the suggestions of the file.
    void TellMemoryFailure(const QString& reason);
    // Other translations of the shown word's reference text in this file: "'Datei' (IDs 4, 9)".
    QString AlsoTranslated(const QList<quint32>& sameReference, const QString& shownWord) const;

    TkvLanguage& FLanguage;
    TkvWordDocument& FDocument;
    std::function<TkvCodecs()> FCodecs;
    TkvPlatformServices& FPlatform;
    TkvTextOf FText;
    TkvMemoryThread FThread;
    QString FMemoryPath;
    std::optional<quint32> FShownId;
    quint64 FAskedGeneration = 0;
    quint64 FAnsweredGeneration = 0;
    QList<TkvSuggestion> FShown; // the rows of the pane, with their translations' texts
    QSet<quint32> FChanged;
    bool FAllChanged = false;
    bool FToldMemoryFailure = false;
};
