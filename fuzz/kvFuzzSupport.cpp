#include "kvFuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kvfuzz {

QByteArrayList parts(const QByteArray& input, int most) {
    QByteArrayList result;
    qsizetype start = 0;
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

void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kvfuzz
