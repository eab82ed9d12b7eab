#pragma once

#include <QByteArray>
#include <QList>

// Exit codes of the kvlg tool.
constexpr int ExitSuccess = 0;
constexpr int ExitFileError = 1;
constexpr int ExitUsageError = 2;

// Runs one kvlg command line (the arguments after the program name, as the system passed them).
int RunKvlg(const QList<QByteArray>& arguments);
