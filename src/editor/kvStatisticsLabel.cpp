#include "kvStatisticsLabel.h"

#include "kvLanguage.h"
#include "kvWordStatus.h"
#include "kvWordStatusTexts.h"

#include <QDir>
#include <QEvent>
#include <QLocale>

TkvStatisticsLabel::TkvStatisticsLabel(const TkvWordStatus& status, const TkvLanguage& language,
                                       TkvTextOf text, QWidget* statusBar)
    : QLabel(statusBar), FStatus(status), FLanguage(language), FText(std::move(text)) {
    // A long reference path is elided rather than widening the window.
    setMinimumWidth(1);
    setTextFormat(Qt::PlainText);
    statusBar->installEventFilter(this);
}

bool TkvStatisticsLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Update(); // the reference's path takes what room there is
    return QLabel::eventFilter(watched, event);
}

int TkvStatisticsLabel::Room() const {
    return qMax(fontMetrics().averageCharWidth() * 40, parentWidget()->width() * 3 / 5);
}

void TkvStatisticsLabel::UpdateProgramTexts() {
    setAccessibleName(FText(TkvText::StatisticsName));
    Update();
}

void TkvStatisticsLabel::Update() {
    if (!FStatus.IsComplete()) {
        setText(FText(TkvText::CheckingWords).arg(FStatus.CheckedPercent(FLanguage)));
        setToolTip(text());
        return;
    }
    const QString referenceFile = QDir::toNativeSeparators(FLanguage.DefaultFileName());
    const QLocale locale;
    const QString whole = StatisticsText(FStatus, FLanguage.Count(), referenceFile, FText, locale);
    setToolTip(whole);
    const QFontMetrics metrics = fontMetrics();
    const int room = Room();
    if (metrics.horizontalAdvance(whole) <= room) {
        setText(whole);
        return;
    }
    const int figures =
        metrics.horizontalAdvance(StatisticsText(FStatus, FLanguage.Count(), {}, FText, locale));
    const int shortestPath = metrics.averageCharWidth() * 12;
    const QString path =
        metrics.elidedText(referenceFile, Qt::ElideMiddle, qMax(room - figures, shortestPath));
    setText(StatisticsText(FStatus, FLanguage.Count(), path, FText, locale));
}
