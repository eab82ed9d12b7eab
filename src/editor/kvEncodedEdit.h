#pragma once

#include "kvEncodings.h"

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class TkvPlatformServices;

// Keeps an edit box to texts that the language's character set can store. A typed character the set cannot
// hold is refused with the error beep before it reaches the box, so text, cursor and selection stay exactly
// as they were; any other edit that brings one in (a paste, a drop) is undone to the last text the box could
// store.
class TkvEncodedEdit : public QObject {
    Q_OBJECT

public:
    TkvEncodedEdit(QLineEdit* edit, std::function<const TkvTextCodec&()> codec,
                   TkvPlatformServices& platform);

    // Shows a text without taking it as an edit (nothing is refused, OnEdit is not called).
    void Show(const QString& text);

    // Called after every accepted change of the text.
    std::function<void()> OnEdit;
    // Called with the first character that was refused, beside the beep.
    std::function<void(const QString& refused)> OnRefused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextChanged();
    void Refuse(const QString& text);

    QLineEdit* FEdit;
    std::function<const TkvTextCodec&()> FCodec;
    TkvPlatformServices& FPlatform;
    QString FLastStorable;
};
