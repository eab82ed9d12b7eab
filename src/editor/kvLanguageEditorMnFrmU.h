#pragma once

#include "kvChangeFlag.h"
#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"
#include "kvSpellingStatus.h"
#include "kvWordRows.h"
#include "kvWordStatus.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QPushButton;
class TkvCheckRunner;
class TkvFileCommands;
class TkvFindBar;
class QDockWidget;
class TkvReplaceDialog;
class TkvSpellingCommands;
class TkvSuggestionCommands;
class TkvTranslationCommands;
class TkvWordReplacer;
class TkvHeaderPanel;
class TkvStatisticsLabel;
class TkvWindowKeys;
class TkvWordDocument;
class TkvWordPanel;
struct TkvSettings;
enum class TkvReplacedBy;

// The main window: the one language being edited (EditedLanguage) and the parts that show and change it
// (the header panel, the word panel, the find bar, the check runner with its figures, the file commands),
// with the menus that run their commands. The parts know neither the window nor each other; the window
// makes them and wires their signals.
class TkvLangEdtMnFrm : public QMainWindow {
    Q_OBJECT

public:
    explicit TkvLangEdtMnFrm(TkvPlatformServices& platform, QWidget* parent = nullptr);
    ~TkvLangEdtMnFrm() override;

    // The document. Every change of a word goes through Document, for undo and redo.
    TkvLanguage EditedLanguage;
    TkvWordDocument* Document = nullptr;
    // The document's figures against its reference, and which words have problems; kept current with
    // every edit.
    TkvWordStatus Status;
    // Which words have spelling errors, with a dictionary for the language.
    TkvSpellingStatus SpellingStatus;
    // Which word each row of the list shows.
    TkvWordRows Rows{EditedLanguage, Status, &SpellingStatus};
    // The window's modified mark follows it.
    TkvChangeFlag UnsavedChanges{[this](bool changed) { setWindowModified(changed); }};

    // The editor's own interface texts (the save question's word 121); none until a language is chosen.
    const TkvLanguage* InterfaceLanguage = nullptr;
    // The change-language command does something only while interface languages are listed.
    std::function<bool()> HasInterfaceLanguages;
    std::function<void()> ShowChangeLanguageDialog;
    // Asks for a new word, proposing its ID and text; the dialog hands the word to AddWord.
    std::function<void(quint32 id, const QString& proposed)> ShowAddWordDialog;
    // Stores the settings when the window closes; false when the store could not be written.
    std::function<bool()> StoreSettings;

    // The parts.
    TkvHeaderPanel* Header = nullptr;
    TkvWordPanel* Words = nullptr;
    TkvFindBar* Find = nullptr;
    TkvReplaceDialog* ReplaceDlg = nullptr;
    TkvTranslationCommands* Translations = nullptr;
    TkvSuggestionCommands* Suggestions = nullptr;
    TkvSpellingCommands* Spelling = nullptr;
    // The suggestions pane's dock, below the panels (View > Suggestions).
    QDockWidget* SuggestionsDock = nullptr;
    TkvCheckRunner* Checks = nullptr;
    TkvStatisticsLabel* StatisticsLbl = nullptr;
    TkvFileCommands* Files = nullptr;

    // Adds a word that the add-word dialog gave, as one step of the history, and selects it.
    void AddWord(quint32 id, const QByteArray& text);
    // The window's placement, the last and recent files and the list's view, from and into the settings.
    void ApplySettings(const TkvSettings& settings);
    void FillSettings(TkvSettings& settings) const;
    // The program's own text in the interface language.
    QString Text(TkvText text) const { return ProgramText(InterfaceLanguage, text); }
    // Sets the texts that no Tag relabels in the interface language.
    void UpdateProgramTexts();
    // The character set of the document's texts: the one the encoding box shows.
    const TkvTextCodec& Codec();
    // The character sets of the language's words (Codec) and of its reference's (the default file's own).
    TkvCodecs Codecs();
    // The list's order and filter (View menu).
    void SetListView(TkvListOrder order, TkvRowFilter filter);
    // True while the words of a newly opened document are being checked, a part at a time.
    bool IsCheckingWords() const { return !Status.IsComplete(); }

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
    QAction* Replace1 = nullptr;
    QAction* ExportForTranslation1 = nullptr;
    QAction* ImportTranslation1 = nullptr;
    QAction* FindPrevious1 = nullptr;
    QAction* NextMissingOrProblem1 = nullptr;
    QAction* PreviousMissingOrProblem1 = nullptr;
    QAction* FillFromMemory1 = nullptr;
    QAction* ChooseMemory1 = nullptr;
    // Ctrl+1 to Ctrl+9: the suggestion of that number into the word.
    QList<QAction*> TakeSuggestion;
    QAction* View1 = nullptr;
    QAction* ByPosition1 = nullptr;
    QAction* ById1 = nullptr;
    QAction* AllWords1 = nullptr;
    QAction* MissingWords1 = nullptr;
    QAction* ProblemWords1 = nullptr;
    QAction* SpellingWords1 = nullptr;
    QAction* Suggestions1 = nullptr;
    // View > Spelling language: automatic, or a dictionary for this file.
    QAction* SpellingLanguage1 = nullptr;
    QAction* AddWordMI = nullptr;
    QAction* DeleteWord1 = nullptr;
    QAction* ChangeLanguage1 = nullptr;
    QAction* Exit1 = nullptr;

    // The right-hand panel (the header, the find bar, the add and delete buttons) and the word panel.
    QWidget* Panel1 = nullptr;
    QWidget* Panel2 = nullptr;
    QPushButton* AddWordBtn = nullptr;
    QPushButton* DeleteWordBtn = nullptr;

    // Commands, named after the menu item or button.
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
    void Replace1Click();
    void ExportForTranslation1Click();
    void ImportTranslation1Click();
    void NextMissingOrProblem1Click();
    void PreviousMissingOrProblem1Click();
    void FillFromMemory1Click();
    void ChooseMemory1Click();
    void AddWordMIClick();
    void DeleteWord1Click();
    void ChangeLanguage1Click();
    void Exit1Click();
    void AddWordBtnClick();
    void DeleteWordBtnClick();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateParts();
    void CreatePanels();
    void ConnectParts();
    // A command of the menu (or the menu bar) with its caption's word ID as its Tag.
    QAction* AddCommand(QWidget* menu, const QString& caption, int tag, const QList<QKeySequence>& shortcuts,
                        void (TkvLangEdtMnFrm::*handler)());
    void CreateMenu();
    void CreateFileMenu();
    void CreateEditMenu();
    void CreateViewMenu();
    // The suggestions pane below the panels; the window grows by its height as it shows and shrinks as
    // it goes, so that the panels keep their sizes.
    void CreateSuggestionsDock();
    void ShowSuggestions(bool shown, bool growWindow);
    // Spelling in the word box (kvWindowSpelling.cpp): the part, its wiring, the Spelling language menu.
    void CreateSpelling();
    void ConnectSpelling();
    void FillSpellingLanguageMenu();
    void ChooseSpellingLanguage(const QString& name);
    // The dictionary chosen for the document's file; empty: by its language ID.
    QString ChosenSpellingLanguage() const;
    void UnderlineMisspellings();
    // The window's title: the document's file name ("Untitled" for a new language) and the modified mark.
    void UpdateTitle();
    // Keeps the window at least as large as its controls need with their present texts.
    void UpdateMinimumSize();
    // The one place where a new or opened document resets the window.
    void DocumentReplaced(TkvReplacedBy by);
    // After the whole table changed, a file was opened or saved, or the character set changed: every word
    // checked again, the rows built again.
    void RecheckAllWords();
    // After an edit, an undo or a redo changed one word.
    void WordChanged(quint32 id, bool wasInLanguage);
    // A row that Find or the move to a missing or problem word reached, with a word when it wrapped.
    void SelectFoundRow(int row, bool backwards, bool wrapped);
    void ShowReport(const QString& message);

    TkvPlatformServices& FPlatform;
    TkvTextCodec FCodec;
    TkvTextCodec FReferenceCodec;
    TkvWindowKeys* FKeys = nullptr;
    std::unique_ptr<TkvWordReplacer> FReplacer;
    // The settings' own memory file, written back as it was read.
    std::optional<QString> FMemoryPathSetting;
    // The dictionaries chosen for files, "file<tab>dictionary", the latest first.
    QStringList FSpellingChoices;
};
