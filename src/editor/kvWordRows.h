#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>
#include <optional>

class TkvLanguage;
class TkvSpellingStatus;
class TkvWordStatus;

// How the word list orders its rows. By position: row N shows the language's word N and, past the
// language's last word, the default table's word N (the default order). By ID: one row for each ID
// of the language or of the default table, in ascending order, so that a word the language lacks shows
// at its place.
enum class TkvListOrder : quint8 { ByPosition, ById };
// Which rows the list shows. Missing words, words with problems and words with spelling errors come in ID
// order in both orders (the language's words are sorted by ID, and a missing word has no position).
enum class TkvRowFilter : quint8 { All, Missing, Problems, Spelling };

// The way Next and Find go through a list of `count` rows: from the row after `from` (before it when
// backwards) to the end, then from the other end up to `from` itself (wrapped is then set); with no row
// selected (`from` outside the list), the whole list from its start, or its end. firstIn(first, last, step)
// looks through one stretch of rows, first to last, and gives the first row it wants.
std::optional<int>
SearchAroundList(int count, int from, bool backwards, bool& wrapped,
                 const std::function<std::optional<int>(int first, int last, int step)>& firstIn);

// What one row stands for.
struct TkvRow {
    quint32 Id = 0;
    std::optional<quint32> Word;      // its index in the language, when the language has the word
    std::optional<quint32> Reference; // its index in the default table, when it has one
};

// The one place that says which word each row of the list shows. By position with all words it keeps no
// row table (the rows follow the language's and the default table's counts); any other view keeps the IDs
// of its rows, in ascending order. Those are built a part at a time (Continue), walking the language's and
// the default table's IDs side by side: ten million of them take longer than a frame. Until the new rows
// are complete the list keeps showing the rows it had. A word that appears or goes is put in or taken out
// of the rows where it stands (Refresh); a keystroke in a word reshapes nothing: a row that no longer
// belongs to its filter leaves when the selection leaves it (LeaveRow).
class TkvWordRows {
public:
    // spelling: which words have spelling errors (none: spelling is no filter and no mark).
    TkvWordRows(const TkvLanguage& language, const TkvWordStatus& status,
                const TkvSpellingStatus* spelling = nullptr);

    // Builds the rows of this view (at once when it keeps no IDs; else when Continue says done).
    void SetView(TkvListOrder order, TkvRowFilter filter);
    // The view shown, and the one being built.
    TkvListOrder Order() const { return FOrder; }
    TkvRowFilter Filter() const { return FFilter; }
    // Builds the rows again from the language and the status; the rows shown stay until the new ones are
    // complete.
    void Rebuild();
    // A new document: the rows shown stand for nothing in it and go at once; the new ones are built.
    void Forget();
    // Takes the next `count` IDs of the language and its reference into the rows being built; true when
    // nothing is left to build (the new rows are then the ones shown).
    bool Continue(quint32 count);
    bool IsBuilding() const { return FBuilding.has_value(); }
    // The word of this ID appeared or went: its row is there exactly when it belongs to the view.
    void Refresh(quint32 id);

    int Count() const;
    // The one conversion from a row to its word; a row outside the list stands for nothing (ID 0).
    TkvRow At(int row) const;
    // The index in the language of the row's word; none for a missing word, a default row past the
    // language's words, or a row outside the list. Cheaper than At: the default table is not searched.
    std::optional<quint32> WordIndex(int row) const;
    // The row of the ID, or the first row after it when the list lacks it (the last row when none
    // follows); -1 for an empty list.
    int RowOfId(quint32 id) const;
    // True for the list by position with all words, whose rows are positions rather than IDs.
    bool ShowsPositions() const { return !KeepsRowIds(); }
    // A row of the default table past the language's last word, in the list by position with all words.
    bool IsPositionalDefaultRow(int row) const;
    // True when the row's word is missing, or has problems.
    bool IsMissingOrProblem(int row) const;
    // True when the row's word has a spelling error.
    bool HasSpellingErrors(int row) const;
    // The next row after `from` (before it when backwards) whose word is missing or has problems (or, in
    // the list of words with spelling errors, has one), going on
    // from the other end when the end is reached (wrapped is then set); none when no row is missing or has a
    // problem. By position, only the language's words are looked at: a missing word has no position there.
    std::optional<int> NextMissingOrProblem(int from, bool backwards, bool& wrapped) const;
    // Takes the row out of a filtered list when its word no longer belongs to the filter; true when it did.
    bool LeaveRow(int row);

private:
    // Rows being built: their view, the IDs so far, and the ID the walk goes on from (past every ID: done).
    struct TkvRowsBuilt {
        TkvListOrder Order;
        TkvRowFilter Filter;
        QList<quint32> Ids;
        quint64 Next = 0;
    };
    static bool KeepsRowIds(TkvListOrder order, TkvRowFilter filter) {
        return order == TkvListOrder::ById || filter != TkvRowFilter::All;
    }
    bool KeepsRowIds() const { return KeepsRowIds(FOrder, FFilter); }
    bool BelongsToFilter(quint32 id) const;
    // The most rows a list of this filter can have now.
    quint64 RowsAtMost(TkvRowFilter filter) const;
    // Whether a word of the language (hasWord) or of the default table (hasReference) has a row in a list.
    bool Belongs(TkvRowFilter filter, quint32 id, bool hasWord, bool hasReference) const;
    void RefreshIn(QList<quint32>& ids, TkvRowFilter filter, quint32 id) const;
    // The language's words in the rows from..to (one step each), walked beside the language's table.
    std::optional<int> FirstMissingOrProblemRowId(int from, int to, int step) const;

    const TkvLanguage& FLanguage;
    const TkvWordStatus& FStatus;
    const TkvSpellingStatus* FSpelling;
    TkvListOrder FOrder = TkvListOrder::ByPosition;
    TkvRowFilter FFilter = TkvRowFilter::All;
    QList<quint32> FIds;
    std::optional<TkvRowsBuilt> FBuilding;
};
