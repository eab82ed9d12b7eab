/*
 * Reads a file's identity, size, modification time and, outside Windows, its owner through the
 * platform's own calls, with one implementation for Windows and one for other systems. IsSameFile
 * and RestoreFileOwner build on FileIdentityOf. On Windows the owner and group fields stay zero
 * and restoring them does nothing.
 */
#include "kvFileIdentity.h"

#include <QFile>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(Q_OS_WIN)

std::optional<TkvFileIdentity> FileIdentityOf(const QString& fileName) {
    // Attribute access with full sharing opens a file that others hold open. Backup semantics lets
    // directories open too, which then get an identity with Regular false.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(fileName.utf16()), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    // The file type is asked for before the handle is closed, since both calls need the handle.
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    TkvFileIdentity identity;
    identity.Device = information.dwVolumeSerialNumber;
    identity.Number = (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    identity.Links = information.nNumberOfLinks;
    identity.Regular =
        type == FILE_TYPE_DISK && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    identity.Size = qint64((quint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow);
    // 100-nanosecond steps.
    identity.ModifiedNs = qint64((quint64(information.ftLastWriteTime.dwHighDateTime) << 32) |
                                 information.ftLastWriteTime.dwLowDateTime) *
                          100;
    return identity;
}

bool RestoreFileOwner(const QString&, const TkvFileIdentity&) {
    return true; // a file written over keeps its owner on Windows
}

#else

std::optional<TkvFileIdentity> FileIdentityOf(const QString& fileName) {
    struct stat status {};
    // stat follows symbolic links, so a link reports the file it leads to.
    if (stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return std::nullopt;
    TkvFileIdentity identity;
    identity.Device = quint64(status.st_dev);
    identity.Number = quint64(status.st_ino);
    identity.Links = quint64(status.st_nlink);
    identity.Regular = S_ISREG(status.st_mode);
    identity.Size = qint64(status.st_size);
#if defined(Q_OS_DARWIN)
    identity.ModifiedNs = qint64(status.st_mtimespec.tv_sec) * 1000000000 + status.st_mtimespec.tv_nsec;
#else
    identity.ModifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#endif
    identity.Owner = quint32(status.st_uid);
    identity.Group = quint32(status.st_gid);
    return identity;
}

bool RestoreFileOwner(const QString& fileName, const TkvFileIdentity& before) {
    const auto now = FileIdentityOf(fileName);
    // A file that can no longer be asked about, or whose owner and group already match, needs no
    // change and counts as success.
    if (!now || (now->Owner == before.Owner && now->Group == before.Group))
        return true;
    // This gives false where the process may not hand the file to that owner or group.
    return chown(QFile::encodeName(fileName).constData(), before.Owner, before.Group) == 0;
}

#endif

bool IsSameFile(const QString& a, const QString& b) {
    const auto first = FileIdentityOf(a);
    const auto second = FileIdentityOf(b);
    // A name that does not exist makes the answer false, even when both names are missing.
    return first && second && first->IsSameFileAs(*second);
}
