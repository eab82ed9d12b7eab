#include "kvEncodedEdit.h"

#include "kvPlatformServices.h"

#include <QLineEdit>
#include <QSignalBlocker>

TkvEncodedEdit::TkvEncodedEdit(QLineEdit* edit, std::function<const TkvTextCodec&()> codec,
                               TkvPlatformServices& platform)
    : QObject(edit), FEdit(edit), FCodec(std::move(codec)), FPlatform(platform), FLastStorable(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, &TkvEncodedEdit::TextChanged);
}

void TkvEncodedEdit::Show(const QString& text) {
    const QSignalBlocker quiet(FEdit);
    FEdit->setText(text);
    FEdit->setCursorPosition(0); // the start of a shown text is in view, as after any programmatic set
    FLastStorable = text;
}

void TkvEncodedEdit::TextChanged() {
    if (!FCodec().Encode(FEdit->text())) {
        FPlatform.Beep();
        const int cursor = FEdit->cursorPosition();
        Show(FLastStorable);
        FEdit->setCursorPosition(qBound(0, cursor - 1, int(FLastStorable.size())));
        return;
    }
    FLastStorable = FEdit->text();
    if (OnEdit)
        OnEdit();
}
