#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <cstdlib>

// Small helpers that the fuzz targets share.
namespace kvfuzz {

// A fault the target found: ends the run so that libFuzzer keeps the input.
[[noreturn]] inline void fault() {
    std::abort();
}

// Splits the input at the separator "\n--\n" into up to `most` parts, so that one input can carry several
// files.
QByteArrayList parts(const QByteArray& input, int most);

// A folder of its own for one run of a target that works with real files; emptied before each use.
QString scratchFolder();

} // namespace kvfuzz
