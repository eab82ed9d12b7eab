// The main window's spelling: the part that checks the word box, its wiring, and View > Spelling language.
#include "kvLanguageEditorMnFrmU.h"

#include "kvCheckRunner.h"
#include "kvFormControls.h"
#include "kvSpellingCommands.h"
#include "kvStatisticsLabel.h"
#include "kvWordPanel.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// How many files keep a dictionary of their own in the settings.
constexpr qsizetype RememberedSpellingChoices = 50;

// Keys a stored choice by the file's absolute path, so the same file reached by different relative
// names finds the one entry.
QString fileKey(const QString& fileName) {
    return QFileInfo(fileName).absoluteFilePath();
}

} // namespace

// Gives the checks and the statistics label the shared SpellingStatus and builds the spelling
// commands over the edited language and document. It also adds an empty submenu under View.
void TkvLangEdtMnFrm::CreateSpelling() {
    Checks->SetSpelling(&SpellingStatus);
    StatisticsLbl->SetSpelling(&SpellingStatus);
    Spelling = new TkvSpellingCommands(
        EditedLanguage, *Document, [this] { return Codecs(); }, [this](TkvText t) { return Text(t); }, this);
    auto* menu = new QMenu(this);
    SpellingLanguage1 = menu->menuAction();
    SpellingLanguage1->setText(EnglishProgramText(TkvText::SpellingLanguageMenu));
    SetTag(SpellingLanguage1, int(TkvText::SpellingLanguageMenu));
    // The submenu is rebuilt at each opening, so it lists the dictionaries found at that moment
    // and this file's current choice.
    connect(menu, &QMenu::aboutToShow, this, &TkvLangEdtMnFrm::FillSpellingLanguageMenu);
    View1->menu()->addAction(SpellingLanguage1);
}

// Needs CreateSpelling to have run first, since it connects to Spelling and to the word box.
void TkvLangEdtMnFrm::ConnectSpelling() {
    connect(Words->WordEdt, &QLineEdit::textChanged, this, &TkvLangEdtMnFrm::UnderlineMisspellings);
    connect(Words, &TkvWordPanel::ShownWordChanged, this, &TkvLangEdtMnFrm::UnderlineMisspellings);
    // After a new dictionary or word list, the underlines, the pass over all words, the checks,
    // the figures and the row marks are all redone with the new speller.
    connect(Spelling, &TkvSpellingCommands::SpellingChanged, this, [this] {
        UnderlineMisspellings();
        // Every word is looked at again, a part at a time, as the checks do.
        SpellingStatus.Begin(Spelling->Speller(),
                             [this](const QString& word) { return Spelling->Accepts(word); });
        Checks->SpellingRestarted();
        StatisticsLbl->Update();
        Words->RepaintMarks();
    });
    connect(Spelling, &TkvSpellingCommands::Report, this, &TkvLangEdtMnFrm::ShowReport);
    connect(Spelling, &TkvSpellingCommands::WordCorrected, this,
            [this](quint32 id) { Words->SelectWord(id); });
    // The word box's context menu gets spelling commands for the clicked position only while a row
    // with an ID is being edited.
    Words->WordEdt->AddContextCommands = [this](QMenu& menu, qsizetype position) {
        if (const auto id = Words->EditedId())
            menu.addActions(Spelling->CommandsAt(*id, Words->WordEdt->text(), position, &menu));
    };
}

// With no edited row (none selected, or a default row by position), an empty span list clears the
// underlines.
void TkvLangEdtMnFrm::UnderlineMisspellings() {
    const auto id = Words->EditedId();
    Words->WordEdt->SetUnderlined(id ? Spelling->Misspelled(*id, Words->WordEdt->text())
                                     : QList<TkvUnderlinedEdit::Span>());
}

// Each choice is stored as "absolute path, tab, dictionary name". For example,
// "/home/u/x.lng\tde_DE" gives "de_DE", and the tab keeps "/home/u/x.lng" from matching
// "/home/u/x.lng2". An unsaved file has no choice. The empty result means automatic.
QString TkvLangEdtMnFrm::ChosenSpellingLanguage() const {
    const QString file = fileKey(EditedLanguage.FileName) + u'\t';
    for (const QString& choice : FSpellingChoices)
        if (!EditedLanguage.FileName.isEmpty() && choice.startsWith(file))
            return choice.mid(file.size());
    return QString();
}

void TkvLangEdtMnFrm::FillSpellingLanguageMenu() {
    QMenu* menu = SpellingLanguage1->menu();
    menu->clear();
    auto* choices = new QActionGroup(menu);
    const QString chosen = ChosenSpellingLanguage();
    const auto add = [&](const QString& caption, const QString& name) {
        QAction* action = menu->addAction(caption, this, [this, name] { ChooseSpellingLanguage(name); });
        action->setCheckable(true);
        action->setChecked(name == chosen);
        choices->addAction(action);
    };
    // The automatic item carries the empty name, matching ChosenSpellingLanguage's empty result,
    // so it is checked when the file has no stored choice.
    add(Text(TkvText::AutomaticSpelling), QString());
    menu->addSeparator();
    for (const QString& name :
         TkvSpeller::AvailableDictionaries(TkvSpellingCommands::ProgramDictionaryFolders()))
        add(name, name);
}

void TkvLangEdtMnFrm::ChooseSpellingLanguage(const QString& name) {
    if (!EditedLanguage.FileName.isEmpty()) {
        const QString file = fileKey(EditedLanguage.FileName) + u'\t';
        // Drops this file's older choice. A named dictionary then goes to the front, while
        // choosing automatic just leaves the file without an entry.
        FSpellingChoices.removeIf([&](const QString& choice) { return choice.startsWith(file); });
        if (!name.isEmpty())
            FSpellingChoices.prepend(file + name);
        // Cutting to the first 50 entries drops the files whose choice is oldest.
        FSpellingChoices = FSpellingChoices.mid(0, RememberedSpellingChoices);
    }
    // The dictionary is loaded even for an unsaved file, whose choice is simply not remembered.
    Spelling->LoadDictionary(name);
}
