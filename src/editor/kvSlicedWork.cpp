#include "kvSlicedWork.h"

#include <QElapsedTimer>

TkvSlicedWork::TkvSlicedWork(QObject* parent) : QObject(parent) {
    FTimer.setSingleShot(true);
    FTimer.setInterval(0); // the next part as soon as the user's input is served
    connect(&FTimer, &QTimer::timeout, this, &TkvSlicedWork::Continue);
}

void TkvSlicedWork::Start(std::function<bool(quint32 count)> step, quint32 unitsBetweenClockReads) {
    FStep = std::move(step);
    FUnits = unitsBetweenClockReads;
    FTimer.stop();
    Continue();
}

void TkvSlicedWork::Continue() {
    QElapsedTimer slice;
    slice.start();
    while (!FStep(FUnits)) {
        if (slice.elapsed() >= SliceMilliseconds) {
            FTimer.start();
            return;
        }
    }
    emit Finished();
}
