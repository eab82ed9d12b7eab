/*
 * Turns text into 32-bit numbers under one rule shared by the signed and unsigned parsers.
 * readNumber strips leading spaces, a sign and a hexadecimal prefix, readDigits accumulates the
 * digits against a limit, and toBitPattern folds the sign into the 32 bits by two's complement.
 * The QStringView overloads map the text to bytes with numberBytes and then take the byte path.
 * HexToInt uses readDigits alone, with its own trimming and no sign or prefix.
 */
#include "kvNumbers.h"

#include <QByteArray>
#include <QString>

namespace {

// The digit's value in base 16, or -1 for any other byte; readDigits rejects -1 and anything not
// below its base, so the same table serves base 10.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads a run of digits in the given base that must reach the end of the text. Leading zeros do not
// count against the limit; the value may not exceed maxValue.
std::optional<quint64> readDigits(QByteArrayView digits, int base, quint64 maxValue) {
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0 || d >= base)
            return std::nullopt;
        // The limit is checked after every digit, so value is at most 0xFFFFFFFF before the next
        // multiply and the 64-bit product cannot overflow; with limit 0x7FFFFFFF, "2147483648"
        // fails on its last digit.
        value = value * base + quint64(d);
        if (value > maxValue)
            return std::nullopt;
    }
    return value;
}

struct SignedMagnitude {
    bool negative = false;
    bool hex = false;
    quint64 magnitude = 0;
};

std::optional<SignedMagnitude> readNumber(QByteArrayView text, quint64 maxDecimalPositive) {
    qsizetype i = 0;
    // Only the space character is skipped, and only in front; a blank after the sign or after the
    // digits reaches readDigits and fails.
    while (i < text.size() && text[i] == ' ')
        ++i;
    SignedMagnitude result;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        result.negative = text[i] == '-';
        ++i;
    }
    QByteArrayView rest = text.sliced(i);
    const char first = rest.isEmpty() ? '\0' : rest.front();
    if (first == '0' && rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X')) {
        result.hex = true;
        rest = rest.sliced(2);
    } else if (first == '$' || first == 'x' || first == 'X') {
        result.hex = true;
        rest = rest.sliced(1);
    }
    // Hexadecimal takes at most 8 digits, leading zeros included.
    constexpr qsizetype MostHexDigits = 8;
    if (result.hex && rest.size() > MostHexDigits)
        return std::nullopt;
    // A minus sign raises the decimal limit by one, so "-2147483648" reads as magnitude
    // 0x80000000; hexadecimal keeps 0xFFFFFFFF whatever the sign.
    const quint64 limit = result.hex ? 0xFFFFFFFFull : (result.negative ? 0x80000000ull : maxDecimalPositive);
    const auto magnitude = readDigits(rest, result.hex ? 16 : 10, limit);
    if (!magnitude)
        return std::nullopt;
    result.magnitude = *magnitude;
    return result;
}

quint32 toBitPattern(const SignedMagnitude& number) {
    const auto value = quint32(number.magnitude);
    // Negation wraps modulo 2^32: magnitude 1 with a minus gives 0xFFFFFFFF, which ParseInteger
    // returns as -1 and ParseUnsigned as 4294967295.
    return number.negative ? quint32(0u - value) : value;
}

// Characters outside Latin-1 can never be part of a number, so they are turned into a byte that fails.
QByteArray numberBytes(QStringView text) {
    // Each UTF-16 unit at or above 0x80 becomes 0x7F, which no digit, sign or prefix test accepts.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        bytes[i] = c < 0x80 ? char(c) : '\x7f';
    }
    return bytes;
}

} // namespace

std::optional<qint32> ParseInteger(QByteArrayView text) {
    const auto number = readNumber(text, 0x7FFFFFFFull);
    if (!number)
        return std::nullopt;
    return qint32(toBitPattern(*number));
}

std::optional<qint32> ParseInteger(QStringView text) {
    return ParseInteger(QByteArrayView(numberBytes(text)));
}

std::optional<quint32> ParseUnsigned(QByteArrayView text) {
    const auto number = readNumber(text, 0xFFFFFFFFull);
    if (!number)
        return std::nullopt;
    return toBitPattern(*number);
}

std::optional<quint32> ParseUnsigned(QStringView text) {
    return ParseUnsigned(QByteArrayView(numberBytes(text)));
}

qint32 HexToInt(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && quint8(text[begin]) <= 32)
        ++begin;
    while (end > begin && quint8(text[end - 1]) <= 32)
        --end;
    const auto value = readDigits(text.sliced(begin, end - begin), 16, 0xFFFFFFFFull);
    return value ? qint32(quint32(*value)) : 0;
}

qint32 HexToInt(QStringView text) {
    return HexToInt(QByteArrayView(numberBytes(text)));
}
