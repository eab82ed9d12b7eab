#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <functional>

// Collects written bytes in one block of fixed size and hands each full block to its destination (a file,
// standard output, a growing array), so that writing a file of any size takes the same small memory and
// one call to the destination a block. After the destination refuses a block, further writes are dropped.
class TkvBlockWriter {
public:
    // Takes a block of bytes; false when it could not be written.
    using Destination = std::function<bool(QByteArrayView)>;
    static constexpr qsizetype DefaultBlockSize = 128 * 1024;

    explicit TkvBlockWriter(Destination destination, qsizetype blockSize = DefaultBlockSize);
    TkvBlockWriter(const TkvBlockWriter&) = delete;
    TkvBlockWriter& operator=(const TkvBlockWriter&) = delete;

    void Write(QByteArrayView bytes) {
        if (bytes.size() <= FBlock.size() - FUsed) {
            if (!bytes.isEmpty())
                std::memcpy(FBlock.data() + FUsed, bytes.data(), size_t(bytes.size()));
            FUsed += bytes.size();
        } else {
            WriteAcrossBlocks(bytes);
        }
    }
    // Hands over what is left; false when the destination refused any block.
    bool Finish();
    bool Failed() const { return FFailed; }

private:
    void WriteAcrossBlocks(QByteArrayView bytes);
    void HandOver();

    Destination FDestination;
    QByteArray FBlock;
    qsizetype FUsed = 0;
    bool FFailed = false;
};
