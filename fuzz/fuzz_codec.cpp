// The text codec of every encoding, both ways, through Qt's converters and through the system's: decoding
// never fails, a decoded text that encodes decodes back to itself, and any text that encodes encodes the
// same again after a decode (a character stored under a second spelling reads back in the set's own).
#include "kvEncodings.h"

#include <QString>

namespace {

void roundTrip(const TkvTextCodec& codec, const QByteArray& bytes) {
    const QString text = codec.Decode(bytes);
    if (const auto encoded = codec.Encode(text); encoded && codec.Decode(*encoded) != text)
        std::abort();
    const QString anyText = QString::fromUtf8(bytes);
    if (const auto encoded = codec.Encode(anyText); encoded && codec.Encode(codec.Decode(*encoded)) != encoded)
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
