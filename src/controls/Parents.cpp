#include "Parents.h"

namespace {
constexpr int DefaultTimerInterval = 100;
}

TCustomKVControl::TCustomKVControl(QWidget* parent) : QWidget(parent) {}

TCustomTimerControl::TCustomTimerControl(QWidget* parent) : TCustomKVControl(parent) {
    // Every paint composes the whole control off screen, so the toolkit need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The control's child in the object tree too (a member, so it is gone before the tree is cleared).
    FTimer.setParent(this);
    FTimer.setInterval(DefaultTimerInterval);
    connect(&FTimer, &QTimer::timeout, this, &TCustomTimerControl::TimerTick);
}

void TCustomTimerControl::SetTimerInterval(int milliseconds) {
    FTimer.setInterval(qMax(0, milliseconds));
}

void TCustomTimerControl::SetTimerEnabled(bool enabled) {
    if (enabled)
        FTimer.start();
    else
        FTimer.stop();
}

void TCustomTimerControl::DoTimer() {
    if (OnTimer)
        OnTimer(this);
}

bool PictureHasGraphic(const QPixmap* picture) {
    return picture && !picture->isNull();
}
