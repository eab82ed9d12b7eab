#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TkvEncodedEdit;
class TkvLangEdtMnFrm;
class TkvPlatformServices;

// Asks for the ID and the text of one word and puts it into the edited language.
class TAddWordFrm : public QDialog {
    Q_OBJECT

public:
    TAddWordFrm(TkvLangEdtMnFrm& mainWindow, TkvPlatformServices& platform);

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
    void resizeEvent(QResizeEvent* event) override;

private:
    TkvLangEdtMnFrm& FMainWindow;
    TkvPlatformServices& FPlatform;
    TkvEncodedEdit* FWordText = nullptr;
    quint32 FNextWordIndex = 100;
};
