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
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { Step(delta); });
        layout->addWidget(button);
    }
}

void TkvUpDown::Step(int delta) {
    const auto current = ParseInteger(QStringView(FAssociate->text()));
    const qint64 value =
        qBound(qint64(FMinimum), qint64(current.value_or(FMinimum)) + delta, qint64(FMaximum));
    FAssociate->setText(QString::number(value));
}
