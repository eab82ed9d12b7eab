#pragma once

#include "kvEncodings.h"
#include "kvProgramTexts.h"
#include "kvSpeller.h"
#include "kvUnderlinedEdit.h"

#include <QObject>
#include <QSet>
#include <functional>

class QAction;
class TkvLanguage;
class TkvWordDocument;

// Spelling in the word box: the Hunspell dictionary of the document's language (by its language ID, or the
// one View > Spelling language chose for the file), the misspellings of the text being typed as spans to
// underline, and the commands of the box's context menu on a misspelled word: up to seven suggestions
// (taking one is a step of the history), Add to dictionary (the user's own list for that dictionary, kept
// in the program's data folder) and Ignore in this file.
class TkvSpellingCommands : public QObject {
    Q_OBJECT

public:
    TkvSpellingCommands(TkvLanguage& language, TkvWordDocument& document, std::function<TkvCodecs()> codecs,
                        TkvTextOf text, QObject* parent);

    // The dictionary for the document: the chosen one (a name such as "de_DE"), or for an empty choice the
    // one of the language ID. Without one, spelling is off and the status bar says what was looked for.
    void LoadDictionary(const QString& chosen);
    bool HasDictionary() const { return FSpeller.IsLoaded(); }
    QString DictionaryName() const { return FName; }
    // The dictionary while one is loaded, else none.
    const TkvSpeller* Speller() const { return FSpeller.IsLoaded() ? &FSpeller : nullptr; }
    // True for a word the user added to the dictionary or ignored in this file.
    bool Accepts(const QString& word) const { return FPersonal.contains(word) || FIgnored.contains(word); }
    // A new or opened document: nothing is ignored any more (LoadDictionary follows).
    void DocumentReplaced();

    // The misspelled words of the word's text (as the box shows it, markers in) as spans of that text.
    QList<TkvUnderlinedEdit::Span> Misspelled(quint32 id, const QString& text) const;
    // The context menu's commands for the misspelled word at that position of the text; none elsewhere.
    QList<QAction*> CommandsAt(quint32 id, const QString& text, qsizetype position, QObject* parent);

    // Where the program looks for dictionaries besides the system's folders: a "dictionaries" folder
    // beside the program (and in a macOS bundle's resources).
    static QStringList ProgramDictionaryFolders();

signals:
    void Report(const QString& message);
    // The underlines are out of date (a word added to the dictionary or ignored, another dictionary).
    void SpellingChanged();
    // A suggestion replaced a misspelled word of this word.
    void WordCorrected(quint32 id);

private:
    QString PersonalListFile() const;
    void AddToPersonalList(const QString& word);

    TkvLanguage& FLanguage;
    TkvWordDocument& FDocument;
    std::function<TkvCodecs()> FCodecs;
    TkvTextOf FText;
    TkvSpeller FSpeller;
    QString FName;
    QSet<QString> FPersonal;
    QSet<QString> FIgnored;
    bool FToldNotBuilt = false; // said once a run
};
