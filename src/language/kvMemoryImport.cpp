#include "kvMemoryImport.h"

#include "kvTmx.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Pairs handed over a batch at a time; a few batches may wait, so that neither side waits for the other's
// every step and the pairs read ahead stay a few megabytes.
constexpr qsizetype BatchSize = 10000;
constexpr size_t MostWaitingBatches = 4;

// The batches between the reading thread and the writing one. The reader waits while enough batches wait,
// the writer while none does; a writer that gives up (a failed write) stops the reader.
class BatchQueue {
public:
    // False when the writer has given up.
    bool Put(QList<TkvPreparedPair>&& batch) {
        std::unique_lock lock(FMutex);
        FRoom.wait(lock, [this] { return FBatches.size() < MostWaitingBatches || FAbandoned; });
        if (FAbandoned)
            return false;
        FBatches.push_back(std::move(batch));
        FWaiting.notify_one();
        return true;
    }

    void Finish(const TkvFileResult& result) {
        std::lock_guard lock(FMutex);
        FReadResult = result;
        FFinished = true;
        FWaiting.notify_one();
    }

    TkvPairBatch Take(QList<TkvPreparedPair>& batch) {
        std::unique_lock lock(FMutex);
        FWaiting.wait(lock, [this] { return !FBatches.empty() || FFinished; });
        if (FBatches.empty())
            return FReadResult.Ok() ? TkvPairBatch::Finished : TkvPairBatch::Failed;
        batch = std::move(FBatches.front());
        FBatches.pop_front();
        FRoom.notify_one();
        return TkvPairBatch::Pairs;
    }

    void Abandon() {
        std::lock_guard lock(FMutex);
        FAbandoned = true;
        FRoom.notify_one();
    }

    // Once the reader has finished.
    TkvFileResult ReadResult() {
        std::lock_guard lock(FMutex);
        return FReadResult;
    }

private:
    std::mutex FMutex;
    std::condition_variable FRoom;
    std::condition_variable FWaiting;
    std::deque<QList<TkvPreparedPair>> FBatches;
    TkvFileResult FReadResult = TkvFileResult::Success();
    bool FFinished = false;
    bool FAbandoned = false;
};

} // namespace

TkvImportResult ImportTmx(TkvTranslationMemory& memory, const QByteArray& text) {
    BatchQueue queue;
    TkvImportResult result;
    std::thread reader([&] {
        queue.Finish(ReadTmx(text, BatchSize, [&](QList<TkvMemoryPair>&& batch) {
            result.Pairs += batch.size();
            QList<TkvPreparedPair> prepared;
            prepared.reserve(batch.size());
            for (TkvMemoryPair& pair : batch)
                prepared.append(PreparePair(std::move(pair)));
            return queue.Put(std::move(prepared));
        }));
    });
    result.Written =
        memory.AddEach([&queue](QList<TkvPreparedPair>& batch) { return queue.Take(batch); }, &result.Added);
    queue.Abandon();
    reader.join();
    result.Read = queue.ReadResult();
    return result;
}
