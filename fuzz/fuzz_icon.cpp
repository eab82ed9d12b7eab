// Icon bytes that pass the icon directory's check are decoded by Qt's ICO reader, as the editor shows them.
#include "kvIcon.h"

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // the image plugins need an application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!TkvIcon::IsValidIconFile(bytes))
        return 0;
    TkvIcon icon;
    if (!icon.LoadFromBytes(bytes) || icon.Bytes() != bytes)
        std::abort();
    QImage image;
    image.loadFromData(bytes, "ICO");
    return 0;
}
