#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

// Converts between the bytes of a character set and text through the system's own converters: iconv on
// POSIX systems, the code-page functions on Windows. Qt converts the sets of the encoding list only when it
// is built with ICU, which Qt's own Windows binaries are not; this is where the program turns then. The one
// file with these calls.
class TkvSystemCodec {
public:
    // A converter for the character set that iconv knows by iconvName and Windows by codePage.
    TkvSystemCodec(const char* iconvName, unsigned codePage);

    // False when the system has no converter for the set.
    bool IsValid() const;
    // Bytes that are no character of the set become U+FFFD, one for each byte.
    QString Decode(QByteArrayView bytes) const;
    // None when the set cannot store a character of the text: never a look-alike in its place.
    std::optional<QByteArray> Encode(QStringView text) const;

private:
    // The system's conversions proper, for a valid converter and a text that is not empty.
    QString DecodeText(QByteArrayView bytes) const;
    std::optional<QByteArray> EncodeText(QStringView text) const;

    struct Converters;
    std::shared_ptr<Converters> FConverters; // shared by copies, used by one at a time
};
