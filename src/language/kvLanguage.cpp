#include "kvLanguage.h"

#include <QFileInfo>

namespace {

void copyWord(const TkvLaguageWords& words, quint32 index, TkvLaguageWord& word) {
    if (index < words.size())
        word = words[index];
}

const TkvLaguageWord* wordAt(const TkvLaguageWords& words, quint32 index) {
    return index < words.size() ? &words[index] : nullptr;
}

} // namespace

TkvLanguage TkvLanguage::CreateFromFile(const QString& fileName, TkvFileResult* result) {
    TkvLanguage language;
    const TkvFileResult loaded = language.LoadFromFile(fileName);
    if (result)
        *result = loaded;
    return language;
}

void TkvLanguage::Clear() {
    Words.clear();
    Icon.Clear();
}

quint32 TkvLanguage::SetWord(quint32 id, const QByteArray& text) {
    // Imports mostly arrive in ascending ID order: appending needs no search.
    if (Words.empty() || Words.back().ID < id) {
        Words.push_back(TkvLaguageWord{id, text});
        return quint32(Words.size() - 1);
    }
    const quint32 index = NearestIndex(id);
    if (index < Words.size() && Words[index].ID == id)
        Words[index].Text = text;
    else
        Words.insert(Words.begin() + index, TkvLaguageWord{id, text});
    return index;
}

void TkvLanguage::SetWords(TkvLaguageWords words, TkvWordOrder order) {
    if (order == TkvWordOrder::Any)
        KeepLastOfEachId(words);
    if (Words.empty()) {
        Words = std::move(words);
        return;
    }
    if (words.empty())
        return;
    if (words.front().ID > Words.back().ID) {
        Words.insert(Words.end(), std::make_move_iterator(words.begin()),
                     std::make_move_iterator(words.end()));
        return;
    }
    Words = MergeWordTables(std::move(Words), std::move(words));
}

void TkvLanguage::DeleteWord(quint32 index) {
    if (index < Words.size())
        Words.erase(Words.begin() + index);
}

void TkvLanguage::GetWord(quint32 index, TkvLaguageWord& word) const {
    copyWord(Words, index, word);
}

TkvLaguageWord* TkvLanguage::WordAt(quint32 index) {
    return index < Words.size() ? &Words[index] : nullptr;
}

const TkvLaguageWord* TkvLanguage::WordAt(quint32 index) const {
    return wordAt(Words, index);
}

void TkvLanguage::Translate(quint32 id, const QByteArray& defaultText, TkvLaguageWord& word) const {
    word.Text.clear();
    quint32 index = 0;
    if (Find(id, index)) {
        word = Words[index];
    } else if (!defaultText.isEmpty()) {
        word = TkvLaguageWord{0, defaultText};
    } else {
        DefaultTranslate(id, QByteArray(), word);
    }
}

void TkvLanguage::DefaultGetWord(quint32 index, TkvLaguageWord& word) const {
    copyWord(DefaultWords, index, word);
}

const TkvLaguageWord* TkvLanguage::DefaultWordAt(quint32 index) const {
    return wordAt(DefaultWords, index);
}

void TkvLanguage::DefaultTranslate(quint32 id, const QByteArray& fallbackText, TkvLaguageWord& word) const {
    quint32 index = 0;
    if (DefaultFind(id, index))
        word = DefaultWords[index];
    else
        word = TkvLaguageWord{0, fallbackText};
}

QString TkvLanguage::DefaultFileBeside(const QString& fileName) {
    return FolderPart(fileName) + QStringLiteral("Default.kvlg");
}

void TkvLanguage::ReloadDefaultTableBeside(const QString& fileName) {
    const QString defaultFile = DefaultFileBeside(fileName);
    if (QFileInfo::exists(defaultFile))
        LoadDefaultTable(defaultFile);
}

TkvFileResult TkvLanguage::LoadFromFile(const QString& fileName, TkvRefusal refusal) {
    QByteArray bytes;
    TkvFileResult result = ReadWholeFile(fileName, bytes);
    if (result.Status == TkvFileStatus::Missing)
        return result;
    TkvLanguageFileContents contents;
    if (result.Ok())
        result = ReadLanguageFile(bytes, contents);
    if (!result.Ok()) {
        // A flag icon that is not an icon ends the load at once; every other refusal still takes the
        // folder's default table.
        if (result.Status != TkvFileStatus::InvalidIcon && refusal == TkvRefusal::ReloadDefaultTable)
            ReloadDefaultTableBeside(fileName);
        return result;
    }
    bytes.clear();
    static_cast<TkvHeaderFields&>(*this) = std::move(contents.Header);
    Words = std::move(contents.Words);
    Icon = std::move(contents.Icon);
    HasIcon = !Icon.IsEmpty();
    FileName = fileName;
    ReloadDefaultTableBeside(fileName);
    return result;
}

TkvFileResult TkvLanguage::LoadDefaultTable(const QString& fileName) {
    QByteArray bytes;
    TkvFileResult result = ReadWholeFile(fileName, bytes);
    TkvLanguageHeader header;
    if (result.Ok())
        result = ReadLanguageHeader(bytes, quint64(bytes.size()), header);
    TkvLaguageWords words;
    if (result.Ok())
        result = ReadLanguageWords(bytes, header, words);
    if (result.Ok())
        DefaultWords = std::move(words);
    return result;
}

TkvFileResult TkvLanguage::SaveToFile(const QString& fileName) {
    if (Words.empty())
        return TkvFileResult::Failure(TkvFileStatus::NoWords, QStringLiteral("the language has no words"));
    QByteArray bytes;
    TkvFileResult result = BuildLanguageFile(*this, HasIcon ? &Icon : nullptr, Words, bytes);
    if (result.Ok())
        result = WriteFileSafely(fileName, bytes);
    if (!result.Ok())
        return result;
    bytes.clear();
    ReloadDefaultTableBeside(fileName);
    FileName = fileName;
    return result;
}
