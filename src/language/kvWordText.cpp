#include "kvWordText.h"

#include "kvLanguage.h"
#include "kvNumbers.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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

namespace {

// The first CR, LF or NUL in [p, end), or end. Lines are short and texts long, so the bytes are looked at
// sixteen at a time where the processor allows.
const char* findLineBreak(const char* p, const char* end) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i breaks = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)), _mm_cmpeq_epi8(bytes, nul));
        if (const int mask = _mm_movemask_epi8(breaks))
            return p + std::countr_zero(unsigned(mask));
    }
#endif
    while (p != end && *p != '\r' && *p != '\n' && *p != '\0')
        ++p;
    return p;
}

} // namespace

TkvTextLineReader::TkvTextLineReader(QByteArrayView text) : FText(text) {}

bool TkvTextLineReader::Next(QByteArrayView& line) {
    const char* begin = FText.data() + FPosition;
    const char* end = FText.data() + FText.size();
    if (begin == end)
        return false;
    const char* lineEnd = findLineBreak(begin, end);
    const bool textEnds = lineEnd == end || *lineEnd == '\0'; // the first NUL ends the text
    if (textEnds && lineEnd == begin) {
        FPosition = FText.size();
        return false;
    }
    line = QByteArrayView(begin, lineEnd - begin);
    if (textEnds)
        FPosition = FText.size();
    else
        FPosition =
            lineEnd - FText.data() + (*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n' ? 2 : 1);
    return true;
}

QList<QByteArrayView> SplitTextLines(QByteArrayView text) {
    QList<QByteArrayView> lines;
    TkvTextLineReader reader(text);
    for (QByteArrayView line; reader.Next(line);)
        lines.append(line);
    return lines;
}

namespace {

// Room for the words of a text, judged from its first lines: counting every line end beforehand would
// mean reading a large text twice.
size_t expectedLineCount(QByteArrayView text) {
    constexpr qsizetype SampleSize = 64 * 1024;
    if (text.isEmpty())
        return 0;
    const QByteArrayView sample = text.first(qMin(text.size(), SampleSize));
    const auto sampleLines = std::count(sample.begin(), sample.end(), '\n') + 1;
    return size_t(double(sampleLines) * double(text.size()) / double(sample.size()) * 1.1) + 16;
}

// The word ID before the first "=" of a line, and where that "=" is. Nearly every line starts with plain
// decimal digits, which are read here directly; any other name goes through the full number rule.
std::optional<quint32> lineWordId(QByteArrayView line, qsizetype& equals) {
    quint64 value = 0;
    qsizetype i = 0;
    for (; i < line.size() && value <= 0xFFFFFFFFu; ++i) {
        const unsigned digit = unsigned(quint8(line[i])) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
    }
    if (i > 0 && i < line.size() && line[i] == '=' && value <= 0xFFFFFFFFu) {
        equals = i;
        return quint32(value);
    }
    equals = line.indexOf('=');
    return equals < 0 ? std::nullopt : ParseUnsigned(line.first(equals));
}

} // namespace

TkvTextImportResult ImportWordText(TkvLanguage& language, const QByteArray& text) {
    TkvTextImportResult result;
    TkvLaguageWords words;
    words.reserve(expectedLineCount(text));
    TkvTextSlicer texts(text);
    TkvTextLineReader reader(text);
    bool inTableOrder = true; // a text exported by this program always is
    for (QByteArrayView line; reader.Next(line);) {
        qsizetype equals = 0;
        const auto id = lineWordId(line, equals);
        if (!id) {
            ++result.Skipped;
            continue;
        }
        inTableOrder = inTableOrder && (words.empty() || words.back().ID < *id);
        const qsizetype textStart = line.data() - text.constData() + equals + 1;
        words.emplace_back(*id, texts.Slice(textStart, line.size() - equals - 1));
        ++result.Taken;
    }
    language.SetWords(std::move(words), inTableOrder ? TkvWordOrder::TableOrder : TkvWordOrder::Any);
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
