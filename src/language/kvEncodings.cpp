#include "kvEncodings.h"

#include "kvSystemCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

// An entry of the list: its name, and its character set as Qt (IANA), iconv and Windows name it.
struct EncodingEntry {
    const char* name;
    const char* charset;
    const char* iconvName;
    unsigned codePage;
};

constexpr EncodingEntry Western{"ANSI", "windows-1252", "CP1252", 1252};

constexpr std::array<EncodingEntry, EncodingCount> Encodings{{
    {"DEFAULT", Western.charset, Western.iconvName, Western.codePage},
    Western,
    {"Standard symbol", Western.charset, Western.iconvName, Western.codePage},
    {"Japanese shift-JIS", "Shift_JIS", "CP932", 932},
    {"Korean characters (Wansung)", "windows-949", "CP949", 949},
    {"Simplified Chinese characters (mainland china)", "GBK", "GBK", 936},
    {"Traditional Chinese characters (Taiwanese)", "Big5", "CP950", 950},
    {"OEM", "IBM437", "CP437", 437},
    {"Korean characters (Johab)", "x-Johab", "JOHAB", 1361},
    {"Hebrew", "windows-1255", "CP1255", 1255},
    {"Arabic", "windows-1256", "CP1256", 1256},
    {"Greek", "windows-1253", "CP1253", 1253},
    {"Turkish", "windows-1254", "CP1254", 1254},
    {"Vietnamese", "windows-1258", "CP1258", 1258},
    {"Thai", "windows-874", "CP874", 874},
    {"East Europe", "windows-1250", "CP1250", 1250},
    {"Cyrillic (Russian)", "windows-1251", "CP1251", 1251},
    {"Macintosh", "macintosh", "MACINTOSH", 10000},
    {"Baltic", "windows-1257", "CP1257", 1257},
}};

bool isListed(qint32 encoding) {
    return encoding >= 0 && encoding < EncodingCount;
}

const EncodingEntry& entryOf(qint32 encoding) {
    return isListed(encoding) ? Encodings[size_t(encoding)] : Western;
}

bool qtConverts(const char* charset) {
    return QStringDecoder(charset).isValid() && QStringEncoder(charset).isValid();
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
    return entryOf(encoding).charset;
}

std::optional<QString> DecodeUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString CharacterSetName(qint32 encoding) {
    QString name = QString::fromLatin1(EncodingCharsetName(encoding));
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

TkvTextCodec::TkvTextCodec(qint32 encoding, TkvConverters converters) : FEncoding(encoding) {
    const EncodingEntry& entry = entryOf(encoding);
    if (converters == TkvConverters::Best && qtConverts(entry.charset)) {
        FCharset = entry.charset;
        return;
    }
    auto system = std::make_shared<const TkvSystemCodec>(entry.iconvName, entry.codePage);
    if (system->IsValid())
        FSystem = std::move(system);
    else
        FCharset = "ISO-8859-1";
}

const std::optional<std::array<quint8, 256>>& TkvTextCodec::SingleByteUpperCase() const {
    if (FUpperCaseMade)
        return FUpperCase;
    FUpperCaseMade = true;
    if (isMultiByte(FEncoding))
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
    if (FSystem)
        return FSystem->Decode(bytes);
    QStringDecoder decoder(FCharset.constData());
    return decoder.decode(bytes);
}

std::optional<QByteArray> TkvTextCodec::Encode(QStringView text) const {
    if (FSystem)
        return FSystem->Encode(text);
    QStringEncoder encoder(FCharset.constData());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}
