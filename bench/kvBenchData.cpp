/*
 * Builds repeatable benchmark data: each generator seeds its Mersenne Twister with its own count,
 * so the same count gives the same data on every run. IDs start at 100 and rise by 1 to 3, and
 * texts are 8 to 40 printable ASCII characters.
 */
#include "kvBenchData.h"

#include <QTemporaryDir>
#include <random>

namespace kvbench {

namespace {

QByteArray randomText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(8, 40);
    std::uniform_int_distribution<int> letter(' ', '~');
    QByteArray text(length(random), Qt::Uninitialized);
    for (char& c : text)
        c = char(letter(random));
    return text;
}

} // namespace

TkvLanguage makeLanguage(quint32 wordCount) {
    std::mt19937 random(wordCount);
    TkvLanguage language;
    quint32 id = 100;
    for (quint32 i = 0; i < wordCount; ++i) {
        language.SetWord(id, randomText(random));
        id += 1 + random() % 3;
    }
    return language;
}

QByteArray makeWordText(quint32 lineCount) {
    std::mt19937 random(lineCount);
    QByteArray text;
    quint32 id = 100;
    for (quint32 i = 0; i < lineCount; ++i) {
        text += QByteArray::number(id) + '=' + randomText(random) + "\r\n";
        id += 1 + random() % 3;
    }
    return text;
}

QString scratchPath(const QString& name) {
    // Created on the first call and removed with its files when the process ends.
    static QTemporaryDir dir;
    return dir.filePath(name);
}

} // namespace kvbench
