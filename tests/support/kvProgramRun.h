#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a program the tests start did: its exit code (-1 when it crashed or did not end within a minute)
// and what it wrote.
struct TkvProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program in the folder with no standard input; its standard output goes to the file when one is
// named.
TkvProgramRun runProgram(const QString& program, const QStringList& arguments, const QString& folder,
                         const QString& standardOutputFile = {});
