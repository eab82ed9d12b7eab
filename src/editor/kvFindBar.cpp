/*
 * Builds the find bar's two boxes and turns what is typed or asked for into rows of the list.
 * Typing in "Find word" starts a best-match search in TkvWordSearch, whose result leaves as
 * RowChosen; typing in "Find by ID" maps the number to a row at once. Find next/previous and the
 * move to a missing or problem word ask the search or the rows for a row counted from the selected
 * one, and emit RowFound or a report. The selected row, the codecs and the edited ID are read
 * through the callbacks at each call, so the bar keeps no copy of the list's state.
 */
#include "kvFindBar.h"

#include "kvFormControls.h"
#include "kvLanguage.h"
#include "kvNumbers.h"
#include "kvWordRows.h"
#include "kvWordSearch.h"
#include "kvWordStatus.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TkvFindBar::TkvFindBar(const TkvWordRows& rows, const TkvWordStatus& status, const TkvLanguage& language,
                       std::function<TkvCodecs()> codecs, TkvPlatformServices& platform, TkvTextOf text,
                       std::function<int()> selectedRow, std::function<std::optional<quint32>()> editedId,
                       QWidget* parent)
    : QWidget(parent), FRows(rows), FStatus(status), FLanguage(language), FCodecs(std::move(codecs)),
      FPlatform(platform), FText(std::move(text)), FSelectedRow(std::move(selectedRow)),
      FEditedId(std::move(editedId)) {
    Search = new TkvWordSearch(rows, language, this);
    // The search's best match goes to the list as the row to select.
    Search->OnFound = [this](int row) { emit RowChosen(row); };
    // Tags 128 and 129 name the interface-language words that relabel these captions.
    Label10 = MakeLabel(this, QStringLiteral("Find word:"), 128);
    Label11 = MakeLabel(this, QStringLiteral("Find by ID:"), 129);
    FindEdt = MakeEdit(this);
    connect(FindEdt, &QLineEdit::textChanged, this, &TkvFindBar::FindBtnClick);
    FindIDEdt = MakeEdit(this);
    connect(FindIDEdt, &QLineEdit::textChanged, this, &TkvFindBar::FindIDEdtChange);
    // Both boxes select all their text when clicked, which the filter below does on mouse release.
    for (QLineEdit* box : {FindEdt, FindIDEdt})
        box->installEventFilter(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(2);
    grid->addWidget(Labelled(Label10, FindEdt), 0, 0);
    grid->addWidget(Labelled(Label11, FindIDEdt), 0, 1);
    grid->addWidget(FindEdt, 1, 0);
    grid->addWidget(FindIDEdt, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

bool TkvFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == FindEdt)
            FindEdtClick();
        else if (watched == FindIDEdt)
            FindIDEdtClick();
    }
    // The event still reaches the box; the filter only adds the select-all and never swallows a
    // click.
    return QWidget::eventFilter(watched, event);
}

void TkvFindBar::Cancel() {
    Search->Cancel();
}

void TkvFindBar::FindBtnClick() {
    const QString searchText = FindEdt->text();
    // A box emptied by the user stops a search that is still scoring rows.
    if (searchText.isEmpty())
        Search->Cancel();
    else
        Search->StartBestMatch(FCodecs().Words, searchText, FSelectedRow());
}

void TkvFindBar::FindIDEdtChange() {
    const QString text = FindIDEdt->text();
    const bool positions = FRows.ShowsPositions();
    // An empty list leaves nothing to choose. In position mode the count is the language's words;
    // otherwise it is the rows the list holds.
    if (text.isEmpty() || (positions ? FLanguage.Count() : quint32(FRows.Count())) == 0)
        return;
    if (const auto id = ParseUnsigned(QStringView(text))) {
        // By position an ID past the last word selects the row after it, as the list does for any ID
        // between two words.
        emit RowChosen(positions ? int(FLanguage.NearestIndex(*id)) : FRows.RowOfId(*id));
        return;
    }
    // Text that is no number is replaced by the edited word's ID, selected, so the next key
    // overwrites it. That setText fires textChanged again, so the ID then passes the parse above
    // and chooses its row.
    if (const auto id = FEditedId()) {
        FindIDEdt->setText(QString::number(*id));
        FindIDEdt->selectAll();
    } else {
        FindIDEdt->clear(); // a default-only row has no ID of the document to show
    }
}

void TkvFindBar::FindEdtClick() {
    FindEdt->selectAll();
}

void TkvFindBar::FindIDEdtClick() {
    FindIDEdt->selectAll();
}

void TkvFindBar::FindText(bool backwards) {
    const QString text = FindEdt->text();
    if (text.isEmpty())
        return;
    bool wrapped = false;
    // FindContaining counts from the selected row and sets wrapped when it goes on from the other
    // end of the list.
    const auto row = Search->FindContaining(FCodecs(), text, FSelectedRow(), backwards, wrapped);
    if (!row) {
        FPlatform.Beep();
        emit Report(FText(TkvText::NotFound).arg(text));
        return;
    }
    emit RowFound(*row, backwards, wrapped);
}

TkvText TkvFindBar::NothingLeftText() const {
    // What the list looked through: a filter's rows only; by position the language's words only, so that
    // missing words may be left though none has a problem.
    if (FRows.Filter() == TkvRowFilter::Missing)
        return TkvText::NoMissingLeft;
    if (FRows.Filter() == TkvRowFilter::Problems || FStatus.Missing() > 0)
        return TkvText::NoProblemLeft;
    return TkvText::NoMissingOrProblem;
}

void TkvFindBar::MoveToMissingOrProblem(bool backwards) {
    bool wrapped = false;
    // The rows decide what counts as missing or a problem under the current filter, and whether
    // the walk wrapped.
    const auto row = FRows.NextMissingOrProblem(FSelectedRow(), backwards, wrapped);
    if (!row) {
        emit Report(FText(NothingLeftText()));
        return;
    }
    emit RowFound(*row, backwards, wrapped);
}
