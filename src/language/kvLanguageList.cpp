/*
 * Keeps the headers and flag icons of a folder's language files in a vector sorted by upper-cased
 * English name. ScanFolder feeds each matching file to AddFile, which reads only the first 412
 * bytes and the icon blob and leaves a file out on any failure. InsertPosition does the
 * Windows-1252 upper-casing and byte comparison that fix each entry's place. FCurrentIndex is a
 * clamped position into the list that GetCurrent reads through GetItem.
 */
#include "kvLanguageList.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

namespace {

char upperCase1252(char c) {
    const auto b = quint8(c);
    // 0xF7 is the division sign, so it stays as it is; 0xE0 to 0xFE otherwise map 0x20 lower.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return char(b - 0x20);
    switch (b) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        return char(b - 0x10);
    case 0xFF: // y diaeresis
        return char(0x9F);
    default:
        return c;
    }
}

// Compares two keys byte by byte as zero-terminated strings: a NUL byte ends a key.
int compareKeys(const QByteArray& a, const QByteArray& b) {
    return std::strcmp(a.constData(), b.constData());
}

QString joinFolder(const QString& folder, const QString& name) {
    // An empty folder gives the bare name, which resolves against the current directory, as
    // ScanFolder's "." does.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace

QByteArray UpperCase1252(const QByteArray& text) {
    QByteArray upper(text);
    for (char& c : upper)
        c = upperCase1252(c);
    return upper;
}

TkvLanguageList::TkvLanguageList(const QString& folder, TkvIconDecodes iconDecodes)
    : FIconDecodes(std::move(iconDecodes)) {
    ScanFolder(folder);
}

void TkvLanguageList::Clear() {
    // Deleting from the end keeps each index valid through the loop.
    while (!Items.empty())
        Delete(Count() - 1);
}

void TkvLanguageList::ScanFolder(const QString& folder) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.kvlg")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : names) {
        const QString fileName = joinFolder(folder, name);
        // The result of AddFile is dropped, so an unreadable or damaged file is simply left out.
        if (QFileInfo(fileName).isFile())
            AddFile(fileName);
    }
}

TkvFileResult TkvLanguageList::AddFile(const QString& fileName) {
    QByteArray head;
    quint64 fileSize = 0;
    // fileSize is the whole file's length, which ReadLanguageHeader needs to check that the index
    // and the icon lie inside the file.
    TkvFileResult result = ReadFileRange(fileName, 0, LanguageHeaderSize, head, &fileSize);
    TkvLanguageInfo info;
    TkvLanguageHeader header;
    if (result.Ok())
        result = ReadLanguageHeader(head, fileSize, header);
    if (result.Ok() && header.HasIcon) {
        QByteArray iconBytes;
        result = ReadFileRange(fileName, header.IconOffset, header.IconSize, iconBytes);
        if (result.Ok())
            result = ReadLanguageIcon(iconBytes, info.Icon);
        // The decode check runs only when a callback was given.
        if (result.Ok() && FIconDecodes && !FIconDecodes(info.Icon))
            result = TkvFileResult::Failure(TkvFileStatus::InvalidIcon,
                                            QStringLiteral("its flag does not decode"));
    }
    if (!result.Ok())
        return result;

    // Only the shared header fields are copied into the entry; the word count and offsets are not
    // kept.
    static_cast<TkvHeaderFields&>(info) = std::move(header);
    info.FileName = fileName;
    info.HasIcon = !info.Icon.IsEmpty();
    const qint32 position = InsertPosition(info.EnglishName);
    Items.insert(Items.begin() + position, std::move(info));
    return result;
}

qint32 TkvLanguageList::InsertPosition(const QByteArray& englishName) const {
    const QByteArray key = UpperCase1252(englishName);
    for (qint32 i = 0; i < Count(); ++i) {
        // The first entry whose key is not below the new one takes its place, so a new entry goes
        // in front of entries with an equal name.
        if (compareKeys(UpperCase1252(Items[size_t(i)].EnglishName), key) >= 0)
            return i;
    }
    return Count();
}

void TkvLanguageList::Delete(qint32 index) {
    if (index >= 0 && index < Count())
        Items.erase(Items.begin() + index);
}

void TkvLanguageList::GetItem(qint32 index, TkvLanguageInfo& info) const {
    // An index out of range leaves info unchanged.
    if (index >= 0 && index < Count())
        info = Items[size_t(index)];
}

qint32 TkvLanguageList::IndexOfFile(const QString& fileName) const {
    const QString wanted = FileNamePart(fileName).toUpper();
    for (qint32 i = 0; i < Count(); ++i) {
        if (FileNamePart(Items[size_t(i)].FileName).toUpper() == wanted)
            return i;
    }
    return 0;
}

void TkvLanguageList::SetCurrentIndex(qint32 index) {
    if (index == FCurrentIndex)
        return;
    FCurrentIndex = index;
    // The index is clamped into range, so with three entries an index of 5 becomes 2 and -1
    // becomes 0.
    if (index >= Count())
        FCurrentIndex = Count() - 1;
    if (index < 0)
        FCurrentIndex = 0;
}

void TkvLanguageList::GetCurrent(TkvLanguageInfo& info) const {
    GetItem(FCurrentIndex, info);
}
