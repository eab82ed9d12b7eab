#pragma once

#include <QByteArray>
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TkvEncodedEdit;
class TkvPlatformServices;
class TkvTextCodec;

// Asks for the ID and the text of one word and hands them to OnAddWord, which puts the word into the
// edited language.
class TAddWordFrm : public QDialog {
    Q_OBJECT

public:
    // codec: the character set of the edited language's texts.
    TAddWordFrm(QWidget* parent, std::function<const TkvTextCodec&()> codec, TkvPlatformServices& platform);

    std::function<void(quint32 id, const QByteArray& text)> OnAddWord;

    // The ID that FormShow puts into the index box, and the proposed text.
    void Prepare(quint32 nextWordIndex, const QString& proposedText);

    QLabel* StaticText1 = nullptr;
    QLineEdit* WordIndexEdt = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* WordEdt = nullptr;
    QPushButton* AddWordDlgBtn = nullptr;

    void FormShow();
    void WordIndexEdtKeyDown(int Key);
    void WordEdtKeyDown(int Key);
    void AddWordDlgBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<const TkvTextCodec&()> FCodec;
    TkvPlatformServices& FPlatform;
    TkvEncodedEdit* FWordText = nullptr;
    quint32 FNextWordIndex = 100;
};
