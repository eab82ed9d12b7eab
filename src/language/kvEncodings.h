#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>

class TkvSystemCodec;

// The fixed list of encodings whose position a language stores in its Encoding field.
constexpr int EncodingCount = 19;

// The entry's name as the list shows it; empty for a position outside the list.
QString EncodingName(qint32 encoding);

// The name of the character set that texts of this encoding are converted with. Entries without a
// character set of their own (and positions outside the list) use Windows-1252.
QByteArray EncodingCharsetName(qint32 encoding);
// The character set's name as people write it ("Windows-1250", "Shift_JIS"), for messages.
QString CharacterSetName(qint32 encoding);

// The text of UTF-8 bytes; none when they are not UTF-8.
std::optional<QString> DecodeUtf8(QByteArrayView bytes);

// Which converters a codec uses: Qt's where Qt has one for the character set, else the system's (Best);
// or the system's in any case (System), which is how a Qt without ICU runs, for tests.
enum class TkvConverters { Best, System };

// Qt's decoder of one character set, made on first use and kept: making one looks the set up by name, which
// costs more than decoding a word (the checks decode every word). A copy makes its own.
struct TkvQtDecoder {
    TkvQtDecoder() = default;
    TkvQtDecoder(const TkvQtDecoder&) {}
    TkvQtDecoder& operator=(const TkvQtDecoder&) {
        Decoder.reset();
        return *this;
    }

    std::optional<QStringDecoder> Decoder;
};

// Converts word texts between their stored bytes and what the user sees, in the character set that a
// language's encoding names. Where neither Qt nor the system can convert that set, texts are read as
// Latin-1, which every build has. One codec is used by one thread at a time; copies are independent.
class TkvTextCodec {
public:
    explicit TkvTextCodec(qint32 encoding = 0, TkvConverters converters = TkvConverters::Best);

    qint32 Encoding() const { return FEncoding; }
    bool UsesSystemConverter() const { return FSystem != nullptr; }
    QString Decode(QByteArrayView bytes) const;
    // Decode, as UTF-8 (for sets of one byte a character straight from each byte's character).
    QByteArray DecodeToUtf8(QByteArrayView bytes) const;
    // The bytes of the text, or none when the character set cannot hold every character of it.
    std::optional<QByteArray> Encode(QStringView text) const;

    // For character sets of one byte a character: each byte's upper-case byte (a byte whose upper case
    // the set cannot hold maps to itself). None for character sets of several bytes a character.
    const std::optional<std::array<quint8, 256>>& SingleByteUpperCase() const;

private:
    // The text with each character that the set stores under a second spelling written as the set reads its
    // bytes back (Shift-JIS: "〜" U+301C is stored as "～" U+FF5E is).
    QString WithStoredSpellings(QStringView text) const;
    // The character of each byte, for sets of one byte a character; none for the others.
    const std::optional<std::array<char16_t, 256>>& ByteCharacters() const;
    // Decode through the converter.
    QString DecodeConverted(QByteArrayView bytes) const;
    // Encode, for a text in the spellings the set stores.
    std::optional<QByteArray> EncodeSpelled(QStringView text) const;

    qint32 FEncoding;
    // Characters to write in another spelling before encoding; empty for most sets.
    std::shared_ptr<const QHash<char16_t, char16_t>> FSpellings;
    QByteArray FCharset;                           // Qt's name of the set, when Qt converts it
    mutable TkvQtDecoder FQt;                      // its decoder
    std::shared_ptr<const TkvSystemCodec> FSystem; // the system's converter, when it converts the set
    mutable std::optional<std::array<quint8, 256>> FUpperCase; // made on first use
    mutable bool FUpperCaseMade = false;
    // For sets of one byte a character: the character of each byte, so that a text decodes without a
    // converter (the checks decode every word); made on first use.
    mutable std::optional<std::array<char16_t, 256>> FCharacters;
    mutable bool FCharactersMade = false;
};

// The character sets of a language's words and of its reference (the default table), each file's own.
struct TkvCodecs {
    TkvCodecs(const TkvTextCodec& words, const TkvTextCodec& reference)
        : Words(words), Reference(reference) {}
    // Both tables in one character set.
    explicit TkvCodecs(const TkvTextCodec& both) : Words(both), Reference(both) {}

    const TkvTextCodec& Words;
    const TkvTextCodec& Reference;
};

// The first character of the text that the codec's set cannot store (a surrogate pair whole); empty when
// it can store all of them.
QString FirstUnstorable(const TkvTextCodec& codec, QStringView text);

// A reference text as the language's bytes: the same bytes where both files use one character set, else
// the text the reference's bytes stand for in the language's set; none when the language's set cannot store
// one of its characters (refused, when given, receives the first).
std::optional<QByteArray> ReferenceInLanguage(QByteArrayView reference, const TkvCodecs& codecs,
                                              QString* refused = nullptr);
