#include "kvFileRoutines.h"

#include "kvBlockWriter.h"
#include "kvFileIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

qsizetype fileNameStart(const QString& path, TkvPathStyle style) {
    const auto isSeparator = [style](QChar c) {
        return c == u'/' || (style == TkvPathStyle::Windows && (c == u'\\' || c == u':'));
    };
    qsizetype start = path.size();
    while (start > 0 && !isSeparator(path[start - 1]))
        --start;
    return start;
}

TkvFileResult openForReading(const QString& fileName, QFile& file) {
    const QFileInfo info(fileName);
    // A folder is no file at all; opening a FIFO, a socket or a device could wait for ever.
    if (!info.exists())
        return TkvFileResult::Failure(TkvFileStatus::Missing, QStringLiteral("file not found"));
    if (info.isDir())
        return TkvFileResult::Failure(TkvFileStatus::Missing, QStringLiteral("it is a folder"));
    if (!info.isFile())
        return TkvFileResult::Failure(TkvFileStatus::NotRegularFile, QStringLiteral("not a regular file"));
    if (!file.open(QIODevice::ReadOnly))
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, file.errorString());
    return TkvFileResult::Success();
}

// Why a call on the file failed: the system's reason where the call left one, else Qt's.
QString systemReason(const QFileDevice& file) {
    const int error = errno;
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
}

// Writes what `produce` gives into the open file, a block at a time. Unbuffered, each block goes to the
// system at once, so a failure is seen by the call that caused it and the system's own reason ("File too
// large", "No space left on device") can be taken from there.
TkvFileResult writeThrough(QFileDevice& file, const TkvFileProducer& produce) {
    QString writeError;
    TkvBlockWriter out([&file, &writeError](QByteArrayView block) {
        errno = 0;
        if (file.write(block.data(), block.size()) == block.size())
            return true;
        writeError = systemReason(file);
        return false;
    });
    TkvFileResult result = produce(out);
    if (result.Ok() && !out.Finish())
        result = TkvFileResult::Failure(TkvFileStatus::Unwritable, writeError);
    return result;
}

// Writes into the file itself (which may then hold part of the new contents should the write fail).
TkvFileResult writeInPlace(const QString& fileName, const TkvFileProducer& produce) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, file.errorString());
    return writeThrough(file, produce);
}

// A failure of a write into the file itself, which may have left part of the new contents.
TkvFileResult mayBeIncomplete(TkvFileResult result) {
    if (!result.Ok())
        result.Reason += QStringLiteral("; the file was written in place and may be incomplete");
    return result;
}

TkvFileResult emptyFile() {
    return TkvFileResult::Failure(TkvFileStatus::Empty, QStringLiteral("empty file"));
}

} // namespace

TkvFileResult ReadWholeFile(const QString& fileName, QByteArray& contents) {
    return WithEnoughMemory([&] {
        QFile file(fileName);
        if (auto opened = openForReading(fileName, file); !opened.Ok())
            return opened;
        QByteArray bytes(file.size(), Qt::Uninitialized);
        const qint64 read = file.read(bytes.data(), bytes.size());
        if (read < 0 || file.error() != QFileDevice::NoError)
            return TkvFileResult::Failure(TkvFileStatus::Unreadable, file.errorString());
        bytes.truncate(read); // the file may have shrunk since its size was taken
        if (bytes.isEmpty())
            return emptyFile();
        contents = std::move(bytes);
        return TkvFileResult::Success();
    });
}

TkvFileResult ReadFileRange(const QString& fileName, quint64 offset, qint64 maxBytes, QByteArray& contents,
                            quint64* fileSize) {
    QFile file(fileName);
    if (auto opened = openForReading(fileName, file); !opened.Ok())
        return opened;
    const auto size = quint64(file.size());
    if (fileSize)
        *fileSize = size;
    if (size == 0)
        return emptyFile();
    if (offset > size || !file.seek(qint64(offset)))
        return TkvFileResult::Failure(TkvFileStatus::Damaged, QStringLiteral("damaged file"));
    QByteArray bytes = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, file.errorString());
    contents = std::move(bytes);
    return TkvFileResult::Success();
}

TkvFileResult WriteFileSafely(const QString& fileName, QByteArrayView contents, TkvWriteTarget target) {
    return WriteFileSafely(
        fileName,
        [contents](TkvBlockWriter& out) {
            out.Write(contents);
            return TkvFileResult::Success();
        },
        target);
}

TkvFileResult WriteFileSafely(const QString& fileName, const TkvFileProducer& produce,
                              TkvWriteTarget target) {
    const auto before = FileIdentityOf(fileName);
    if (before && !before->Regular) {
        if (target == TkvWriteTarget::LanguageFile)
            return TkvFileResult::Failure(TkvFileStatus::NotRegularFile,
                                          QStringLiteral("not a regular file"));
        return writeInPlace(fileName, produce);
    }
    // Every name of the file sees the new contents only when the file itself is written.
    if (before && before->Links > 1)
        return mayBeIncomplete(writeInPlace(fileName, produce));
    // The mode's bits; the "user" ones say what this process may do, and would give the owner write access.
    const QFileDevice::Permissions permissions =
        QFile::permissions(fileName) &
        ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // A folder that takes no new file: the file is written in place, as the only way left to save it.
    const bool inPlace = !QFileInfo(QFileInfo(fileName).absolutePath()).isWritable();
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, file.errorString());
    TkvFileResult result = writeThrough(file, produce);
    if (!result.Ok()) {
        file.cancelWriting();
        return inPlace ? mayBeIncomplete(result) : result;
    }
    errno = 0;
    if (!file.commit()) {
        const TkvFileResult failed = TkvFileResult::Failure(TkvFileStatus::Unwritable, systemReason(file));
        return inPlace ? mayBeIncomplete(failed) : failed;
    }
    if (before) {
        QFile::setPermissions(fileName, permissions);
        RestoreFileOwner(fileName, *before);
    }
    return TkvFileResult::Success();
}

TkvFileResult RefuseSameFile(const QString& output, const QString& languageFile) {
    if (!languageFile.isEmpty() && IsSameFile(output, languageFile))
        return TkvFileResult::Failure(TkvFileStatus::SameFile,
                                      QStringLiteral("is the same file as the language"));
    return TkvFileResult::Success();
}

TkvFileResult WithEnoughMemory(const std::function<TkvFileResult()>& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return TkvFileResult::Failure(TkvFileStatus::OutOfMemory, QStringLiteral("not enough memory"));
    }
}

QString FileNamePart(const QString& path, TkvPathStyle style) {
    return path.mid(fileNameStart(path, style));
}

QString FolderPart(const QString& path, TkvPathStyle style) {
    return path.left(fileNameStart(path, style));
}

QString FileNameWithoutExt(const QString& path, TkvPathStyle style) {
    const QString name = FileNamePart(path, style);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}
