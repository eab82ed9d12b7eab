#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Exit codes of the kvlg tool.
constexpr int ExitSuccess = 0;
constexpr int ExitFileError = 1;
constexpr int ExitUsageError = 2;

// One command-line argument: as text (file names) and as the bytes it was given (texts stored in a file).
struct KvlgArgument {
    QString Text;
    QByteArray Bytes;
};

// Runs one kvlg command line (the arguments after the program name).
int RunKvlg(const QList<KvlgArgument>& arguments);
