/*
 * Holds a picture as an image and, when it came from an icon, the icon's own bytes. Those bytes
 * are reused unchanged when saving to an .ico name or making an icon. Other pictures are encoded
 * again on saving, and ToIcon turns them into a 32 by 32 icon.
 */
#include "kvPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

constexpr int IconSize = 32;

bool isIconFileName(const QString& fileName) {
    return QFileInfo(fileName).suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0;
}

QImage decodeIcon(const QByteArray& bytes) {
    QImage image;
    image.loadFromData(bytes, "ICO");
    return image;
}

TkvFileResult notAPicture() {
    return TkvFileResult::Failure(TkvFileStatus::NotPicture,
                                  QStringLiteral("not a picture this program can show"));
}

} // namespace

TkvFileResult TkvPicture::LoadFromFile(const QString& fileName) {
    QByteArray bytes;
    if (auto read = ReadWholeFile(fileName, bytes); !read.Ok())
        return read;
    if (isIconFileName(fileName)) {
        const QImage image = decodeIcon(bytes);
        // An .ico file must both pass TkvIcon's check and decode as an image.
        if (!TkvIcon::IsValidIconFile(bytes) || image.isNull())
            return TkvFileResult::Failure(TkvFileStatus::NotIcon, QStringLiteral("not an icon"));
        FIconBytes = bytes;
        FImage = image;
        return TkvFileResult::Success();
    }
    QImage image;
    // The format is first taken from the file name or its content, then Qt guesses from the bytes
    // alone.
    if (!image.loadFromData(bytes, QImageReader::imageFormat(fileName).constData()) &&
        !image.loadFromData(bytes))
        return notAPicture();
    // Dropping the icon bytes makes later saves and ToIcon work from the new image.
    FIconBytes.clear();
    FImage = image;
    return TkvFileResult::Success();
}

TkvFileResult TkvPicture::SaveToFile(const QString& fileName) const {
    if (!FIconBytes.isEmpty() && isIconFileName(fileName))
        return WriteFileSafely(fileName, FIconBytes, TkvWriteTarget::Export);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format follows the suffix: "flag.bmp" gives "bmp", while a name without a suffix gives
    // PNG.
    const QByteArray format =
        isIconFileName(fileName) ? QByteArray("ICO") : QFileInfo(fileName).suffix().toLatin1();
    if (!FImage.save(&buffer, format.isEmpty() ? "PNG" : format.constData()))
        return TkvFileResult::Failure(TkvFileStatus::Unwritable,
                                      QStringLiteral("the picture cannot be written in this format"));
    return WriteFileSafely(fileName, bytes, TkvWriteTarget::Export);
}

void TkvPicture::SetIcon(const TkvIcon& icon) {
    FIconBytes = icon.Bytes();
    FImage = decodeIcon(FIconBytes);
}

TkvIcon TkvPicture::ToIcon() const {
    TkvIcon icon;
    if (!FIconBytes.isEmpty()) {
        icon.LoadFromBytes(FIconBytes);
        return icon;
    }
    if (FImage.isNull())
        return icon;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is stretched, not cropped: a 64 by 48 picture becomes 32 by 32.
    const QImage square = FImage.scaled(IconSize, IconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (square.convertToFormat(QImage::Format_ARGB32).save(&buffer, "ICO"))
        icon.LoadFromBytes(bytes);
    return icon;
}

void TkvPicture::Clear() {
    FIconBytes.clear();
    FImage = QImage();
}
