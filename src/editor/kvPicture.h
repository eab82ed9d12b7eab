#pragma once

#include "kvFileRoutines.h"
#include "kvIcon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

// The flag picture of the header: an icon file kept byte for byte, or another kind of image, which
// becomes a 32 x 32 icon when the header is gathered into the language.
class TkvPicture {
public:
    // Loads a file, its kind decided by its extension (.ico files must be icon files).
    TkvFileResult LoadFromFile(const QString& fileName);
    // Saves the icon's own bytes, or the image in the kind that the extension names.
    TkvFileResult SaveToFile(const QString& fileName) const;
    void SetIcon(const TkvIcon& icon);
    // The picture as an icon: an icon's own bytes, or the image converted to a 32 x 32 icon.
    TkvIcon ToIcon() const;

    bool IsEmpty() const { return FImage.isNull(); }
    QPixmap Pixmap() const { return QPixmap::fromImage(FImage); }
    void Clear();

private:
    QByteArray FIconBytes;
    QImage FImage;
};
