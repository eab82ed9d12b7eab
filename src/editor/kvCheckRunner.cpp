#include "kvCheckRunner.h"

#include "kvLanguage.h"
#include "kvSpellingStatus.h"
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
    if (FSpelling)
        FSpelling->Restart();
    FTimer.stop();
    emit Restarted();
    Continue();
}

void TkvCheckRunner::WordChanged(quint32 id, bool wasInLanguage) {
    FStatus.Update(FLanguage, FCodecs(), id, wasInLanguage);
    if (FSpelling)
        FSpelling->Update(FLanguage, FCodecs(), id);
}

bool TkvCheckRunner::IsChecking() const {
    return !FStatus.IsComplete() || (FSpelling && !FSpelling->IsComplete());
}

void TkvCheckRunner::SpellingRestarted() {
    if (!FTimer.isActive())
        FTimer.start();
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
    // A dictionary lookup costs far more than a check: the clock is read more often.
    constexpr quint32 SpelledBetweenClockReads = 16;
    while (FSpelling && !FSpelling->Continue(FLanguage, FCodecs(), SpelledBetweenClockReads)) {
        if (slice.elapsed() >= SliceMilliseconds) {
            FTimer.start();
            emit Progressed();
            return;
        }
    }
    emit Finished();
}
