#pragma once

#include <QObject>

class QSocketNotifier;

// The signals that ask a program to end (SIGTERM, SIGHUP when the terminal closes, SIGINT), taken into the
// event loop: the handler only writes a byte to a socket pair, and the loop reads it and says Quit, so the
// program can store what it must before it ends. Nothing on systems without these signals.
class TkvQuitSignals : public QObject {
    Q_OBJECT

public:
    explicit TkvQuitSignals(QObject* parent = nullptr);
    ~TkvQuitSignals() override;

signals:
    void Quit();

private:
    void Received();

    QSocketNotifier* FNotifier = nullptr;
};
