#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class TkvLanguage;

// The program's own texts beyond the designed captions (messages, reports, reasons, file-dialog filters).
// Each has a word ID of the interface languages, from 200 to 299, and its English text built in; a
// language that has the word shows its own text, any other the English one.
enum class TkvText : quint32 {
    CannotOpenFile = 200,   // "Cannot open file "%1". %2"
    CannotCreateFile = 201, // "Cannot create file "%1". %2"
    NoWordsNothingSaved = 202,
    SettingsNotSaved = 203,
    ImportReport = 204,   // %1 lines taken, %2 skipped
    ExportReport = 205,   // %1 words
    PascalLeftOut = 206,  // %1 words
    PascalRepeated = 207, // %1 names
    CannotBeStored = 208, // %1 the character, %2 the character set
    FileNotFound = 209,
    IsAFolder = 210,
    NotRegularFile = 211,
    CannotRead = 212, // %1 the system's reason
    EmptyFile = 213,
    NotLanguageFile = 214,
    UnsupportedVersion = 215,
    DamagedFile = 216,
    InvalidIcon = 217,
    CannotWrite = 218, // %1 the system's reason
    NotEnoughMemory = 219,
    NoWords = 220,
    LanguageFilesFilter = 221,
    IconFilesFilter = 222,
    PascalFilesFilter = 223,
    TextFilesFilter = 224,
    PascalReport = 225, // %1 constants
    NotANumber = 226,   // %1 the refused text
    ChangeLanguageTitle = 227,
    SettingsFileNotRegular = 228, // %1 the file
    Untitled = 229,
    OpenRecent = 230,
    ClearList = 231,
};

// The English text built into the program.
QString EnglishProgramText(TkvText text);
// The text in the interface language, or the English one when the language lacks the word (or when there
// is no interface language).
QString ProgramText(const TkvLanguage* interfaceLanguage, TkvText text);
// Every text of the list, for the languages' sources and their tests.
QList<TkvText> AllProgramTexts();
