/*
 * Runs recovery writes and removals on a low-priority worker thread through FContext, which lives
 * on that thread; Write hands over a copy of the document.
 */
#include "kvRecoveryWriter.h"

#include "kvLanguage.h"

TkvRecoveryWriter::TkvRecoveryWriter(QString folder) : FRecovery(std::move(folder)) {
    FContext = new QObject;
    FContext->moveToThread(&FThread);
    FThread.start(QThread::LowPriority);
}

// Finish drains the queue first, so pending writes complete before the thread stops.
TkvRecoveryWriter::~TkvRecoveryWriter() {
    Finish();
    FThread.quit();
    FThread.wait();
    delete FContext; // its thread has ended
}

void TkvRecoveryWriter::Write(const TkvLanguage& language) {
    Post([this, copy = language.DocumentCopy()] { FRecovery.Write(copy); }, Qt::QueuedConnection);
}

void TkvRecoveryWriter::Remove(const QString& documentFile) {
    Post([this, documentFile] { FRecovery.Remove(documentFile); }, Qt::BlockingQueuedConnection);
}

void TkvRecoveryWriter::Finish() {
    // Blocks the caller until the empty task has run.
    Post([] {}, Qt::BlockingQueuedConnection); // runs after everything posted before it
}
