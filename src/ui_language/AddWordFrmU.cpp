/*
 * A dialog that asks for a new word's ID and its text. Prepare stores the next index and the
 * proposed text, and on each show FormShow writes that index back into the box and focuses it.
 * Enter moves from the index box to the word box and then to the button through the event filter,
 * while keyPressEvent swallows Enter so the dialog never accepts on its own. A click parses the
 * ID, encodes the text with the codec the callback returns at that moment, and hands both to
 * OnAddWord before accepting; bad input beeps instead.
 */
#include "AddWordFrmU.h"

#include "kvEncodedEdit.h"
#include "kvEncodings.h"
#include "kvNumbers.h"
#include "kvPlatformServices.h"
#include "kvWindowLook.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {

// The size the dialog opens at; the height is also the least height that the layout fixes.
constexpr int ClientWidth = 445;
constexpr int ClientHeight = 153;

} // namespace

TAddWordFrm::TAddWordFrm(QWidget* parent, std::function<const TkvTextCodec&()> codec,
                         TkvPlatformServices& platform)
    : QDialog(parent), FCodec(std::move(codec)), FPlatform(platform) {
    setWindowTitle(QStringLiteral("Add New Word"));
    // The Tag properties carry the IDs of the words by which the interface language relabels the
    // title, the labels and the button.
    setProperty("Tag", 101);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(ClientWidth, ClientHeight);

    StaticText1 = new QLabel(QStringLiteral("Word Index:"), this);
    StaticText1->setProperty("Tag", 119);
    // The "100" is replaced by FormShow each time the dialog is shown.
    WordIndexEdt = new QLineEdit(QStringLiteral("100"), this);
    StaticText2 = new QLabel(QStringLiteral("Word Value:"), this);
    StaticText2->setProperty("Tag", 120);
    WordEdt = new QLineEdit(QStringLiteral("Not"), this);
    WordEdt->setMaxLength(std::numeric_limits<int>::max()); // no word is cut at Qt's default 32767
    // The labels name their boxes for screen readers.
    StaticText1->setBuddy(WordIndexEdt);
    StaticText2->setBuddy(WordEdt);
    AddWordDlgBtn = new QPushButton(QStringLiteral("Add New Word"), this);
    AddWordDlgBtn->setProperty("Tag", 101);
    AddWordDlgBtn->setAutoDefault(true); // Enter on the focused button presses it

    // The boxes and the button take the dialog's width; its height is what they need, at least the
    // one it was laid out for, and does not change.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 14);
    layout->setSpacing(6);
    layout->addWidget(StaticText1);
    layout->addWidget(WordIndexEdt);
    layout->addSpacing(4);
    layout->addWidget(StaticText2);
    layout->addWidget(WordEdt);
    layout->addSpacing(4);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(12, 0, 12, 0);
    buttonRow->addWidget(AddWordDlgBtn);
    layout->addLayout(buttonRow);
    // The height is fixed at whichever is larger, 153 or the layout's hint, so the dialog resizes
    // only in width.
    const int height = qMax(ClientHeight, layout->sizeHint().height());
    setMinimumHeight(height);
    setMaximumHeight(height);
    connect(AddWordDlgBtn, &QPushButton::clicked, this, &TAddWordFrm::AddWordDlgBtnClick);

    // Tab runs from the word box to the index box and then to the button.
    setTabOrder(WordEdt, WordIndexEdt);
    setTabOrder(WordIndexEdt, AddWordDlgBtn);
    // The filter never consumes a key: both boxes still receive the keys it has looked at.
    WordIndexEdt->installEventFilter(this);
    WordEdt->installEventFilter(this);
    FWordText = new TkvEncodedEdit(WordEdt, FCodec, FPlatform);
}

void TAddWordFrm::Prepare(quint32 nextWordIndex, const QString& proposedText) {
    // Takes effect at the next show, since FormShow reads FNextWordIndex there; call it before the
    // dialog is shown.
    FNextWordIndex = nextWordIndex;
    FWordText->Show(proposedText);
}

void TAddWordFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    FormShow();
}

void TAddWordFrm::FormShow() {
    WordIndexEdt->setText(QString::number(FNextWordIndex));
    WordIndexEdt->setFocus();
    WordIndexEdt->selectAll();
}

bool TAddWordFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The box handlers only move focus, and the event then goes on to QDialog::eventFilter.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == WordIndexEdt)
            WordIndexEdtKeyDown(key);
        else if (watched == WordEdt)
            WordEdtKeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

void TAddWordFrm::keyPressEvent(QKeyEvent* event) {
    // No default button: Enter does only what the boxes' key handlers give it. Esc leaves without adding,
    // as closing does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event); // Esc rejects
}

void TAddWordFrm::WordIndexEdtKeyDown(int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        WordEdt->setFocus();
        WordEdt->selectAll();
    }
}

// Enter here only focuses the button, and a second Enter presses it through autoDefault.
void TAddWordFrm::WordEdtKeyDown(int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        AddWordDlgBtn->setFocus();
}

void TAddWordFrm::AddWordDlgBtnClick() {
    // The codec is fetched at click time, and Encode yields nothing for a text that its character
    // set cannot hold.
    const auto id = ParseUnsigned(QStringView(WordIndexEdt->text()));
    const auto text = FCodec().Encode(WordEdt->text());
    // Either failure, an index that is not a number or a text that cannot be encoded, returns
    // focus to the index box, even when the text was at fault.
    if (!id || !text) {
        FPlatform.Beep();
        WordIndexEdt->setFocus();
        WordIndexEdt->selectAll();
        return;
    }
    // Without an OnAddWord handler, the dialog still closes as accepted and adds nothing.
    if (OnAddWord)
        OnAddWord(*id, *text);
    accept();
}
