#pragma once

#include "kvRecovery.h"

#include <QThread>

class TkvLanguage;

// The recovery copies of the window's documents, written on a thread of their own: a copy of ten million
// words takes the better part of a second to write, and the window would not answer for that long. Writes
// and removals run in the order they were asked for, and a removal returns once the writes before it are
// done, so that a copy written late never outlives the save that made it useless.
class TkvRecoveryWriter {
public:
    explicit TkvRecoveryWriter(QString folder);
    // The work in hand is done first.
    ~TkvRecoveryWriter();
    TkvRecoveryWriter(const TkvRecoveryWriter&) = delete;
    TkvRecoveryWriter& operator=(const TkvRecoveryWriter&) = delete;

    // Writes a copy of the language. The copy shares the document's texts until either changes: what the
    // window's thread spends is a copy of the word table's entries (the default table is left out).
    void Write(const TkvLanguage& language);
    // Removes the document's copy after the writes asked for before; returns when it is gone.
    void Remove(const QString& documentFile);
    // Returns when every write asked for is done.
    void Finish();
    // The copies on disk, for the offer at start (no write is in hand then).
    const TkvRecovery& Copies() const { return FRecovery; }

private:
    template <typename Work> void Post(Work work, Qt::ConnectionType type) {
        QMetaObject::invokeMethod(FContext, std::move(work), type);
    }

    const TkvRecovery FRecovery;
    QThread FThread;
    QObject* FContext = nullptr; // lives in FThread: the work posted to it runs there, in order
};
