#pragma once

#include "kvLanguage.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

// Small helpers that build languages and files for the tests.
namespace kvtest {

// A language with the given (ID, text) words.
TkvLanguage languageWith(std::initializer_list<std::pair<quint32, QByteArray>> words);

// A word table holding the given words as given: in that order, repeated IDs included, as a reader or an
// import builds one before it brings it into table order.
TkvWordTable appendedWords(const std::vector<std::pair<quint32, QByteArray>>& words);

// The header fields of a file that languageFileBytes writes.
struct FileHeader {
    qint32 LanguageVersion = 0;
    qint32 LangID = 0;
    QByteArray EnglishName; // at most 30 bytes
    QByteArray NationalName;
    qint32 Encoding = 0;
    QByteArray Guid = QByteArray(16, '\0'); // the 16 bytes as the file holds them
    QByteArray Author;
    QByteArray Comments; // at most 255 bytes
};

// The bytes of a language file holding the given words in the given order (out of order or repeated as
// they may be) and the icon (when not empty) as it is, built from the format's table, independently of the
// library's writer.
QByteArray languageFileBytes(std::initializer_list<std::pair<quint32, QByteArray>> words,
                             const QByteArray& icon = {}, const FileHeader& header = {});

// A small but well-formed icon file: one 1x1 image whose payload is the given number of bytes.
QByteArray tinyIcon(int payload = 8);

// The icon bytes of a language file; none when it has no icon or cannot be read.
QByteArray iconOf(const QString& fileName);

// Fails the running test when the file cannot be written whole.
void writeFile(const QString& fileName, const QByteArray& bytes);
// A language file of these words in that encoding and language ID (its folder made where it is missing).
void writeLanguageFile(const QString& fileName, std::initializer_list<std::pair<quint32, QByteArray>> words,
                       qint32 encoding, qint32 langId);
QByteArray readFile(const QString& fileName);

// Little-endian access to bytes of a file image.
quint32 u32At(const QByteArray& bytes, qsizetype at);
void setU32At(QByteArray& bytes, qsizetype at, quint32 value);

} // namespace kvtest
