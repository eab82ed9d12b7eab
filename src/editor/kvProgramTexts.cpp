#include "kvProgramTexts.h"

#include "kvEncodings.h"
#include "kvLanguage.h"

#include <map>

namespace {

const std::map<TkvText, const char*>& englishTexts() {
    static const std::map<TkvText, const char*> texts{
        {TkvText::CannotOpenFile, "Cannot open file \"%1\". %2"},
        {TkvText::CannotCreateFile, "Cannot create file \"%1\". %2"},
        {TkvText::NoWordsNothingSaved, "The language has no words, so nothing was saved. Add a word first."},
        {TkvText::SettingsNotSaved, "The settings could not be saved, so the window placement, the interface "
                                    "language and the last file will not be remembered."},
        {TkvText::ImportReport, "Imported %1 lines; %2 lines skipped (not ID=text)."},
        {TkvText::ExportReport, "Exported %1 words."},
        {TkvText::PascalLeftOut, "%1 words left out: names longer than 30 characters"},
        {TkvText::PascalRepeated, "%1 constant names repeated"},
        {TkvText::CannotBeStored, "'%1' cannot be stored in %2"},
        {TkvText::FileNotFound, "File not found."},
        {TkvText::IsAFolder, "It is a folder."},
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
        {TkvText::PascalReport, "Exported %1 constants"},
        {TkvText::NotANumber, "'%1' is no number from 0 to 4294967295"},
        {TkvText::ChangeLanguageTitle, "Change Language"},
        {TkvText::SettingsFileNotRegular, "The settings file \"%1\" is not a regular file, so the program "
                                          "starts with its default settings and keeps none."},
        {TkvText::Untitled, "Untitled"},
        {TkvText::OpenRecent, "Open recent"},
        {TkvText::ClearList, "Clear list"},
    };
    return texts;
}

} // namespace

QString EnglishProgramText(TkvText text) {
    const auto found = englishTexts().find(text);
    return found == englishTexts().end() ? QString() : QString::fromLatin1(found->second);
}

QString ProgramText(const TkvLanguage* interfaceLanguage, TkvText text) {
    const QString english = EnglishProgramText(text);
    if (!interfaceLanguage)
        return english;
    TkvLaguageWord word;
    interfaceLanguage->Translate(quint32(text), english.toLatin1(), word);
    return TkvTextCodec(interfaceLanguage->Encoding).Decode(word.Text);
}

QList<TkvText> AllProgramTexts() {
    QList<TkvText> all;
    for (const auto& [text, english] : englishTexts())
        all.append(text);
    return all;
}
