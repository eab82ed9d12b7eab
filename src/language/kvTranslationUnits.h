#pragma once

#include "kvEncodings.h"
#include "kvLanguageWords.h"

#include <QList>
#include <QMap>
#include <QString>

class TkvLanguage;

// A language as the translation formats (PO, XLIFF) carry it: one unit per ID of the reference or the
// language, in ID order; the key is the decimal ID, the source the reference's text and the target the
// language's, each read in its own file's character set.
struct TkvTranslationUnit {
    QString Key;
    QString Source;
    QString Target;
    bool HasSource = true;   // false: a word the reference lacks (PO: obsolete; XLIFF: translate="no")
    bool HasTarget = true;   // false: a missing word (an empty target)
    bool Unfinished = false; // read: a fuzzy PO entry, an XLIFF target not in a finished state
    bool Plural = false;     // read: a PO entry with plural forms
    QString Note;            // the word's problems, for the translator
};

// What the header of an exported file says of the language.
struct TkvTranslationHeader {
    QString LanguageTag; // BCP 47, from LangID; empty when the ID is unknown
    QString SourceTag;   // the reference's, from its LangID
    QString EnglishName;
    QString NationalName;
    QString Author;
    QString FileName; // the language file's name, without its folder
    QString Tool;     // "kvlg 1.0"
};

// The units of a language against its reference (an empty reference gives units without source).
QList<TkvTranslationUnit> TranslationUnits(const TkvLanguage& language, const TkvCodecs& codecs);
TkvTranslationHeader TranslationHeader(const TkvLanguage& language);

// Why an imported unit was skipped; a report names the IDs of each.
enum class TkvUnitSkip { NoId, Plural, LineBreak, Unstorable, Unfinished };

// What an import did.
struct TkvUnitImport {
    quint32 Changed = 0;                       // words given a new text
    quint32 OlderSource = 0;                   // targets taken whose source is no longer the reference's text
    QMap<TkvUnitSkip, QList<quint32>> Skipped; // the IDs of the skipped units, by reason (no ID: none)
    QMap<TkvUnitSkip, quint32> SkippedCount;
};

// Takes the units into the language: a target replaces the word of its key when it differs; an empty target
// changes nothing; unfinished units are skipped unless takeUnfinished; a key that is no ID, a plural entry,
// a target with a line break or with a character the language's set cannot store are skipped. Nothing
// changes in the language; the words to change are put into `changed`.
TkvUnitImport ImportUnits(const TkvLanguage& language, const TkvCodecs& codecs,
                          const QList<TkvTranslationUnit>& units, bool takeUnfinished, TkvWordTable& changed);

// The report of an import in English, for kvlg: "3 units skipped: line break (IDs 12, 40), cannot be
// stored in Windows-1251 (ID 77)".
QString UnitImportReport(const TkvUnitImport& imported, qint32 encoding);
