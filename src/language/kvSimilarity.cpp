#include "kvSimilarity.h"

#include "kvShownText.h"

#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <array>

namespace {

// Calls take with each run of letters and digits of the text in lower case, in order. The text is lowered
// before it is split, so that every caller splits a text the same way whatever lowering does to its length.
template <typename Take> void forEachWord(QStringView text, Take take) {
    const QString lowered = text.toString().toLower();
    qsizetype start = -1;
    for (qsizetype i = 0; i <= lowered.size(); ++i) {
        const bool inWord = i < lowered.size() && lowered[i].isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        if (!inWord && start >= 0) {
            take(QStringView(lowered).mid(start, i - start));
            start = -1;
        }
    }
}

// A lower bound of the distance from the characters alone, whatever their order: what one text has more
// of than the other must each be inserted, deleted or replaced. Characters are counted by the low byte of
// their code; sharing a count can only lower the bound. Far cheaper than the table, it rules most of a
// memory's candidates out.
qsizetype characterCountBound(QStringView first, QStringView second) {
    std::array<qsizetype, 256> surplus{}; // first's count minus second's
    for (const QChar character : first)
        ++surplus[character.unicode() & 0xff];
    for (const QChar character : second)
        --surplus[character.unicode() & 0xff];
    qsizetype more = 0;
    qsizetype fewer = 0;
    for (const qsizetype count : surplus)
        (count > 0 ? more : fewer) += std::abs(count);
    return std::max(more, fewer);
}

} // namespace

int SimilarityPercent(QStringView first, QStringView second) {
    return ShownSimilarityPercent(WithoutMarkers(first), WithoutMarkers(second));
}

int ShownSimilarityPercent(QStringView first, QStringView second, int atLeast) {
    if (first == second)
        return 100;
    const qsizetype longer = std::max(first.size(), second.size());
    if (longer > LongestComparedText)
        return atLeast > 0 ? -1 : 0;
    // The distance may not pass this and still give `atLeast`: percent = 100 * (longer - distance) / longer.
    const qsizetype allowed = longer - (qsizetype(atLeast) * longer + 99) / 100;
    if (std::abs(first.size() - second.size()) > allowed || characterCountBound(first, second) > allowed)
        return -1;
    // Levenshtein's table a row at a time; row[j] is the distance between first[0, i) and second[0, j).
    QVarLengthArray<qsizetype, 256> row(second.size() + 1);
    for (qsizetype j = 0; j <= second.size(); ++j)
        row[j] = j;
    for (qsizetype i = 1; i <= first.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        qsizetype smallest = row[0];
        for (qsizetype j = 1; j <= second.size(); ++j) {
            const qsizetype above = row[j];
            const qsizetype replaced = diagonal + (first[i - 1] == second[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, replaced});
            diagonal = above;
            smallest = std::min(smallest, row[j]);
        }
        if (smallest > allowed)
            return -1;
    }
    const qsizetype distance = row[second.size()];
    if (distance > allowed)
        return -1;
    return int((longer - distance) * 100 / longer);
}

QList<qsizetype> DifferingCharacters(QStringView selected, QStringView other) {
    QList<qsizetype> differing;
    if (selected.size() > LongestComparedText || other.size() > LongestComparedText)
        return differing;
    // common[i][j]: the longest common subsequence of selected[i..] and other[j..].
    const qsizetype columns = other.size() + 1;
    QList<quint16> common((selected.size() + 1) * columns, 0);
    const auto at = [&](qsizetype i, qsizetype j) -> quint16& { return common[i * columns + j]; };
    for (qsizetype i = selected.size() - 1; i >= 0; --i)
        for (qsizetype j = other.size() - 1; j >= 0; --j)
            at(i, j) = selected[i] == other[j] ? quint16(at(i + 1, j + 1) + 1)
                                               : std::max(at(i + 1, j), at(i, j + 1));
    qsizetype i = 0;
    for (qsizetype j = 0; j < other.size();) {
        if (i < selected.size() && selected[i] == other[j]) {
            ++i;
            ++j;
        } else if (i < selected.size() && at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            differing.append(j++);
        }
    }
    return differing;
}

QStringList WordsOfText(QStringView text) {
    QStringList words;
    QSet<QStringView> seen;
    forEachWord(text, [&](QStringView word) {
        if (!seen.contains(word)) {
            seen.insert(word);
            words << word.toString();
        }
    });
    return words;
}

QString PrefixedWordsOfText(QStringView text, QStringView prefix) {
    QString joined;
    joined.reserve(text.size() * 2);
    forEachWord(text, [&](QStringView word) {
        if (!joined.isEmpty())
            joined += u' ';
        joined += prefix;
        joined += word;
    });
    return joined;
}
