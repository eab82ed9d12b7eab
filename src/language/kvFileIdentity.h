#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What the system says of a file, following symbolic links: which file it is (its device and number, as
// `cp` compares them), how many names it has, whether it is a regular file, its size and modification time
// (to see a change made by another program) and its owner. The one place of the library's system calls
// for files.
struct TkvFileIdentity {
    quint64 Device = 0;
    quint64 Number = 0;
    quint64 Links = 1;
    bool Regular = false;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    quint32 Owner = 0;
    quint32 Group = 0;

    bool IsSameFileAs(const TkvFileIdentity& other) const {
        return Device == other.Device && Number == other.Number;
    }
    // The same file, not changed since (its size and modification time are the same).
    bool IsUnchangedFrom(const TkvFileIdentity& other) const {
        return IsSameFileAs(other) && Size == other.Size && ModifiedNs == other.ModifiedNs;
    }
};

// None when the file does not exist or cannot be asked about.
std::optional<TkvFileIdentity> FileIdentityOf(const QString& fileName);

// True when both names lead to one existing file (through links too).
bool IsSameFile(const QString& a, const QString& b);

// Gives the file the owner and group it had, where the process may (root may; others keep their own);
// false when it could not.
bool RestoreFileOwner(const QString& fileName, const TkvFileIdentity& before);
