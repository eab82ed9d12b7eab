/*
 * Builds the main window's menu bar: the File, Edit and View menus, then four commands placed
 * directly on the bar. Every command goes through AddCommand, which tags it with its caption's
 * word ID so a language change can relabel it, sets its shortcuts and connects it to a member
 * handler. Edit's Undo and Redo follow the document's undo stack, and View's two exclusive groups
 * both feed one SetListView call.
 */
#include "kvLanguageEditorMnFrmU.h"

#include "kvFileCommands.h"
#include "kvFormControls.h"
#include "kvRecentFiles.h"
#include "kvWordDocument.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// The window's menus: each command with its caption's word ID, shortcut and handler.

// Each menu item carries the ID of its text as its Tag, so that the interface language relabels it.
QAction* TkvLangEdtMnFrm::AddCommand(QWidget* menu, const QString& caption, int tag,
                                     const QList<QKeySequence>& shortcuts,
                                     void (TkvLangEdtMnFrm::*handler)()) {
    // Parented to the window, so the window keeps the action and findChildren<QAction*> on the
    // window reaches it.
    auto* action = new QAction(caption, this);
    SetTag(action, tag);
    action->setShortcuts(shortcuts);
    // The handler is a member function pointer, run on this window each time the command is
    // triggered.
    connect(action, &QAction::triggered, this, handler);
    menu->addAction(action);
    return action;
}

// The three menus are created before the bar's own commands, and addAction appends, so Add word,
// Delete word, Change language and Exit follow View on the bar.
void TkvLangEdtMnFrm::CreateMenu() {
    CreateFileMenu();
    CreateEditMenu();
    CreateViewMenu();
    QMenuBar* bar = menuBar();
    // These commands and most of File's take plain number tags; the later commands take a TkvText
    // value as both their tag and their English caption.
    AddWordMI = AddCommand(bar, QStringLiteral("&Add new word"), 101, {QKeySequence(Qt::CTRL | Qt::Key_W)},
                           &TkvLangEdtMnFrm::AddWordMIClick);
    DeleteWord1 = AddCommand(bar, QStringLiteral("&Delete word"), 102,
                             {QKeySequence(Qt::SHIFT | Qt::Key_Delete)}, &TkvLangEdtMnFrm::DeleteWord1Click);
    ChangeLanguage1 =
        AddCommand(bar, QStringLiteral("&Change language"), 104, {}, &TkvLangEdtMnFrm::ChangeLanguage1Click);
    Exit1 = AddCommand(bar, QStringLiteral("E&xit"), 103, {QKeySequence(Qt::CTRL | Qt::Key_Q)},
                       &TkvLangEdtMnFrm::Exit1Click);
}

void TkvLangEdtMnFrm::CreateFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    File1 = file->menuAction();
    SetTag(File1, 100);
    // Separators are tagged 0 rather than with a word ID.
    const auto separator = [file] { SetTag(file->addSeparator(), 0); };
    CreateNewLanguage1 =
        AddCommand(file, QStringLiteral("&Create new language"), 105, {QKeySequence(Qt::CTRL | Qt::Key_N)},
                   &TkvLangEdtMnFrm::CreateNewLanguage1Click);
    separator();
    OpenLanguageFile1 =
        AddCommand(file, QStringLiteral("&Open language file"), 106, {QKeySequence(Qt::CTRL | Qt::Key_O)},
                   &TkvLangEdtMnFrm::OpenLanguageFile1Click);
    // The recent-files submenu and its clear command come from Files->RecentFiles; here they are
    // put into File and tagged.
    file->addMenu(Files->RecentFiles->Menu());
    SetTag(Files->RecentFiles->Menu()->menuAction(), int(TkvText::OpenRecent));
    SetTag(Files->RecentFiles->ClearAction(), int(TkvText::ClearList));
    SaveToLanguageFilekpl1 =
        AddCommand(file, QStringLiteral("&Save to language file"), 107, {QKeySequence(Qt::CTRL | Qt::Key_S)},
                   &TkvLangEdtMnFrm::SaveToLanguageFilekpl1Click);
    SaveAsLanguageMI =
        AddCommand(file, QStringLiteral("S&ave language file as..."), 116,
                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &TkvLangEdtMnFrm::SaveAsLanguageMIClick);
    SaveAsDefaultLanguage1 = AddCommand(file, QStringLiteral("Sa&ve as default language"), 108,
                                        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)},
                                        &TkvLangEdtMnFrm::SaveAsDefaultLanguage1Click);
    separator();
    ExportConstantstoPascall1 =
        AddCommand(file, QStringLiteral("&Export constants to Pascal (*.pas)"), 109,
                   {QKeySequence(Qt::CTRL | Qt::Key_P)}, &TkvLangEdtMnFrm::ExportConstantstoPascall1Click);
    separator();
    ImportFromText1 =
        AddCommand(file, QStringLiteral("&Import from text"), 126, {QKeySequence(Qt::CTRL | Qt::Key_I)},
                   &TkvLangEdtMnFrm::ImportFromText1Click);
    ExportToText1 = AddCommand(file, QStringLiteral("E&xport to text (*.txt)"), 127,
                               {QKeySequence(Qt::CTRL | Qt::Key_E)}, &TkvLangEdtMnFrm::ExportToText1Click);
    // The caption comes from the English program text and the tag from the same TkvText value, so
    // relabelling finds the command; these commands have no shortcut.
    ImportFromUtf8Text1 = AddCommand(file, EnglishProgramText(TkvText::ImportUtf8), int(TkvText::ImportUtf8),
                                     {}, &TkvLangEdtMnFrm::ImportFromUtf8Text1Click);
    ExportToUtf8Text1 = AddCommand(file, EnglishProgramText(TkvText::ExportUtf8), int(TkvText::ExportUtf8),
                                   {}, &TkvLangEdtMnFrm::ExportToUtf8Text1Click);
    separator();
    ExportForTranslation1 =
        AddCommand(file, EnglishProgramText(TkvText::ExportForTranslation),
                   int(TkvText::ExportForTranslation), {}, &TkvLangEdtMnFrm::ExportForTranslation1Click);
    ImportTranslation1 =
        AddCommand(file, EnglishProgramText(TkvText::ImportTranslation), int(TkvText::ImportTranslation), {},
                   &TkvLangEdtMnFrm::ImportTranslation1Click);
}

void TkvLangEdtMnFrm::CreateEditMenu() {
    // Edit and View take their captions from the English program texts, while File's caption is a
    // literal.
    QMenu* edit = menuBar()->addMenu(EnglishProgramText(TkvText::EditMenu));
    Edit1 = edit->menuAction();
    SetTag(Edit1, int(TkvText::EditMenu));
    // Every Edit command takes its caption and its tag from a single TkvText value.
    const auto item = [this, edit](TkvText caption, const QList<QKeySequence>& shortcuts,
                                   void (TkvLangEdtMnFrm::*handler)()) {
        return AddCommand(edit, EnglishProgramText(caption), int(caption), shortcuts, handler);
    };
    Undo1 = item(TkvText::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TkvLangEdtMnFrm::Undo1Click);
    Redo1 = item(TkvText::Redo,
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                 &TkvLangEdtMnFrm::Redo1Click);
    // Both start disabled because canUndoChanged and canRedoChanged fire only on a change; after
    // that, they follow the document's undo stack.
    Undo1->setEnabled(false);
    Redo1->setEnabled(false);
    connect(&Document->Stack(), &QUndoStack::canUndoChanged, Undo1, &QAction::setEnabled);
    connect(&Document->Stack(), &QUndoStack::canRedoChanged, Redo1, &QAction::setEnabled);
    SetTag(edit->addSeparator(), 0);
    CopyReference1 = item(TkvText::CopyReference, {QKeySequence(Qt::CTRL | Qt::Key_B)},
                          &TkvLangEdtMnFrm::CopyReference1Click);
    SetTag(edit->addSeparator(), 0);
    FindNext1 = item(TkvText::FindNext, {QKeySequence(Qt::Key_F3)}, &TkvLangEdtMnFrm::FindNext1Click);
    FindPrevious1 = item(TkvText::FindPrevious, {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
                         &TkvLangEdtMnFrm::FindPrevious1Click);
    Replace1 = item(TkvText::Replace, {QKeySequence(Qt::CTRL | Qt::Key_H)}, &TkvLangEdtMnFrm::Replace1Click);
    NextMissingOrProblem1 = item(TkvText::NextMissingOrProblem, {QKeySequence(Qt::CTRL | Qt::Key_J)},
                                 &TkvLangEdtMnFrm::NextMissingOrProblem1Click);
    PreviousMissingOrProblem1 = item(TkvText::PreviousMissingOrProblem, {QKeySequence(Qt::CTRL | Qt::Key_K)},
                                     &TkvLangEdtMnFrm::PreviousMissingOrProblem1Click);
    SetTag(edit->addSeparator(), 0);
    FillFromMemory1 = item(TkvText::FillFromMemory, {}, &TkvLangEdtMnFrm::FillFromMemory1Click);
    ChooseMemory1 = item(TkvText::ChooseMemory, {}, &TkvLangEdtMnFrm::ChooseMemory1Click);
}

void TkvLangEdtMnFrm::CreateViewMenu() {
    // A checkable action inside a group; QActionGroup is exclusive by default, so checking one
    // action unchecks the others in its group.
    const auto choice = [](QActionGroup* group, TkvText caption) {
        auto* action = new QAction(EnglishProgramText(caption), group);
        SetTag(action, int(caption));
        action->setCheckable(true);
        return action;
    };
    QMenu* view = menuBar()->addMenu(EnglishProgramText(TkvText::ViewMenu));
    View1 = view->menuAction();
    SetTag(View1, int(TkvText::ViewMenu));
    // Two groups, one for the list order and one for the row filter, each with one choice checked
    // at a time.
    auto* orders = new QActionGroup(this);
    ByPosition1 = choice(orders, TkvText::ByPosition);
    ById1 = choice(orders, TkvText::ById);
    auto* filters = new QActionGroup(this);
    AllWords1 = choice(filters, TkvText::AllWords);
    MissingWords1 = choice(filters, TkvText::MissingWords);
    ProblemWords1 = choice(filters, TkvText::ProblemWords);
    SpellingWords1 = choice(filters, TkvText::SpellingWords);
    // setChecked does not emit triggered, so SetListView is not called for the starting choices
    // here.
    ByPosition1->setChecked(true);
    AllWords1->setChecked(true);
    // Reads both groups whichever one was clicked, so SetListView always gets the current order
    // and filter. Missing, Problems and Spelling map to their filters and anything else to All:
    // ById with Problems checked gives (ById, Problems).
    const auto chosen = [this] {
        SetListView(ById1->isChecked() ? TkvListOrder::ById : TkvListOrder::ByPosition,
                    MissingWords1->isChecked()    ? TkvRowFilter::Missing
                    : ProblemWords1->isChecked()  ? TkvRowFilter::Problems
                    : SpellingWords1->isChecked() ? TkvRowFilter::Spelling
                                                  : TkvRowFilter::All);
    };
    connect(orders, &QActionGroup::triggered, this, chosen);
    connect(filters, &QActionGroup::triggered, this, chosen);
    // The actions stay owned by their groups; the menu shows the orders, a separator, then the
    // filters.
    view->addActions(orders->actions());
    SetTag(view->addSeparator(), 0);
    view->addActions(filters->actions());
}
