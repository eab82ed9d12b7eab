#pragma once

#include "kvEncodings.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"
#include "kvSlicedWork.h"
#include "kvUnderlinedEdit.h"
#include "kvWordRows.h"

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class TkvEncodedEdit;
class TkvLanguage;
class TkvListBox;
class TkvTextCodec;
class TkvUpDown;
class TkvWordDocument;

// The word list and the boxes below it: the selected word's reference (DefWordEdt), its ID (WorIndexEdt)
// and its text (WordEdt), which edits the word as it is typed. Every change of a word goes through the
// document, so that it can be undone; the panel shows what the document and the rows hold.
class TkvWordPanel : public QWidget {
    Q_OBJECT

public:
    // showAddWordDialog: asks the user for a new word, proposing an ID and a text.
    TkvWordPanel(TkvLanguage& language, TkvWordDocument& document, TkvWordRows& rows,
                 std::function<TkvCodecs()> codecs, TkvPlatformServices& platform, TkvTextOf text,
                 std::function<void(quint32 id, const QString& proposed)> showAddWordDialog, QWidget* parent);

    TkvListBox* LangLB = nullptr;
    QLineEdit* DefWordEdt = nullptr;
    QLineEdit* WorIndexEdt = nullptr;
    TkvUpDown* UpDown3 = nullptr;
    // The word's text; it underlines misspelled words.
    TkvUnderlinedEdit* WordEdt = nullptr;

    // The names that screen readers say for the list and the boxes, in the interface language.
    void UpdateProgramTexts();
    // Sets the list's row count from the rows and paints it.
    void RefreshWordList();
    // Builds the rows again (after the findings or the table changed) and shows them when they are built.
    void RebuildRows();
    // True while the rows of a view are being built, a part at a time; the list shows the rows before.
    bool IsBuildingRows() const;
    // Repaints the rows' marks, as the check finds more problems.
    void RepaintMarks();
    // The check has finished: a list of the words with problems takes the words found since it was built.
    void ChecksFinished();
    // Shows the list in another order or filter, keeping the shown word selected where the new view has it
    // (once its rows are built).
    void ChangeView(TkvListOrder order, TkvRowFilter filter);
    // A new document: no word and no row is shown any more.
    void Reset();

    // The row that the word boxes edit: the selected one, unless it is a default row past the document's
    // words in the list by position (which only the add-word dialog turns into a word).
    std::optional<TkvRow> EditedRow() const;
    std::optional<quint32> EditedId() const;
    // Selects the row of the word (or the row) and shows it in the boxes.
    void SelectWord(quint32 id);
    void SelectRow(int row);
    // Selects the row and puts the focus in the word box, the caret at the end, ready for typing.
    void SelectRowForTyping(int row);
    // After an edit, an undo or a redo changed one word (wasInLanguage: it was there before).
    void WordChanged(quint32 id, bool wasInLanguage);
    // After an undo or a redo: the word it changed.
    void ShowChangedWord();
    // After a command changed many words at once (an import, or its undo or redo): the boxes show the
    // shown word's text as it is now, the selection staying on that word, or on the nearest row when the
    // word is gone.
    void ShowAfterManyChanged();

    // Add new word: the dialog, proposing the next ID and a text.
    void ProposeNewWord();
    // Adds the word the dialog gave, and selects it.
    void AddWord(quint32 id, const QByteArray& text);
    void DeleteWord();
    // Puts the selected word's reference text into the word (a beep when it has none).
    void CopyReference();

    void LangLBGetItems(QObject* Sender, int ItemIndex, QPixmap& ItemPicture, QString& ItemString,
                        QString& SignString);
    void LangLBClick();
    void WordEdtKeyDown(int Key);
    void WordEdtChange();
    void DefWordEdtClick();
    void WorIndexEdtClick();

signals:
    // Enter in the word box: the document counts as changed even when the word is not.
    void Modified();
    // A sentence for the status bar; empty clears it.
    void Report(const QString& message);
    // The boxes show another word, or none (EditedId).
    void ShownWordChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateList();
    // Builds the rows a part at a time; once they are built the list shows them and, after a change of
    // view, selects the shown word again.
    void BuildRows(bool selectShownWord);
    void RowsBuilt();
    void CreateBoxes();
    // Shows the edited row's word in the boxes (LangLBClick, before it tells who listens).
    void ShowEditedRow();
    // Stores WordEdt's text in the selected row's word (adding a missing word); false when nothing changed.
    bool StoreWordEdtText();
    // The word's problems as sentences (or that it is missing); empty when it has none.
    QString RowProblemText(const TkvRow& row) const;
    // The selected word's problems (or that it is missing).
    void ShowWordProblem(const TkvRow& row);
    // Takes the row shown before out of a filtered list when its word no longer belongs there.
    void DropLeftRow();
    // A reference text the language's character set cannot store: the beep, and which character it is.
    void RefuseReference(const QString& refused);

    TkvLanguage& FLanguage;
    TkvWordDocument& FDocument;
    TkvWordRows& FRows;
    std::function<TkvCodecs()> FCodecs;
    // The language's character set, which the word box and the words are written in.
    std::function<const TkvTextCodec&()> FCodec;
    TkvPlatformServices& FPlatform;
    TkvTextOf FText;
    std::function<void(quint32 id, const QString& proposed)> FShowAddWordDialog;
    TkvEncodedEdit* FWordEdtText = nullptr;
    bool FSelectingAfterDelete = false;
    TkvSlicedWork* FRowBuild = nullptr;
    bool FSelectShownWhenBuilt = false;
    // The ID of the word the boxes show, and of the word the last change touched.
    std::optional<quint32> FShownId;
    std::optional<quint32> FChangedId;
    QPixmap FMissingMark;
    QPixmap FProblemMark;
    QPixmap FSpellingMark;
};
