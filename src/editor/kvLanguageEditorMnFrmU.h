#pragma once

#include "kvChangeFlag.h"
#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvPicture.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"
#include "kvWordRows.h"
#include "kvWordSearch.h"
#include "kvWordStatus.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QIcon;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TAddWordFrm;
class TkvEncodedEdit;
class TkvListBox;
class TkvRecentFiles;
class TkvUpDown;
class TkvWordDocument;
class QVBoxLayout;

// The program's icon, drawn by resources/icons/make_icon.py, in every size it ships.
QIcon ApplicationIcon();

// The caption of the main window, of the save question and of the program's messages.
inline const QString ApplicationTitle = QStringLiteral("(-: Kestrilo :-) Language Editor");

// The main window: the one language being edited (EditedLanguage), its word list and word boxes, its
// header controls, and the file, word and export commands.
class TkvLangEdtMnFrm : public QMainWindow {
    Q_OBJECT

public:
    explicit TkvLangEdtMnFrm(TkvPlatformServices& platform, QWidget* parent = nullptr);
    ~TkvLangEdtMnFrm() override;

    // The document and what the window remembers about it.
    TkvLanguage EditedLanguage;
    // The document's figures against its reference, and which problem words it has; kept current with every
    // edit.
    TkvWordStatus Status;
    // Which word each row of the list shows.
    TkvWordRows Rows{EditedLanguage, Status};
    // Every change of a word goes through it, for undo and redo.
    TkvWordDocument* Document = nullptr;
    // The searches of the list.
    TkvWordSearch* Search = nullptr;
    // The window's modified mark follows it.
    TkvChangeFlag UnsavedChanges{[this](bool changed) { setWindowModified(changed); }};
    QString LastOpenFilePath;
    QString LastOpenFile;
    // The editor's own interface texts (the save question's word 121); none until a language is chosen.
    const TkvLanguage* InterfaceLanguage = nullptr;
    // The change-language command does something only while interface languages are listed.
    std::function<bool()> HasInterfaceLanguages;
    std::function<void()> ShowChangeLanguageDialog;
    // Stores the settings when the window closes; false when the store could not be written.
    std::function<bool()> SaveSettings;
    TAddWordFrm* AddWordFrm = nullptr;
    // File > Open recent.
    TkvRecentFiles* RecentFiles = nullptr;

    void RefreshWordList();
    // Opens the file as the Open command does after its dialog; a refused file shows why and leaves the
    // document as it was. False when the file was refused.
    bool OpenDocument(const QString& fileName);
    // Opens a file of the recent list (or dropped on the window) as Open does, the save question first; a
    // file that no longer opens leaves the recent list.
    void OpenFileAsked(const QString& fileName);
    // The program's own text in the interface language.
    QString Text(TkvText text) const;
    // Sets the texts that are no designed captions (the file dialogs' filters) in the interface language.
    void UpdateProgramTexts();
    // Keeps the window at least as large as its controls need with their present texts.
    void UpdateMinimumSize();
    // The character set of the document's texts.
    const TkvTextCodec& Codec();
    // The list's order and filter (View menu).
    void SetListView(TkvListOrder order, TkvRowFilter filter);
    // True while the words of a newly opened document are being checked, a part at a time.
    bool IsCheckingWords() const { return !Status.IsComplete(); }

    // The file dialogs, configured as designed; each keeps the file chosen last.
    TkvFileDialog OD, SD, OID, SID, SDP, SDtxt, ODtxt;

    // Menu items, in menu order.
    QAction* File1 = nullptr;
    QAction* CreateNewLanguage1 = nullptr;
    QAction* OpenLanguageFile1 = nullptr;
    QAction* SaveToLanguageFilekpl1 = nullptr;
    QAction* SaveAsLanguageMI = nullptr;
    QAction* SaveAsDefaultLanguage1 = nullptr;
    QAction* ExportConstantstoPascall1 = nullptr;
    QAction* ImportFromText1 = nullptr;
    QAction* ExportToText1 = nullptr;
    QAction* ImportFromUtf8Text1 = nullptr;
    QAction* ExportToUtf8Text1 = nullptr;
    QAction* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Redo1 = nullptr;
    QAction* CopyReference1 = nullptr;
    QAction* FindNext1 = nullptr;
    QAction* FindPrevious1 = nullptr;
    QAction* NextUnfinished1 = nullptr;
    QAction* PreviousUnfinished1 = nullptr;
    QAction* View1 = nullptr;
    QAction* ByPosition1 = nullptr;
    QAction* ById1 = nullptr;
    QAction* AllWords1 = nullptr;
    QAction* MissingWords1 = nullptr;
    QAction* ProblemWords1 = nullptr;
    QAction* AddWordMI = nullptr;
    QAction* DeleteWord1 = nullptr;
    QAction* ChangeLanguage1 = nullptr;
    QAction* Exit1 = nullptr;

    // Controls, in the order of the designed layout.
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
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
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* FindEdt = nullptr;
    QLineEdit* FindIDEdt = nullptr;
    QLabel* LangImg = nullptr;
    QPushButton* OpenLanguageFlagBtn = nullptr;
    QPushButton* SaveLanguageFlagBtn = nullptr;
    QPushButton* AddWordBtn = nullptr;
    QPushButton* DeleteWordBtn = nullptr;
    TkvListBox* LangLB = nullptr;
    QLineEdit* DefWordEdt = nullptr;
    QLineEdit* WorIndexEdt = nullptr;
    TkvUpDown* UpDown3 = nullptr;
    QLineEdit* WordEdt = nullptr;
    // The document's figures, at the right of the status bar.
    QLabel* StatisticsLbl = nullptr;
    // The picture that LangImg shows.
    TkvPicture LangImgPicture;

    // Commands and handlers, named after the control and the event.
    void CreateNewLanguage1Click();
    void OpenLanguageFile1Click();
    void SaveToLanguageFilekpl1Click();
    void SaveAsLanguageMIClick();
    void SaveAsDefaultLanguage1Click();
    void ExportConstantstoPascall1Click();
    void ImportFromText1Click();
    void ExportToText1Click();
    void ImportFromUtf8Text1Click();
    void ExportToUtf8Text1Click();
    void Undo1Click();
    void Redo1Click();
    void CopyReference1Click();
    void FindNext1Click();
    void FindPrevious1Click();
    void NextUnfinished1Click();
    void PreviousUnfinished1Click();
    void AddWordMIClick();
    void DeleteWord1Click();
    void ChangeLanguage1Click();
    void Exit1Click();
    void LangLBGetItems(QObject* Sender, int ItemIndex, QPixmap& ItemPicture, QString& ItemString,
                        QString& SignString);
    void LangLBClick();
    void FormKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void WordEdtKeyDown(QObject* Sender, int Key);
    void WordEdtChange();
    void DefWordEdtClick();
    void WorIndexEdtClick();
    void AddWordBtnClick();
    void DeleteWordBtnClick();
    void LangVerEdtChange();
    void LangIDEdtChange();
    void GUIDEdtChange();
    void GUIDEdtClick();
    void GenerateGUIDBtnClick();
    void FindBtnClick();
    void FindIDEdtChange();
    void FindEdtClick();
    void FindIDEdtClick();
    void OpenLanguageFlagBtnClick();
    void SaveLanguageFlagBtnClick();

    // The word ID that the add-word dialog proposes.
    quint32 NextWordIndex = 100;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDialogs();
    void CreateMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    void CreateHeaderControls(QVBoxLayout& panel);
    void CreateSearchControls(QVBoxLayout& panel);
    void CreateWordControls(QVBoxLayout& panel1);
    // The save question when there are unsaved changes; false when the command that asks must stop
    // (Cancel, or Yes with a save that was cancelled or failed).
    bool AskToSaveChanges(const QString& fallback);
    // True when the key is the shortcut of one of the window's commands.
    bool IsMenuShortcut(const QKeyEvent& key) const;
    // True when the key is Undo or Redo and the focused box has a step of its own to undo or redo.
    bool BoxTakesUndoKey(QWidget* focused, const QKeyEvent& key) const;
    // The window's title: the document's file name ("Untitled" for a new language) and the modified mark.
    void UpdateTitle();
    // Takes a drag of one language file (.kvlg) and opens it when dropped; true when the event was one.
    bool DropOfLanguageFile(QEvent* event);
    // Stores WordEdt's text in the selected row's word (adding a missing word); false when nothing changed.
    bool StoreWordEdtText();
    // After an edit, an undo or a redo changed one word.
    void WordChanged(quint32 id, bool wasInLanguage);
    // After the whole table changed, a file was opened or saved, or the character set changed: every word
    // checked again, the rows built again.
    void RecheckAllWords();
    // Checks the next part of the words, for as long as the window may wait; goes on later while words
    // are left.
    void ContinueChecking();
    void UpdateStatistics();
    // The selected word's problems (or that it is missing) in the status bar.
    void ShowWordProblem(const TkvRow& row);
    // Selects the row of the word (or the row, or the row a search found) and shows it in the boxes.
    void SelectWord(quint32 id);
    void SelectRow(int row);
    void SelectFoundRow(int row, bool backwards, bool wrapped);
    // After an undo or a redo: the word it changed.
    void ShowChangedWord();
    void MoveToUnfinished(bool backwards);
    void FindText(bool backwards);
    void ImportText(bool utf8);
    void ExportText(bool utf8);
    // Takes the row shown before out of a filtered list when its word no longer belongs there.
    void DropLeftRow();
    // The row that the word boxes edit: the selected one, unless it is a default row past the document's
    // words in the list by position (which only the add-word dialog turns into a word).
    std::optional<TkvRow> EditedRow() const;
    void FillHeaderControls();
    void GatherHeader(bool hexadecimalLangId);
    bool SaveDocument(const QString& fileName, bool hexadecimalLangId);
    void ShowFlag();
    void ShowFileError(TkvText message, const QString& fileName, const TkvFileResult& result);
    QString ReasonText(const TkvFileResult& result) const;
    void RefuseNumber(const QLineEdit& edit);
    TkvEncodedEdit* GuardEncoding(QLineEdit* edit);

    TkvPlatformServices& FPlatform;
    TkvTextCodec FCodec;
    TkvEncodedEdit* FWordEdtText = nullptr;
    bool FSelectingAfterDelete = false;
    // The ID of the word the boxes show, and of the word the last change touched.
    std::optional<quint32> FShownId;
    std::optional<quint32> FChangedId;
    QTimer* FCheckTimer = nullptr;
    QPixmap FMissingMark;
    QPixmap FProblemMark;
};
