/*
 * Validates and holds the bytes of a Windows icon file. LoadFromBytes accepts empty bytes as an
 * empty icon. Otherwise it runs IsValidIconFile, which walks the directory of image entries and
 * checks that each image's range lies inside the bytes before the bytes are copied in.
 */
#include "kvIcon.h"

#include <QtEndian>

namespace {

constexpr qsizetype IconDirSize = 6;
constexpr qsizetype IconDirEntrySize = 16;
constexpr qsizetype EntryBytesInResOffset = 8;
constexpr qsizetype EntryImageOffsetOffset = 12;

quint16 readU16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 readU32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

} // namespace

bool TkvIcon::IsValidIconFile(QByteArrayView bytes) {
    if (bytes.size() < IconDirSize || readU16(bytes, 0) != 0 || readU16(bytes, 2) != 1)
        return false;
    const quint16 imageCount = readU16(bytes, 4);
    // The directory must fit before any entry is read: 3 images need at least 6 + 16 × 3 = 54
    // bytes.
    if (imageCount == 0 || IconDirSize + IconDirEntrySize * imageCount > bytes.size())
        return false;
    for (quint16 i = 0; i < imageCount; ++i) {
        const qsizetype entry = IconDirSize + IconDirEntrySize * i;
        // Widened to 64 bits so offset + size cannot wrap around and slip past the comparison with
        // the buffer size.
        const quint64 size = readU32(bytes, entry + EntryBytesInResOffset);
        const quint64 offset = readU32(bytes, entry + EntryImageOffsetOffset);
        if (size == 0 || offset + size > quint64(bytes.size()))
            return false;
    }
    return true;
}

bool TkvIcon::LoadFromBytes(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        FBytes.clear();
        return true;
    }
    if (!IsValidIconFile(bytes))
        return false;
    FBytes = bytes.toByteArray();
    return true;
}
