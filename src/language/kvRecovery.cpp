/*
 * Keeps recovery copies as pairs of files in one folder: a copy named by the SHA-1 hex of the
 * document path (or "untitled"), with a ".path" file beside it holding that path. Write creates
 * the folder and the path file before the copy; Offered reads the pairs back, newest first; Remove
 * and Discard delete both files of a pair.
 */
#include "kvRecovery.h"

#include "kvLanguage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Beside each copy, the document's path, as UTF-8.
QString pathFileOf(const QString& copyFile) {
    // chopped(5) drops the ".kvlg" that CopyFileOf always appends and Offered filters on:
    // "ab12.kvlg" gives "ab12.path".
    return copyFile.chopped(5) + QStringLiteral(".path"); // "….kvlg" -> "….path"
}

} // namespace

TkvRecovery::TkvRecovery(QString folder) : FFolder(std::move(folder)) {}

QString TkvRecovery::CopyFileOf(const QString& documentFile) const {
    // The same path always hashes to the same name, so each Write replaces the previous copy, and
    // every never-saved language shares "untitled".
    const QString key =
        documentFile.isEmpty()
            ? QStringLiteral("untitled")
            : QString::fromLatin1(
                  QCryptographicHash::hash(documentFile.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QDir(FFolder).filePath(key + QStringLiteral(".kvlg"));
}

TkvFileResult TkvRecovery::Write(const TkvLanguage& language) const {
    if (!QDir().mkpath(FFolder))
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, QStringLiteral("the folder cannot be made"));
    const QString copy = CopyFileOf(language.FileName);
    if (const auto result = WriteFileSafely(pathFileOf(copy), language.FileName.toUtf8()); !result.Ok())
        return result;
    return language.WriteCopy(copy);
}

void TkvRecovery::Remove(const QString& documentFile) const {
    const QString copy = CopyFileOf(documentFile);
    QFile::remove(copy);
    QFile::remove(pathFileOf(copy));
}

QList<TkvRecoveryCopy> TkvRecovery::Offered() const {
    QList<TkvRecoveryCopy> offered;
    const QFileInfoList copies =
        QDir(FFolder).entryInfoList({QStringLiteral("*.kvlg")}, QDir::Files, QDir::Time);
    for (const QFileInfo& copy : copies) {
        QByteArray path; // empty for a language never saved
        // An Empty read is accepted because a never-saved language's path file is empty; any other
        // failure leaves the copy out.
        if (const auto read = ReadWholeFile(pathFileOf(copy.filePath()), path);
            !read.Ok() && read.Status != TkvFileStatus::Empty)
            continue; // a copy whose document is not known
        const QString documentFile = QString::fromUtf8(path);
        const QFileInfo document(documentFile);
        // A document whose modification time is not older than the copy's leaves the copy out.
        if (!documentFile.isEmpty() && document.exists() && document.lastModified() >= copy.lastModified())
            continue; // saved since
        offered.append({copy.filePath(), documentFile, copy.lastModified()});
    }
    return offered;
}

void TkvRecovery::Discard(const TkvRecoveryCopy& copy) const {
    QFile::remove(copy.CopyFile);
    QFile::remove(pathFileOf(copy.CopyFile));
}
