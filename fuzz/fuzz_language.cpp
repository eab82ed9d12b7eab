// Feeds arbitrary bytes to the three language-file readers and to the word text import. A file that
// reads must also write back and read again to the same words; an import must split the lines and take
// the words exactly as a plain byte-by-byte reading of the text does.
#include "kvLanguage.h"
#include "kvLanguageFormat.h"
#include "kvNumbers.h"
#include "kvWordText.h"

#include <cstdlib>
#include <map>

namespace {

void readHeaderOnly(QByteArrayView bytes) {
    TkvLanguageHeader header;
    if (!ReadLanguageHeader(bytes.first(qMin<qsizetype>(bytes.size(), LanguageHeaderSize)),
                            quint64(bytes.size()), header)
             .Ok())
        return;
    if (header.HasIcon) {
        TkvIcon icon;
        ReadLanguageIcon(bytes.sliced(header.IconOffset, header.IconSize), icon);
    }
}

void readDefaultTable(const QByteArray& bytes) {
    TkvLanguageHeader header;
    TkvWordTable words;
    if (ReadLanguageHeader(bytes, quint64(bytes.size()), header).Ok())
        ReadLanguageWords(bytes, header, words);
}

bool sameWords(const TkvWordTable& a, const TkvWordTable& b) {
    if (a.Count() != b.Count())
        return false;
    for (quint32 i = 0; i < a.Count(); ++i) {
        if (a.At(i).ID != b.At(i).ID || a.At(i).Text != b.At(i).Text)
            return false;
    }
    return true;
}

void readWholeLanguage(const QByteArray& bytes) {
    TkvLanguageFileContents contents;
    if (!ReadLanguageFile(bytes, contents).Ok())
        return;
    QByteArray written;
    if (!BuildLanguageFile(contents.Header, &contents.Icon, contents.Words, written).Ok())
        return;
    TkvLanguageFileContents again;
    if (!ReadLanguageFile(written, again).Ok() || !sameWords(again.Words, contents.Words) ||
        again.Icon != contents.Icon)
        std::abort();
}

// The lines of a text, found one byte at a time: what the block-wise reader must agree with.
QList<QByteArrayView> referenceLines(QByteArrayView text) {
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        text = text.first(nul);
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

// The words an import must end with: each line's name read by the full number rule, later lines winning.
std::map<quint32, QByteArray> referenceImport(const QList<QByteArrayView>& lines) {
    std::map<quint32, QByteArray> words;
    for (QByteArrayView line : lines) {
        const qsizetype equals = line.indexOf('=');
        if (const auto id = equals < 0 ? std::nullopt : ParseUnsigned(line.first(equals)))
            words[*id] = line.sliced(equals + 1).toByteArray();
    }
    return words;
}

void importText(const QByteArray& bytes) {
    const QList<QByteArrayView> lines = referenceLines(bytes);
    if (SplitTextLines(bytes) != lines)
        std::abort();
    TkvLanguage language;
    TkvTextImportResult imported;
    if (!ImportWordText(language, bytes, imported).Ok())
        std::abort();
    if (imported.Taken + imported.Skipped != quint32(lines.size()) || imported.Taken < language.Count())
        std::abort();
    std::map<quint32, QByteArray> importedWords;
    for (quint32 i = 0; i < language.Count(); ++i)
        importedWords[language.WordAt(i)->ID] = language.WordAt(i)->Text.toByteArray();
    if (importedWords != referenceImport(lines))
        std::abort();
    WordTextFile(language);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    readHeaderOnly(bytes);
    readDefaultTable(bytes);
    readWholeLanguage(bytes);
    importText(bytes);
    return 0;
}
