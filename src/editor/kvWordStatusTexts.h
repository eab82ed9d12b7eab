#pragma once

#include <optional>

#include "kvProgramTexts.h"

#include <QPixmap>
#include <QString>
#include <functional>

class TkvWordStatus;
struct TkvProblem;

// "853 of 1,000 translated (85%) · 147 missing · 3 problems · reference: <file>", or, without a reference,
// "1,000 words · no reference". Numbers are written as the locale writes them.
// With spelling on, the words with spelling errors follow: " · spelling: 12".
QString StatisticsText(const TkvWordStatus& status, quint32 wordCount, const QString& referenceFile,
                       const TkvTextOf& text, const QLocale& locale,
                       std::optional<quint32> misspelled = std::nullopt);
// One problem of a word, as a sentence.
QString ProblemText(const TkvProblem& problem, const TkvTextOf& text);

// The row pictures of the word list: a word that is missing, a word with a problem; both of the given
// height, drawn for the device pixel ratio.
QPixmap MissingMark(int height, qreal pixelRatio);
QPixmap ProblemMark(int height, qreal pixelRatio);
// A word with a spelling error (and no other problem).
QPixmap SpellingMark(int height, qreal pixelRatio);
