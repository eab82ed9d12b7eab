#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The fixed list of encodings whose position a language stores in its Encoding field.
constexpr int EncodingCount = 19;

// The entry's name as the list shows it; empty for a position outside the list.
QString EncodingName(qint32 encoding);

// The name of the character set that texts of this encoding are converted with. Entries without a
// converter of their own (and positions outside the list) use Windows-1252.
QByteArray EncodingCharsetName(qint32 encoding);
