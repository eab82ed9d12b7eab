#include "kvWordSearch.h"

#include "kvLanguage.h"
#include "kvWordRows.h"

#include <algorithm>

namespace {

// Each character upper-cased on its own, so that positions stay where they were.
QString upperCasedCharacters(QStringView text) {
    QString upper(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        upper[i] = text[i].toUpper();
    return upper;
}

// The text as a menu shows it: each accelerator marker "&" left out, "&&" read as one "&". The marker's
// byte is never part of a character of several bytes in the sets of the list.
QByteArray withoutMarkers(QByteArrayView text) {
    QByteArray shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown.append(text[i]);
    }
    return shown;
}

// How many rows are scored between two looks at the clock.
constexpr int RowsBetweenClockReads = 512;

} // namespace

int CountSamePositions(QStringView A, QStringView B) {
    const qsizetype n = qMin(A.size(), B.size());
    int same = 0;
    for (qsizetype p = 0; p < n; ++p)
        same += A[p] == B[p] ? 1 : 0;
    return same;
}

TkvTextMatcher::TkvTextMatcher(const TkvTextCodec& codec, const QString& searchText)
    : FCodec(codec), FUpperSearch(upperCasedCharacters(searchText)), FUpperCase(codec.SingleByteUpperCase()) {
    if (FUpperCase)
        FSearchBytes = FCodec.Encode(FUpperSearch);
}

int TkvTextMatcher::SamePositions(QByteArrayView text) const {
    if (!FSearchBytes)
        return CountSamePositions(FUpperSearch, upperCasedCharacters(FCodec.Decode(text)));
    const quint8* upper = FUpperCase->data();
    const char* wanted = FSearchBytes->constData();
    const qsizetype n = qMin(FSearchBytes->size(), text.size());
    int same = 0;
    for (qsizetype p = 0; p < n; ++p)
        same += upper[quint8(text.data()[p])] == quint8(wanted[p]) ? 1 : 0;
    return same;
}

bool TkvTextMatcher::Contains(QByteArrayView text) const {
    if (text.contains('&'))
        return ContainsShown(withoutMarkers(text));
    return ContainsShown(text);
}

bool TkvTextMatcher::ContainsShown(QByteArrayView text) const {
    if (!FSearchBytes)
        return upperCasedCharacters(FCodec.Decode(text)).contains(FUpperSearch);
    const quint8* upper = FUpperCase->data();
    const auto found = std::search(text.begin(), text.end(), FSearchBytes->cbegin(), FSearchBytes->cend(),
                                   [upper](char a, char b) { return upper[quint8(a)] == quint8(b); });
    return found != text.end() || FSearchBytes->isEmpty();
}

TkvWordSearch::TkvWordSearch(const TkvWordRows& rows, const TkvLanguage& language, QObject* parent)
    : QObject(parent), FRows(rows), FLanguage(language) {
    FTimer.setSingleShot(true);
    FTimer.setInterval(0);
    connect(&FTimer, &QTimer::timeout, this, &TkvWordSearch::ContinueBestMatch);
}

void TkvWordSearch::StartBestMatch(const TkvTextCodec& codec, const QString& text, int currentRow) {
    Cancel();
    FMatcher.emplace(codec, text);
    FNextRow = 0;
    FBestRow = currentRow;
    FBestScore = 0;
    ContinueBestMatch(); // a small list is searched before the keystroke returns
}

void TkvWordSearch::Cancel() {
    FTimer.stop();
    FMatcher.reset();
}

void TkvWordSearch::ContinueBestMatch() {
    if (!FMatcher)
        return;
    QElapsedTimer slice;
    slice.start();
    // The rows may change between slices (a word added or deleted): the count is read again each time.
    const int count = FRows.Count();
    // By position the rows are the language's words themselves (and default rows past them, which have
    // no word): the inner loop reads the table directly.
    const TkvWordTable& words = FLanguage.Words();
    const int wordRows = FRows.ShowsPositions() ? int(qMin(quint32(count), words.Count())) : -1;
    const int wanted = FMatcher->Length();
    while (FNextRow < count && FNextRow != wordRows) {
        const int end = qMin(wordRows >= 0 ? wordRows : count, FNextRow + RowsBetweenClockReads);
        for (; FNextRow < end; ++FNextRow) {
            const std::optional<quint32> index =
                wordRows >= 0 ? std::optional(quint32(FNextRow)) : FRows.WordIndex(FNextRow);
            if (!index)
                continue;
            const int score = FMatcher->SamePositions(words.At(*index).Text);
            if (score > FBestScore) {
                FBestRow = FNextRow;
                FBestScore = score;
            }
            if (score == wanted) {
                FNextRow = count; // every character in place: no row can score more
                break;
            }
        }
        if (FNextRow < count && FNextRow != wordRows && slice.elapsed() >= SliceMilliseconds) {
            FTimer.start();
            return;
        }
    }
    FMatcher.reset();
    if (OnFound)
        OnFound(FBestRow);
}

std::optional<int> TkvWordSearch::FindContaining(const TkvCodecs& codecs, const QString& text, int from,
                                                 bool backwards, bool& wrapped) const {
    if (text.isEmpty()) {
        wrapped = false;
        return std::nullopt;
    }
    const TkvTextMatcher inWords(codecs.Words, text);
    const TkvTextMatcher inReference(codecs.Reference, text);
    return SearchAroundList(FRows.Count(), from, backwards, wrapped,
                            [&](int first, int last, int step) -> std::optional<int> {
                                for (int row = first; row != last + step; row += step) {
                                    if (RowContains(inWords, inReference, row))
                                        return row;
                                }
                                return std::nullopt;
                            });
}

bool TkvWordSearch::RowContains(const TkvTextMatcher& inWords, const TkvTextMatcher& inReference,
                                int row) const {
    const TkvRow shown = FRows.At(row);
    if (shown.Word && inWords.Contains(FLanguage.WordAt(*shown.Word)->Text))
        return true;
    return shown.Reference && inReference.Contains(FLanguage.DefaultWordAt(*shown.Reference)->Text);
}
