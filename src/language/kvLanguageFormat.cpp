/*
 * Reads and writes the binary language file: a fixed little-endian header, an optional icon, an
 * index of 12-byte entries (ID, text offset, text length), then the texts. Every reader checks the
 * header first: magic, version, length, and the index and icon ranges against the file size.
 * ReadLanguageFile chains header, icon and words. CheckLanguageIndex validates an index and counts
 * its distinct IDs without the texts. WriteLanguageFile emits header, icon, index and texts in
 * that order through a block writer, and BuildLanguageFile collects that output into memory.
 */
#include "kvLanguageFormat.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr quint32 LanguageMagic = 0x46474C4Bu; // 'K','L','G','F' read as one little-endian value
constexpr quint32 FormatVersion = 1;

// Offsets inside the 412-byte header.
constexpr qsizetype MagicAt = 0;
constexpr qsizetype VersionAt = 4;
constexpr qsizetype WordCountAt = 8;
constexpr qsizetype IndexOffsetAt = 12;
constexpr qsizetype IndexSizeAt = 16;
constexpr qsizetype LanguageVersionAt = 20;
constexpr qsizetype LangIDAt = 24;
constexpr qsizetype EnglishNameAt = 28;
constexpr qsizetype NationalNameAt = 59;
constexpr qsizetype EncodingAt = 92;
constexpr qsizetype AppGUIDAt = 96;
constexpr qsizetype AuthorAt = 112;
constexpr qsizetype CommentsAt = 143;
constexpr qsizetype HasIconAt = 399;
constexpr qsizetype IconOffsetAt = 400;
constexpr qsizetype IconSizeAt = 404;

// There is no bounds check here. Callers must have verified the buffer length first, as
// ReadLanguageHeader does before readHeaderFields runs.
template <typename T> T readLE(const char* data, qsizetype at) {
    return qFromLittleEndian<T>(data + at);
}

template <typename T> void writeLE(char* data, qsizetype at, T value) {
    qToLittleEndian<T>(value, data + at);
}

// Each string is one length byte followed by the text. A length byte above maxLength still reads
// only maxLength bytes.
QByteArray readShortString(const char* header, qsizetype at, qsizetype maxLength) {
    const qsizetype length = qMin<qsizetype>(quint8(header[at]), maxLength);
    return QByteArray(header + at + 1, length);
}

void writeShortString(char* header, qsizetype at, const QByteArray& text, qsizetype maxLength) {
    // The length byte stores the size of the text after CutHeaderText, and exactly that many bytes
    // are copied right after it.
    const QByteArray stored = CutHeaderText(text, maxLength);
    header[at] = char(quint8(stored.size()));
    std::memcpy(header + at + 1, stored.constData(), size_t(stored.size()));
}

// The first three fields are little-endian integers and the last eight bytes are copied as they
// stand, the same layout writeGuid produces.
QUuid readGuid(const char* header, qsizetype at) {
    uchar data4[8];
    std::memcpy(data4, header + at + 8, 8);
    return QUuid(readLE<quint32>(header, at), readLE<quint16>(header, at + 4),
                 readLE<quint16>(header, at + 6), data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                 data4[6], data4[7]);
}

void writeGuid(char* header, qsizetype at, const QUuid& guid) {
    writeLE<quint32>(header, at, guid.data1);
    writeLE<quint16>(header, at + 4, guid.data2);
    writeLE<quint16>(header, at + 6, guid.data3);
    std::memcpy(header + at + 8, guid.data4, 8);
}

TkvFileResult damaged(const char* what) {
    return TkvFileResult::Failure(TkvFileStatus::Damaged,
                                  QStringLiteral("damaged file (%1)").arg(QLatin1StringView(what)));
}

bool rangeInside(quint64 offset, quint64 length, quint64 fileSize) {
    // The subtraction only happens once offset <= fileSize holds, so nothing can overflow: offset
    // 100, length 2^64 − 50, fileSize 200 compares the length with 100 and fails.
    return offset <= fileSize && length <= fileSize - offset;
}

// A word index entry's text lies inside the file; entry points at the entry's 12 bytes.
bool textInside(const char* entry, quint64 fileSize) {
    // Entry layout: ID at byte 0, text offset at byte 4, text length at byte 8.
    return rangeInside(readLE<quint32>(entry, 4), readLE<quint32>(entry, 8), fileSize);
}

TkvFileResult textPastEnd() {
    return damaged("a word's text lies past the end of the file");
}

// This assumes head holds the full header; its only caller reaches it after checking the length.
void readHeaderFields(const char* head, TkvLanguageHeader& header) {
    header.WordCount = readLE<quint32>(head, WordCountAt);
    header.IndexOffset = readLE<quint32>(head, IndexOffsetAt);
    header.LanguageVersion = readLE<qint32>(head, LanguageVersionAt);
    header.LangID = readLE<qint32>(head, LangIDAt);
    header.EnglishName = readShortString(head, EnglishNameAt, NameLength);
    header.NationalName = readShortString(head, NationalNameAt, NameLength);
    header.Encoding = readLE<qint32>(head, EncodingAt);
    header.AppGUID = readGuid(head, AppGUIDAt);
    header.Author = readShortString(head, AuthorAt, NameLength);
    header.Comments = readShortString(head, CommentsAt, CommentsLength);
    header.HasIcon = head[HasIconAt] != 0;
    header.IconOffset = readLE<quint32>(head, IconOffsetAt);
    header.IconSize = readLE<quint32>(head, IconSizeAt);
}

} // namespace

TkvFileResult ReadLanguageHeader(QByteArrayView head, quint64 fileSize, TkvLanguageHeader& header) {
    // A buffer too short for the magic counts as not a language file. Only once the magic matches
    // is a short header reported as damage.
    if (head.size() < 4 || readLE<quint32>(head.data(), MagicAt) != LanguageMagic)
        return TkvFileResult::Failure(TkvFileStatus::NotLanguageFile, QStringLiteral("not a language file"));
    if (head.size() < 8)
        return damaged("the header is cut short");
    // The version is checked before the full length, so a file of another version that is shorter
    // than this header is reported as unsupported rather than cut short.
    if (const auto version = readLE<quint32>(head.data(), VersionAt); version != FormatVersion)
        return TkvFileResult::Failure(TkvFileStatus::UnsupportedVersion,
                                      QStringLiteral("unsupported format version %1").arg(version));
    if (head.size() < LanguageHeaderSize)
        return damaged("the header is cut short");
    TkvLanguageHeader read;
    readHeaderFields(head.data(), read);
    // WordCount × WordEntrySize is taken in 64 bits, so a count of 0xFFFFFFFF cannot wrap before
    // the comparison.
    if (!rangeInside(read.IndexOffset, quint64(read.WordCount) * WordEntrySize, fileSize))
        return damaged("the word index lies past the end of the file");
    // The icon range is checked only when the flag byte is nonzero. Its contents are judged later
    // by ReadLanguageIcon.
    if (read.HasIcon && !rangeInside(read.IconOffset, read.IconSize, fileSize))
        return damaged("the flag icon lies past the end of the file");
    // header is assigned only on success, so a failed call leaves the caller's header as it was.
    header = std::move(read);
    return TkvFileResult::Success();
}

TkvFileResult ReadLanguageIcon(QByteArrayView iconBytes, TkvIcon& icon) {
    TkvIcon loaded;
    // An empty slice loads as an empty icon and passes. Only nonempty bytes that fail the icon
    // checks are refused.
    if (!loaded.LoadFromBytes(iconBytes))
        return TkvFileResult::Failure(TkvFileStatus::InvalidIcon,
                                      QStringLiteral("damaged file (the flag icon is not an icon)"));
    icon = std::move(loaded);
    return TkvFileResult::Success();
}

TkvFileResult ReadLanguageWords(const QByteArray& file, const TkvLanguageHeader& header,
                                TkvWordTable& words) {
    const auto fileSize = quint64(file.size());
    // Repeated here so the index pointer below stays inside this buffer whatever header the caller
    // passes.
    if (!rangeInside(header.IndexOffset, quint64(header.WordCount) * WordEntrySize, fileSize))
        return damaged("the word index lies past the end of the file");
    TkvWordTable read;
    read.Reserve(header.WordCount);
    // Each word is described by this store plus an offset and length taken from its index entry.
    const quint32 store = read.AddStore(file);
    const char* index = file.constData() + header.IndexOffset;
    const bool inside = read.AppendEach(header.WordCount, store,
                                        [&](quint32 i, quint32& id, quint32& offset, quint32& length) {
                                            const char* entry = index + qsizetype(i) * WordEntrySize;
                                            // The entry's text range is checked against the file
                                            // size before its fields are taken. A refused entry
                                            // leads to the text-past-end result below.
                                            if (!textInside(entry, fileSize))
                                                return false;
                                            id = readLE<quint32>(entry, 0);
                                            offset = readLE<quint32>(entry, 4);
                                            length = readLE<quint32>(entry, 8);
                                            return true;
                                        });
    if (!inside)
        return textPastEnd();
    // A file that repeats an ID is normalized with KeepFirst, unlike the KeepLast that SetWords
    // uses.
    read.Normalize(TkvRepeatedId::KeepFirst);
    words = std::move(read);
    return TkvFileResult::Success();
}

TkvFileResult CheckLanguageIndex(QByteArrayView index, const TkvLanguageHeader& header, quint64 fileSize,
                                 quint32& distinctWords) {
    // The index may come from a ranged read that ends early at the end of the file, so its actual
    // length is checked as well as the header's range.
    if (!rangeInside(header.IndexOffset, quint64(header.WordCount) * WordEntrySize, fileSize) ||
        quint64(index.size()) < quint64(header.WordCount) * WordEntrySize)
        return damaged("the word index lies past the end of the file");
    // A single pass checks every text's bounds and whether the IDs are strictly increasing. Equal
    // neighbours also clear ascending, since duplicates then need counting.
    bool ascending = true;
    quint32 previous = 0;
    const char* entry = index.data();
    for (quint32 i = 0; i < header.WordCount; ++i, entry += WordEntrySize) {
        if (!textInside(entry, fileSize))
            return textPastEnd();
        const auto id = readLE<quint32>(entry, 0);
        ascending = ascending && (i == 0 || previous < id);
        previous = id;
    }
    // Strictly ascending IDs are all distinct, so the count is WordCount. IDs 5, 3, 5 are not
    // ascending; they sort to 3, 5, 5, and unique leaves 2.
    distinctWords = header.WordCount;
    // The files written here are in ascending order, every ID once; another order is sorted to count its
    // IDs.
    if (!ascending) {
        std::vector<quint32> ids(header.WordCount);
        for (quint32 i = 0; i < header.WordCount; ++i)
            ids[i] = readLE<quint32>(index.data() + qsizetype(i) * WordEntrySize, 0);
        std::sort(ids.begin(), ids.end());
        distinctWords = quint32(std::unique(ids.begin(), ids.end()) - ids.begin());
    }
    return TkvFileResult::Success();
}

TkvFileResult ReadLanguageFile(const QByteArray& file, TkvLanguageFileContents& contents) {
    TkvLanguageFileContents read;
    if (auto result = ReadLanguageHeader(file, quint64(file.size()), read.Header); !result.Ok())
        return result;
    if (read.Header.HasIcon) {
        // No bounds check is needed here: ReadLanguageHeader has already confirmed the icon range
        // against file.size().
        const auto iconBytes = QByteArrayView(file).sliced(read.Header.IconOffset, read.Header.IconSize);
        if (auto result = ReadLanguageIcon(iconBytes, read.Icon); !result.Ok())
            return result;
    }
    if (auto result = ReadLanguageWords(file, read.Header, read.Words); !result.Ok())
        return result;
    contents = std::move(read);
    return TkvFileResult::Success();
}

TkvFileResult WriteLanguageFile(const TkvHeaderFields& fields, const TkvIcon* icon, const TkvWordTable& words,
                                TkvBlockWriter& out) {
    // An empty icon is written as no icon, with the HasIcon byte left at 0.
    const bool withIcon = icon && !icon->IsEmpty();
    const quint64 iconSize = withIcon ? quint64(icon->Bytes().size()) : 0;
    // The icon follows the header directly, then the index, then the texts. With the 412-byte
    // header, a 1,000-byte icon and 3 words put the index at 1412 and the first text at 1412 + 36
    // = 1448.
    const quint64 indexOffset = LanguageHeaderSize + iconSize;
    const quint64 indexSize = quint64(words.Count()) * WordEntrySize;
    quint64 fileSize = indexOffset + indexSize;
    for (quint32 i = 0; i < words.Count(); ++i)
        fileSize += quint64(words.At(i).Text.size());
    // Every offset and size is stored in 32 bits, so the whole file must fit in 4 GiB. This is
    // checked before the first block goes out.
    if (fileSize > 0xFFFFFFFFull)
        return TkvFileResult::Failure(TkvFileStatus::Unwritable,
                                      QStringLiteral("the language is too large for a language file"));

    // Zero-initialized, so string padding and the icon fields of a file without an icon are
    // written as 0.
    char header[LanguageHeaderSize] = {};
    writeLE<quint32>(header, MagicAt, LanguageMagic);
    writeLE<quint32>(header, VersionAt, FormatVersion);
    writeLE<quint32>(header, WordCountAt, words.Count());
    writeLE<quint32>(header, IndexOffsetAt, quint32(indexOffset));
    writeLE<quint32>(header, IndexSizeAt, quint32(indexSize));
    writeLE<qint32>(header, LanguageVersionAt, fields.LanguageVersion);
    writeLE<qint32>(header, LangIDAt, fields.LangID);
    writeShortString(header, EnglishNameAt, fields.EnglishName, NameLength);
    writeShortString(header, NationalNameAt, fields.NationalName, NameLength);
    writeLE<qint32>(header, EncodingAt, fields.Encoding);
    writeGuid(header, AppGUIDAt, fields.AppGUID);
    writeShortString(header, AuthorAt, fields.Author, NameLength);
    writeShortString(header, CommentsAt, fields.Comments, CommentsLength);
    if (withIcon) {
        header[HasIconAt] = 1;
        writeLE<quint32>(header, IconOffsetAt, quint32(LanguageHeaderSize));
        writeLE<quint32>(header, IconSizeAt, quint32(iconSize));
    }
    out.Write(QByteArrayView(header, LanguageHeaderSize));
    if (withIcon)
        out.Write(icon->Bytes());

    // Texts are laid out in index order, each starting where the previous one ended. The offsets
    // follow the same sum as fileSize above, so each fits in 32 bits.
    quint32 textOffset = quint32(indexOffset + indexSize);
    for (quint32 i = 0; i < words.Count(); ++i) {
        const TkvWordView word = words.At(i);
        char entry[WordEntrySize];
        writeLE<quint32>(entry, 0, word.ID);
        writeLE<quint32>(entry, 4, textOffset);
        writeLE<quint32>(entry, 8, quint32(word.Text.size()));
        out.Write(QByteArrayView(entry, WordEntrySize));
        textOffset += quint32(word.Text.size());
    }
    for (quint32 i = 0; i < words.Count(); ++i)
        out.Write(words.At(i).Text);
    return TkvFileResult::Success();
}

TkvFileResult BuildLanguageFile(const TkvHeaderFields& fields, const TkvIcon* icon, const TkvWordTable& words,
                                QByteArray& file) {
    QByteArray bytes;
    TkvBlockWriter out([&bytes](QByteArrayView block) {
        bytes.append(block);
        return true;
    });
    TkvFileResult result = WriteLanguageFile(fields, icon, words, out);
    // The collecting callback always returns true, so Finish's result is not checked. file
    // receives the bytes only when WriteLanguageFile succeeded.
    out.Finish();
    if (result.Ok())
        file = std::move(bytes);
    return result;
}
