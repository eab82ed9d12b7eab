#include "kvWordRows.h"

#include "kvLanguage.h"
#include "kvWordStatus.h"

#include <algorithm>

TkvWordRows::TkvWordRows(const TkvLanguage& language, const TkvWordStatus& status)
    : FLanguage(language), FStatus(status) {}

void TkvWordRows::SetView(TkvListOrder order, TkvRowFilter filter) {
    FOrder = order;
    FFilter = filter;
    Rebuild();
}

void TkvWordRows::Rebuild() {
    FIds.clear();
    if (!KeepsRowIds())
        return;
    if (FFilter == TkvRowFilter::Problems) {
        FIds = FStatus.ProblemIds();
        return;
    }
    // Both tables are sorted by ID: one walk of the two gives their union, or the reference's IDs that the
    // language lacks.
    const TkvWordTable& words = FLanguage.Words();
    const bool all = FFilter == TkvRowFilter::All;
    FIds.reserve(qsizetype(all ? words.Count() + FLanguage.DefaultCount() : FLanguage.DefaultCount()));
    quint32 w = 0;
    quint32 r = 0;
    while (w < words.Count() || r < FLanguage.DefaultCount()) {
        const std::optional<quint32> wordId = w < words.Count() ? std::optional(words.IdAt(w)) : std::nullopt;
        const auto reference = FLanguage.DefaultWordAt(r);
        if (wordId && (!reference || *wordId < reference->ID)) {
            if (all)
                FIds.append(*wordId);
            ++w;
        } else if (!wordId || reference->ID < *wordId) {
            FIds.append(reference->ID);
            ++r;
        } else {
            if (all)
                FIds.append(*wordId);
            ++w;
            ++r;
        }
    }
}

int TkvWordRows::Count() const {
    if (!KeepsRowIds())
        return int(qMax(FLanguage.Count(), FLanguage.DefaultCount()));
    return int(FIds.size());
}

TkvRow TkvWordRows::At(int row) const {
    TkvRow shown;
    if (row < 0 || row >= Count())
        return shown;
    quint32 index = 0;
    if (!KeepsRowIds()) {
        if (quint32(row) < FLanguage.Count()) {
            shown.Id = FLanguage.Words().IdAt(quint32(row));
            shown.Word = quint32(row);
            if (FLanguage.DefaultFind(shown.Id, index))
                shown.Reference = index;
        } else {
            shown.Id = FLanguage.DefaultWordAt(quint32(row))->ID;
            shown.Reference = quint32(row);
        }
        return shown;
    }
    shown.Id = FIds[row];
    if (FLanguage.Find(shown.Id, index))
        shown.Word = index;
    if (FLanguage.DefaultFind(shown.Id, index))
        shown.Reference = index;
    return shown;
}

std::optional<quint32> TkvWordRows::WordIndex(int row) const {
    if (row < 0 || row >= Count())
        return std::nullopt;
    if (!KeepsRowIds())
        return quint32(row) < FLanguage.Count() ? std::optional(quint32(row)) : std::nullopt;
    quint32 index = 0;
    return FLanguage.Find(FIds[row], index) ? std::optional(index) : std::nullopt;
}

int TkvWordRows::RowOfId(quint32 id) const {
    const int count = Count();
    if (count == 0)
        return -1;
    if (KeepsRowIds())
        return qMin(int(std::lower_bound(FIds.cbegin(), FIds.cend(), id) - FIds.cbegin()), count - 1);
    // By position the language's words come first; a language without words shows the default table.
    if (FLanguage.Count() == 0)
        return qMin(int(FLanguage.DefaultNearestIndex(id)), count - 1);
    return qMin(int(FLanguage.NearestIndex(id)), int(FLanguage.Count()) - 1);
}

bool TkvWordRows::IsPositionalDefaultRow(int row) const {
    return !KeepsRowIds() && row >= int(FLanguage.Count()) && row < Count();
}

bool TkvWordRows::IsUnfinished(int row) const {
    if (row < 0 || row >= Count() || IsPositionalDefaultRow(row))
        return false;
    const TkvRow shown = At(row);
    return !shown.Word || FStatus.HasProblems(shown.Id);
}

std::optional<int> TkvWordRows::NextUnfinished(int from, bool backwards, bool& wrapped) const {
    wrapped = false;
    // By position only the language's words take part.
    const int count = KeepsRowIds() ? Count() : int(FLanguage.Count());
    if (count == 0)
        return std::nullopt;
    const int step = backwards ? -1 : 1;
    const int last = backwards ? 0 : count - 1;
    const int first = backwards ? count - 1 : 0;
    if (from < 0 || from >= count)
        from = backwards ? count : -1; // no row selected: the whole list, from its start or its end
    if (from != last && from + step >= 0 && from + step < count) {
        if (const auto row = FirstUnfinishedRowId(from + step, last, step))
            return row;
    }
    wrapped = true;
    const int stop = qBound(0, from, count - 1);
    return FirstUnfinishedRowId(first, stop, step);
}

std::optional<int> TkvWordRows::FirstUnfinishedRowId(int from, int to, int step) const {
    const TkvWordTable& words = FLanguage.Words();
    const bool anyProblems = FStatus.Problems() > 0;
    if (!KeepsRowIds()) {
        if (!anyProblems)
            return std::nullopt;
        for (int row = from; row != to + step; row += step) {
            if (FStatus.HasProblems(words.IdAt(quint32(row))))
                return row;
        }
        return std::nullopt;
    }
    // The rows' IDs and the language's IDs both ascend: one index into the language follows the rows, so
    // finding whether a row's word is there costs a step, not a search.
    qint64 w = words.NearestIndex(FIds[from]);
    const qint64 wordCount = words.Count();
    for (int row = from; row != to + step; row += step) {
        const quint32 id = FIds[row];
        if (step > 0) {
            while (w < wordCount && words.IdAt(quint32(w)) < id)
                ++w;
        } else {
            while (w >= 0 && (w >= wordCount || words.IdAt(quint32(w)) > id))
                --w;
        }
        const bool present = w >= 0 && w < wordCount && words.IdAt(quint32(w)) == id;
        if (!present || (anyProblems && FStatus.HasProblems(id)))
            return row;
    }
    return std::nullopt;
}

bool TkvWordRows::LeaveRow(int row) {
    if (FFilter == TkvRowFilter::All || row < 0 || row >= int(FIds.size()) || BelongsToFilter(FIds[row]))
        return false;
    FIds.removeAt(row);
    return true;
}

bool TkvWordRows::BelongsToFilter(quint32 id) const {
    quint32 index = 0;
    if (FFilter == TkvRowFilter::Missing)
        return !FLanguage.Find(id, index) && FLanguage.DefaultFind(id, index);
    if (FFilter == TkvRowFilter::Problems)
        return FStatus.HasProblems(id);
    return true;
}
