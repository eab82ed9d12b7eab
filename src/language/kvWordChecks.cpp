#include "kvWordChecks.h"

#include "kvEncodings.h"

#include <QMap>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// What one pass over a text's bytes tells: whether it is plain ASCII, and whether it can hold placeholders
// or accelerator markers at all (most words hold neither).
struct TextShape {
    bool ascii = true;
    bool placeholders = false;
    bool accelerators = false;
};

TextShape shapeOf(QByteArrayView text) {
    TextShape shape;
    quint8 high = 0;
    for (const char c : text) {
        high |= quint8(c);
        shape.placeholders |= c == '%' || c == '{';
        shape.accelerators |= c == '&';
    }
    shape.ascii = high < 0x80;
    return shape;
}

// The helpers read a text through QStringView, or QLatin1StringView for plain ASCII, which needs no
// conversion at all.

// True when the character is one of the ASCII characters of the set.
bool isOneOf(QChar c, const char* set) {
    return c.unicode() < 0x80 && c.unicode() != 0 && std::strchr(set, char(c.unicode())) != nullptr;
}

// The placeholders of a text, each as often as it stands there, in the text's order; views into the text,
// so that a text without problems costs no allocation.
template <typename View> using Placeholders = QVarLengthArray<View, 8>;

template <typename View> Placeholders<View> placeholders(View text) {
    Placeholders<View> found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{') {
            qsizetype end = i + 1;
            while (end < text.size() && (QChar(text[end]).isLetterOrNumber() || QChar(text[end]) == u'_'))
                ++end;
            if (end > i + 1 && end < text.size() && QChar(text[end]) == u'}') {
                found.append(text.sliced(i, end - i + 1));
                i = end;
            }
            continue;
        }
        if (c != u'%' || i + 1 >= text.size())
            continue;
        if (QChar(text[i + 1]) == u'%') { // "%%" is a percent sign
            ++i;
            continue;
        }
        // Qt's %1 to %99.
        qsizetype end = i + 1;
        while (end < text.size() && end < i + 3 && isDigit(text[end]))
            ++end;
        if (end > i + 1 && QChar(text[i + 1]) != u'0' && (end >= text.size() || QChar(text[end]) != u'$')) {
            found.append(text.sliced(i, end - i));
            i = end - 1;
            continue;
        }
        // printf: flags, width, precision, length, conversion.
        end = i + 1;
        while (end < text.size() && isOneOf(text[end], "-+ #0"))
            ++end;
        while (end < text.size() &&
               (isDigit(text[end]) || QChar(text[end]) == u'.' || QChar(text[end]) == u'$'))
            ++end;
        while (end < text.size() && isOneOf(text[end], "hlLqjzt"))
            ++end;
        if (end < text.size() && isOneOf(text[end], "diouxXeEfFgGaAcspn")) {
            found.append(text.sliced(i, end - i + 1));
            i = end;
        }
    }
    // compare() rather than operator<, whose inline memcmp GCC 12 wrongly warns about in optimised builds.
    std::sort(found.begin(), found.end(), [](const View& a, const View& b) { return a.compare(b) < 0; });
    return found;
}

// Each placeholder with the number of times it stands in the text.
template <typename View> QMap<QString, int> counted(const Placeholders<View>& found) {
    QMap<QString, int> counts;
    for (const View& placeholder : found)
        ++counts[placeholder.toString()];
    return counts;
}

template <typename View> int accelerators(View text) {
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (QChar(text[i]) != u'&')
            continue;
        if (QChar(text[i + 1]) != u'&' && !QChar(text[i + 1]).isSpace())
            ++count;
        ++i; // "&&" is an ampersand; the marked character is no marker either
    }
    return count;
}

template <typename View> View leadingSpaces(View text) {
    qsizetype n = 0;
    while (n < text.size() && QChar(text[n]).isSpace())
        ++n;
    return text.first(n);
}

template <typename View> View trailingSpaces(View text) {
    qsizetype n = 0;
    while (n < text.size() && QChar(text[text.size() - 1 - n]).isSpace())
        ++n;
    return text.last(n);
}

// The class of a text's ending punctuation: full-width forms and "..." count as their plain kind; a null
// character for a text that ends in no punctuation.
template <typename View> QChar endPunctuation(View text) {
    const View trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1StringView("...")) ||
        (trimmed.size() > 0 && QChar(trimmed.back()) == u'\u2026'))
        return u'\u2026';
    if (trimmed.isEmpty())
        return QChar();
    switch (QChar(trimmed.back()).unicode()) {
    case u'.':
    case u'\u3002':
        return u'.';
    case u':':
    case u'\uFF1A':
        return u':';
    case u'!':
    case u'\uFF01':
        return u'!';
    case u'?':
    case u'\uFF1F':
        return u'?';
    default:
        return QChar();
    }
}

QString differingPlaceholders(const QMap<QString, int>& word, const QMap<QString, int>& reference) {
    QStringList differing;
    for (auto it = reference.begin(); it != reference.end(); ++it) {
        if (word.value(it.key()) != it.value())
            differing << it.key();
    }
    for (auto it = word.begin(); it != word.end(); ++it) {
        if (!reference.contains(it.key()))
            differing << it.key();
    }
    return differing.join(u' ');
}

template <typename View>
void checkTexts(quint32 id, View text, View model, const TextShape& shape, QList<TkvProblem>& problems) {
    if (shape.placeholders) {
        const auto mine = placeholders(text);
        const auto theirs = placeholders(model);
        if (!std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end()))
            problems.append(
                {id, TkvProblemKind::Placeholders, differingPlaceholders(counted(mine), counted(theirs))});
    }
    if (shape.accelerators && accelerators(text) != accelerators(model))
        problems.append({id, TkvProblemKind::Accelerators, QStringLiteral("&")});
    if (leadingSpaces(text) != leadingSpaces(model))
        problems.append({id, TkvProblemKind::LeadingSpaces, QString()});
    if (trailingSpaces(text) != trailingSpaces(model))
        problems.append({id, TkvProblemKind::TrailingSpaces, QString()});
    if (const QChar end = endPunctuation(model); endPunctuation(text) != end)
        problems.append({id, TkvProblemKind::EndPunctuation, end.isNull() ? QString() : QString(end)});
}

} // namespace

QList<TkvProblem> CheckWord(quint32 id, QByteArrayView word, QByteArrayView reference,
                            const TkvCodecs& codecs) {
    QList<TkvProblem> problems;
    if (reference.isEmpty())
        return problems;
    if (word.isEmpty()) {
        problems.append({id, TkvProblemKind::EmptyWord, QString()});
        return problems;
    }
    // Placeholders need "%" or "{", accelerators "&" somewhere: without, their counts are nothing.
    const TextShape mine = shapeOf(word);
    const TextShape theirs = shapeOf(reference);
    const TextShape both{mine.ascii && theirs.ascii, mine.placeholders || theirs.placeholders,
                         mine.accelerators || theirs.accelerators};
    // Most texts are plain ASCII, the same in every character set of the list: read as they are.
    if (both.ascii)
        checkTexts(id, QLatin1StringView(word), QLatin1StringView(reference), both, problems);
    else
        checkTexts(id, QStringView(codecs.Words.Decode(word)),
                   QStringView(codecs.Reference.Decode(reference)), both, problems);
    return problems;
}

QList<QStringView> PlaceholdersIn(QStringView text) {
    const auto found = placeholders(text);
    return QList<QStringView>(found.begin(), found.end());
}

QString ProblemDescription(TkvProblemKind check) {
    switch (check) {
    case TkvProblemKind::Placeholders:
        return QStringLiteral("placeholders differ");
    case TkvProblemKind::Accelerators:
        return QStringLiteral("accelerator markers differ");
    case TkvProblemKind::LeadingSpaces:
        return QStringLiteral("leading spaces differ");
    case TkvProblemKind::TrailingSpaces:
        return QStringLiteral("trailing spaces differ");
    case TkvProblemKind::EndPunctuation:
        return QStringLiteral("ending punctuation differs");
    case TkvProblemKind::EmptyWord:
        return QStringLiteral("empty word");
    }
    return QString();
}
