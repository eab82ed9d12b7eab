#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A flag icon, kept as the bytes of a Windows icon file. The bytes are validated when loaded and written
// back unchanged; an icon without bytes is empty. Showing the icon is the business of the windows.
class TkvIcon {
public:
    TkvIcon() = default;

    // Takes the bytes when they form an icon file (reserved 0, type 1, at least one image, every image
    // inside the bytes); otherwise returns false and keeps the icon as it was. No bytes give an empty icon.
    bool LoadFromBytes(QByteArrayView bytes);
    static bool IsValidIconFile(QByteArrayView bytes);

    const QByteArray& Bytes() const { return FBytes; }
    bool IsEmpty() const { return FBytes.isEmpty(); }
    void Clear() { FBytes.clear(); }

    friend bool operator==(const TkvIcon&, const TkvIcon&) = default;

private:
    QByteArray FBytes;
};
