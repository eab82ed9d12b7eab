/*
 * Builds a modeless Replace box and turns its two buttons into calls on the word replacer. Replace
 * works on the word the window shows, then moves the selection to the next match; Replace all
 * hands the whole request over in one call. Each click reads the three boxes afresh through
 * Request. A click with find text ends in a Report sentence for the status bar, with a beep when
 * nothing is found or the replacer refuses. The dialog keeps no selection of its own: it reads the
 * shown word and changes it only through the two callbacks it was given.
 */
#include "kvReplaceDialog.h"

#include "kvEncodings.h"
#include "kvFormControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TkvReplaceDialog::TkvReplaceDialog(TkvWordReplacer& replacer, TkvPlatformServices& platform, TkvTextOf text,
                                   std::function<std::optional<quint32>()> editedId,
                                   std::function<void(quint32)> selectWord, QWidget* parent)
    : QDialog(parent), FReplacer(replacer), FPlatform(platform), FText(std::move(text)),
      FEditedId(std::move(editedId)), FSelectWord(std::move(selectWord)) {
    setWindowTitle(QStringLiteral("Replace"));
    SetTag(this, 291);
    FindLbl = MakeLabel(this, QStringLiteral("Fi&nd:"), 292);
    FindEdt = MakeEdit(this);
    ReplaceLbl = MakeLabel(this, QStringLiteral("Replace &with:"), 293);
    ReplaceEdt = MakeEdit(this);
    MatchCaseCB = new QCheckBox(QStringLiteral("Match &case"), this);
    SetTag(MatchCaseCB, 294);
    ReplaceBtn = MakeButton(this, QStringLiteral("&Replace"), 295);
    ReplaceAllBtn = MakeButton(this, QStringLiteral("Replace &all"), 296);
    CloseBtn = MakeButton(this, QStringLiteral("Close"), 297);
    // Enter in either box presses Replace rather than Close.
    ReplaceBtn->setDefault(true);
    connect(ReplaceBtn, &QPushButton::clicked, this, &TkvReplaceDialog::ReplaceBtnClick);
    connect(ReplaceAllBtn, &QPushButton::clicked, this, &TkvReplaceDialog::ReplaceAllBtnClick);
    // Esc also calls reject in a QDialog, so the button and the key hide the box the same way.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* boxes = new QGridLayout;
    boxes->addWidget(Labelled(FindLbl, FindEdt), 0, 0);
    boxes->addWidget(FindEdt, 0, 1);
    boxes->addWidget(Labelled(ReplaceLbl, ReplaceEdt), 1, 0);
    boxes->addWidget(ReplaceEdt, 1, 1);
    boxes->addWidget(MatchCaseCB, 2, 1);
    boxes->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {ReplaceBtn, ReplaceAllBtn, CloseBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);
    // The width is fixed at 420, and the height is whatever the layout needs for its rows.
    resize(420, sizeHint().height());
}

void TkvReplaceDialog::Open(const QString& findText) {
    // An empty text keeps what the box held before, so reopening without a selection keeps the
    // last search.
    if (!findText.isEmpty())
        FindEdt->setText(findText);
    show();
    // The box may already be open behind the window, and show alone would leave it there.
    raise();
    activateWindow();
    FindEdt->setFocus();
    // The whole text is selected so that typing replaces it.
    FindEdt->selectAll();
}

TkvReplaceRequest TkvReplaceDialog::Request() const {
    return {FindEdt->text(), ReplaceEdt->text(), MatchCaseCB->isChecked()};
}

bool TkvReplaceDialog::Refused(const TkvWordReplacer::Outcome& outcome) {
    if (outcome.Refused.isEmpty())
        return false;
    FPlatform.Beep();
    // Nothing has changed at this point: the replacer refuses before it writes.
    emit Report(CannotBeStoredText(FText, outcome.Refused, FReplacer.Encoding()));
    return true;
}

void TkvReplaceDialog::NotFound(const TkvReplaceRequest& request) {
    FPlatform.Beep();
    emit Report(FText(TkvText::NotFound).arg(request.Find));
}

void TkvReplaceDialog::ReplaceBtnClick() {
    const TkvReplaceRequest request = Request();
    // An empty find text does nothing, not even a beep.
    if (request.Find.isEmpty())
        return;
    const std::optional<quint32> shown = FEditedId();
    TkvWordReplacer::Outcome outcome;
    // Only a shown word that matches is changed; otherwise the click acts as Find next and the
    // outcome stays as it was constructed.
    if (shown && FReplacer.WordMatches(*shown, request)) {
        outcome = FReplacer.ReplaceInWord(*shown, request);
        // A refusal stops here, so the selection stays on the word that could not take the text.
        if (Refused(outcome))
            return;
    }
    const std::optional<quint32> next = FReplacer.NextMatchingWord(shown, request);
    if (next)
        FSelectWord(*next);
    // A replacement is reported even when no later word matches; the beep comes only when nothing
    // was replaced and nothing further was found.
    if (outcome.Replaced > 0)
        emit Report(FText(TkvText::ReplaceReport).arg(outcome.Replaced));
    else if (!next)
        NotFound(request);
}

void TkvReplaceDialog::ReplaceAllBtnClick() {
    const TkvReplaceRequest request = Request();
    if (request.Find.isEmpty())
        return;
    const TkvWordReplacer::Outcome outcome = FReplacer.ReplaceAll(request);
    if (Refused(outcome))
        return;
    // A replace-all that changed no word counts as not found.
    if (outcome.Replaced == 0)
        NotFound(request);
    else
        emit Report(FText(TkvText::ReplaceReport).arg(outcome.Replaced));
}
