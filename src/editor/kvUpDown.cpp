/*
 * Two auto-repeating arrow buttons that change a line edit's number by one within the bounds given
 * at construction, emitting Stepping just before each change.
 */
#include "kvUpDown.h"

#include "kvNumbers.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TkvUpDown::TkvUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), FAssociate(associate), FMinimum(minimum), FMaximum(maximum) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        // Without focus, a click on an arrow leaves the caret in the box.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { Step(delta); });
        layout->addWidget(button);
        (delta > 0 ? FUp : FDown) = button;
    }
}

void TkvUpDown::SetAccessibleNames(const QString& spinner, const QString& up, const QString& down) {
    setAccessibleName(spinner);
    FUp->setAccessibleName(up);
    FDown->setAccessibleName(down);
}

void TkvUpDown::Step(int delta) {
    const QStringView text(FAssociate->text());
    // A value past the signed range (an unsigned number such as 4294967295) lies above the maximum too.
    qint64 current = FMinimum;
    if (const auto value = ParseInteger(text))
        current = *value;
    else if (const auto large = ParseUnsigned(text))
        current = qint64(*large);
    // The value is clamped before it is stepped. With 0..100, '4294967295' gives from = 100, and
    // Up yields 100 again, while 'abc' with Up yields '1'.
    const qint64 from = qBound(qint64(FMinimum), current, qint64(FMaximum));
    const QString stepped = QString::number(qBound(qint64(FMinimum), from + delta, qint64(FMaximum)));
    // An unchanged text, as at a bound, emits nothing and sets nothing.
    if (stepped == text)
        return;
    emit Stepping();
    FAssociate->setText(stepped);
}
