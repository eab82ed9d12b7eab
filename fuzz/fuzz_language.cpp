// Feeds arbitrary bytes to the three language-file readers and to the word text import. A file that
// reads must also write back and read again to the same words.
#include "kvLanguage.h"
#include "kvLanguageFormat.h"
#include "kvWordText.h"

#include <cstdlib>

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
    TkvLaguageWords words;
    if (ReadLanguageHeader(bytes, quint64(bytes.size()), header).Ok())
        ReadLanguageWords(bytes, header, words);
}

void readWholeLanguage(const QByteArray& bytes) {
    TkvLanguageFileContents contents;
    if (!ReadLanguageFile(bytes, contents).Ok())
        return;
    QByteArray written;
    if (!BuildLanguageFile(contents.Header, &contents.Icon, contents.Words, written).Ok())
        return;
    TkvLanguageFileContents again;
    if (!ReadLanguageFile(written, again).Ok() || again.Words != contents.Words ||
        again.Icon != contents.Icon)
        std::abort();
}

void importText(const QByteArray& bytes) {
    TkvLanguage language;
    const TkvTextImportResult imported = ImportWordText(language, bytes);
    if (imported.Taken < language.Count())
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
