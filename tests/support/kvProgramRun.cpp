/*
 * Starts a program through QProcess, waits up to a minute and returns its exit code and what it
 * wrote to standard output and error.
 */
#include "kvProgramRun.h"

#include <QProcess>

TkvProgramRun runProgram(const QString& program, const QStringList& arguments, const QString& folder,
                         const QString& standardOutputFile) {
    QProcess process;
    process.setWorkingDirectory(folder);
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    process.start(program, arguments);
    // Closing the write channel gives the program end of input at once, so one that reads standard
    // input does not wait.
    process.closeWriteChannel();
    // On timeout the result is a default TkvProgramRun: exit code -1 and no output.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
