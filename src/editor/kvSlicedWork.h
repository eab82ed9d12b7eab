#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Work that takes longer than a frame, done a part at a time between the user's input: each part runs
// steps until SliceMilliseconds have passed, then the event loop serves the user and the next part follows.
class TkvSlicedWork : public QObject {
    Q_OBJECT

public:
    explicit TkvSlicedWork(QObject* parent = nullptr);

    // Shorter than a frame by what else a pass may do: paint the list, free the rows a view had before.
    static constexpr qint64 SliceMilliseconds = 5;

    // Runs the work: `step(count)` does up to count units of it and says whether it is done. The first part
    // runs at once, so that work that fits in it is done when Start returns. Work started while another
    // runs replaces it.
    void Start(std::function<bool(quint32 count)> step, quint32 unitsBetweenClockReads);
    bool IsRunning() const { return FTimer.isActive(); }

signals:
    void Finished();

private:
    // One part; true when the work is done.
    bool RunPart();
    void Continue();

    std::function<bool(quint32)> FStep;
    quint32 FUnits = 1;
    bool FDone = false; // done in a later part: Finished follows in a pass of its own
    QTimer FTimer;
};
