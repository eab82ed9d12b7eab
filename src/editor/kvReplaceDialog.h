#pragma once

#include "kvPlatformServices.h"
#include "kvProgramTexts.h"
#include "kvWordReplacer.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Edit > Replace: finds text in the language's words as Find next does (with Match case), replaces it in
// the selected word and goes on to the next word that holds it (Replace), or replaces it everywhere at once
// (Replace all). Each is one step of the history; a replacement the character set cannot store is refused
// before anything changes. Stays open beside the window; Esc closes it.
class TkvReplaceDialog : public QDialog {
    Q_OBJECT

public:
    // editedId: the word the window shows; selectWord shows another.
    TkvReplaceDialog(TkvWordReplacer& replacer, TkvPlatformServices& platform, TkvTextOf text,
                     std::function<std::optional<quint32>()> editedId,
                     std::function<void(quint32)> selectWord, QWidget* parent);

    // Shows the dialog with the focus in its find box, which starts with the text given, if any.
    void Open(const QString& findText);

    QLabel* FindLbl = nullptr;
    QLineEdit* FindEdt = nullptr;
    QLabel* ReplaceLbl = nullptr;
    QLineEdit* ReplaceEdt = nullptr;
    QCheckBox* MatchCaseCB = nullptr;
    QPushButton* ReplaceBtn = nullptr;
    QPushButton* ReplaceAllBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    void ReplaceBtnClick();
    void ReplaceAllBtnClick();

signals:
    // A sentence for the window's status bar.
    void Report(const QString& message);

private:
    TkvReplaceRequest Request() const;
    // True when the outcome was a refusal, which it reports with the beep.
    bool Refused(const TkvWordReplacer::Outcome& outcome);
    void NotFound(const TkvReplaceRequest& request);

    TkvWordReplacer& FReplacer;
    TkvPlatformServices& FPlatform;
    TkvTextOf FText;
    std::function<std::optional<quint32>()> FEditedId;
    std::function<void(quint32)> FSelectWord;
};
