#pragma once

#include "kvPicture.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUndoStack;
class QVBoxLayout;
class TkvHeaderHistory;
class TkvEncodedEdit;
class TkvLanguage;
class TkvTextCodec;
class TkvUpDown;

// The language's header in the window: the encoding, the names, author, comments, version, ID and GUID
// boxes, and the flag with its open and save buttons. The boxes are gathered into the document when it is
// saved (Gather) and filled from it when a file is opened (Fill); the flag and the numbers take effect as
// they are edited. Every edit is a step of the document's history (history).
class TkvHeaderPanel : public QWidget {
    Q_OBJECT

public:
    TkvHeaderPanel(TkvLanguage& language, QUndoStack& history, std::function<const TkvTextCodec&()> codec,
                   TkvPlatformServices& platform, TkvTextOf text, QWidget* parent);

    // The encoding the box shows, or -1 when it shows none of the list.
    int ShownEncoding() const;
    // Shows the document's header; the encoding box's change is not reported as one of the user's.
    void Fill();
    // Takes the boxes into the document's header; hexadecimalLangId: an ID box holding "$1A" or "0x1A"
    // is read as hexadecimal (Save does, Save as does not).
    void Gather(bool hexadecimalLangId);
    // Puts a control between the header's boxes and the flag.
    void AddAboveFlag(QWidget* control);
    // The file dialogs' filters in the interface language.
    void UpdateProgramTexts();
    // The boxes whose Undo and Redo are the document's.
    QList<const QLineEdit*> DocumentBoxes() const;

    QLabel* Label1 = nullptr;
    QComboBox* EncodingCB = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* LangNameEngEdt = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* LangNameNationalEdt = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* AutorEdt = nullptr;
    QLineEdit* WWWEdt = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* LangVerEdt = nullptr;
    TkvUpDown* UpDown1 = nullptr;
    QLineEdit* LangIDEdt = nullptr;
    TkvUpDown* UpDown2 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* GUIDEdt = nullptr;
    QPushButton* GenerateGUIDBtn = nullptr;
    QLabel* LangImg = nullptr;
    QPushButton* OpenLanguageFlagBtn = nullptr;
    QPushButton* SaveLanguageFlagBtn = nullptr;
    // The flag's open and save dialogs.
    TkvFileDialog OID, SID;

    void LangVerEdtChange();
    void LangIDEdtChange();
    void GUIDEdtChange();
    void GUIDEdtClick();
    void GenerateGUIDBtnClick();
    void OpenLanguageFlagBtnClick();
    void SaveLanguageFlagBtnClick();

signals:
    // The user chose another encoding: the words read differently now.
    void EncodingChanged();
    // A sentence for the status bar.
    void Report(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateEncodingBox(QVBoxLayout& panel);
    void CreateTextBoxes(QVBoxLayout& panel);
    void CreateGuidBox(QVBoxLayout& panel);
    void CreateFlag(QVBoxLayout& panel);
    void RefuseNumber(const QLineEdit& edit);
    void FillUnrecorded();
    void ShowFlag();
    void PutFlag(const TkvPicture& flag);
    void WatchEdits();
    // The boxes of the header's texts and numbers.
    QList<QLineEdit*> TextBoxes() const;
    void GuardEncoding(QLineEdit* edit);

    TkvLanguage& FLanguage;
    std::function<const TkvTextCodec&()> FCodec;
    TkvPlatformServices& FPlatform;
    TkvTextOf FText;
    TkvHeaderHistory* FHistory;
    // The picture that LangImg shows, and that a save takes into the document.
    TkvPicture FFlag;
    QVBoxLayout* FAboveFlag = nullptr;
    bool FFilling = false;
};
