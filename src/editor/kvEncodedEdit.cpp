/*
 * Keeps one line edit to text the codec can encode, at two points. The event filter refuses typed
 * or committed text that does not encode before the box receives it. The textChanged handler rolls
 * any other change back to FLastStorable, the last text that encoded. Show sets text with the
 * box's signals blocked, so the handler never sees it, and makes that text the one to roll back
 * to.
 */
#include "kvEncodedEdit.h"

#include "kvPlatformServices.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TkvEncodedEdit::TkvEncodedEdit(QLineEdit* edit, std::function<const TkvTextCodec&()> codec,
                               TkvPlatformServices& platform)
    : QObject(edit), FEdit(edit), FCodec(std::move(codec)), FPlatform(platform), FLastStorable(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, &TkvEncodedEdit::TextChanged);
    edit->installEventFilter(this);
}

bool TkvEncodedEdit::eventFilter(QObject* watched, QEvent* event) {
    QString typed;
    if (event->type() == QEvent::KeyPress)
        typed = static_cast<QKeyEvent*>(event)->text();
    else if (event->type() == QEvent::InputMethod)
        typed = static_cast<QInputMethodEvent*>(event)->commitString();
    // Control characters (Backspace, Enter, Tab...) are no text the box would take.
    const bool isText = !typed.isEmpty() && typed.front().isPrint();
    if (watched == FEdit && isText && !FEdit->isReadOnly() && !FCodec().Encode(typed)) {
        Refuse(typed);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TkvEncodedEdit::Refuse(const QString& text) {
    FPlatform.Beep();
    if (!OnRefused)
        return;
    // The first piece the codec cannot store is reported; when that search gives an empty string,
    // the whole text is reported instead.
    const QString refused = FirstUnstorable(FCodec(), text);
    OnRefused(refused.isEmpty() ? text : refused);
}

void TkvEncodedEdit::Show(const QString& text) {
    const QSignalBlocker quiet(FEdit);
    FEdit->setText(text);
    FEdit->setCursorPosition(0); // the start of a shown text is in view, as after any programmatic set
    FLastStorable = text;
}

void TkvEncodedEdit::TextChanged() {
    if (!FCodec().Encode(FEdit->text())) {
        Refuse(FEdit->text());
        // The cursor is read before Show moves it to 0. It is then put one step back from where
        // the refused edit left it, within the restored text: cursor 7 with a restored text of 5
        // characters gives 5.
        const int cursor = FEdit->cursorPosition();
        // Show blocks the box's signals, so restoring the text does not call this handler again.
        Show(FLastStorable);
        FEdit->setCursorPosition(qBound(0, cursor - 1, int(FLastStorable.size())));
        return;
    }
    FLastStorable = FEdit->text();
    if (OnEdit)
        OnEdit();
}
