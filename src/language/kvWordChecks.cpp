#include "kvWordChecks.h"

#include "kvEncodings.h"

#include <QMap>
#include <algorithm>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The placeholders of a text, each as often as it stands there.
QMap<QString, int> placeholders(QStringView text) {
    QMap<QString, int> found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'{') {
            qsizetype end = i + 1;
            while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == u'_'))
                ++end;
            if (end > i + 1 && end < text.size() && text[end] == u'}') {
                ++found[text.sliced(i, end - i + 1).toString()];
                i = end;
            }
            continue;
        }
        if (c != u'%' || i + 1 >= text.size())
            continue;
        if (text[i + 1] == u'%') { // "%%" is a percent sign
            ++i;
            continue;
        }
        // Qt's %1 to %99.
        qsizetype end = i + 1;
        while (end < text.size() && end < i + 3 && isDigit(text[end]))
            ++end;
        if (end > i + 1 && text[i + 1] != u'0' && (end >= text.size() || text[end] != u'$')) {
            ++found[text.sliced(i, end - i).toString()];
            i = end - 1;
            continue;
        }
        // printf: flags, width, precision, length, conversion.
        end = i + 1;
        while (end < text.size() && QStringView(u"-+ #0").contains(text[end]))
            ++end;
        while (end < text.size() && (isDigit(text[end]) || text[end] == u'.' || text[end] == u'$'))
            ++end;
        while (end < text.size() && QStringView(u"hlLqjzt").contains(text[end]))
            ++end;
        if (end < text.size() && QStringView(u"diouxXeEfFgGaAcspn").contains(text[end])) {
            ++found[text.sliced(i, end - i + 1).toString()];
            i = end;
        }
    }
    return found;
}

int accelerators(QStringView text) {
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&' && !text[i + 1].isSpace())
            ++count;
        ++i; // "&&" is an ampersand; the marked character is no marker either
    }
    return count;
}

QStringView leadingSpaces(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && text[n].isSpace())
        ++n;
    return text.first(n);
}

QStringView trailingSpaces(QStringView text) {
    qsizetype n = 0;
    while (n < text.size() && text[text.size() - 1 - n].isSpace())
        ++n;
    return text.last(n);
}

// The class of a text's ending punctuation: full-width forms and "..." count as their plain kind; a null
// character for a text that ends in no punctuation.
QChar endPunctuation(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.endsWith(u"...") || trimmed.endsWith(u'\u2026'))
        return u'\u2026';
    if (trimmed.isEmpty())
        return QChar();
    switch (trimmed.back().unicode()) {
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

} // namespace

QList<TkvIssue> CheckWord(quint32 id, QByteArrayView word, QByteArrayView reference, const TkvTextCodec& codec) {
    QList<TkvIssue> issues;
    if (reference.isEmpty())
        return issues;
    if (word.isEmpty()) {
        issues.append({id, TkvCheck::EmptyWord, QString()});
        return issues;
    }
    // Most texts are plain ASCII, the same in every character set of the list: no converter is asked.
    const auto ascii = [](QByteArrayView bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; });
    };
    const QString text = ascii(word) ? QString::fromLatin1(word) : codec.Decode(word);
    const QString model = ascii(reference) ? QString::fromLatin1(reference) : codec.Decode(reference);

    if (const auto mine = placeholders(text), theirs = placeholders(model); mine != theirs)
        issues.append({id, TkvCheck::Placeholders, differingPlaceholders(mine, theirs)});
    if (accelerators(text) != accelerators(model))
        issues.append({id, TkvCheck::Accelerators, QStringLiteral("&")});
    if (leadingSpaces(text) != leadingSpaces(model))
        issues.append({id, TkvCheck::LeadingSpaces, QString()});
    if (trailingSpaces(text) != trailingSpaces(model))
        issues.append({id, TkvCheck::TrailingSpaces, QString()});
    if (const QChar end = endPunctuation(model); endPunctuation(text) != end)
        issues.append({id, TkvCheck::EndPunctuation, end.isNull() ? QString() : QString(end)});
    return issues;
}

QString CheckDescription(TkvCheck check) {
    switch (check) {
    case TkvCheck::Placeholders:
        return QStringLiteral("placeholders differ");
    case TkvCheck::Accelerators:
        return QStringLiteral("accelerator markers differ");
    case TkvCheck::LeadingSpaces:
        return QStringLiteral("leading spaces differ");
    case TkvCheck::TrailingSpaces:
        return QStringLiteral("trailing spaces differ");
    case TkvCheck::EndPunctuation:
        return QStringLiteral("ending punctuation differs");
    case TkvCheck::EmptyWord:
        return QStringLiteral("empty word");
    }
    return QString();
}
