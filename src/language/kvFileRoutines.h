#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

class TkvBlockWriter;

// Why a file could not be read or written. The library never throws: every reader and writer
// returns one of these, with a reason that can be shown to the user.
enum class TkvFileStatus {
    Ok,
    Missing,
    Unreadable,
    NotRegularFile,
    Empty,
    NotLanguageFile,
    UnsupportedVersion,
    Damaged,
    InvalidIcon,
    NotIcon,    // an icon file (.ico) whose contents are no icon
    NotPicture, // a flag picture that no image reader takes
    NoWords,
    SameFile, // an output that is the file it was made from
    Unwritable,
    OutOfMemory,
};

struct TkvFileResult {
    TkvFileStatus Status = TkvFileStatus::Ok;
    QString Reason;

    bool Ok() const { return Status == TkvFileStatus::Ok; }
    static TkvFileResult Success() { return {}; }
    static TkvFileResult Failure(TkvFileStatus status, const QString& reason) { return {status, reason}; }
};

// Reads the whole file into memory. A missing file (or a folder), one that is not a regular file, one that
// cannot be read, an empty file and one too large for the memory there is fail.
TkvFileResult ReadWholeFile(const QString& fileName, QByteArray& contents);

// Reads at most maxBytes from the given offset; fileSize receives the file's length.
TkvFileResult ReadFileRange(const QString& fileName, quint64 offset, qint64 maxBytes, QByteArray& contents,
                            quint64* fileSize = nullptr);

// What a write may go into besides a regular file. A language file replaces only a regular file (or makes
// one); an export also writes straight into an existing device, FIFO or terminal, as any Unix tool does
// (/dev/null, /dev/stdout, a pipe's reader).
enum class TkvWriteTarget { LanguageFile, Export };

// Writes the bytes to a temporary file beside the target and renames it over the target, so that an
// existing file is replaced whole or not at all; the file keeps its permissions and, where the process may,
// its owner and group. Written in place instead, with a reason that says the file may be incomplete should
// the write fail: a file with more than one name (so that every name sees the new contents), and a file in
// a folder where no temporary file can be made.
TkvFileResult WriteFileSafely(const QString& fileName, QByteArrayView contents,
                              TkvWriteTarget target = TkvWriteTarget::LanguageFile);

// The same for a file written in parts: `produce` writes it through the block writer it is given (any
// failure it returns cancels the write), so memory stays the same whatever the file's size.
using TkvFileProducer = std::function<TkvFileResult(TkvBlockWriter&)>;
TkvFileResult WriteFileSafely(const QString& fileName, const TkvFileProducer& produce,
                              TkvWriteTarget target = TkvWriteTarget::LanguageFile);

// Fails with "is the same file as the language" when writing `output` would overwrite the language's own
// file `languageFile` (through a link or another name too); succeeds when they are two files.
TkvFileResult RefuseSameFile(const QString& output, const QString& languageFile);

// Runs work that may need much memory; when memory runs out it fails with "not enough memory" (the work
// must leave everything as it was when it fails part way, as every command of the library does).
TkvFileResult WithEnoughMemory(const std::function<TkvFileResult()>& work);

// Which characters separate the folders of a path: '/' only (the systems Qt calls Unix), or '\', '/' and
// a drive's ':' (Windows). Native is the style of the system the program runs on.
enum class TkvPathStyle { Unix, Windows };
#if defined(Q_OS_WIN)
constexpr TkvPathStyle NativePathStyle = TkvPathStyle::Windows;
#else
constexpr TkvPathStyle NativePathStyle = TkvPathStyle::Unix;
#endif

// The file-name part of a path (after its last separator) without its last extension.
QString FileNameWithoutExt(const QString& path, TkvPathStyle style = NativePathStyle);

// The file-name part of a path (after its last separator).
QString FileNamePart(const QString& path, TkvPathStyle style = NativePathStyle);

// The folder part of a path with its trailing separator; empty when the path has no folder.
QString FolderPart(const QString& path, TkvPathStyle style = NativePathStyle);
