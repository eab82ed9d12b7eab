/*
 * Maps the encoding position a language stores to a character set and converts word texts to and
 * from its bytes. The constructor picks Qt's converter when allowed and available, else the
 * system's, else Latin-1. For Shift-JIS it also builds a spellings table that Encode applies
 * before encoding. For sets of one byte a character, a per-byte character table built once through
 * the converter lets Decode and DecodeToUtf8 skip the converter, and the upper-case table is
 * derived from Decode and Encode.
 */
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

// This is also what any position outside the list resolves to in entryOf, and the set that the
// DEFAULT and Standard symbol entries borrow.
constexpr EncodingEntry Western{"ANSI", "windows-1252", "CP1252", 1252};

// Indexed by the position a language stores, so the order of entries is what stored positions
// refer to; isMultiByte and ShiftJis below name positions in it.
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
    // Unlike EncodingName, which gives an empty name outside the list, this falls back to Western,
    // so a codec always has a set to convert with.
    return isListed(encoding) ? Encodings[size_t(encoding)] : Western;
}

bool qtConverts(const char* charset) {
    return QStringDecoder(charset).isValid() && QStringEncoder(charset).isValid();
}

constexpr qint32 ShiftJis = 3;

// Shift-JIS as Windows writes it (code page 932) stores each of these characters under one byte pair that
// Unicode spells twice; input methods type either spelling.
struct TwoSpellings {
    char16_t first;
    char16_t second;
    const char* bytes;
};
constexpr std::array<TwoSpellings, 7> ShiftJisSpellings{{
    {0x301C, 0xFF5E, "\x81\x60"}, // wave dash
    {0x2016, 0x2225, "\x81\x61"}, // double vertical line
    {0x2212, 0xFF0D, "\x81\x7C"}, // minus
    {0x00A2, 0xFFE0, "\x81\x91"}, // cent
    {0x00A3, 0xFFE1, "\x81\x92"}, // pound
    {0x00AC, 0xFFE2, "\x81\xCA"}, // not
    {0x2014, 0x2015, "\x81\x5C"}, // dash
}};

// The encodings whose character sets take several bytes for some characters.
bool isMultiByte(qint32 encoding) {
    // These are positions in Encodings, so this test has to follow the list's order.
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
    // With System the Qt branch is skipped, so the system converter is tried even where Qt has
    // one.
    if (converters == TkvConverters::Best && qtConverts(entry.charset)) {
        FCharset = entry.charset;
    } else if (auto system = std::make_shared<const TkvSystemCodec>(entry.iconvName, entry.codePage);
               system->IsValid()) {
        FSystem = std::move(system);
    } else {
        // When neither converter takes the set, Latin-1 reads every byte. The early return leaves
        // FSpellings null, which Encode checks for.
        FCharset = "ISO-8859-1";
        return;
    }
    if (encoding != ShiftJis)
        return;
    // Each spelling becomes the one the converter reads the bytes as, whichever of the two that is.
    auto spellings = std::make_shared<QHash<char16_t, char16_t>>();
    for (const TwoSpellings& pair : ShiftJisSpellings) {
        // Decode works here because a converter was already chosen above. A pair that the
        // converter does not read as exactly one character is left out.
        const QString stored = Decode(QByteArrayView(pair.bytes));
        if (stored.size() != 1)
            continue;
        for (const char16_t spelling : {pair.first, pair.second}) {
            // Only a spelling that differs from the decoded one is mapped, so text already in the
            // stored spelling passes through unchanged.
            if (spelling != stored[0].unicode())
                spellings->insert(spelling, stored[0].unicode());
        }
    }
    FSpellings = std::move(spellings);
}

QString TkvTextCodec::WithStoredSpellings(QStringView text) const {
    QString stored = text.toString();
    for (QChar& character : stored) {
        if (const auto it = FSpellings->constFind(character.unicode()); it != FSpellings->cend())
            character = QChar(it.value());
    }
    return stored;
}

const std::optional<std::array<quint8, 256>>& TkvTextCodec::SingleByteUpperCase() const {
    if (FUpperCaseMade)
        return FUpperCase;
    // The flag is set before the work, so the table, or its absence, is settled once per codec.
    FUpperCaseMade = true;
    if (isMultiByte(FEncoding))
        return FUpperCase;
    std::array<quint8, 256> upper{};
    for (int byte = 0; byte < 256; ++byte) {
        const QString character = Decode(QByteArray(1, char(byte)));
        // A byte that does not decode to exactly one character, or whose upper case does not
        // encode to exactly one byte, maps to itself. In Windows-1252, 0x61 "a" maps to 0x41 "A".
        const auto encoded = character.size() == 1 ? Encode(QString(character[0].toUpper())) : std::nullopt;
        upper[size_t(byte)] = encoded && encoded->size() == 1 ? quint8(encoded->at(0)) : quint8(byte);
    }
    FUpperCase = upper;
    return FUpperCase;
}

const std::optional<std::array<char16_t, 256>>& TkvTextCodec::ByteCharacters() const {
    if (FCharactersMade)
        return FCharacters;
    FCharactersMade = true;
    if (isMultiByte(FEncoding))
        return FCharacters;
    // Each byte alone decodes to one character in a set of one byte a character.
    std::array<char16_t, 256> characters{};
    for (int byte = 0; byte < 256; ++byte) {
        // DecodeConverted is used rather than Decode, because Decode reads this very table.
        const QString character = DecodeConverted(QByteArray(1, char(byte)));
        // A single byte that does not yield exactly one character leaves the table empty for good,
        // and Decode then always goes through the converter.
        if (character.size() != 1)
            return FCharacters;
        characters[size_t(byte)] = character[0].unicode();
    }
    FCharacters = characters;
    return FCharacters;
}

QString TkvTextCodec::Decode(QByteArrayView bytes) const {
    const auto& characters = ByteCharacters();
    if (!characters)
        return DecodeConverted(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = (*characters)[quint8(bytes[i])];
    return text;
}

QByteArray TkvTextCodec::DecodeToUtf8(QByteArrayView bytes) const {
    const auto& characters = ByteCharacters();
    if (!characters)
        return DecodeConverted(bytes).toUtf8();
    // The characters of these sets lie in the Basic Multilingual Plane: three bytes each at the most.
    QByteArray utf8(bytes.size() * 3, Qt::Uninitialized);
    char* out = utf8.data();
    for (const char byte : bytes) {
        const char16_t c = (*characters)[quint8(byte)];
        // UTF-8 by ranges: 0xE9 becomes 0xC3 0xA9, and a character of 0x800 or more takes three
        // bytes.
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    utf8.truncate(out - utf8.data());
    return utf8;
}

QString TkvTextCodec::DecodeConverted(QByteArrayView bytes) const {
    if (FSystem)
        return FSystem->Decode(bytes);
    if (!FQt.Decoder)
        FQt.Decoder.emplace(FCharset.constData(), QStringConverter::Flag::Stateless);
    // The kept decoder is reset so that each call starts without any state or error left by the
    // call before.
    FQt.Decoder->resetState();
    return FQt.Decoder->decode(bytes);
}

std::optional<QByteArray> TkvTextCodec::Encode(QStringView text) const {
    // Only the Shift-JIS codec gets a spellings table, and the rewrite makes either spelling of a
    // pair encode to its one byte pair.
    if (FSpellings && !FSpellings->isEmpty())
        return EncodeSpelled(WithStoredSpellings(text));
    return EncodeSpelled(text);
}

std::optional<QByteArray> TkvTextCodec::EncodeSpelled(QStringView text) const {
    if (FSystem)
        return FSystem->Encode(text);
    QStringEncoder encoder(FCharset.constData());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString FirstUnstorable(const TkvTextCodec& codec, QStringView text) {
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate takes the unit after it, so a pair is tested whole; a high surrogate at
        // the very end is tested alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.mid(i, length);
        if (!codec.Encode(character))
            return character.toString();
        i += length;
    }
    return QString();
}

std::optional<QByteArray> ReferenceInLanguage(QByteArrayView reference, const TkvCodecs& codecs,
                                              QString* refused) {
    // The codecs are compared by set name, so DEFAULT and ANSI, both Windows-1252, copy the bytes
    // without decoding them.
    if (EncodingCharsetName(codecs.Words.Encoding()) == EncodingCharsetName(codecs.Reference.Encoding()))
        return reference.toByteArray();
    const QString text = codecs.Reference.Decode(reference);
    auto bytes = codecs.Words.Encode(text);
    if (!bytes && refused)
        *refused = FirstUnstorable(codecs.Words, text);
    return bytes;
}
