/*
 * Converts GUIDs to and from the braced 38-character text. Output is Qt's braced form turned to
 * upper case. Input must first pass a character-by-character shape check before Qt parses it, so
 * other forms Qt would accept are refused.
 */
#include "kvGuid.h"

namespace {

constexpr qsizetype BracedGuidLength = 38;

// Positions count the opening brace as 0, so the brace and 8 digits put the first dash at 9, then
// 4 digits each to 14, 19 and 24.
bool isDashPosition(qsizetype i) {
    return i == 9 || i == 14 || i == 19 || i == 24;
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool hasBracedGuidShape(QStringView text) {
    if (text.size() != BracedGuidLength || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < BracedGuidLength - 1; ++i) {
        if (isDashPosition(i) ? text[i] != u'-' : !isHexDigit(text[i]))
            return false;
    }
    return true;
}

} // namespace

QString GuidToText(const QUuid& guid) {
    return guid.toString(QUuid::WithBraces).toUpper();
}

std::optional<QUuid> TextToGuid(QStringView text) {
    if (!hasBracedGuidShape(text))
        return std::nullopt;
    return QUuid::fromString(text);
}
