#pragma once

#include "kvLanguage.h"

#include <QByteArray>
#include <QString>

// Benchmark data: languages of many words with texts of 8 to 40 bytes, made the same way every run.
namespace kvbench {

TkvLanguage makeLanguage(quint32 wordCount);
// "ID=text" lines in ascending ID order.
QByteArray makeWordText(quint32 lineCount);
// A folder for benchmark files that lives as long as the process.
QString scratchPath(const QString& name);

} // namespace kvbench
