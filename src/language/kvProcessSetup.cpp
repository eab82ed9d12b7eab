/*
 * Each call compiles to nothing where its platform condition fails: the SIGXFSZ handling on Unix,
 * binary standard output on Windows.
 */
#include "kvProcessSetup.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <csignal>
#endif
#if defined(Q_OS_WIN)
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

void IgnoreFileSizeSignal() {
#if defined(Q_OS_UNIX) && defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void SetStandardOutputBinary() {
#if defined(Q_OS_WIN)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}
