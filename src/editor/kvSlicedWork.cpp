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
    FDone = false;
    FTimer.stop();
    if (RunPart())
        emit Finished();
}

bool TkvSlicedWork::RunPart() {
    QElapsedTimer slice;
    slice.start();
    while (!FStep(FUnits)) {
        if (slice.elapsed() >= SliceMilliseconds) {
            FTimer.start();
            return false;
        }
    }
    return true;
}

void TkvSlicedWork::Continue() {
    if (FDone) {
        FDone = false;
        emit Finished();
        return;
    }
    // What Finished sets off (a list painted, a word shown) gets a pass of its own: after a part it
    // would make that pass longer than a part.
    FDone = RunPart();
    if (FDone)
        FTimer.start();
}
