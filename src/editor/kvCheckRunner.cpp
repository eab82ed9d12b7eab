#include "kvCheckRunner.h"

#include "kvLanguage.h"
#include "kvWordStatus.h"

#include <QElapsedTimer>

TkvCheckRunner::TkvCheckRunner(TkvWordStatus& status, const TkvLanguage& language,
                               std::function<TkvCodecs()> codecs, QObject* parent)
    : QObject(parent), FStatus(status), FLanguage(language), FCodecs(std::move(codecs)) {
    FTimer.setSingleShot(true);
    FTimer.setInterval(0); // the next part as soon as the user's input is served
    connect(&FTimer, &QTimer::timeout, this, &TkvCheckRunner::Continue);
}

void TkvCheckRunner::Restart() {
    FStatus.Begin(FLanguage);
    FTimer.stop();
    emit Restarted();
    Continue();
}

void TkvCheckRunner::WordChanged(quint32 id, bool wasInLanguage) {
    FStatus.Update(FLanguage, FCodecs(), id, wasInLanguage);
}

bool TkvCheckRunner::IsChecking() const {
    return !FStatus.IsComplete();
}

void TkvCheckRunner::Continue() {
    // Reading the clock costs more than checking a word: it is read once a batch.
    constexpr quint32 WordsBetweenClockReads = 4096;
    QElapsedTimer slice;
    slice.start();
    while (!FStatus.Continue(FLanguage, FCodecs(), WordsBetweenClockReads)) {
        if (slice.elapsed() >= SliceMilliseconds) {
            FTimer.start();
            emit Progressed();
            return;
        }
    }
    emit Finished();
}
