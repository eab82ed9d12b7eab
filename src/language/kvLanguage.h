#pragma once

#include "kvFileRoutines.h"
#include "kvIcon.h"
#include "kvLanguageFormat.h"
#include "kvLanguageWords.h"

#include <QString>
#include <optional>

// What a refused file does to the language: by default it still brings in the default table of its
// folder; an editor that must not change its document on a failed open asks for nothing to change.
enum class TkvRefusal { ReloadDefaultTable, ChangeNothing };

// One language in memory: header fields, flag icon, its own word table and the read-only table of the
// default language (the "Default.kvlg" in the folder of the file last loaded or saved).
class TkvLanguage : public TkvHeaderFields {
public:
    TkvLanguage() = default;
    // Creates the language and loads the file; result, when given, receives the outcome of the load.
    static TkvLanguage CreateFromFile(const QString& fileName, TkvFileResult* result = nullptr);

    // Empties the word table and the icon; the file name, header fields, HasIcon and the default table stay.
    void Clear();

    quint32 Count() const { return FWords.Count(); }
    quint32 NearestIndex(quint32 id) const { return FWords.NearestIndex(id); }
    bool Find(quint32 id, quint32& index) const { return FWords.Find(id, index); }
    // Inserts the word in ID order or replaces the text of the word with this ID; returns its index.
    quint32 SetWord(quint32 id, QByteArrayView text) { return FWords.Set(id, text); }
    // SetWord for many words at once, in one pass over the table: of two words with one ID the later wins.
    // The table's stores join the language's, so no text is copied.
    void SetWords(TkvWordTable words);
    void DeleteWord(quint32 index) { FWords.Delete(index); }
    // Puts a whole word table in place of the language's (an undone import); it must be sorted by ID with
    // each ID once, as every table the language hands out is.
    void ReplaceWords(TkvWordTable words) { FWords = std::move(words); }
    // A copy of the word at the index; nothing changes for an index not below Count.
    void GetWord(quint32 index, TkvLaguageWord& word) const;
    // The stored word (see TkvWordView for how long it stays valid); none for an index not below Count.
    std::optional<TkvWordView> WordAt(quint32 index) const {
        return index < FWords.Count() ? std::optional(FWords.At(index)) : std::nullopt;
    }
    // The word to show for an ID: the language's own, else the given default text (ID 0), else the
    // default table's word, else ID 0 with an empty text.
    void Translate(quint32 id, const QByteArray& defaultText, TkvLaguageWord& word) const;

    quint32 DefaultCount() const { return FDefaultWords.Count(); }
    quint32 DefaultNearestIndex(quint32 id) const { return FDefaultWords.NearestIndex(id); }
    bool DefaultFind(quint32 id, quint32& index) const { return FDefaultWords.Find(id, index); }
    void DefaultGetWord(quint32 index, TkvLaguageWord& word) const;
    std::optional<TkvWordView> DefaultWordAt(quint32 index) const {
        return index < FDefaultWords.Count() ? std::optional(FDefaultWords.At(index)) : std::nullopt;
    }
    void DefaultTranslate(quint32 id, const QByteArray& fallbackText, TkvLaguageWord& word) const;

    // The word table itself, for reading.
    const TkvWordTable& Words() const { return FWords; }
    // The reference's table, for reading (a copy shares its texts).
    const TkvWordTable& DefaultWords() const { return FDefaultWords; }
    // The bytes the word table holds for its texts, replaced texts not yet reclaimed included.
    qsizetype TextStorageSize() const { return FWords.StoredBytes(); }

    // Replaces header, words and file name from a valid file (the icon too: emptied when the file has
    // none), then reloads the default table from the file's folder. A missing file changes nothing; a
    // file that is not a readable language file changes nothing but the default table (nothing at all
    // with TkvRefusal::ChangeNothing).
    TkvFileResult LoadFromFile(const QString& fileName, TkvRefusal refusal = TkvRefusal::ReloadDefaultTable);
    // Whether LoadFromFile would take the file, and how many words it would hold, read from the header, the
    // icon and the word index alone: the texts are never read, their bounds come from the index.
    static TkvFileResult CheckFile(const QString& fileName, quint32& words);
    // Replaces the default table with the words of a valid file; otherwise nothing changes.
    TkvFileResult LoadDefaultTable(const QString& fileName);
    // The file the default table was read from; empty while there is none.
    const QString& DefaultFileName() const { return FDefaultFileName; }
    // That file's Encoding: the character set of the default table's texts, whatever the language's is.
    qint32 DefaultEncoding() const { return FDefaultEncoding; }
    // And its LangID: the reference's language.
    qint32 DefaultLangId() const { return FDefaultLangId; }
    // Writes the language as SaveToFile does, as a copy: its file name and default table stay as they are.
    TkvFileResult WriteCopy(const QString& fileName) const;
    // Writes the language (a language without words writes nothing and fails), then reloads the default
    // table from the target folder and takes the new file name. A failed write changes nothing.
    TkvFileResult SaveToFile(const QString& fileName);

    // The "Default.kvlg" beside the given file.
    static QString DefaultFileBeside(const QString& fileName);
    // The document as its file holds it (header, icon, words), without the default table: what a copy of it
    // needs, at half the cost of a copy of both tables.
    TkvLanguage DocumentCopy() const;

    QString FileName;
    TkvIcon Icon;
    bool HasIcon = false;
    // False for a language that never reads the Default.kvlg of its folder (a command that does not compare
    // the language with its reference): loads and saves then leave the default table as it is.
    bool ReadsDefaultTable = true;

private:
    void ReloadDefaultTableBeside(const QString& fileName);

    TkvWordTable FDefaultWords;
    QString FDefaultFileName;
    qint32 FDefaultEncoding = 0;
    qint32 FDefaultLangId = 0;
    TkvWordTable FWords;
};
