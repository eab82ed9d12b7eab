#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// The one rule by which typed or stored numbers become 32-bit integers: leading blanks, an optional
// sign, then decimal digits or hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing may follow.
std::optional<qint32> ParseInteger(QByteArrayView text);
std::optional<qint32> ParseInteger(QStringView text);

// The same rule for numbers taken as unsigned 32-bit values (word IDs, LanguageVersion, LangID):
// decimal text up to 4294967295 is accepted as well, and -1 gives 4294967295.
std::optional<quint32> ParseUnsigned(QByteArrayView text);
std::optional<quint32> ParseUnsigned(QStringView text);

// Trims characters 0 to 32 from both ends and reads the rest as at most eight significant hexadecimal
// digits; anything else gives 0.
qint32 HexToInt(QByteArrayView text);
qint32 HexToInt(QStringView text);
