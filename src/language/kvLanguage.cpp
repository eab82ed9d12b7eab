/*
 * Keeps one language document in memory and moves it between files. Loads read the whole file and
 * parse it through the format routines. Saves stream it through WriteFileSafely. CheckFile
 * validates only the header, icon and index with ranged reads. After a successful load or save,
 * and after a refused load unless ChangeNothing is asked for, the Default.kvlg in the file's
 * folder is reloaded into a separate reference table, which the Default* lookups use and Translate
 * falls back on last.
 */
#include "kvLanguage.h"

#include <QFileInfo>

namespace {

// For an index at or past Count, word is left untouched. Otherwise the view's text is copied into
// the word's own QByteArray.
void copyWord(const TkvWordTable& words, quint32 index, TkvLaguageWord& word) {
    if (index < words.Count()) {
        const TkvWordView view = words.At(index);
        word = TkvLaguageWord{view.ID, view.Text.toByteArray()};
    }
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
    FWords.Clear();
    Icon.Clear();
}

void TkvLanguage::SetWords(TkvWordTable words) {
    // Repeated IDs inside the incoming table are settled here with KeepLast, before the table
    // joins FWords.
    words.Normalize(TkvRepeatedId::KeepLast);
    FWords.Merge(std::move(words));
}

void TkvLanguage::GetWord(quint32 index, TkvLaguageWord& word) const {
    copyWord(FWords, index, word);
}

void TkvLanguage::Translate(quint32 id, const QByteArray& defaultText, TkvLaguageWord& word) const {
    word.Text.clear();
    quint32 index = 0;
    if (Find(id, index)) {
        copyWord(FWords, index, word);
    } else if (!defaultText.isEmpty()) {
        word = TkvLaguageWord{0, defaultText};
    } else {
        DefaultTranslate(id, QByteArray(), word);
    }
}

void TkvLanguage::DefaultGetWord(quint32 index, TkvLaguageWord& word) const {
    copyWord(FDefaultWords, index, word);
}

void TkvLanguage::DefaultTranslate(quint32 id, const QByteArray& fallbackText, TkvLaguageWord& word) const {
    quint32 index = 0;
    if (DefaultFind(id, index))
        copyWord(FDefaultWords, index, word);
    else
        word = TkvLaguageWord{0, fallbackText};
}

TkvLanguage TkvLanguage::DocumentCopy() const {
    TkvLanguage copy;
    // This assignment copies only the TkvHeaderFields base. The default-table members keep their
    // initial values, and ReadsDefaultTable is turned off so that loads and saves of the copy
    // leave its empty default table alone.
    static_cast<TkvHeaderFields&>(copy) = *this;
    copy.FileName = FileName;
    copy.Icon = Icon;
    copy.HasIcon = HasIcon;
    copy.ReadsDefaultTable = false;
    copy.FWords = FWords;
    return copy;
}

QString TkvLanguage::DefaultFileBeside(const QString& fileName) {
    // FolderPart keeps the trailing separator, so "langs/French.kvlg" gives "langs/Default.kvlg",
    // and a bare name gives plain "Default.kvlg".
    return FolderPart(fileName) + QStringLiteral("Default.kvlg");
}

void TkvLanguage::ReloadDefaultTableBeside(const QString& fileName) {
    if (!ReadsDefaultTable)
        return;
    const QString defaultFile = DefaultFileBeside(fileName);
    // A missing Default.kvlg keeps the current default table. The result of the load is not looked
    // at, and LoadDefaultTable changes nothing when it fails.
    if (QFileInfo::exists(defaultFile))
        LoadDefaultTable(defaultFile);
}

TkvFileResult TkvLanguage::LoadFromFile(const QString& fileName, TkvRefusal refusal) {
    return WithEnoughMemory([&] {
        QByteArray bytes;
        TkvFileResult result = ReadWholeFile(fileName, bytes);
        // Missing returns before anything else, so neither the document nor its default table
        // changes.
        if (result.Status == TkvFileStatus::Missing)
            return result;
        TkvLanguageFileContents contents;
        // A read failure other than Missing (unreadable, empty, out of memory) skips parsing but
        // still reaches the refusal handling below.
        if (result.Ok())
            result = ReadLanguageFile(bytes, contents);
        if (!result.Ok()) {
            // A flag icon that is not an icon ends the load at once; every other refusal still takes the
            // folder's default table.
            if (result.Status != TkvFileStatus::InvalidIcon && refusal == TkvRefusal::ReloadDefaultTable)
                ReloadDefaultTableBeside(fileName);
            return result;
        }
        // Members are replaced only after the whole file has parsed, so a refused file never
        // leaves a half-replaced document. HasIcon follows the loaded icon, not the header's flag.
        static_cast<TkvHeaderFields&>(*this) = std::move(contents.Header);
        FWords = std::move(contents.Words);
        Icon = std::move(contents.Icon);
        HasIcon = !Icon.IsEmpty();
        FileName = fileName;
        ReloadDefaultTableBeside(fileName);
        return result;
    });
}

TkvFileResult TkvLanguage::CheckFile(const QString& fileName, quint32& words) {
    QByteArray head;
    quint64 fileSize = 0;
    // Only the fixed header is read first. fileSize lets ReadLanguageHeader check the index and
    // icon ranges against the file before any other part is read.
    if (auto result = ReadFileRange(fileName, 0, LanguageHeaderSize, head, &fileSize); !result.Ok())
        return result;
    TkvLanguageHeader header;
    if (auto result = ReadLanguageHeader(head, fileSize, header); !result.Ok())
        return result;
    if (header.HasIcon) {
        QByteArray iconBytes;
        TkvIcon icon;
        if (auto result = ReadFileRange(fileName, header.IconOffset, header.IconSize, iconBytes);
            !result.Ok())
            return result;
        if (auto result = ReadLanguageIcon(iconBytes, icon); !result.Ok())
            return result;
    }
    QByteArray index;
    // The product is taken in 64 bits: 1,000 words × 12-byte entries gives 12,000 bytes. The
    // header check has already bounded it by the file size.
    const qint64 indexSize = qint64(header.WordCount) * WordEntrySize;
    if (auto result = ReadFileRange(fileName, header.IndexOffset, indexSize, index); !result.Ok())
        return result;
    // Counting out-of-order IDs allocates a vector as long as the index, so only this step runs
    // under the memory guard.
    return WithEnoughMemory([&] { return CheckLanguageIndex(index, header, fileSize, words); });
}

TkvFileResult TkvLanguage::LoadDefaultTable(const QString& fileName) {
    return WithEnoughMemory([&] {
        QByteArray bytes;
        TkvFileResult result = ReadWholeFile(fileName, bytes);
        TkvLanguageHeader header;
        if (result.Ok())
            result = ReadLanguageHeader(bytes, quint64(bytes.size()), header);
        TkvWordTable words;
        if (result.Ok())
            result = ReadLanguageWords(bytes, header, words);
        if (result.Ok()) {
            FDefaultWords = std::move(words);
            FDefaultFileName = fileName;
            FDefaultEncoding = header.Encoding;
            FDefaultLangId = header.LangID;
        }
        return result;
    });
}

TkvFileResult TkvLanguage::WriteCopy(const QString& fileName) const {
    // This is checked before any file is opened, so an empty language neither truncates nor
    // replaces the target.
    if (FWords.IsEmpty())
        return TkvFileResult::Failure(TkvFileStatus::NoWords, QStringLiteral("the language has no words"));
    return WithEnoughMemory([&] {
        return WriteFileSafely(fileName, [this](TkvBlockWriter& out) {
            // The icon goes in only when HasIcon is set, so an icon held while HasIcon is false is
            // left out of the file.
            return WriteLanguageFile(*this, HasIcon ? &Icon : nullptr, FWords, out);
        });
    });
}

TkvFileResult TkvLanguage::SaveToFile(const QString& fileName) {
    const TkvFileResult result = WriteCopy(fileName);
    if (!result.Ok())
        return result;
    // Reached only after a successful write. The default table is reloaded from the new folder
    // before FileName takes the new name.
    ReloadDefaultTableBeside(fileName);
    FileName = fileName;
    return result;
}
