/*
 * Turns SIGTERM, SIGHUP and SIGINT into the Qt signal Quit on Unix. The handler writes one byte
 * into a socket pair, a socket notifier on the other end wakes the event loop, and Received reads
 * that byte and emits Quit. Handlers are installed only once the pair exists. The destructor
 * restores the default actions before closing both ends, so a signal arriving during destruction
 * meets the default action rather than a closed socket. Off Unix all three methods do nothing.
 */
#include "kvQuitSignals.h"

#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] written by the handler, [1] read by the event loop.
int signalSockets[2] = {-1, -1};

void quitSignalHandler(int) {
    const char byte = 1;
    // Only async-signal-safe calls here; a full socket loses a byte the loop will read anyway.
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, sizeof(byte));
}

} // namespace

TkvQuitSignals::TkvQuitSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    FNotifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TkvQuitSignals::Received);
    struct sigaction action {};
    action.sa_handler = quitSignalHandler;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume rather than fail.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}

TkvQuitSignals::~TkvQuitSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
    for (int& socket : signalSockets) {
        if (socket >= 0)
            ::close(socket);
        socket = -1;
    }
}

void TkvQuitSignals::Received() {
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(signalSockets[1], &byte, sizeof(byte));
    emit Quit();
}

#else

TkvQuitSignals::TkvQuitSignals(QObject* parent) : QObject(parent) {}

TkvQuitSignals::~TkvQuitSignals() = default;

void TkvQuitSignals::Received() {}

#endif
