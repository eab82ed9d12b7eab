#pragma once

#include "kvFileRoutines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <bit>

class TkvLanguage;

// The word text file: one "ID=text" line per word, IDs in unsigned decimal, every line ended by CR LF.
QByteArray WordTextFile(const TkvLanguage& language);
TkvFileResult ExportWordTextFile(const TkvLanguage& language, const QString& fileName);

// Reads a word text file line by line. A line ends at CR LF, a lone CR or a lone LF; the first NUL byte
// ends the text; a last line without a line end is still a line.
class TkvTextLineReader {
public:
    explicit TkvTextLineReader(QByteArrayView text);
    // The next line without its line end; false when the text has no more lines.
    bool Next(QByteArrayView& line);

private:
    qsizetype NextBreak(qsizetype from);
    void LoadBlock(qsizetype from);

    QByteArrayView FText;
    qsizetype FPosition = 0;
    // The line ends among the bytes [FBlock, FBlockEnd), one bit each.
    qsizetype FBlock = 0;
    qsizetype FBlockEnd = 0;
    quint64 FBreaks = 0;
};

// Reading lines is the inner loop of an import, so it is open to the compiler here.
inline qsizetype TkvTextLineReader::NextBreak(qsizetype from) {
    for (;;) {
        if (from < FBlockEnd) {
            if (const quint64 ahead = FBreaks & (~quint64(0) << (from - FBlock)))
                return FBlock + std::countr_zero(ahead);
            from = FBlockEnd;
        }
        if (from >= FText.size())
            return FText.size();
        LoadBlock(from);
    }
}

inline bool TkvTextLineReader::Next(QByteArrayView& line) {
    if (FPosition >= FText.size())
        return false;
    const qsizetype lineEnd = NextBreak(FPosition);
    const bool textEnds = lineEnd == FText.size() || FText[lineEnd] == '\0'; // the first NUL ends the text
    if (textEnds && lineEnd == FPosition) {
        FPosition = FText.size();
        return false;
    }
    line = FText.sliced(FPosition, lineEnd - FPosition);
    if (textEnds)
        FPosition = FText.size();
    else
        FPosition =
            lineEnd +
            (FText[lineEnd] == '\r' && lineEnd + 1 < FText.size() && FText[lineEnd + 1] == '\n' ? 2 : 1);
    return true;
}

QList<QByteArrayView> SplitTextLines(QByteArrayView text);

struct TkvTextImportResult {
    quint32 Taken = 0;   // lines whose name parsed as a word ID
    quint32 Skipped = 0; // every other line
};

// Merges the lines into the language: the text before the first "=" must parse as a word ID, the rest
// becomes that word's text (sharing the bytes of `text`). Later lines win over earlier ones; no word is
// deleted.
TkvTextImportResult ImportWordText(TkvLanguage& language, const QByteArray& text);
// Reads the file whole and merges it; a file that cannot be read changes nothing.
TkvFileResult ImportWordTextFile(TkvLanguage& language, const QString& fileName,
                                 TkvTextImportResult& imported);
