#include "kvTestFiles.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

namespace kvtest {

TkvLanguage languageWith(std::initializer_list<std::pair<quint32, QByteArray>> words) {
    TkvLanguage language;
    for (const auto& [id, text] : words)
        language.SetWord(id, text);
    return language;
}

TkvWordTable appendedWords(const std::vector<std::pair<quint32, QByteArray>>& words) {
    QByteArray texts;
    for (const auto& [id, text] : words)
        texts += text;
    TkvWordTable table;
    const quint32 store = table.AddStore(texts);
    qsizetype offset = 0;
    for (const auto& [id, text] : words) {
        table.Append(id, store, offset, text.size());
        offset += text.size();
    }
    return table;
}

QByteArray languageFileBytes(std::initializer_list<std::pair<quint32, QByteArray>> words,
                             const QByteArray& icon) {
    TkvIcon flag;
    flag.LoadFromBytes(icon);
    // The file's index keeps the words' order, out of order or repeated as they may be.
    QByteArray bytes;
    BuildLanguageFile(TkvHeaderFields(), &flag, appendedWords(words), bytes);
    return bytes;
}

QByteArray tinyIcon(int payload) {
    QByteArray icon(6 + 16, '\0');
    setU32At(icon, 0, 0x00010000); // reserved 0, type 1
    icon[4] = 1;                   // one image
    icon[6] = 1;                   // 1 x 1 pixels
    icon[7] = 1;
    icon[10] = 1;  // planes
    icon[12] = 32; // bits per pixel
    setU32At(icon, 14, quint32(payload));
    setU32At(icon, 18, 22);
    for (int i = 0; i < payload; ++i)
        icon.append(char(i * 7 + 1));
    return icon;
}

QByteArray iconOf(const QString& fileName) {
    TkvLanguage language;
    language.LoadFromFile(fileName);
    return language.HasIcon ? language.Icon.Bytes() : QByteArray();
}

void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName + u' ' + file.errorString()));
    QVERIFY2(file.write(bytes) == bytes.size() && file.flush(),
             qPrintable(fileName + u' ' + file.errorString()));
}

QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 u32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void setU32At(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

} // namespace kvtest
