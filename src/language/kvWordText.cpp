#include "kvWordText.h"

#include "kvLanguage.h"

#include "kvEncodings.h"
#include "kvNumbers.h"
#include <charconv>
#include <cstring>

#include <algorithm>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

void WriteWordText(const TkvLanguage& language, TkvBlockWriter& out, const TkvTextCodec* toUtf8From) {
    for (quint32 i = 0; i < language.Count(); ++i) {
        const TkvWordView word = language.Words().At(i);
        char name[16]; // ten digits at the most, then "="
        char* const nameEnd = std::to_chars(name, name + 10, word.ID).ptr;
        *nameEnd = '=';
        out.Write(QByteArrayView(name, nameEnd + 1));
        if (toUtf8From)
            out.Write(toUtf8From->DecodeToUtf8(word.Text));
        else
            out.Write(word.Text);
        out.Write("\r\n");
    }
}

QByteArray WordTextFile(const TkvLanguage& language) {
    QByteArray text;
    TkvBlockWriter out([&text](QByteArrayView block) {
        text.append(block);
        return true;
    });
    WriteWordText(language, out);
    out.Finish();
    return text;
}

TkvFileResult ExportWordTextFile(const TkvLanguage& language, const QString& fileName,
                                 const TkvTextCodec* toUtf8From) {
    if (auto same = RefuseSameFile(fileName, language.FileName); !same.Ok())
        return same;
    return WithEnoughMemory([&] {
        return WriteFileSafely(
            fileName,
            [&](TkvBlockWriter& out) {
                WriteWordText(language, out, toUtf8From);
                return TkvFileResult::Success();
            },
            TkvWriteTarget::Export);
    });
}

namespace {

constexpr qsizetype BlockSize = 64;

// One bit for each CR, LF or NUL among 64 bytes. Lines are short and texts long, so the line ends are
// found a block at a time rather than a line at a time.
quint64 lineBreakBits(const char* block) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    quint64 bits = 0;
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i breaks = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)), _mm_cmpeq_epi8(bytes, nul));
        bits |= quint64(unsigned(_mm_movemask_epi8(breaks))) << (16 * part);
    }
    return bits;
#else
    quint64 bits = 0;
    for (int i = 0; i < BlockSize; ++i)
        bits |= quint64(block[i] == '\r' || block[i] == '\n' || block[i] == '\0') << i;
    return bits;
#endif
}

} // namespace

TkvTextLineReader::TkvTextLineReader(QByteArrayView text) : FText(text) {}

void TkvTextLineReader::LoadBlock(qsizetype from) {
    FBlock = from;
    FBlockEnd = qMin(from + BlockSize, FText.size());
    if (FBlockEnd - from == BlockSize) {
        FBreaks = lineBreakBits(FText.data() + from);
        return;
    }
    char tail[BlockSize] = {}; // the zeros past the text read as a line end where the text ends
    std::copy(FText.data() + from, FText.data() + FBlockEnd, tail);
    FBreaks = lineBreakBits(tail);
}

QList<QByteArrayView> SplitTextLines(QByteArrayView text) {
    QList<QByteArrayView> lines;
    TkvTextLineReader reader(text);
    for (QByteArrayView line; reader.Next(line);)
        lines.append(line);
    return lines;
}

namespace {

// Reads the word ID before the first "=" of a line and where that "=" is; false when the line has no
// word ID. Nearly every line starts with plain decimal digits, which are read here directly; any other
// name goes through the full number rule.
bool readLineWordId(QByteArrayView line, quint32& id, qsizetype& equals) {
    quint64 value = 0;
    qsizetype i = 0;
    for (; i < line.size() && value <= 0xFFFFFFFFu; ++i) {
        const unsigned digit = unsigned(quint8(line[i])) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
    }
    if (i > 0 && i < line.size() && line[i] == '=' && value <= 0xFFFFFFFFu) {
        id = quint32(value);
        equals = i;
        return true;
    }
    equals = line.indexOf('=');
    const auto parsed = equals < 0 ? std::nullopt : ParseUnsigned(line.first(equals));
    id = parsed.value_or(0);
    return parsed.has_value();
}

} // namespace

size_t ExpectedWordCount(QByteArrayView text) {
    constexpr qsizetype SampleSize = 64 * 1024;
    if (text.isEmpty())
        return 0;
    const QByteArrayView sample = text.first(qMin(text.size(), SampleSize));
    const auto sampleLines = std::count(sample.begin(), sample.end(), '\n') + 1;
    const auto guess = size_t(double(sampleLines) * double(text.size()) / double(sample.size()) * 1.1) + 16;
    const size_t most = size_t(text.size()) / 3 + 1; // a digit, "=" and a line end; the last needs no end
    return std::min(guess, most);
}

TkvFileResult ImportWordText(TkvLanguage& language, const QByteArray& text, TkvTextImportResult& imported) {
    return WithEnoughMemory([&] {
        TkvTextImportResult result;
        TkvWordTable words;
        words.Reserve(ExpectedWordCount(text));
        const quint32 store = words.AddStore(text);
        TkvTextLineReader reader(text);
        for (QByteArrayView line; reader.Next(line);) {
            quint32 id = 0;
            qsizetype equals = 0;
            if (!readLineWordId(line, id, equals)) {
                ++result.Skipped;
                continue;
            }
            const qsizetype textStart = line.data() - text.constData() + equals + 1;
            words.Append(id, store, textStart, line.size() - equals - 1);
            ++result.Taken;
        }
        language.SetWords(std::move(words));
        imported = result;
        return TkvFileResult::Success();
    });
}

TkvFileResult ImportWordTextFile(TkvLanguage& language, const QString& fileName,
                                 TkvTextImportResult& imported) {
    QByteArray text;
    const TkvFileResult read = ReadWholeFile(fileName, text);
    if (!read.Ok() && read.Status != TkvFileStatus::Empty)
        return read;
    return ImportWordText(language, text, imported);
}

namespace {

// Converts a block that the set cannot store as a whole line by line, each line with its own line end: a
// line the set cannot store is left out and counted. The converted lines go to `out`. False when a line is
// no UTF-8.
bool convertLineByLine(QByteArrayView block, const TkvTextCodec& codec, QByteArray& out,
                       TkvUtf8WordText& converted) {
    qsizetype from = 0;
    while (from < block.size()) {
        // A line ends in CR LF, LF or CR alone, as the import reads it.
        qsizetype lineEnd = from;
        while (lineEnd < block.size() && block[lineEnd] != '\n' && block[lineEnd] != '\r')
            ++lineEnd;
        qsizetype next = qMin(lineEnd + 1, block.size());
        if (lineEnd + 1 < block.size() && block[lineEnd] == '\r' && block[lineEnd + 1] == '\n')
            next = lineEnd + 2;
        const QByteArrayView line = block.sliced(from, lineEnd - from);
        const QByteArrayView ending = block.sliced(lineEnd, next - lineEnd);
        from = next;
        const auto text = DecodeUtf8(line);
        if (!text)
            return false;
        if (const auto stored = codec.Encode(*text)) {
            out += *stored;
            out += ending;
            continue;
        }
        ++converted.UnstorableLines;
        const qsizetype equals = line.indexOf('=');
        const auto id = equals < 0 ? std::nullopt : ParseUnsigned(line.first(equals));
        if (id && converted.UnstorableIds.size() < ShownSkippedIds)
            converted.UnstorableIds.append(*id);
    }
    return true;
}

} // namespace

std::optional<TkvUtf8WordText> WordTextFromUtf8(QByteArray utf8, const TkvTextCodec& codec) {
    const qsizetype start = utf8.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // A block of whole lines at a time, written back into the text itself: no character of a set of the
    // list takes more bytes there than in UTF-8, and each line keeps its own line end (ASCII in both), so the
    // converted bytes never overtake the bytes still to be read, and no second copy of the text is made.
    constexpr qsizetype BlockSize = 1 << 16;
    TkvUtf8WordText converted;
    char* const data = utf8.data();
    qsizetype written = 0;
    QByteArray block;
    for (qsizetype from = start; from < utf8.size();) {
        qsizetype end = qMin(from + BlockSize, utf8.size());
        if (end < utf8.size()) {
            const qsizetype lineEnd = utf8.indexOf('\n', end);
            end = lineEnd < 0 ? utf8.size() : lineEnd + 1;
        }
        const QByteArrayView source(data + from, end - from);
        const auto text = DecodeUtf8(source);
        if (!text)
            return std::nullopt;
        block.clear();
        if (auto stored = codec.Encode(*text))
            block = std::move(*stored);
        else if (!convertLineByLine(source, codec, block, converted))
            return std::nullopt;
        std::memmove(data + written, block.constData(), size_t(block.size()));
        written += block.size();
        from = end;
    }
    utf8.truncate(written);
    converted.Text = std::move(utf8);
    return converted;
}

QString SkippedIdsText(const QList<quint32>& shown, quint32 lines, const QString& andMore) {
    QStringList ids;
    for (const quint32 id : shown)
        ids << QString::number(id);
    const QString list = ids.join(QStringLiteral(", "));
    if (lines <= quint32(shown.size()))
        return list;
    return andMore.arg(list).arg(lines - quint32(shown.size()));
}

bool IsNonAsciiUtf8(QByteArrayView text) {
    // Eight bytes at a time: a text of many megabytes is mostly ASCII, and this runs before every import.
    constexpr quint64 HighBits = 0x8080808080808080u;
    qsizetype i = 0;
    quint64 high = 0;
    for (; i + 8 <= text.size() && high == 0; i += 8) {
        quint64 block = 0;
        std::memcpy(&block, text.data() + i, sizeof block);
        high = block & HighBits;
    }
    const bool nonAscii =
        high != 0 || std::any_of(text.begin() + i, text.end(), [](char c) { return quint8(c) > 127; });
    return nonAscii && text.isValidUtf8();
}
