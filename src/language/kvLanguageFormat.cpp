#include "kvLanguageFormat.h"

#include "kvMemoryHints.h"

#include <QtEndian>
#include <cstring>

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

template <typename T> T readLE(const char* data, qsizetype at) {
    return qFromLittleEndian<T>(data + at);
}

template <typename T> void writeLE(char* data, qsizetype at, T value) {
    qToLittleEndian<T>(value, data + at);
}

QByteArray readShortString(const char* header, qsizetype at, qsizetype maxLength) {
    const qsizetype length = qMin<qsizetype>(quint8(header[at]), maxLength);
    return QByteArray(header + at + 1, length);
}

void writeShortString(char* header, qsizetype at, const QByteArray& text, qsizetype maxLength) {
    const QByteArray stored = CutHeaderText(text, maxLength);
    header[at] = char(quint8(stored.size()));
    std::memcpy(header + at + 1, stored.constData(), size_t(stored.size()));
}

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
    return offset <= fileSize && length <= fileSize - offset;
}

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
    if (head.size() < 4 || readLE<quint32>(head.data(), MagicAt) != LanguageMagic)
        return TkvFileResult::Failure(TkvFileStatus::NotLanguageFile, QStringLiteral("not a language file"));
    if (head.size() < 8)
        return damaged("the header is cut short");
    if (const auto version = readLE<quint32>(head.data(), VersionAt); version != FormatVersion)
        return TkvFileResult::Failure(TkvFileStatus::UnsupportedVersion,
                                      QStringLiteral("unsupported format version %1").arg(version));
    if (head.size() < LanguageHeaderSize)
        return damaged("the header is cut short");
    TkvLanguageHeader read;
    readHeaderFields(head.data(), read);
    if (!rangeInside(read.IndexOffset, quint64(read.WordCount) * WordEntrySize, fileSize))
        return damaged("the word index lies past the end of the file");
    if (read.HasIcon && !rangeInside(read.IconOffset, read.IconSize, fileSize))
        return damaged("the flag icon lies past the end of the file");
    header = std::move(read);
    return TkvFileResult::Success();
}

TkvFileResult ReadLanguageIcon(QByteArrayView iconBytes, TkvIcon& icon) {
    TkvIcon loaded;
    if (!loaded.LoadFromBytes(iconBytes))
        return TkvFileResult::Failure(TkvFileStatus::InvalidIcon,
                                      QStringLiteral("damaged file (the flag icon is not an icon)"));
    icon = std::move(loaded);
    return TkvFileResult::Success();
}

TkvFileResult ReadLanguageWords(const QByteArray& file, const TkvLanguageHeader& header,
                                TkvLaguageWords& words) {
    const auto fileSize = quint64(file.size());
    if (!rangeInside(header.IndexOffset, quint64(header.WordCount) * WordEntrySize, fileSize))
        return damaged("the word index lies past the end of the file");
    TkvLaguageWords read;
    ReserveWordTable(read, header.WordCount);
    TkvTextSlicer texts(file);
    const char* entry = file.data() + header.IndexOffset;
    bool ascending = true;
    for (quint32 i = 0; i < header.WordCount; ++i, entry += WordEntrySize) {
        const auto id = readLE<quint32>(entry, 0);
        const auto textOffset = readLE<quint32>(entry, 4);
        const auto textLength = readLE<quint32>(entry, 8);
        if (!rangeInside(textOffset, textLength, fileSize))
            return damaged("a word's text lies past the end of the file");
        ascending = ascending && (read.empty() || read.back().ID < id);
        PrefetchAhead(entry, 64 * WordEntrySize);
        PrefetchAhead<true>(read.data() + read.size(), 32 * sizeof(TkvLaguageWord));
        read.push_back({id, texts.Slice(textOffset, qsizetype(textLength))});
    }
    if (!ascending)
        NormalizeWordOrder(read);
    words = std::move(read);
    return TkvFileResult::Success();
}

TkvFileResult ReadLanguageFile(const QByteArray& file, TkvLanguageFileContents& contents) {
    TkvLanguageFileContents read;
    if (auto result = ReadLanguageHeader(file, quint64(file.size()), read.Header); !result.Ok())
        return result;
    if (read.Header.HasIcon) {
        const auto iconBytes = QByteArrayView(file).sliced(read.Header.IconOffset, read.Header.IconSize);
        if (auto result = ReadLanguageIcon(iconBytes, read.Icon); !result.Ok())
            return result;
    }
    if (auto result = ReadLanguageWords(file, read.Header, read.Words); !result.Ok())
        return result;
    contents = std::move(read);
    return TkvFileResult::Success();
}

TkvFileResult BuildLanguageFile(const TkvHeaderFields& fields, const TkvIcon* icon,
                                const TkvLaguageWords& words, QByteArray& file) {
    const bool withIcon = icon && !icon->IsEmpty();
    const quint64 iconSize = withIcon ? quint64(icon->Bytes().size()) : 0;
    const quint64 indexOffset = LanguageHeaderSize + iconSize;
    const quint64 indexSize = quint64(words.size()) * WordEntrySize;
    quint64 fileSize = indexOffset + indexSize;
    for (const TkvLaguageWord& word : words)
        fileSize += quint64(word.Text.size());
    if (fileSize > 0xFFFFFFFFull || words.size() > 0xFFFFFFFFull)
        return TkvFileResult::Failure(TkvFileStatus::Unwritable,
                                      QStringLiteral("the language is too large for a language file"));

    QByteArray bytes(qsizetype(fileSize), Qt::Uninitialized);
    AdviseLargePages(bytes.data(), size_t(bytes.size()));
    char* out = bytes.data();
    std::memset(out, 0, LanguageHeaderSize);
    writeLE<quint32>(out, MagicAt, LanguageMagic);
    writeLE<quint32>(out, VersionAt, FormatVersion);
    writeLE<quint32>(out, WordCountAt, quint32(words.size()));
    writeLE<quint32>(out, IndexOffsetAt, quint32(indexOffset));
    writeLE<quint32>(out, IndexSizeAt, quint32(indexSize));
    writeLE<qint32>(out, LanguageVersionAt, fields.LanguageVersion);
    writeLE<qint32>(out, LangIDAt, fields.LangID);
    writeShortString(out, EnglishNameAt, fields.EnglishName, NameLength);
    writeShortString(out, NationalNameAt, fields.NationalName, NameLength);
    writeLE<qint32>(out, EncodingAt, fields.Encoding);
    writeGuid(out, AppGUIDAt, fields.AppGUID);
    writeShortString(out, AuthorAt, fields.Author, NameLength);
    writeShortString(out, CommentsAt, fields.Comments, CommentsLength);
    if (withIcon) {
        out[HasIconAt] = 1;
        writeLE<quint32>(out, IconOffsetAt, quint32(LanguageHeaderSize));
        writeLE<quint32>(out, IconSizeAt, quint32(iconSize));
        std::memcpy(out + LanguageHeaderSize, icon->Bytes().constData(), size_t(iconSize));
    }

    char* entry = out + indexOffset;
    quint32 textOffset = quint32(indexOffset + indexSize);
    for (const TkvLaguageWord& word : words) {
        const auto length = quint32(word.Text.size());
        writeLE<quint32>(entry, 0, word.ID);
        writeLE<quint32>(entry, 4, textOffset);
        writeLE<quint32>(entry, 8, length);
        std::memcpy(out + textOffset, word.Text.constData(), length);
        entry += WordEntrySize;
        textOffset += length;
    }
    file = std::move(bytes);
    return TkvFileResult::Success();
}
