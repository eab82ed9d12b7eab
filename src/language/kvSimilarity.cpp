#include "kvSimilarity.h"

#include "kvShownText.h"

#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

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
    if (std::abs(first.size() - second.size()) > allowed)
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
    QSet<QString> seen;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text[i].isLetterOrNumber();
        if (inWord && start < 0)
            start = i;
        if (!inWord && start >= 0) {
            const QString word = text.mid(start, i - start).toString().toLower();
            if (!seen.contains(word)) {
                seen.insert(word);
                words << word;
            }
            start = -1;
        }
    }
    return words;
}
