#include "kvWordText.h"

#include "kvLanguage.h"
#include "kvNumbers.h"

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

QList<QByteArrayView> SplitTextLines(QByteArrayView text) {
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        text = text.first(nul);
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

TkvTextImportResult ImportWordText(TkvLanguage& language, QByteArrayView text) {
    TkvTextImportResult result;
    for (const QByteArrayView line : SplitTextLines(text)) {
        const qsizetype equals = line.indexOf('=');
        const auto id = equals < 0 ? std::nullopt : ParseUnsigned(line.first(equals));
        if (!id) {
            ++result.Skipped;
            continue;
        }
        language.SetWord(*id, line.sliced(equals + 1).toByteArray());
        ++result.Taken;
    }
    return result;
}

TkvFileResult ImportWordTextFile(TkvLanguage& language, const QString& fileName, TkvTextImportResult& imported) {
    QByteArray text;
    const TkvFileResult read = ReadWholeFile(fileName, text);
    if (!read.Ok() && read.Status != TkvFileStatus::Empty)
        return read;
    imported = ImportWordText(language, text);
    return TkvFileResult::Success();
}
