#pragma once

#include "kvBlockWriter.h"
#include "kvFileRoutines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <bit>
#include <optional>

class TkvLanguage;
class TkvTextCodec;

// The word text file: one "ID=text" line per word, IDs in unsigned decimal, every line ended by CR LF.
// Texts are written as stored, or, given the codec of the language's character set, converted to UTF-8.
void WriteWordText(const TkvLanguage& language, TkvBlockWriter& out,
                   const TkvTextCodec* toUtf8From = nullptr);
// The same in memory.
QByteArray WordTextFile(const TkvLanguage& language);
// The same into a file, written in parts whatever its size.
TkvFileResult ExportWordTextFile(const TkvLanguage& language, const QString& fileName,
                                 const TkvTextCodec* toUtf8From = nullptr);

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
// becomes that word's text (the language keeps `text` as a store of its word table rather than copying
// each word). Later lines win over earlier ones; no word is deleted. When memory runs out nothing changes.
TkvFileResult ImportWordText(TkvLanguage& language, const QByteArray& text, TkvTextImportResult& imported);

// The number of words an import makes room for at once: judged from the text's first 64 KB (counting every
// line end beforehand would mean reading a large text twice), but never more than the text can hold, at
// three bytes for the shortest word line.
size_t ExpectedWordCount(QByteArrayView text);
// Reads the file whole and merges it; a file that cannot be read changes nothing.
TkvFileResult ImportWordTextFile(TkvLanguage& language, const QString& fileName,
                                 TkvTextImportResult& imported);

// A word text file in UTF-8 (a leading byte-order mark allowed), converted to a language's character set.
struct TkvUtf8WordText {
    QByteArray Text;              // in the character set, each line ended by CR LF
    quint32 UnstorableLines = 0;  // lines left out: the set cannot store one of their characters
    QList<quint32> UnstorableIds; // the IDs of the first of them (at most ShownSkippedIds) that have one
};
// How many IDs of left-out lines a report names.
inline constexpr qsizetype ShownSkippedIds = 10;
// "497, 580", or with more lines than IDs shown, andMore filled with that list (%1) and the number of lines
// not named (%2): "497, 580, … and 3 more".
QString SkippedIdsText(const QList<quint32>& shown, quint32 lines, const QString& andMore);
// None when the text is not UTF-8. The text is converted where it lies: pass it moved, and no copy is made.
std::optional<TkvUtf8WordText> WordTextFromUtf8(QByteArray utf8, const TkvTextCodec& codec);
// True when the text is valid UTF-8 and holds at least one byte above 127: a file that, taken as bytes of a
// one-byte character set, would give words like "PĹ™idat".
bool IsNonAsciiUtf8(QByteArrayView text);
