#include "kvEncodings.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

struct EncodingEntry {
    const char* name;
    const char* charset;
};

constexpr const char* DefaultCharset = "windows-1252";

constexpr std::array<EncodingEntry, EncodingCount> Encodings{{
    {"DEFAULT", DefaultCharset},
    {"ANSI", DefaultCharset},
    {"Standard symbol", DefaultCharset},
    {"Japanese shift-JIS", "Shift_JIS"},
    {"Korean characters (Wansung)", "windows-949"},
    {"Simplified Chinese characters (mainland china)", "GBK"},
    {"Traditional Chinese characters (Taiwanese)", "Big5"},
    {"OEM", "IBM437"},
    {"Korean characters (Johab)", "x-Johab"},
    {"Hebrew", "windows-1255"},
    {"Arabic", "windows-1256"},
    {"Greek", "windows-1253"},
    {"Turkish", "windows-1254"},
    {"Vietnamese", "windows-1258"},
    {"Thai", "windows-874"},
    {"East Europe", "windows-1250"},
    {"Cyrillic (Russian)", "windows-1251"},
    {"Macintosh", "macintosh"},
    {"Baltic", "windows-1257"},
}};

bool isListed(qint32 encoding) {
    return encoding >= 0 && encoding < EncodingCount;
}

// The encodings whose character sets take several bytes for some characters.
bool isMultiByte(qint32 encoding) {
    return encoding == 3 || encoding == 4 || encoding == 5 || encoding == 6 || encoding == 8;
}

} // namespace

QString EncodingName(qint32 encoding) {
    return isListed(encoding) ? QString::fromLatin1(Encodings[encoding].name) : QString();
}

QByteArray EncodingCharsetName(qint32 encoding) {
    if (!isListed(encoding))
        return DefaultCharset;
    const char* charset = Encodings[encoding].charset;
    return QStringDecoder(charset).isValid() ? QByteArray(charset) : QByteArray(DefaultCharset);
}

TkvTextCodec::TkvTextCodec(qint32 encoding) : FEncoding(encoding), FCharset(EncodingCharsetName(encoding)) {}

const std::optional<std::array<quint8, 256>>& TkvTextCodec::SingleByteUpperCase() const {
    if (FUpperCaseMade)
        return FUpperCase;
    FUpperCaseMade = true;
    if (isMultiByte(FEncoding) && FCharset != DefaultCharset)
        return FUpperCase;
    std::array<quint8, 256> upper{};
    for (int byte = 0; byte < 256; ++byte) {
        const QString character = Decode(QByteArray(1, char(byte)));
        const auto encoded = character.size() == 1 ? Encode(QString(character[0].toUpper())) : std::nullopt;
        upper[size_t(byte)] = encoded && encoded->size() == 1 ? quint8(encoded->at(0)) : quint8(byte);
    }
    FUpperCase = upper;
    return FUpperCase;
}

QString TkvTextCodec::Decode(QByteArrayView bytes) const {
    QStringDecoder decoder(FCharset.constData());
    return decoder.decode(bytes);
}

std::optional<QByteArray> TkvTextCodec::Encode(QStringView text) const {
    QStringEncoder encoder(FCharset.constData());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}
