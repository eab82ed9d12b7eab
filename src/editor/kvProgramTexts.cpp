/*
 * Maps each program text to its built-in English and, per call, returns either that English or the
 * interface language's own word with the same ID. ProgramText looks the text's ID up in the
 * language and decodes the word with the language's encoding. It falls back to the English text
 * when the translation drops a numbered place such as %1. AllProgramTexts lists the IDs in the
 * table's key order. FileErrorText and CannotBeStoredText build finished messages through a
 * TkvTextOf callback, so one piece of code serves every interface language; reasonText supplies
 * the second half of a file error from a file result's status.
 */
#include "kvProgramTexts.h"

#include "kvEncodings.h"
#include "kvFileRoutines.h"
#include "kvLanguage.h"

#include <QDir>
#include <map>

namespace {

// Built once, on the first call, as a function-local static that the language initializes
// thread-safely, and kept for the life of the program. A text that is not in the table gives an
// empty string in EnglishProgramText and is left out of AllProgramTexts.
const std::map<TkvText, const char*>& englishTexts() {
    // The entries need not follow the enum's order, because std::map sorts them by the enum's
    // value. For example, PascalUnitName (274) is written last but sorts between Discard (273) and
    // NotIcon (275). If a key appeared twice, the map would keep only its first text.
    static const std::map<TkvText, const char*> texts{
        {TkvText::CannotOpenFile, "Cannot open file \"%1\". %2"},
        {TkvText::CannotCreateFile, "Cannot create file \"%1\". %2"},
        {TkvText::NoWordsNothingSaved, "The language has no words, so nothing was saved. Add a word first."},
        {TkvText::SettingsNotSaved, "The settings could not be saved, so the window placement, the interface "
                                    "language and the last file will not be remembered."},
        {TkvText::ImportReport, "Lines imported: %1; lines skipped (not ID=text): %2."},
        {TkvText::ExportReport, "Words exported: %1."},
        {TkvText::PascalLeftOut, "Words left out (names longer than 30 characters): %1"},
        {TkvText::PascalRepeated, "Words left out (their names repeat earlier ones): %1 (IDs %2)"},
        {TkvText::CannotBeStored, "'%1' cannot be stored in %2"},
        {TkvText::FileNotFound, "File not found."},
        {TkvText::NotRegularFile, "It is not a regular file."},
        {TkvText::CannotRead, "It cannot be read: %1"},
        {TkvText::EmptyFile, "The file is empty."},
        {TkvText::NotLanguageFile, "It is not a language file."},
        {TkvText::UnsupportedVersion, "Its format version is not supported."},
        {TkvText::DamagedFile, "The file is damaged."},
        {TkvText::InvalidIcon, "Its flag icon is not an icon."},
        {TkvText::CannotWrite, "It cannot be written: %1"},
        {TkvText::NotEnoughMemory, "There is not enough memory."},
        {TkvText::NoWords, "The language has no words."},
        {TkvText::LanguageFilesFilter, "(-: Kestrilo :-) Language"},
        {TkvText::IconFilesFilter, "Icons"},
        {TkvText::PascalFilesFilter, "Pascal Files"},
        {TkvText::TextFilesFilter, "Text"},
        {TkvText::PascalReport, "Constants exported: %1"},
        {TkvText::NotANumber, "'%1' is no number from 0 to 4294967295"},
        {TkvText::ChangeLanguageTitle, "Change Language"},
        {TkvText::SettingsFileNotRegular, "The settings file \"%1\" is not a regular file, so the program "
                                          "starts with its default settings and keeps none."},
        {TkvText::Untitled, "Untitled"},
        {TkvText::OpenRecent, "O&pen recent"},
        {TkvText::ClearList, "&Clear list"},
        {TkvText::EditMenu, "&Edit"},
        {TkvText::Undo, "&Undo"},
        {TkvText::Redo, "&Redo"},
        {TkvText::CopyReference, "&Copy reference text"},
        {TkvText::FindNext, "&Find next"},
        {TkvText::FindPrevious, "F&ind previous"},
        {TkvText::NextMissingOrProblem, "&Next missing or problem word"},
        {TkvText::PreviousMissingOrProblem, "&Previous missing or problem word"},
        {TkvText::ViewMenu, "&View"},
        {TkvText::ByPosition, "&By position"},
        {TkvText::ById, "B&y ID"},
        {TkvText::AllWords, "&All words"},
        {TkvText::MissingWords, "&Missing words only"},
        {TkvText::ProblemWords, "&Words with problems only"},
        {TkvText::Statistics,
         "%1 of %2 translated (%3%) \u00B7 missing: %4 \u00B7 problems: %5 \u00B7 reference: %6"},
        {TkvText::NoReference, "Words: %1 \u00B7 no reference"},
        {TkvText::WrappedToStart, "Reached the end of the list; went on from the start."},
        {TkvText::WrappedToEnd, "Reached the start of the list; went on from the end."},
        {TkvText::NoMissingOrProblem, "No word is missing and none has a problem."},
        {TkvText::NotFound, "'%1' not found."},
        {TkvText::PlaceholdersDiffer, "Placeholders differ from the reference: %1"},
        {TkvText::AcceleratorsDiffer, "Accelerator markers (&) differ from the reference."},
        {TkvText::LeadingSpacesDiffer, "Spaces at the start differ from the reference."},
        {TkvText::TrailingSpacesDiffer, "Spaces at the end differ from the reference."},
        {TkvText::EndPunctuationDiffers, "The end punctuation differs from the reference: %1"},
        {TkvText::EmptyWord, "The word is empty."},
        {TkvText::MissingWord, "The word is missing: type it to add it."},
        {TkvText::ExportUtf8, "Expo&rt to text in UTF-8 (*.txt)"},
        {TkvText::ImportUtf8, "I&mport from text in UTF-8"},
        {TkvText::UnstorableLines, "Lines skipped (characters %2 cannot store): %1"},
        {TkvText::LooksLikeUtf8, "The file looks like UTF-8 text, but was read as %1: use Import from text "
                                 "in UTF-8 if its words look wrong."},
        {TkvText::NotUtf8, "It is not UTF-8 text."},
        {TkvText::CheckingWords, "Checking the words\u2026 %1%"},
        {TkvText::NotPicture, "It is not a picture this program can show."},
        {TkvText::SameFileAsLanguage, "It is the same file as the language."},
        {TkvText::HugeWord, "This word is %1 long: edit it through text export and import."},
        {TkvText::ChangedOnDisk, "%1 was changed by another program."},
        {TkvText::Reload, "Reload it"},
        {TkvText::Overwrite, "Overwrite it"},
        {TkvText::RestoreQuestion, "Restore unsaved changes of %1 from %2?"},
        {TkvText::Restore, "Restore"},
        {TkvText::Discard, "Discard"},
        {TkvText::NotIcon, "It is not an icon."},
        {TkvText::NoMissingLeft, "No missing word is left."},
        {TkvText::NoProblemLeft, "No word with a problem is left."},
        {TkvText::WordListName, "Words"},
        {TkvText::WordBoxName, "Word"},
        {TkvText::WordIdBoxName, "Word ID"},
        {TkvText::DefaultWordBoxName, "Default word"},
        {TkvText::StatisticsName, "Statistics"},
        {TkvText::FlagName, "Flag"},
        {TkvText::SpinnerName, "Step %1"},
        {TkvText::LanguageListName, "Languages"},
        {TkvText::StepUpName, "Increase %1"},
        {TkvText::StepDownName, "Decrease %1"},
        {TkvText::SkippedIds, "(IDs %1)"},
        {TkvText::AndMore, "%1 and %2 more"},
        {TkvText::Replace, "R&eplace..."},
        {TkvText::ReplaceReport, "Replacements made: %1"},
        {TkvText::ExportForTranslation, "Export for &translation..."},
        {TkvText::ImportTranslation, "Import trans&lation..."},
        {TkvText::PoFilesFilter, "PO files"},
        {TkvText::XliffFilesFilter, "XLIFF files"},
        {TkvText::TranslationFilesFilter, "Translation files"},
        {TkvText::TranslationImportReport, "Words changed: %1"},
        {TkvText::SkippedNoId, "Units skipped (key is no word ID): %1"},
        {TkvText::SkippedPlural, "Units skipped (plural forms): %1"},
        {TkvText::SkippedLineBreak, "Units skipped (line break): %1"},
        {TkvText::SkippedUnstorable, "Units skipped (characters %2 cannot store): %1"},
        {TkvText::SkippedUnfinished, "Units skipped (not finished): %1"},
        {TkvText::OlderSources, "Targets that translate an older reference text: %1"},
        {TkvText::SuggestionsMenu, "&Suggestions"},
        {TkvText::FillFromMemory, "Fi&ll missing words from memory"},
        {TkvText::FillReport, "Words filled: %1; left with two or more translations: %2"},
        {TkvText::SuggestionRefused, "Cannot be stored in %1"},
        {TkvText::AlsoTranslatedAs, "Also translated as: %1"},
        {TkvText::ThisFile, "this file"},
        {TkvText::MemoryUnavailable, "The translation memory %1 cannot be opened: %2"},
        {TkvText::MemoryMovedAside,
         "The translation memory %1 was damaged; it was moved aside and a new one started."},
        {TkvText::SuggestionsName, "Suggestions"},
        {TkvText::MatchColumn, "Match"},
        {TkvText::TranslationColumn, "Translation"},
        {TkvText::ReferenceColumn, "Reference"},
        {TkvText::FromColumn, "From"},
        {TkvText::FillUnstorable, "Words left (characters %2 cannot store): %1"},
        {TkvText::OtherLanguagesName, "Other languages"},
        {TkvText::SpellingLanguageMenu, "Spelling &language"},
        {TkvText::AutomaticSpelling, "Automatic (from the language ID)"},
        {TkvText::AddToDictionary, "Add to dictionary"},
        {TkvText::IgnoreInFile, "Ignore in this file"},
        {TkvText::NoDictionary, "No spelling dictionary %1 was found (looked in %2); spelling is off."},
        {TkvText::ChooseMemory, "Translation &memory file..."},
        {TkvText::MemoryFilesFilter, "Translation memories"},
        {TkvText::MemoryChosen, "Suggestions now come from the translation memory %1."},
        {TkvText::SpellingNotBuilt, "This program was built without spell checking."},
        {TkvText::SpellingWords, "Words with spelling &errors only"},
        {TkvText::SpellingFigure, "spelling: %1"},
        {TkvText::PascalUnitName, "\"%1\" is no valid Pascal unit name: name the file %2.pas"},
    };
    return texts;
}

} // namespace

QString EnglishProgramText(TkvText text) {
    const auto found = englishTexts().find(text);
    return found == englishTexts().end() ? QString() : QString::fromUtf8(found->second);
}

// Worked example: the English text of Statistics has %1 to %6. A translation that lacks %6 makes
// the loop return the English text at place 6, so a translation cannot hide a value that the
// caller fills in. Markers that appear only in the translation are not refused.
QString ProgramText(const TkvLanguage* interfaceLanguage, TkvText text) {
    // The language's own word; its default table is not asked, since the built-in English is the default.
    const QString english = EnglishProgramText(text);
    // Find's out value is the word's position in the language, and it is read only when Find
    // succeeds.
    quint32 index = 0;
    // The enum's value is the word ID, so TkvText::Statistics asks the language for word 246.
    if (!interfaceLanguage || !interfaceLanguage->Find(quint32(text), index))
        return english;
    // The language stores word text in its own encoding, so the word is decoded here to a QString
    // before its markers are checked.
    const QString translated =
        TkvTextCodec(interfaceLanguage->Encoding).Decode(interfaceLanguage->WordAt(index)->Text);
    // A translation that lacks a place the program fills in would lose the value (or show "%s %n").
    for (int place = 1; place <= 9; ++place) {
        // Builds "%1" up to "%9", one marker per pass; places past %9 are not checked.
        const QString marker = u'%' + QString::number(place);
        // A text whose English has no place, such as Untitled, never returns here, so its
        // translation is returned as it is, even when it is empty.
        if (english.contains(marker) && !translated.contains(marker))
            return english;
    }
    return translated;
}

// Follows the map's key order, so the list runs upward from 200 and has gaps where the enum skips
// IDs: 210, 291 to 297, and 299.
QList<TkvText> AllProgramTexts() {
    QList<TkvText> all;
    for (const auto& [text, english] : englishTexts())
        all.append(text);
    return all;
}

namespace {

// Turns a file result's status into the reason part of a file error. Unreadable and Unwritable
// fill their %1 with the system's reason taken from result.Reason, and Ok gives an empty reason.
QString reasonText(const TkvTextOf& text, const TkvFileResult& result) {
    switch (result.Status) {
    case TkvFileStatus::Ok:
        return QString();
    case TkvFileStatus::Missing:
        return text(TkvText::FileNotFound);
    case TkvFileStatus::Unreadable:
        return text(TkvText::CannotRead).arg(result.Reason);
    case TkvFileStatus::NotRegularFile:
        return text(TkvText::NotRegularFile);
    case TkvFileStatus::Empty:
        return text(TkvText::EmptyFile);
    case TkvFileStatus::NotLanguageFile:
        return text(TkvText::NotLanguageFile);
    case TkvFileStatus::UnsupportedVersion:
        return text(TkvText::UnsupportedVersion);
    case TkvFileStatus::Damaged:
        return text(TkvText::DamagedFile);
    case TkvFileStatus::InvalidIcon:
        return text(TkvText::InvalidIcon);
    case TkvFileStatus::NotIcon:
        return text(TkvText::NotIcon);
    case TkvFileStatus::NotPicture:
        return text(TkvText::NotPicture);
    case TkvFileStatus::NoWords:
        return text(TkvText::NoWords);
    case TkvFileStatus::SameFile:
        return text(TkvText::SameFileAsLanguage);
    case TkvFileStatus::Unwritable:
        return text(TkvText::CannotWrite).arg(result.Reason);
    case TkvFileStatus::OutOfMemory:
        return text(TkvText::NotEnoughMemory);
    }
    // Reached only when the status matches none of the cases above; the result's own Reason text
    // then serves as the reason.
    return result.Reason;
}

} // namespace

// Example: CannotOpenFile with a Missing result becomes "Cannot open file "<path>". File not
// found.", with the path in native separators (backslashes on Windows). A single arg call fills %1
// and %2 in one pass, so a path that itself contains "%2" is not replaced a second time.
QString FileErrorText(const TkvTextOf& text, TkvText message, const QString& fileName,
                      const TkvFileResult& result) {
    return text(message).arg(QDir::toNativeSeparators(fileName), reasonText(text, result));
}

// %1 receives the refused text and %2 receives the name that CharacterSetName gives for the
// encoding number.
QString CannotBeStoredText(const TkvTextOf& text, const QString& refused, int encoding) {
    return text(TkvText::CannotBeStored).arg(refused, CharacterSetName(encoding));
}
