#pragma once

#include "kvEncodings.h"

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class TkvPlatformServices;

// Keeps an edit box to texts that the language's character set can store: an edit that adds a character
// the set cannot hold is refused with the error beep, and the box gets back the last text it could store.
class TkvEncodedEdit : public QObject {
    Q_OBJECT

public:
    TkvEncodedEdit(QLineEdit* edit, std::function<const TkvTextCodec&()> codec,
                   TkvPlatformServices& platform);

    // Shows a text without taking it as an edit (nothing is refused, OnEdit is not called).
    void Show(const QString& text);

    // Called after every accepted change of the text.
    std::function<void()> OnEdit;

private:
    void TextChanged();

    QLineEdit* FEdit;
    std::function<const TkvTextCodec&()> FCodec;
    TkvPlatformServices& FPlatform;
    QString FLastStorable;
};
