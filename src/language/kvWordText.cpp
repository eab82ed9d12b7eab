#include "kvWordText.h"

#include "kvLanguage.h"
#include "kvNumbers.h"

#include <algorithm>
#include <cstring>

QByteArray WordTextFile(const TkvLanguage& language) {
    qsizetype size = 0;
    for (quint32 i = 0; i < language.Count(); ++i)
        size += language.WordAt(i)->Text.size() + 13; // up to ten digits, "=" and CR LF
    QByteArray text;
    text.reserve(size);
    for (quint32 i = 0; i < language.Count(); ++i) {
        const TkvLaguageWord* word = language.WordAt(i);
        text += QByteArray::number(word->ID);
        text += '=';
        text += word->Text;
        text += "\r\n";
    }
    return text;
}

TkvFileResult ExportWordTextFile(const TkvLanguage& language, const QString& fileName) {
    return WriteFileSafely(fileName, WordTextFile(language));
}

TkvTextLineReader::TkvTextLineReader(QByteArrayView text) : FText(text) {
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        FText = text.first(nul);
}

bool TkvTextLineReader::Next(QByteArrayView& line) {
    if (FPosition >= FText.size())
        return false;
    const char* begin = FText.data() + FPosition;
    const auto remaining = size_t(FText.size() - FPosition);
    // Both searches run over memory at once, which keeps large imports fast.
    const char* end = static_cast<const char*>(std::memchr(begin, '\n', remaining));
    const auto beforeLf = end ? size_t(end - begin) : remaining;
    if (const auto* cr = static_cast<const char*>(std::memchr(begin, '\r', beforeLf)))
        end = cr;
    const qsizetype length = end ? end - begin : qsizetype(remaining);
    line = QByteArrayView(begin, length);
    FPosition += length;
    if (end) {
        const bool crLf = *end == '\r' && FPosition + 1 < FText.size() && end[1] == '\n';
        FPosition += crLf ? 2 : 1;
    }
    return true;
}

QList<QByteArrayView> SplitTextLines(QByteArrayView text) {
    QList<QByteArrayView> lines;
    TkvTextLineReader reader(text);
    for (QByteArrayView line; reader.Next(line);)
        lines.append(line);
    return lines;
}

TkvTextImportResult ImportWordText(TkvLanguage& language, const QByteArray& text) {
    TkvTextImportResult result;
    TkvLaguageWords words;
    words.reserve(size_t(std::count(text.cbegin(), text.cend(), '\n')) + 1);
    TkvTextLineReader reader(text);
    for (QByteArrayView line; reader.Next(line);) {
        const qsizetype equals = line.indexOf('=');
        const auto id = equals < 0 ? std::nullopt : ParseUnsigned(line.first(equals));
        if (!id) {
            ++result.Skipped;
            continue;
        }
        const qsizetype textStart = line.data() - text.constData() + equals + 1;
        words.push_back({*id, SharedTextSlice(text, textStart, line.size() - equals - 1)});
        ++result.Taken;
    }
    language.SetWords(std::move(words));
    return result;
}

TkvFileResult ImportWordTextFile(TkvLanguage& language, const QString& fileName,
                                 TkvTextImportResult& imported) {
    QByteArray text;
    const TkvFileResult read = ReadWholeFile(fileName, text);
    if (!read.Ok() && read.Status != TkvFileStatus::Empty)
        return read;
    imported = ImportWordText(language, text);
    return TkvFileResult::Success();
}
