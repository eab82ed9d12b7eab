/*
 * Copies written bytes into the fixed block and hands the block's filled part to the destination
 * each time it fills, and once more on Finish.
 */
#include "kvBlockWriter.h"

TkvBlockWriter::TkvBlockWriter(Destination destination, qsizetype blockSize)
    : FDestination(std::move(destination)), FBlock(blockSize, Qt::Uninitialized) {}

void TkvBlockWriter::HandOver() {
    // After a refusal the destination is not called again, but FUsed is still cleared, so later
    // writes only refill the block and are dropped.
    if (FUsed > 0 && !FFailed)
        FFailed = !FDestination(QByteArrayView(FBlock.constData(), FUsed));
    FUsed = 0;
}

void TkvBlockWriter::WriteAcrossBlocks(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qsizetype room = FBlock.size() - FUsed;
        const qsizetype part = qMin(room, bytes.size());
        std::memcpy(FBlock.data() + FUsed, bytes.data(), size_t(part));
        FUsed += part;
        bytes = bytes.sliced(part);
        if (FUsed == FBlock.size())
            HandOver();
    }
}

bool TkvBlockWriter::Finish() {
    HandOver();
    return !FFailed;
}
