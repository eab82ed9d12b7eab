#pragma once

#include "kvBlockWriter.h"
#include "kvFileRoutines.h"
#include "kvIcon.h"
#include "kvLanguageWords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QUuid>

// The header fields that a language, a language-list entry and a language file share.
struct TkvHeaderFields {
    qint32 LanguageVersion = 0;
    qint32 LangID = 0;
    QByteArray EnglishName;  // at most NameLength bytes when stored
    QByteArray NationalName; // at most NameLength bytes when stored
    qint32 Encoding = 0;
    QUuid AppGUID;
    QByteArray Author;   // at most NameLength bytes when stored
    QByteArray Comments; // at most CommentsLength bytes when stored
};

constexpr qsizetype NameLength = 30;
constexpr qsizetype CommentsLength = 255;
constexpr qsizetype LanguageHeaderSize = 412;
constexpr qsizetype WordEntrySize = 12;

// The fixed header of a language file, as read from its first 412 bytes.
struct TkvLanguageHeader : TkvHeaderFields {
    quint32 WordCount = 0;
    quint32 IndexOffset = 0;
    bool HasIcon = false;
    quint32 IconOffset = 0;
    quint32 IconSize = 0;
};

// Reads and validates the header. head holds at least the file's first bytes (412 when the file is that
// long); fileSize is the whole file's length, so that the index and the icon are known to lie inside it.
TkvFileResult ReadLanguageHeader(QByteArrayView head, quint64 fileSize, TkvLanguageHeader& header);

// Loads the icon blob that the header announces; a blob that is not an icon file damages the file.
TkvFileResult ReadLanguageIcon(QByteArrayView iconBytes, TkvIcon& icon);

// Reads the word index and the texts of a whole file whose header has been validated. The words come
// back in table order even when the file's index is not; the file's bytes become the table's store.
TkvFileResult ReadLanguageWords(const QByteArray& file, const TkvLanguageHeader& header, TkvWordTable& words);

// Validates a word index (the header's WordCount entries from its IndexOffset) as ReadLanguageWords does,
// without the texts: each text's bounds are checked against the file's size. distinctWords receives how
// many words a load would keep (a repeated ID counts once).
TkvFileResult CheckLanguageIndex(QByteArrayView index, const TkvLanguageHeader& header, quint64 fileSize,
                                 quint32& distinctWords);

// Reads the header, icon and words of a whole file in memory.
struct TkvLanguageFileContents {
    TkvLanguageHeader Header;
    TkvIcon Icon;
    TkvWordTable Words;
};
TkvFileResult ReadLanguageFile(const QByteArray& file, TkvLanguageFileContents& contents);

// Writes the bytes of a language file. icon may be null (no icon). Fails, before writing anything, only
// when the file would exceed the format's 32-bit offsets.
TkvFileResult WriteLanguageFile(const TkvHeaderFields& fields, const TkvIcon* icon, const TkvWordTable& words,
                                TkvBlockWriter& out);
// The same bytes in memory.
TkvFileResult BuildLanguageFile(const TkvHeaderFields& fields, const TkvIcon* icon, const TkvWordTable& words,
                                QByteArray& file);

// Cuts a header text to the length that the file stores.
inline QByteArray CutHeaderText(const QByteArray& text, qsizetype maxLength) {
    return text.size() > maxLength ? text.left(maxLength) : text;
}
