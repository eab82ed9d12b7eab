#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

// How alike two reference texts are, as a translation memory compares them: the edit distance (characters
// inserted, deleted or replaced) between the two shown texts, accelerator markers left out, as a percentage
// of the longer one, rounded down. Equal texts are 100; any difference gives at most 99.

// Texts longer than this many characters are compared only for equality (the distance costs the product of
// the lengths); a near-twin of a text that long is rare in an interface.
constexpr qsizetype LongestComparedText = 2000;

int SimilarityPercent(QStringView first, QStringView second);

// The same for texts whose markers are already out, and nothing below `atLeast` asked for: -1 as soon as
// the percentage cannot reach it (the lengths alone, or a row of the distance's table).
int ShownSimilarityPercent(QStringView first, QStringView second, int atLeast = 0);

// The positions of `other` whose characters are not part of a longest common subsequence with `selected`:
// what a suggestion's reference has that the selected word's reference lacks, for marking. Nothing for
// texts over LongestComparedText.
QList<qsizetype> DifferingCharacters(QStringView selected, QStringView other);

// The words of a text as the memory's word index splits it (runs of letters and digits), in lower case,
// each once, in the order they come.
QStringList WordsOfText(QStringView text);

// The same words, each as often as it comes and after `prefix`, a space between them: the text of a word
// index whose words carry a prefix.
QString PrefixedWordsOfText(QStringView text, QStringView prefix);
