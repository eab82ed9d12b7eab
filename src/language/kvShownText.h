#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// A word as a menu or a button shows it: without its accelerator markers ("S&chließen" shows "Schließen",
// "&&" shows one "&"). Searches look at this text and changes map back to the stored one, so that a marker
// outside the changed part stays where it was.

// The shown text itself: each marker "&" left out, "&&" one "&" (a "&" at the end stays).
QString WithoutMarkers(QStringView text);
// The same; a text without an ampersand comes back as it is, shared, not copied.
QString WithoutMarkers(const QString& text);

// Where the shown text holds the search text, as a span of the stored text: from the first matched
// character to the last (markers between them included). Without caseSensitive, each character is compared
// upper case against upper case. Searches from the stored position `from`.
struct TkvTextSpan {
    qsizetype From = 0;
    qsizetype Length = 0;
};
std::optional<TkvTextSpan> FindInShownText(QStringView text, QStringView search, bool caseSensitive,
                                           qsizetype from = 0);

// The text with every span the search finds replaced; count receives how many. The replacement is taken as
// it is (its own "&" are markers).
QString ReplaceInShownText(QStringView text, QStringView search, QStringView replacement, bool caseSensitive,
                           int& count);

// The span of the stored text that shows as [from, from + length) of the shown text: from its first shown
// character to its last (markers between them included).
TkvTextSpan StoredSpanOfShown(QStringView text, qsizetype from, qsizetype length);
