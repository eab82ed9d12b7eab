/*
 * Keeps the status bar's right-hand label in step with the word check and with the bar's width.
 * Update is run from outside after changes, and from here when the bar's message changes or the
 * bar is resized. Each run measures Room and writes either the whole text or a shortened one. Both
 * paths set the whole text as the tool tip.
 */
#include "kvStatisticsLabel.h"

#include "kvLanguage.h"
#include "kvSpellingStatus.h"
#include "kvWordStatus.h"
#include "kvWordStatusTexts.h"

#include <QDir>
#include <QEvent>
#include <QLocale>
#include <QStatusBar>
#include <limits>

TkvStatisticsLabel::TkvStatisticsLabel(const TkvWordStatus& status, const TkvLanguage& language,
                                       TkvTextOf text, QStatusBar* statusBar)
    : QLabel(statusBar), FStatus(status), FLanguage(language), FText(std::move(text)),
      FStatusBar(*statusBar) {
    // Long figures are shortened rather than widening the window.
    setMinimumWidth(1);
    // A path is shown as it is and is never read as markup.
    setTextFormat(Qt::PlainText);
    // The filter sees the bar's own events; this is how the label learns of its resizes.
    statusBar->installEventFilter(this);
    connect(statusBar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        FStatusBar.setToolTip(message); // whole, should the message be cut in a narrow window
        Update();
    });
}

bool TkvStatisticsLabel::eventFilter(QObject* watched, QEvent* event) {
    // parentWidget is the status bar passed to the constructor.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Update(); // the reference's path takes what room there is
    return QLabel::eventFilter(watched, event);
}

int TkvStatisticsLabel::Room() const {
    if (!FStatusBar.isVisible())
        return std::numeric_limits<int>::max(); // no width to go by yet: the bar's first resize tells
    // Beside the message: the bar's margins, the gap between the two and the size grip.
    const int characterWidth = fontMetrics().averageCharWidth();
    const int message = FStatusBar.fontMetrics().horizontalAdvance(FStatusBar.currentMessage());
    constexpr int Margins = 40;
    // Example: a bar 800 wide with a message 500 wide leaves 260 pixels. With a message 790 wide,
    // 12 average characters are kept.
    return qMax(characterWidth * 12, FStatusBar.width() - message - Margins);
}

void TkvStatisticsLabel::UpdateProgramTexts() {
    setAccessibleName(FText(TkvText::StatisticsName));
    Update();
}

void TkvStatisticsLabel::Update() {
    const QFontMetrics metrics = fontMetrics();
    const int room = Room();
    // Until the check is complete, only its percentage is shown.
    if (!FStatus.IsComplete()) {
        const QString checking = FText(TkvText::CheckingWords).arg(FStatus.CheckedPercent(FLanguage));
        setToolTip(checking);
        setText(metrics.elidedText(checking, Qt::ElideRight, room));
        return;
    }
    const QString referenceFile = QDir::toNativeSeparators(FLanguage.DefaultFileName());
    const QLocale locale;
    // The misspellings are counted only when a spelling status is set and turned on.
    const auto misspelled = FSpelling && FSpelling->IsOn() ? std::optional(FSpelling->Count()) : std::nullopt;
    const QString whole =
        StatisticsText(FStatus, FLanguage.Count(), referenceFile, FText, locale, misspelled);
    setToolTip(whole);
    if (metrics.horizontalAdvance(whole) <= room) {
        setText(whole);
        return;
    }
    // The width of the figures with no path decides what is left for the path. Example: with a
    // room of 300 and figures of 220, the path gets 80 pixels, but never less than 12 characters.
    const int figures =
        metrics.horizontalAdvance(StatisticsText(FStatus, FLanguage.Count(), {}, FText, locale, misspelled));
    const int shortestPath = metrics.averageCharWidth() * 12;
    const QString path =
        metrics.elidedText(referenceFile, Qt::ElideMiddle, qMax(room - figures, shortestPath));
    const QString shortened = StatisticsText(FStatus, FLanguage.Count(), path, FText, locale, misspelled);
    // The path's minimum may still overflow, so the text is finally cut at the end.
    setText(metrics.elidedText(shortened, Qt::ElideRight, room));
}
