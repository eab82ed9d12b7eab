#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Why a file could not be read or written. The library never throws: every reader and writer
// returns one of these, with a reason that can be shown to the user.
enum class TkvFileStatus {
    Ok,
    Missing,
    Unreadable,
    Empty,
    NotLanguageFile,
    UnsupportedVersion,
    Damaged,
    InvalidIcon,
    NoWords,
    Unwritable,
};

struct TkvFileResult {
    TkvFileStatus Status = TkvFileStatus::Ok;
    QString Reason;

    bool Ok() const { return Status == TkvFileStatus::Ok; }
    static TkvFileResult Success() { return {}; }
    static TkvFileResult Failure(TkvFileStatus status, const QString& reason) { return {status, reason}; }
};

// Reads the whole file into memory. A missing file, one that cannot be read and an empty file fail.
TkvFileResult ReadWholeFile(const QString& fileName, QByteArray& contents);

// Reads at most maxBytes from the given offset; fileSize receives the file's length.
TkvFileResult ReadFileRange(const QString& fileName, quint64 offset, qint64 maxBytes, QByteArray& contents,
                            quint64* fileSize = nullptr);

// Writes the bytes to a temporary file beside the target and renames it over the target, so that an
// existing file is replaced whole or not at all.
TkvFileResult WriteFileSafely(const QString& fileName, QByteArrayView contents);

// The file-name part of a path (after the last '/', '\' or ':') without its last extension.
QString FileNameWithoutExt(const QString& path);

// The file-name part of a path (after the last '/', '\' or ':').
QString FileNamePart(const QString& path);

// The folder part of a path with its trailing separator; empty when the path has no folder.
QString FolderPart(const QString& path);
