#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class TkvLanguage;
struct TkvFileResult;

// The caption of the main window, of the save question and of the program's messages.
inline const QString ApplicationTitle = QStringLiteral("(-: Kestrilo :-) Language Editor");

// Words of the interface languages that the program reads by their ID, beside the captions that carry
// their ID as a Tag: the save question and the change-language dialog's Apply button.
inline constexpr quint32 SaveQuestionWord = 121;
inline constexpr quint32 ApplyWord = 130;
// The save question's text when the interface language has no word 121: before New and Open, and before
// closing the window.
inline const QString SaveQuestionBeforeCommand = QStringLiteral("Save Changes ?");
inline const QString SaveQuestionBeforeClosing = QStringLiteral("Save Changes?");

// The program's own texts beyond the controls' captions (which carry their word ID as a Tag) (messages,
// reports, reasons, file-dialog filters). Each has a word ID of the interface languages, from 200 to 399, and
// its English text built in; a language that has the word shows its own text, any other the English one.
enum class TkvText : quint32 {
    CannotOpenFile = 200,   // "Cannot open file "%1". %2"
    CannotCreateFile = 201, // "Cannot create file "%1". %2"
    NoWordsNothingSaved = 202,
    SettingsNotSaved = 203,
    ImportReport = 204,   // %1 lines taken, %2 skipped
    ExportReport = 205,   // %1 words
    PascalLeftOut = 206,  // %1 words
    PascalRepeated = 207, // %1 words, %2 their IDs
    CannotBeStored = 208, // %1 the character, %2 the character set
    FileNotFound = 209,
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
    EditMenu = 232,
    Undo = 233,
    Redo = 234,
    CopyReference = 235,
    FindNext = 236,
    FindPrevious = 237,
    NextMissingOrProblem = 238,
    PreviousMissingOrProblem = 239,
    ViewMenu = 240,
    ByPosition = 241,
    ById = 242,
    AllWords = 243,
    MissingWords = 244,
    ProblemWords = 245,
    Statistics = 246,  // %1 translated, %2 reference words, %3 percent, %4 missing, %5 problems, %6 the file
    NoReference = 247, // %1 words
    WrappedToStart = 248,
    WrappedToEnd = 249,
    NoMissingOrProblem = 250,
    NotFound = 251,           // %1 the search text
    PlaceholdersDiffer = 252, // %1 the placeholder
    AcceleratorsDiffer = 253,
    LeadingSpacesDiffer = 254,
    TrailingSpacesDiffer = 255,
    EndPunctuationDiffers = 256, // %1 the punctuation
    EmptyWord = 257,
    MissingWord = 258,
    ExportUtf8 = 259,
    ImportUtf8 = 260,
    UnstorableLines = 261, // %1 lines, %2 the character set
    LooksLikeUtf8 = 262,   // %1 the character set
    NotUtf8 = 263,
    CheckingWords = 264, // %1 percent
    NotPicture = 265,
    SameFileAsLanguage = 266,
    HugeWord = 267,      // %1 the word's size
    ChangedOnDisk = 268, // %1 the file's name
    Reload = 269,
    Overwrite = 270,
    RestoreQuestion = 271, // %1 the file's name, %2 the time of the copy
    Restore = 272,
    Discard = 273,
    PascalUnitName = 274, // %1 the unit's name, %2 a valid one
    NotIcon = 275,
    NoMissingLeft = 276,
    NoProblemLeft = 277,
    WordListName = 278, // the names that screen readers say for controls without a label
    WordBoxName = 279,
    WordIdBoxName = 280,
    DefaultWordBoxName = 281,
    StatisticsName = 282,
    FlagName = 283,
    SpinnerName = 284, // %1 the box it steps
    LanguageListName = 285,
    StepUpName = 286,   // %1 the box the arrow steps
    StepDownName = 287, // %1 the box the arrow steps
    SkippedIds = 288,   // %1 the IDs of skipped lines
    AndMore = 289,      // %1 a list of IDs, %2 how many more lines there are
    Replace = 290,
    ReplaceReport = 298, // %1 the number of places
    ExportForTranslation = 300,
    ImportTranslation = 301,
    PoFilesFilter = 302,
    XliffFilesFilter = 303,
    TranslationFilesFilter = 304,
    TranslationImportReport = 305, // %1 words changed
    SkippedNoId = 306,             // %1 units
    SkippedPlural = 307,           // %1 units
    SkippedLineBreak = 308,        // %1 units
    SkippedUnstorable = 309,       // %1 units, %2 the character set
    SkippedUnfinished = 310,       // %1 units
    OlderSources = 311,            // %1 units
    SuggestionsMenu = 312,
    FillFromMemory = 313,
    FillReport = 314,        // %1 words filled, %2 left
    SuggestionRefused = 315, // %1 the character set
    AlsoTranslatedAs = 316,  // %1 the other translations with their IDs
    ThisFile = 317,
    MemoryUnavailable = 318, // %1 the memory's file, %2 why
    MemoryMovedAside = 319,  // %1 the memory's file
    SuggestionsName = 320,
    MatchColumn = 321,
    TranslationColumn = 322,
    ReferenceColumn = 323,
    FromColumn = 324,
    FillUnstorable = 325, // %1 words, %2 the character set
    OtherLanguagesName = 326,
    SpellingLanguageMenu = 327,
    AutomaticSpelling = 328,
    AddToDictionary = 329,
    IgnoreInFile = 330,
    NoDictionary = 331, // %1 the dictionary's name, %2 the folders looked in
    SpellingNotBuilt = 332,
    SpellingWords = 333,
    SpellingFigure = 334, // %1 the words with spelling errors
    ChooseMemory = 335,
    MemoryFilesFilter = 336,
    MemoryChosen = 337, // %1 the memory's file
};

// The English text built into the program.
QString EnglishProgramText(TkvText text);
// The text in the interface language, or the English one when the language lacks the word, when its word
// lacks a place (%1 to %9) that the English text has, or when there is no interface language.
QString ProgramText(const TkvLanguage* interfaceLanguage, TkvText text);
// Every text of the list, for the languages' sources and their tests.
QList<TkvText> AllProgramTexts();

// The program's texts in one interface language.
using TkvTextOf = std::function<QString(TkvText)>;

// A file command's failure as the user reads it: message (CannotOpenFile or CannotCreateFile) with the
// file's native path and the reason.
QString FileErrorText(const TkvTextOf& text, TkvText message, const QString& fileName,
                      const TkvFileResult& result);
// "'Ω' cannot be stored in Windows-1250": a refused character, beside the beep, which many machines do
// not sound.
QString CannotBeStoredText(const TkvTextOf& text, const QString& refused, int encoding);
