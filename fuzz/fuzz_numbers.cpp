// ParseInteger, ParseUnsigned and HexToInt against a plain reading of their rules, written apart from them.
#include "kvNumbers.h"

#include <QByteArray>
#include <cctype>
#include <optional>

namespace {

// Reads optional spaces, an optional sign, then decimal digits, or hex digits after 0x, $ or x,
// and returns the 32-bit pattern as a non-negative qint64, or nothing.
std::optional<qint64> referenceParse(const QByteArray& text, qint64 largestDecimal) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    QByteArray rest = text.mid(i);
    bool hex = false;
    if (rest.startsWith("0x") || rest.startsWith("0X")) {
        hex = true;
        rest = rest.mid(2);
    } else if (rest.startsWith('$') || rest.startsWith('x') || rest.startsWith('X')) {
        hex = true;
        rest = rest.mid(1);
    }
    // An empty number is rejected, and so are more than eight hex digits, even when leading zeros
    // would keep the value small.
    if (rest.isEmpty() || (hex && rest.size() > 8))
        return std::nullopt;
    qint64 value = 0;
    for (const char c : rest) {
        const bool digit = hex ? std::isxdigit(quint8(c)) != 0 : (c >= '0' && c <= '9');
        if (!digit)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + (std::isdigit(quint8(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
        // Stopping past 32 bits keeps a long digit string from overflowing the running value.
        if (value > 0xFFFFFFFFll)
            return std::nullopt;
    }
    // Only decimals are range-checked: a value without a minus up to largestDecimal, a minus value
    // up to 2^31; hex takes any 32-bit pattern with either sign.
    if (!hex && ((!negative && value > largestDecimal) || (negative && value > 0x80000000ll)))
        return std::nullopt;
    const auto pattern = quint32(value);
    // The negation wraps on the unsigned pattern, so "-1" gives 0xFFFFFFFF, returned as
    // 4294967295.
    return qint64(negative ? quint32(0u - pattern) : pattern);
}

// Trims bytes at or below a space from both ends, then yields 0 for anything but hex digits and
// for more than eight significant digits.
qint32 referenceHexToInt(const QByteArray& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && quint8(text[begin]) <= 32)
        ++begin;
    while (end > begin && quint8(text[end - 1]) <= 32)
        --end;
    QByteArray digits = text.mid(begin, end - begin);
    if (digits.isEmpty())
        return 0;
    for (const char c : digits) {
        if (!std::isxdigit(quint8(c)))
            return 0;
    }
    // Leading zeros are dropped before the length test, so the ten-digit "000000000F" still reads
    // as 15.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove(0, 1);
    return digits.size() > 8 ? 0 : qint32(quint32(digits.toULongLong(nullptr, 16)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto integer = referenceParse(text, 0x7FFFFFFF);
    const auto parsed = ParseInteger(QByteArrayView(text));
    // ParseInteger is compared by bit pattern, because the reference returns a negative as its
    // unsigned counterpart.
    if (integer.has_value() != parsed.has_value() || (parsed && quint32(*parsed) != quint32(*integer)))
        std::abort();
    const auto unsignedValue = referenceParse(text, 0xFFFFFFFF);
    const auto parsedUnsigned = ParseUnsigned(QByteArrayView(text));
    if (unsignedValue.has_value() != parsedUnsigned.has_value() ||
        (parsedUnsigned && *parsedUnsigned != quint32(*unsignedValue)))
        std::abort();
    if (HexToInt(QByteArrayView(text)) != referenceHexToInt(text))
        std::abort();
    return 0;
}
