// The checks of a word against its reference, and UTF-8 word texts converted to a character set: any bytes
// in any encoding. A text agrees with itself; a converted text holds only what the set stores, and no more
// lines are left out than there are.
#include "kvEncodings.h"
#include "kvWordChecks.h"
#include "kvWordText.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const TkvTextCodec codec(data[0] % EncodingCount);
    const TkvTextCodec referenceCodec((data[0] / EncodingCount) % EncodingCount);
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const qsizetype split = rest.indexOf('\0');
    const QByteArray word = split < 0 ? rest : rest.left(split);
    const QByteArray reference = split < 0 ? QByteArray() : rest.mid(split + 1);

    CheckWord(1, word, reference, TkvCodecs(codec, referenceCodec));
    const TkvCodecs same(codec);
    if (!CheckWord(1, word, word, same).isEmpty() || !CheckWord(1, reference, reference, same).isEmpty())
        std::abort();

    if (const auto converted = WordTextFromUtf8(rest, codec)) {
        if (converted->UnstorableLines > quint32(rest.count('\n') + rest.count('\r') + 1))
            std::abort();
        if (codec.Encode(codec.Decode(converted->Text)) != converted->Text)
            std::abort();
    }
    IsNonAsciiUtf8(rest);
    return 0;
}
