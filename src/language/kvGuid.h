#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>
#include <optional>

// A GUID as 38 characters: braces, upper-case hexadecimal digits and four dashes.
QString GuidToText(const QUuid& guid);

// Reads only the braced 38-character form (digits of either case); anything else fails.
std::optional<QUuid> TextToGuid(QStringView text);
