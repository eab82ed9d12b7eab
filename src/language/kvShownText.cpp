/*
 * Maps between a stored text with "&" accelerator markers and the text as shown. shownFrom builds
 * the shown characters together with the stored position of each one. FindInShownText searches
 * those characters and turns the hit back into a span of the stored text. ReplaceInShownText calls
 * FindInShownText repeatedly from the end of the previous span. StoredSpanOfShown uses the same
 * mapping, always starting from position 0.
 */
#include "kvShownText.h"

#include <QList>

namespace {

// The shown text's characters, each with its position in the stored text.
struct ShownText {
    QString Characters;
    QList<qsizetype> StoredAt;
};

// For example, "a&&b" gives Characters "a&b" and StoredAt {0, 2, 3}. Positions are counted from
// the stored text, even when `from` is greater than 0.
ShownText shownFrom(QStringView text, qsizetype from, bool caseSensitive) {
    ShownText shown;
    shown.Characters.reserve(text.size() - from);
    shown.StoredAt.reserve(text.size() - from);
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i; // a marker: the character after it is shown ("&&": one "&")
        // Each character is upper-cased on its own, so one stored character always yields exactly
        // one shown character and indices stay aligned with StoredAt.
        shown.Characters.append(caseSensitive ? text[i] : text[i].toUpper());
        shown.StoredAt.append(i);
    }
    return shown;
}

// The search is upper-cased per character for the same reason, so its length equals the number of
// shown characters it matches, which the lookup at `at + search.size() - 1` relies on.
QString comparedForm(QStringView text, bool caseSensitive) {
    QString compared = text.toString();
    if (!caseSensitive) {
        for (QChar& character : compared)
            character = character.toUpper();
    }
    return compared;
}

} // namespace

QString WithoutMarkers(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QString WithoutMarkers(const QString& text) {
    return text.contains(u'&') ? WithoutMarkers(QStringView(text)) : text;
}

std::optional<TkvTextSpan> FindInShownText(QStringView text, QStringView search, bool caseSensitive,
                                           qsizetype from) {
    if (search.isEmpty() || from >= text.size())
        return std::nullopt;
    const ShownText shown = shownFrom(text, from, caseSensitive);
    const qsizetype at = shown.Characters.indexOf(comparedForm(search, caseSensitive));
    if (at < 0)
        return std::nullopt;
    const qsizetype first = shown.StoredAt[at];
    // For "S&chließen" and "ch", the shown text is "Schließen" and at = 1. StoredAt[1] = 2 and
    // StoredAt[2] = 3, so the span is {2, 2}; the marker before the match is left outside it.
    const qsizetype last = shown.StoredAt[at + search.size() - 1];
    return TkvTextSpan{first, last + 1 - first};
}

QString ReplaceInShownText(QStringView text, QStringView search, QStringView replacement, bool caseSensitive,
                           int& count) {
    count = 0;
    QString replaced;
    qsizetype done = 0;
    // Each search resumes at the stored end of the last span, so an inserted replacement is never
    // searched again. The stored text between hits is copied with its markers.
    while (const auto span = FindInShownText(text, search, caseSensitive, done)) {
        replaced += text.sliced(done, span->From - done);
        replaced += replacement;
        done = span->From + span->Length;
        ++count;
    }
    replaced += text.sliced(done);
    return replaced;
}

TkvTextSpan StoredSpanOfShown(QStringView text, qsizetype from, qsizetype length) {
    const ShownText shown = shownFrom(text, 0, true);
    // An empty or out-of-range request gives the span {0, 0}.
    if (length <= 0 || from < 0 || from + length > shown.StoredAt.size())
        return {};
    const qsizetype first = shown.StoredAt[from];
    return {first, shown.StoredAt[from + length - 1] + 1 - first};
}
