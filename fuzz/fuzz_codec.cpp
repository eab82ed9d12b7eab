// The text codec of every encoding, both ways, through Qt's converters and through the system's: decoding
// never fails, and a text that encodes decodes back to itself.
#include "kvEncodings.h"

#include <QString>

namespace {

void roundTrip(const TkvTextCodec& codec, const QByteArray& bytes) {
    const QString text = codec.Decode(bytes);
    if (const auto encoded = codec.Encode(text); encoded && codec.Decode(*encoded) != text)
        std::abort();
    const QString anyText = QString::fromUtf8(bytes);
    if (const auto encoded = codec.Encode(anyText); encoded && codec.Decode(*encoded) != anyText)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int encoding = data[0] % (EncodingCount + 1); // and one outside the list
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    roundTrip(TkvTextCodec(encoding), bytes);
    roundTrip(TkvTextCodec(encoding, TkvConverters::System), bytes);
    return 0;
}
