#include "AddWordFrmU.h"

#include "kvEncodedEdit.h"
#include "kvEncodings.h"
#include "kvNumbers.h"
#include "kvPlatformServices.h"
#include "kvWindowLook.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

constexpr int ClientWidth = 445;
constexpr int ClientHeight = 153;

void anchorLeftTopRight(QWidget* widget, int x, int y, int width, int height) {
    widget->setGeometry(x, y, width, height);
    widget->setProperty("rightMargin", ClientWidth - (x + width));
}

} // namespace

TAddWordFrm::TAddWordFrm(QWidget* parent, std::function<const TkvTextCodec&()> codec,
                         TkvPlatformServices& platform)
    : QDialog(parent), FCodec(std::move(codec)), FPlatform(platform) {
    setWindowTitle(QStringLiteral("Add New Word"));
    setProperty("Tag", 101);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(ClientWidth, ClientHeight);
    setMinimumHeight(ClientHeight);
    setMaximumHeight(ClientHeight);

    StaticText1 = new QLabel(QStringLiteral("Word Index:"), this);
    StaticText1->setProperty("Tag", 119);
    StaticText1->move(12, 6);
    WordIndexEdt = new QLineEdit(QStringLiteral("100"), this);
    anchorLeftTopRight(WordIndexEdt, 12, 28, 421, 21);
    StaticText2 = new QLabel(QStringLiteral("Word Value:"), this);
    StaticText2->setProperty("Tag", 120);
    StaticText2->move(12, 60);
    WordEdt = new QLineEdit(QStringLiteral("Not"), this);
    WordEdt->setMaxLength(std::numeric_limits<int>::max()); // no word is cut at Qt's default 32767
    anchorLeftTopRight(WordEdt, 12, 82, 421, 21);
    AddWordDlgBtn = new QPushButton(QStringLiteral("Add New Word"), this);
    AddWordDlgBtn->setProperty("Tag", 101);
    AddWordDlgBtn->setAutoDefault(true); // Enter on the focused button presses it
    anchorLeftTopRight(AddWordDlgBtn, 24, 114, 397, 25);
    connect(AddWordDlgBtn, &QPushButton::clicked, this, &TAddWordFrm::AddWordDlgBtnClick);

    setTabOrder(WordEdt, WordIndexEdt);
    setTabOrder(WordIndexEdt, AddWordDlgBtn);
    WordIndexEdt->installEventFilter(this);
    WordEdt->installEventFilter(this);
    FWordText = new TkvEncodedEdit(WordEdt, FCodec, FPlatform);
}

void TAddWordFrm::Prepare(quint32 nextWordIndex, const QString& proposedText) {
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
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == WordIndexEdt)
            WordIndexEdtKeyDown(key);
        else if (watched == WordEdt)
            WordEdtKeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

void TAddWordFrm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    for (QWidget* child : {static_cast<QWidget*>(WordIndexEdt), static_cast<QWidget*>(WordEdt),
                           static_cast<QWidget*>(AddWordDlgBtn)})
        child->resize(width() - child->x() - child->property("rightMargin").toInt(), child->height());
}

void TAddWordFrm::keyPressEvent(QKeyEvent* event) {
    // No default and no cancel button: Enter does only what the boxes' key handlers give it, Esc nothing.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAddWordFrm::WordIndexEdtKeyDown(int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        WordEdt->setFocus();
        WordEdt->selectAll();
    }
}

void TAddWordFrm::WordEdtKeyDown(int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        AddWordDlgBtn->setFocus();
}

void TAddWordFrm::AddWordDlgBtnClick() {
    const auto id = ParseUnsigned(QStringView(WordIndexEdt->text()));
    const auto text = FCodec().Encode(WordEdt->text());
    if (!id || !text) {
        FPlatform.Beep();
        WordIndexEdt->setFocus();
        WordIndexEdt->selectAll();
        return;
    }
    if (OnAddWord)
        OnAddWord(*id, *text);
    accept();
}
