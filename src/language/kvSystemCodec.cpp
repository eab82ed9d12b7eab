#include "kvSystemCodec.h"

#include <QtGlobal>
#include <cstring>
#include <mutex>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

#if defined(Q_OS_WIN)

struct TkvSystemCodec::Converters {
    UINT CodePage = 0;
};

TkvSystemCodec::TkvSystemCodec(const char*, unsigned codePage) {
    CPINFO info;
    if (GetCPInfo(codePage, &info))
        FConverters = std::make_shared<Converters>(Converters{codePage});
}

QString TkvSystemCodec::DecodeText(QByteArrayView bytes) const {
    // Without MB_ERR_INVALID_CHARS, bytes that are no character become the replacement character.
    const int length =
        MultiByteToWideChar(FConverters->CodePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(FConverters->CodePage, 0, bytes.data(), int(bytes.size()),
                        reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

std::optional<QByteArray> TkvSystemCodec::EncodeText(QStringView text) const {
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    // WC_NO_BEST_FIT_CHARS and the default-character flag together refuse every character the set lacks,
    // where Windows would otherwise write a look-alike ("a" for "ā") or "?".
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(FConverters->CodePage, WC_NO_BEST_FIT_CHARS, wide,
                                           int(text.size()), nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(FConverters->CodePage, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(),
                        length, nullptr, &usedDefault);
    if (usedDefault)
        return std::nullopt;
    return bytes;
}

#else

namespace {

// QString's own layout: UTF-16 in the byte order of the machine.
constexpr const char* Utf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

} // namespace

struct TkvSystemCodec::Converters {
    std::mutex Lock; // an iconv converter keeps state while it works
    iconv_t Decoder = NoConverter;
    iconv_t Encoder = NoConverter;

    ~Converters() {
        if (Decoder != NoConverter)
            iconv_close(Decoder);
        if (Encoder != NoConverter)
            iconv_close(Encoder);
    }
};

TkvSystemCodec::TkvSystemCodec(const char* iconvName, unsigned) {
    auto converters = std::make_shared<Converters>();
    converters->Decoder = iconv_open(Utf16, iconvName);
    converters->Encoder = iconv_open(iconvName, Utf16);
    if (converters->Decoder != NoConverter && converters->Encoder != NoConverter)
        FConverters = std::move(converters);
}

QString TkvSystemCodec::DecodeText(QByteArrayView bytes) const {
    const std::lock_guard<std::mutex> lock(FConverters->Lock);
    iconv_t decoder = FConverters->Decoder;
    iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    // Every byte gives at most one character of two UTF-16 units, and the end may give one more.
    QString text(bytes.size() * 2 + 2, Qt::Uninitialized);
    auto* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    auto* outStart = reinterpret_cast<char*>(text.data());
    char* out = outStart;
    size_t outLeft = size_t(text.size()) * sizeof(QChar);
    while (inLeft > 0) {
        if (iconv(decoder, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break;
        // A byte that starts no character of the set (EILSEQ) or a character cut off at the end (EINVAL).
        const char16_t replacement = QChar::ReplacementCharacter;
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        ++in;
        --inLeft;
        iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    }
    iconv(decoder, nullptr, nullptr, &out, &outLeft); // sets that combine characters keep the last back
    text.truncate(qsizetype(out - outStart) / qsizetype(sizeof(QChar)));
    return text;
}

std::optional<QByteArray> TkvSystemCodec::EncodeText(QStringView text) const {
    const std::lock_guard<std::mutex> lock(FConverters->Lock);
    iconv_t encoder = FConverters->Encoder;
    iconv(encoder, nullptr, nullptr, nullptr, nullptr);
    // No set of the list takes more than four bytes for one UTF-16 unit.
    QByteArray bytes(text.size() * 4 + 16, Qt::Uninitialized);
    auto* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.utf16()));
    size_t inLeft = size_t(text.size()) * sizeof(QChar);
    char* out = bytes.data();
    size_t outLeft = size_t(bytes.size());
    // Without //TRANSLIT, iconv refuses (EILSEQ) a character that the set cannot store; a count above zero
    // says that it wrote some character as something else, which is refused just the same.
    if (iconv(encoder, &in, &inLeft, &out, &outLeft) != 0 ||
        iconv(encoder, nullptr, nullptr, &out, &outLeft) != 0)
        return std::nullopt;
    bytes.truncate(qsizetype(out - bytes.data()));
    return bytes;
}

#endif

bool TkvSystemCodec::IsValid() const {
    return FConverters != nullptr;
}

QString TkvSystemCodec::Decode(QByteArrayView bytes) const {
    return FConverters && !bytes.isEmpty() ? DecodeText(bytes) : QString();
}

std::optional<QByteArray> TkvSystemCodec::Encode(QStringView text) const {
    if (!FConverters)
        return std::nullopt;
    return text.isEmpty() ? QByteArray() : EncodeText(text);
}
