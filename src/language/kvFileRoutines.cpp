#include "kvFileRoutines.h"

#include "kvMemoryHints.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

qsizetype fileNameStart(const QString& path) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path[i];
        if (c == u'/' || c == u'\\' || c == u':')
            start = i + 1;
    }
    return start;
}

TkvFileResult openForReading(const QString& fileName, QFile& file) {
    const QFileInfo info(fileName);
    if (!info.exists())
        return TkvFileResult::Failure(TkvFileStatus::Missing, QStringLiteral("file not found"));
    if (info.isDir())
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, QStringLiteral("it is a folder"));
    if (!file.open(QIODevice::ReadOnly))
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, file.errorString());
    return TkvFileResult::Success();
}

TkvFileResult emptyFile() {
    return TkvFileResult::Failure(TkvFileStatus::Empty, QStringLiteral("empty file"));
}

} // namespace

TkvFileResult ReadWholeFile(const QString& fileName, QByteArray& contents) {
    QFile file(fileName);
    if (auto opened = openForReading(fileName, file); !opened.Ok())
        return opened;
    QByteArray bytes(file.size(), Qt::Uninitialized);
    AdviseLargePages(bytes.data(), size_t(bytes.size()));
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0 || file.error() != QFileDevice::NoError)
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, file.errorString());
    bytes.truncate(read); // the file may have shrunk since its size was taken
    if (bytes.isEmpty())
        return emptyFile();
    contents = std::move(bytes);
    return TkvFileResult::Success();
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

TkvFileResult WriteFileSafely(const QString& fileName, QByteArrayView contents) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, file.errorString());
    if (file.write(contents.data(), contents.size()) != contents.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, reason);
    }
    if (!file.commit())
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, file.errorString());
    return TkvFileResult::Success();
}

QString FileNamePart(const QString& path) {
    return path.mid(fileNameStart(path));
}

QString FolderPart(const QString& path) {
    return path.left(fileNameStart(path));
}

QString FileNameWithoutExt(const QString& path) {
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}
