/*
 * Turns a word list's counts and problems into the texts the window shows, and draws the small
 * round marks that rows carry. StatisticsText and ProblemText take their wording from the given
 * TkvTextOf and fill in its arguments. The three mark functions differ only in the colour and sign
 * they pass to one shared painter.
 */
#include "kvWordStatusTexts.h"

#include "kvWordStatus.h"

#include <QLocale>
#include <QPainter>

QString StatisticsText(const TkvWordStatus& status, quint32 wordCount, const QString& referenceFile,
                       const TkvTextOf& text, const QLocale& locale, std::optional<quint32> misspelled) {
    // The spelling part is appended to either statistics text, and is left out entirely when no
    // count is given rather than shown as zero.
    const QString spelling =
        misspelled ? QStringLiteral(" · ") + text(TkvText::SpellingFigure).arg(locale.toString(*misspelled))
                   : QString();
    if (!status.HasReference())
        return text(TkvText::NoReference).arg(locale.toString(wordCount)) + spelling;
    // The product is taken in 64 bits so that a count above about 42 million cannot overflow. The
    // division truncates, so 853 of 1,000 gives 85.
    const quint32 percent = quint32(quint64(status.Translated()) * 100 / status.ReferenceCount());
    return text(TkvText::Statistics)
               .arg(locale.toString(status.Translated()), locale.toString(status.ReferenceCount()),
                    locale.toString(percent), locale.toString(status.Missing()),
                    locale.toString(status.Problems()), referenceFile) +
           spelling;
}

QString ProblemText(const TkvProblem& problem, const TkvTextOf& text) {
    switch (problem.Kind) {
    case TkvProblemKind::Placeholders:
        return text(TkvText::PlaceholdersDiffer).arg(problem.Detail);
    case TkvProblemKind::Accelerators:
        return text(TkvText::AcceleratorsDiffer);
    case TkvProblemKind::LeadingSpaces:
        return text(TkvText::LeadingSpacesDiffer);
    case TkvProblemKind::TrailingSpaces:
        return text(TkvText::TrailingSpacesDiffer);
    case TkvProblemKind::EndPunctuation:
        return text(TkvText::EndPunctuationDiffers).arg(problem.Detail);
    case TkvProblemKind::EmptyWord:
        return text(TkvText::EmptyWord);
    }
    // Reached only for a kind that no case above names, and the caller then gets an empty text.
    return QString();
}

namespace {

// A round mark with a sign in it, at the middle of a square of the row's height.
QPixmap roundMark(int height, qreal pixelRatio, const QColor& fill, const QString& sign) {
    // The pixmap is made in device pixels and told its ratio, so the painting below works in the
    // row's logical units.
    QPixmap mark(QSize(height, height) * pixelRatio);
    mark.setDevicePixelRatio(pixelRatio);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle fills three quarters of the square and is centred in it. A height of 20 gives a
    // diameter of 15 at an offset of 2.5 and a sign font of 12 pixels; the font never goes below 6
    // pixels.
    const qreal diameter = height * 0.75;
    const QRectF circle((height - diameter) / 2, (height - diameter) / 2, diameter, diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(qMax(6, int(diameter * 0.8)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, sign);
    return mark;
}

} // namespace

QPixmap MissingMark(int height, qreal pixelRatio) {
    return roundMark(height, pixelRatio, QColor(128, 128, 128), QStringLiteral("?"));
}

QPixmap ProblemMark(int height, qreal pixelRatio) {
    return roundMark(height, pixelRatio, QColor(220, 120, 0), QStringLiteral("!"));
}

QPixmap SpellingMark(int height, qreal pixelRatio) {
    return roundMark(height, pixelRatio, QColor(200, 30, 30), QStringLiteral("~"));
}
