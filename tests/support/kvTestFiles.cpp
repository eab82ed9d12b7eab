/*
 * Builds fixtures for the language tests: languages filled word by word, word tables whose texts
 * lie in one shared store, .kvlg file bytes laid out field by field, a minimal icon, and file and
 * little-endian helpers. languageFileBytes places a 412-byte header, then the optional icon, then
 * the index of 12-byte entries, then the texts in index order; writeLanguageFile and the tests
 * feed it headers and icons from tinyIcon, and all offsets go through setU32At.
 */
#include "kvTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtEndian>

namespace kvtest {

TkvLanguage languageWith(std::initializer_list<std::pair<quint32, QByteArray>> words) {
    TkvLanguage language;
    // Words go in by SetWord one at a time, so a repeated ID keeps its last text.
    for (const auto& [id, text] : words)
        language.SetWord(id, text);
    return language;
}

TkvWordTable appendedWords(const std::vector<std::pair<quint32, QByteArray>>& words) {
    QByteArray texts;
    for (const auto& [id, text] : words)
        texts += text;
    TkvWordTable table;
    // All texts go into one store, and each word is appended in the given order as store, offset
    // and length: {3, "ab"}, {1, "c"} give the store "abc" and entries at 0 of length 2 and at 2
    // of length 1.
    const quint32 store = table.AddStore(texts);
    qsizetype offset = 0;
    for (const auto& [id, text] : words) {
        table.Append(id, store, offset, text.size());
        offset += text.size();
    }
    return table;
}

// Written from the format's table, byte by byte, and not by the library's writer: a fault that the reader
// and the writer share (a field at the wrong offset) cannot then pass unnoticed.
QByteArray languageFileBytes(std::initializer_list<std::pair<quint32, QByteArray>> words,
                             const QByteArray& icon, const FileHeader& header) {
    QByteArray file(412, '\0');
    const auto put32 = [&file](qsizetype at, quint32 value) { setU32At(file, at, value); };
    const auto putText = [&file](qsizetype at, const QByteArray& text) {
        // A text field is its length in one byte followed by its bytes.
        file[at] = char(text.size());
        file.replace(at + 1, text.size(), text);
    };
    const auto count = quint32(words.size());
    const auto iconSize = quint32(icon.size());
    // The index starts after the icon, so its offset grows by the icon's size.
    const quint32 indexOffset = 412 + iconSize;
    file.replace(0, 4, "KLGF");
    put32(4, 1); // the format's version
    put32(8, count);
    put32(12, indexOffset);
    put32(16, 12 * count);
    put32(20, quint32(header.LanguageVersion));
    put32(24, quint32(header.LangID));
    putText(28, header.EnglishName);
    putText(59, header.NationalName);
    put32(92, quint32(header.Encoding));
    file.replace(96, 16, header.Guid);
    putText(112, header.Author);
    putText(143, header.Comments);
    if (!icon.isEmpty()) {
        // Byte 399 marks that an icon is present; 400 and 404 hold its offset, right after the
        // header, and its size.
        file[399] = 1;
        put32(400, 412);
        put32(404, iconSize);
        file += icon;
    }
    // The first text follows the index: with two words and no icon it starts at 412 + 24 = 436.
    quint32 textAt = indexOffset + 12 * count;
    for (const auto& [id, text] : words) {
        QByteArray entry(12, '\0');
        setU32At(entry, 0, id);
        setU32At(entry, 4, textAt);
        setU32At(entry, 8, quint32(text.size()));
        file += entry;
        textAt += quint32(text.size());
    }
    for (const auto& [id, text] : words)
        file += text;
    return file;
}

QByteArray tinyIcon(int payload) {
    // A 6-byte icon header plus one 16-byte directory entry; the payload size goes at 14 and the
    // image's offset 22, right after the entry, at 18.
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
    // The load's status is not checked; the result rests on HasIcon alone.
    language.LoadFromFile(fileName);
    return language.HasIcon ? language.Icon.Bytes() : QByteArray();
}

void writeFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // QVERIFY2 records a failure naming the path and the error, and returns from this helper only.
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName + u' ' + file.errorString()));
    QVERIFY2(file.write(bytes) == bytes.size() && file.flush(),
             qPrintable(fileName + u' ' + file.errorString()));
}

void writeLanguageFile(const QString& fileName, std::initializer_list<std::pair<quint32, QByteArray>> words,
                       qint32 encoding, qint32 langId) {
    FileHeader header;
    header.Encoding = encoding;
    header.LangID = langId;
    // Parent folders are created first, so a test can place the file in a subfolder.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    writeFile(fileName, languageFileBytes(words, {}, header));
}

QByteArray readFile(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 u32At(const QByteArray& bytes, qsizetype at) {
    // Little-endian whatever the host; the caller must keep at + 4 within bytes.
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void setU32At(QByteArray& bytes, qsizetype at, quint32 value) {
    // Writes over bytes already there, so bytes must already be at least at + 4 long.
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

} // namespace kvtest
