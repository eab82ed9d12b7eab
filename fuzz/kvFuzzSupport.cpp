/*
 * Splits one fuzz input into several files at "\n--\n" and supplies a per-process temporary folder
 * that is emptied on each call.
 */
#include "kvFuzzSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace kvfuzz {

QByteArrayList parts(const QByteArray& input, int most) {
    QByteArrayList result;
    qsizetype start = 0;
    // The last part takes the rest, separators included: with most 2, "a\n--\nb\n--\nc" gives "a"
    // and "b\n--\nc".
    while (result.size() + 1 < most) {
        const qsizetype separator = input.indexOf("\n--\n", start);
        if (separator < 0)
            break;
        result.append(input.mid(start, separator - start));
        start = separator + 4;
    }
    result.append(input.mid(start));
    return result;
}

QString scratchFolder() {
    static QTemporaryDir dir;
    QDir folder(dir.path());
    folder.removeRecursively();
    QDir().mkpath(dir.path());
    return dir.path() + u'/';
}

} // namespace kvfuzz
