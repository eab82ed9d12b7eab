/*
 * Decides which word each row of the word list shows, and builds those rows a slice at a time. The
 * view by position with all words keeps no table: a row maps to the language's index or the
 * default table's index. Every other view keeps ascending IDs in FIds. A new view is built in
 * FBuilding through repeated Continue calls and replaces FIds only when complete. Refresh and
 * LeaveRow adjust rows for single words, and SearchAroundList drives the wrap-around searches of
 * NextMissingOrProblem.
 */
#include "kvWordRows.h"

#include "kvLanguage.h"
#include "kvSpellingStatus.h"
#include "kvWordStatus.h"

#include <algorithm>

std::optional<int>
SearchAroundList(int count, int from, bool backwards, bool& wrapped,
                 const std::function<std::optional<int>(int first, int last, int step)>& firstIn) {
    wrapped = false;
    if (count == 0)
        return std::nullopt;
    const int step = backwards ? -1 : 1;
    const int first = backwards ? count - 1 : 0;
    const int last = backwards ? 0 : count - 1;
    // A from outside the list is moved just past the starting end, so from + step is the first
    // row.
    const bool selected = from >= 0 && from < count;
    if (!selected)
        from = backwards ? count : -1;
    // When from is already the last row, the first stretch would be empty, so it is skipped.
    if (from != last) {
        if (const auto row = firstIn(from + step, last, step))
            return row;
    }
    if (!selected)
        return std::nullopt; // the whole list has been looked through
    wrapped = true;
    // With 5 rows going forwards from row 2, the first look is rows 3 to 4 and this one is rows 0
    // to 2, so the selected row itself is looked at last.
    return firstIn(first, from, step);
}

TkvWordRows::TkvWordRows(const TkvLanguage& language, const TkvWordStatus& status,
                         const TkvSpellingStatus* spelling)
    : FLanguage(language), FStatus(status), FSpelling(spelling) {}

void TkvWordRows::SetView(TkvListOrder order, TkvRowFilter filter) {
    // A view that keeps IDs only starts a build. The shown order, filter and FIds stay until
    // Continue finishes.
    if (KeepsRowIds(order, filter)) {
        FBuilding = TkvRowsBuilt{order, filter, {}, 0};
        // Room for every row at once: growing ten million IDs would copy them in one step.
        FBuilding->Ids.reserve(qsizetype(RowsAtMost(filter)));
        return;
    }
    // The positional view with all words takes effect at once and drops any build under way.
    FBuilding.reset();
    FOrder = order;
    FFilter = filter;
    FIds.clear();
}

quint64 TkvWordRows::RowsAtMost(TkvRowFilter filter) const {
    switch (filter) {
    case TkvRowFilter::All:
        // Widened before adding, so two large counts cannot overflow.
        return quint64(FLanguage.Count()) + FLanguage.DefaultCount();
    case TkvRowFilter::Missing:
        return FLanguage.DefaultCount();
    case TkvRowFilter::Problems:
        return FStatus.Problems();
    case TkvRowFilter::Spelling:
        return FSpelling ? FSpelling->Count() : 0;
    }
    return 0;
}

void TkvWordRows::Rebuild() {
    // While a build is running, it is restarted for the view being built, not the one shown.
    SetView(FBuilding ? FBuilding->Order : FOrder, FBuilding ? FBuilding->Filter : FFilter);
}

void TkvWordRows::Forget() {
    // The old IDs are cleared first, so rows from the previous document are not shown while the
    // new ones are built.
    FIds.clear();
    Rebuild();
}

bool TkvWordRows::Continue(quint32 count) {
    if (!FBuilding)
        return true;
    TkvRowsBuilt& built = *FBuilding;
    // The walk goes on by ID, not by index: words added or deleted between two parts move the indexes.
    built.Next = ForEachId(
        FLanguage,
        [&](quint32 id, std::optional<quint32> word, std::optional<quint32> reference) {
            if (Belongs(built.Filter, id, word.has_value(), reference.has_value()))
                built.Ids.append(id);
        },
        built.Next, count);
    // Until the walk returns PastEveryId, the shown rows stay as they were.
    if (built.Next != PastEveryId)
        return false;
    FOrder = built.Order;
    FFilter = built.Filter;
    FIds = std::move(built.Ids);
    FBuilding.reset();
    return true;
}

void TkvWordRows::Refresh(quint32 id) {
    if (KeepsRowIds())
        RefreshIn(FIds, FFilter, id);
    // A building list is only updated for IDs the walk has already passed. Later IDs are picked up
    // by the walk itself, so none is added twice.
    if (FBuilding && id < FBuilding->Next)
        RefreshIn(FBuilding->Ids, FBuilding->Filter, id);
}

void TkvWordRows::RefreshIn(QList<quint32>& ids, TkvRowFilter filter, quint32 id) const {
    quint32 index = 0;
    const bool belongs = Belongs(filter, id, FLanguage.Find(id, index), FLanguage.DefaultFind(id, index));
    // This relies on ids being ascending. Inserting at the lower bound keeps them sorted and never
    // duplicates an ID.
    const auto place = std::lower_bound(ids.begin(), ids.end(), id);
    const bool listed = place != ids.end() && *place == id;
    if (belongs && !listed)
        ids.insert(place, id);
    else if (!belongs && listed)
        ids.erase(place);
}

bool TkvWordRows::Belongs(TkvRowFilter filter, quint32 id, bool hasWord, bool hasReference) const {
    switch (filter) {
    case TkvRowFilter::All:
        return hasWord || hasReference;
    case TkvRowFilter::Missing:
        return !hasWord && hasReference;
    case TkvRowFilter::Problems:
        return hasWord && FStatus.HasProblems(id);
    case TkvRowFilter::Spelling:
        return hasWord && FSpelling && FSpelling->HasErrors(id);
    }
    return false;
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
        // With 3 words, row 4 is default word 4; rows 0 to 2 are the language's words, with their
        // reference looked up by ID.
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
    // The cap keeps the result among the language's words, so a positional default row is never
    // chosen while the language has words.
    return qMin(int(FLanguage.NearestIndex(id)), int(FLanguage.Count()) - 1);
}

bool TkvWordRows::IsPositionalDefaultRow(int row) const {
    return !KeepsRowIds() && row >= int(FLanguage.Count()) && row < Count();
}

bool TkvWordRows::IsMissingOrProblem(int row) const {
    // Positional default rows have no word of the language, so they are never marked.
    if (row < 0 || row >= Count() || IsPositionalDefaultRow(row))
        return false;
    const TkvRow shown = At(row);
    return !shown.Word || FStatus.HasProblems(shown.Id);
}

bool TkvWordRows::HasSpellingErrors(int row) const {
    if (!FSpelling || row < 0 || row >= Count() || IsPositionalDefaultRow(row))
        return false;
    return FSpelling->HasErrors(At(row).Id);
}

std::optional<int> TkvWordRows::NextMissingOrProblem(int from, bool backwards, bool& wrapped) const {
    // By position only the language's words take part.
    const int count = KeepsRowIds() ? Count() : int(FLanguage.Count());
    return SearchAroundList(count, from, backwards, wrapped, [this](int first, int last, int step) {
        return FirstMissingOrProblemRowId(first, last, step);
    });
}

std::optional<int> TkvWordRows::FirstMissingOrProblemRowId(int from, int to, int step) const {
    const TkvWordTable& words = FLanguage.Words();
    const bool anyProblems = FStatus.Problems() > 0;
    // Every row of the list of spelling errors is one to stop at; no other list stops at spelling.
    const bool spelling = FFilter == TkvRowFilter::Spelling;
    if (!KeepsRowIds()) {
        // By position every row is a present word, so only problems can stop the search.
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
            // Going backwards, w moves down to the last word whose ID is not above the row's ID;
            // it starts past the end when NearestIndex gives the word count.
            while (w >= 0 && (w >= wordCount || words.IdAt(quint32(w)) > id))
                --w;
        }
        const bool present = w >= 0 && w < wordCount && words.IdAt(quint32(w)) == id;
        // A row of the spelling list is always a stop, whether its word is present or has
        // problems.
        if (!present || (anyProblems && FStatus.HasProblems(id)) || spelling)
            return row;
    }
    return std::nullopt;
}

bool TkvWordRows::LeaveRow(int row) {
    // The list of all words never loses a row here. Removing a row moves every later row up by
    // one.
    if (FFilter == TkvRowFilter::All || row < 0 || row >= int(FIds.size()) || BelongsToFilter(FIds[row]))
        return false;
    FIds.removeAt(row);
    return true;
}

bool TkvWordRows::BelongsToFilter(quint32 id) const {
    quint32 index = 0;
    return Belongs(FFilter, id, FLanguage.Find(id, index), FLanguage.DefaultFind(id, index));
}
