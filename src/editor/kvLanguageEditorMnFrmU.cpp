/*
 * Builds the editor's main window around one TkvWordDocument and the language it edits, and routes
 * events between the window's parts. CreateParts makes the panels and command objects, which all
 * share EditedLanguage, the document, Rows and Status. CreatePanels lays them out, and
 * ConnectParts wires their signals to each other and to the status bar. The constructor's order
 * matters: the menu must exist before the suggestions dock adds to View1, and the texts must be
 * set before the first bounds are measured. Codec and Codecs give every part the character sets of
 * the encoding the header shows and of the reference table, while the menu handlers mostly pass on
 * to one part.
 */
#include "kvLanguageEditorMnFrmU.h"

#include "kvCheckRunner.h"
#include "kvFileCommands.h"
#include "kvFileRoutines.h"
#include "kvFindBar.h"
#include "kvFormControls.h"
#include "kvHeaderPanel.h"
#include "kvListBox.h"
#include "kvRecentFiles.h"
#include "kvReplaceDialog.h"
#include "kvSettingsStore.h"
#include "kvSpellingCommands.h"
#include "kvStatisticsLabel.h"
#include "kvSuggestionCommands.h"
#include "kvTranslationCommands.h"
#include "kvWindowKeys.h"
#include "kvWindowLook.h"
#include "kvWordDocument.h"
#include "kvWordPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The sizes the window is laid out for: the panels' widths (Panel1 more where its texts need it), and the
// window's first bounds and smallest size, given with a frame that Qt's client sizes leave out.
constexpr int Panel1Width = 318;
constexpr int Panel2Width = 423;
// For example, the first client size is 749×451 less the 8×34 frame, which is 741×417, and the
// smallest is 480×440 less the frame, which is 472×406.
constexpr QSize DesignedFrame(8, 34);
const QRect DesignedBounds(QPoint(260, 152), QSize(749, 451) - DesignedFrame);
const QSize DesignedMinimumSize = QSize(480, 440) - DesignedFrame;

} // namespace

TkvLangEdtMnFrm::TkvLangEdtMnFrm(TkvPlatformServices& platform, QWidget* parent)
    : QMainWindow(parent), FPlatform(platform) {
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    QFont designed = font(); // "MS Sans Serif", height -11: the platform's sans-serif at 11 pixels
    designed.setPixelSize(11);
    setFont(designed);
    // The document is made before CreateParts, whose parts take it and its undo stack.
    Document = new TkvWordDocument(EditedLanguage, this);
    CreateParts();
    CreateMenu();
    CreatePanels();
    CreateSuggestionsDock();
    CreateSpelling();
    ConnectParts();
    ConnectSpelling();
    UpdateProgramTexts(); // which sets the smallest size the texts need
    // The first width is what Panel1 asks for plus Panel2Width, and the height 0 is then raised to
    // DesignedBounds' 417 and to the minimum size. With a Panel1 hint of 318 the width is 741, as
    // designed; a wider interface text widens the window instead of cutting Panel1.
    QRect bounds(DesignedBounds.topLeft(), QSize(Panel1->sizeHint().width() + Panel2Width, 0));
    bounds.setSize(bounds.size().expandedTo(DesignedBounds.size()).expandedTo(minimumSize()));
    setGeometry(PlacedOnScreens(bounds));
    RecheckAllWords();
    // The key handler gets the Undo and Redo actions, the word box plus the header's document
    // boxes, and a callback that passes a file name to Files->OpenFileAsked.
    FKeys = new TkvWindowKeys(*this, *Undo1, *Redo1,
                              QList<const QLineEdit*>{Words->WordEdt} + Header->DocumentBoxes(),
                              [this](const QString& fileName) { Files->OpenFileAsked(fileName); });
    FKeys->WatchWindow();
    // The word list has the focus at start.
    Words->LangLB->setFocus();
}

TkvLangEdtMnFrm::~TkvLangEdtMnFrm() = default;

void TkvLangEdtMnFrm::CreateParts() {
    // These lambdas call Codec, Codecs and Text at each use, so a part always reads the current
    // encoding and interface language rather than a copy taken here.
    const auto codec = [this]() -> const TkvTextCodec& { return Codec(); };
    const auto codecs = [this] { return Codecs(); };
    const TkvTextOf text = [this](TkvText t) { return Text(t); };
    // Codec checks Header for null, so any codec call made before this line uses the document's
    // encoding.
    Header = new TkvHeaderPanel(EditedLanguage, Document->Stack(), codec, FPlatform, text, this);
    Words = new TkvWordPanel(
        EditedLanguage, *Document, Rows, codecs, FPlatform, text,
        [this](quint32 id, const QString& proposed) {
            // The callback reads AddWordBtn only when a word is proposed, and the button is made
            // later, in CreatePanels. ShowAddWordDialog may be unset; the focus still moves to the
            // button.
            if (ShowAddWordDialog)
                ShowAddWordDialog(id, proposed);
            AddWordBtn->setFocus();
        },
        this);
    Find = new TkvFindBar(
        Rows, Status, EditedLanguage, codecs, FPlatform, text, [this] { return Words->LangLB->ItemIndex(); },
        [this] { return Words->EditedId(); }, this);
    Checks = new TkvCheckRunner(Status, EditedLanguage, codecs, this);
    FReplacer = std::make_unique<TkvWordReplacer>(EditedLanguage, *Document, codec);
    Translations = new TkvTranslationCommands(EditedLanguage, *Document, codecs, FPlatform, text, this);
    Suggestions = new TkvSuggestionCommands(EditedLanguage, *Document, codecs, FPlatform, text, this);
    ReplaceDlg = new TkvReplaceDialog(
        *FReplacer, FPlatform, text, [this] { return Words->EditedId(); },
        [this](quint32 id) { Words->SelectWord(id); }, this);
    // The status bar is there from the start, so a report never moves the controls. The figures stand at
    // its right; the reports of commands at its left.
    statusBar()->setSizeGripEnabled(true);
    StatisticsLbl = new TkvStatisticsLabel(Status, EditedLanguage, text, statusBar());
    statusBar()->addPermanentWidget(StatisticsLbl);
    // Saving reaches the header boxes through this Gather callback, and the bool says whether the
    // ID box may be read as hexadecimal.
    Files = new TkvFileCommands({EditedLanguage, *Document, UnsavedChanges, codec, FPlatform, text,
                                 [this] { return InterfaceLanguage; },
                                 [this](bool hexadecimal) { Header->Gather(hexadecimal); }},
                                this, new QMenu(this));
}

// The word panel (Panel2) takes what the window gives; the right-hand panel (Panel1) keeps the width its
// texts need, at least Panel1Width. Every control takes its size from its text and the font in use, so
// no text is cut and nothing overlaps in any interface language.
void TkvLangEdtMnFrm::CreatePanels() {
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The word panel is Panel2 and takes all extra width with stretch 1. Panel1 has a fixed
    // horizontal policy, so it keeps its size hint.
    Panel2 = Words;
    Panel1 = new QWidget(central);
    Panel1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);
    setCentralWidget(central);

    // The find bar sits inside the header, between its boxes and the flag.
    Header->AddAboveFlag(Find);
    // Their captions are their commands' (UpdateProgramTexts).
    AddWordBtn = MakeButton(Panel1, QString(), 101);
    connect(AddWordBtn, &QPushButton::clicked, this, &TkvLangEdtMnFrm::AddWordBtnClick);
    DeleteWordBtn = MakeButton(Panel1, QString(), 102);
    connect(DeleteWordBtn, &QPushButton::clicked, this, &TkvLangEdtMnFrm::DeleteWordBtnClick);
    auto* panel1 = new QVBoxLayout(Panel1);
    // The strut gives Panel1 an inner width of at least 318 − (18 + 17) = 283, so with its margins
    // Panel1 is never narrower than Panel1Width.
    constexpr int Panel1Margins = 18 + 17;
    panel1->setContentsMargins(18, 2, 17, 6);
    panel1->addStrut(Panel1Width - Panel1Margins);
    panel1->setSpacing(2);
    panel1->addWidget(Header);
    panel1->addWidget(AddWordBtn);
    panel1->addSpacing(6);
    panel1->addWidget(DeleteWordBtn);
    panel1->addStretch(1);
}

void TkvLangEdtMnFrm::CreateSuggestionsDock() {
    SuggestionsDock = new QDockWidget(this);
    SuggestionsDock->setObjectName(QStringLiteral("SuggestionsDock"));
    SuggestionsDock->setFeatures(QDockWidget::NoDockWidgetFeatures); // View > Suggestions shows and hides it
    SuggestionsDock->setAllowedAreas(Qt::BottomDockWidgetArea);
    SuggestionsDock->setTitleBarWidget(new QWidget(SuggestionsDock)); // its columns say what it is
    SuggestionsDock->setWidget(Suggestions->Pane);
    addDockWidget(Qt::BottomDockWidgetArea, SuggestionsDock);
    SuggestionsDock->hide();
    Suggestions1 = new QAction(EnglishProgramText(TkvText::SuggestionsMenu), this);
    SetTag(Suggestions1, int(TkvText::SuggestionsMenu));
    Suggestions1->setCheckable(true);
    connect(Suggestions1, &QAction::triggered, this, [this](bool shown) { ShowSuggestions(shown, true); });
    View1->menu()->addSeparator();
    View1->menu()->addAction(Suggestions1);
    // Ctrl+1 takes the first suggestion: n runs from 1, Qt::Key_0 + n is the key of digit n, and
    // Take gets n − 1. The actions belong to the window rather than a menu, so their shortcuts
    // work anywhere in it.
    for (int n = 1; n <= MostSuggestions; ++n) {
        auto* take = new QAction(this);
        take->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + n)));
        connect(take, &QAction::triggered, this, [this, n] { Suggestions->Take(n - 1); });
        addAction(take);
        TakeSuggestion.append(take);
    }
}

void TkvLangEdtMnFrm::ConnectParts() {
    connect(Document, &TkvWordDocument::WordChanged, this, &TkvLangEdtMnFrm::WordChanged);
    // When many words change at once, the suggestions are told, the document counts as changed,
    // and all rows are checked and shown again.
    connect(Document, &TkvWordDocument::AllWordsChanged, this, [this] {
        Suggestions->AllWordsChanged();
        UnsavedChanges = true;
        RecheckAllWords();
        Words->ShowAfterManyChanged();
    });
    // The same bytes read differently through another character set, so after the recheck the
    // edited row is clicked again to show its text decoded anew.
    connect(Header, &TkvHeaderPanel::EncodingChanged, this, [this] {
        RecheckAllWords(); // the checks read the texts through the character set
        if (Words->EditedRow())
            Words->LangLBClick();
    });
    connect(Words, &TkvWordPanel::Modified, Files, &TkvFileCommands::MarkChanged);
    connect(Find, &TkvFindBar::RowChosen, Words->LangLB, &TkvListBox::SetItemIndex);
    connect(Find, &TkvFindBar::RowFound, this, &TkvLangEdtMnFrm::SelectFoundRow);
    // A restart of the checks rebuilds the word rows, and each step of progress updates the
    // figures while the checks run.
    connect(Checks, &TkvCheckRunner::Restarted, Words, &TkvWordPanel::RebuildRows);
    connect(Checks, &TkvCheckRunner::Progressed, this, [this] {
        StatisticsLbl->Update();
        Words->RepaintMarks(); // the marks found so far
    });
    connect(Checks, &TkvCheckRunner::Finished, this, [this] {
        Words->ChecksFinished();
        StatisticsLbl->Update();
    });
    connect(Files, &TkvFileCommands::DocumentReplaced, this, &TkvLangEdtMnFrm::DocumentReplaced);
    connect(Files, &TkvFileCommands::Saved, this, [this] {
        UpdateTitle();
        Suggestions->Saved(); // the memory learns what changed
        RecheckAllWords();    // the reference is now the default table of the target folder
        Suggestions->ReferencesChanged();
    });
    connect(Words, &TkvWordPanel::ShownWordChanged, this,
            [this] { Suggestions->ShowFor(Words->EditedId()); });
    // A taken suggestion selects its word and puts the cursor at the end of its box.
    connect(Suggestions, &TkvSuggestionCommands::WordTaken, this, [this](quint32 id) {
        Words->SelectWord(id);
        Words->WordEdt->end(false);
    });
    connect(Suggestions, &TkvSuggestionCommands::Report, this, &TkvLangEdtMnFrm::ShowReport);
    connect(Files, &TkvFileCommands::ReferenceReloaded, Words, &TkvWordPanel::LangLBClick);
    connect(Header, &TkvHeaderPanel::Report, this, &TkvLangEdtMnFrm::ShowReport);
    connect(Words, &TkvWordPanel::Report, this, &TkvLangEdtMnFrm::ShowReport);
    connect(Find, &TkvFindBar::Report, this, &TkvLangEdtMnFrm::ShowReport);
    connect(Files, &TkvFileCommands::Report, this, &TkvLangEdtMnFrm::ShowReport);
    connect(ReplaceDlg, &TkvReplaceDialog::Report, this, &TkvLangEdtMnFrm::ShowReport);
    connect(Translations, &TkvTranslationCommands::Report, this, &TkvLangEdtMnFrm::ShowReport);
}

void TkvLangEdtMnFrm::UpdateProgramTexts() {
    Files->UpdateProgramTexts();
    Header->UpdateProgramTexts();
    Words->UpdateProgramTexts();
    Translations->UpdateProgramTexts();
    Suggestions->Pane->UpdateProgramTexts();
    // The buttons say their menu command's text and its shortcut.
    AddWordBtn->setText(WithoutMnemonic(AddWordMI->text()) + ShortcutReminder(*AddWordMI));
    DeleteWordBtn->setText(WithoutMnemonic(DeleteWord1->text()) + ShortcutReminder(*DeleteWord1));
    StatisticsLbl->UpdateProgramTexts();
    UpdateTitle();
    UpdateMinimumSize();
}

void TkvLangEdtMnFrm::UpdateTitle() {
    // Set whole (Qt takes a path's name only when the path changes); the platform adds the program's name.
    const QString file =
        EditedLanguage.FileName.isEmpty() ? Text(TkvText::Untitled) : EditedLanguage.FileName;
    // "[*]" is Qt's place for the modified mark, shown only while the window is marked modified.
    setWindowFilePath(file);
    setWindowTitle(FileNamePart(file) + QStringLiteral("[*]"));
}

void TkvLangEdtMnFrm::UpdateMinimumSize() {
    setMinimumSize(DesignedMinimumSize.expandedTo(minimumSizeHint()));
}

// The encoding shown in the header wins; when it shows -1, meaning none, the document's own
// encoding is used. FCodec is rebuilt only when that number differs from the one it was made for,
// so repeated calls return the same object.
const TkvTextCodec& TkvLangEdtMnFrm::Codec() {
    const int shown = Header ? Header->ShownEncoding() : -1;
    const int encoding = shown >= 0 ? shown : EditedLanguage.Encoding;
    if (FCodec.Encoding() != encoding)
        FCodec = TkvTextCodec(encoding);
    return FCodec;
}

TkvCodecs TkvLangEdtMnFrm::Codecs() {
    // The reference codec follows the document's default encoding and is rebuilt only when that
    // encoding changes.
    if (FReferenceCodec.Encoding() != EditedLanguage.DefaultEncoding())
        FReferenceCodec = TkvTextCodec(EditedLanguage.DefaultEncoding());
    return TkvCodecs(Codec(), FReferenceCodec);
}

void TkvLangEdtMnFrm::ShowReport(const QString& message) {
    // An empty message clears the status bar rather than showing an empty one.
    message.isEmpty() ? statusBar()->clearMessage() : statusBar()->showMessage(message);
}

// Parts that hold state of the old document are reset first. Fill comes before RecheckAllWords, so
// the checks read the texts through the opened file's encoding.
void TkvLangEdtMnFrm::DocumentReplaced(TkvReplacedBy by) {
    Find->Cancel();
    Suggestions->DocumentReplaced();
    Spelling->DocumentReplaced();
    Document->Forget();
    Words->Reset();
    if (by == TkvReplacedBy::Open)
        Header->Fill(); // New keeps the header the boxes show
    UpdateTitle();
    RecheckAllWords();
    if (by == TkvReplacedBy::Open)
        Words->LangLBClick();
    // Last, so that the status bar keeps what it says of the dictionary until the user moves on.
    Spelling->LoadDictionary(ChosenSpellingLanguage());
}

void TkvLangEdtMnFrm::RecheckAllWords() {
    Checks->Restart(); // which rebuilds the rows and brings the figures up to date
}

// Each part learns of the word in turn; then the document counts as changed and the figures are
// brought up to date.
void TkvLangEdtMnFrm::WordChanged(quint32 id, bool wasInLanguage) {
    Suggestions->WordChanged(id);
    UnderlineMisspellings();
    Checks->WordChanged(id, wasInLanguage);
    Words->WordChanged(id, wasInLanguage);
    UnsavedChanges = true;
    StatisticsLbl->Update();
}

// The menu's order and filter items are checked to match before the view changes, and any filter
// other than Missing, Problems or Spelling checks AllWords1. A running find is cancelled, since
// the rows change.
void TkvLangEdtMnFrm::SetListView(TkvListOrder order, TkvRowFilter filter) {
    (order == TkvListOrder::ById ? ById1 : ByPosition1)->setChecked(true);
    (filter == TkvRowFilter::Missing    ? MissingWords1
     : filter == TkvRowFilter::Problems ? ProblemWords1
     : filter == TkvRowFilter::Spelling ? SpellingWords1
                                        : AllWords1)
        ->setChecked(true);
    Find->Cancel();
    Words->ChangeView(order, filter);
}

void TkvLangEdtMnFrm::SelectFoundRow(int row, bool backwards, bool wrapped) {
    Words->SelectRowForTyping(row);
    if (wrapped) // beside what the selected word says
        statusBar()->showMessage(Text(backwards ? TkvText::WrappedToEnd : TkvText::WrappedToStart) + u' ' +
                                 statusBar()->currentMessage());
}

void TkvLangEdtMnFrm::AddWord(quint32 id, const QByteArray& text) {
    Words->AddWord(id, text);
}

// Each setting is applied only when it is stored, and when only one of order and filter is stored,
// the other takes 0. The memory path is kept as stored, even when absent, so FillSettings writes
// back what was read unless ChooseMemory1Click replaces it.
void TkvLangEdtMnFrm::ApplySettings(const TkvSettings& settings) {
    if (settings.MainWindowBounds)
        setGeometry(*settings.MainWindowBounds); // the minimum size still holds
    if (settings.MainWindowMaximized.value_or(false))
        setWindowState(windowState() | Qt::WindowMaximized);
    Files->LastOpenFilePath = settings.LastOpenFilePath.value_or(Files->LastOpenFilePath);
    Files->LastOpenFile = settings.LastOpenFile.value_or(Files->LastOpenFile);
    if (settings.RecentFiles)
        Files->RecentFiles->SetFiles(*settings.RecentFiles);
    if (settings.ListOrder || settings.ListFilter)
        SetListView(TkvListOrder(settings.ListOrder.value_or(0)),
                    TkvRowFilter(settings.ListFilter.value_or(0)));
    Suggestions->OpenMemory(settings.MemoryPath.value_or(QString()));
    FMemoryPathSetting = settings.MemoryPath;
    FSpellingChoices = settings.SpellingLanguages.value_or(QStringList());
    // Shown on the first start; stored bounds hold the pane as it was.
    ShowSuggestions(settings.SuggestionsShown.value_or(true), !settings.MainWindowBounds);
}

void TkvLangEdtMnFrm::ShowSuggestions(bool shown, bool growWindow) {
    Suggestions1->setChecked(shown);
    // The menu check is set in every case, and the early return keeps the window from growing or
    // shrinking twice for the same state.
    if (shown == SuggestionsDock->isVisibleTo(this))
        return;
    SuggestionsDock->setVisible(shown);
    // The window's height changes by the dock's size hint, for example 417 + 150 = 567 when
    // showing a 150-pixel dock. A maximised or full-screen window keeps its size.
    if (growWindow && !isMaximized() && !isFullScreen()) {
        const int height = SuggestionsDock->sizeHint().height();
        resize(width(), this->height() + (shown ? height : -height));
    }
    if (shown)
        Suggestions->ShowFor(Words->EditedId());
}

void TkvLangEdtMnFrm::FillSettings(TkvSettings& settings) const {
    const bool maximized = isMaximized();
    // A maximised window leaves MainWindowBounds as the caller passed it in, so the normal bounds
    // are not replaced by the screen's.
    if (!maximized)
        settings.MainWindowBounds = geometry();
    settings.MainWindowMaximized = maximized;
    settings.LastOpenFilePath = Files->LastOpenFilePath;
    settings.LastOpenFile = Files->LastOpenFile;
    settings.RecentFiles = Files->RecentFiles->Files();
    settings.ListOrder = qint32(Rows.Order());
    settings.ListFilter = qint32(Rows.Filter());
    settings.SuggestionsShown = Suggestions1->isChecked();
    settings.MemoryPath = FMemoryPathSetting;
    settings.SpellingLanguages = FSpellingChoices;
}

bool TkvLangEdtMnFrm::event(QEvent* event) {
    // The texts of another interface language may need more room than the last minimum size left.
    if (event->type() == QEvent::LayoutRequest)
        UpdateMinimumSize();
    return QMainWindow::event(event);
}

void TkvLangEdtMnFrm::closeEvent(QCloseEvent* event) {
    // When the user cancels the question, the window stays open and nothing else changes.
    if (!Files->AskToSaveChanges(SaveQuestionBeforeClosing)) {
        event->ignore();
        return;
    }
    Files->RemoveRecovery(); // closed cleanly: saved, or its changes given up
    // StoreSettings may be unset. When it is set and fails, the user is told, and the window still
    // closes.
    if (StoreSettings && !StoreSettings())
        FPlatform.ShowError(this, ApplicationTitle, Text(TkvText::SettingsNotSaved));
    event->accept();
}

void TkvLangEdtMnFrm::CreateNewLanguage1Click() {
    Files->New();
}

void TkvLangEdtMnFrm::OpenLanguageFile1Click() {
    Files->Open();
}

void TkvLangEdtMnFrm::SaveToLanguageFilekpl1Click() {
    Files->Save();
}

void TkvLangEdtMnFrm::SaveAsLanguageMIClick() {
    Files->SaveAs();
}

void TkvLangEdtMnFrm::SaveAsDefaultLanguage1Click() {
    Files->SaveAsDefault();
}

void TkvLangEdtMnFrm::ExportConstantstoPascall1Click() {
    Files->ExportPascalUnit();
}

void TkvLangEdtMnFrm::ImportFromText1Click() {
    Files->ImportText(false);
}

void TkvLangEdtMnFrm::ExportToText1Click() {
    Files->ExportText(false);
}

void TkvLangEdtMnFrm::ImportFromUtf8Text1Click() {
    Files->ImportText(true);
}

void TkvLangEdtMnFrm::ExportToUtf8Text1Click() {
    Files->ExportText(true);
}

void TkvLangEdtMnFrm::Undo1Click() {
    // The word panel is refreshed after either step so that the word box agrees with the document.
    Document->Stack().undo();
    Words->ShowChangedWord();
}

void TkvLangEdtMnFrm::Redo1Click() {
    Document->Stack().redo();
    Words->ShowChangedWord();
}

void TkvLangEdtMnFrm::CopyReference1Click() {
    Words->CopyReference();
}

void TkvLangEdtMnFrm::FindNext1Click() {
    Find->FindText(false);
}

void TkvLangEdtMnFrm::ExportForTranslation1Click() {
    Translations->Export();
}

void TkvLangEdtMnFrm::ImportTranslation1Click() {
    Translations->Import();
}

void TkvLangEdtMnFrm::Replace1Click() {
    ReplaceDlg->Open(Find->FindEdt->text());
}

void TkvLangEdtMnFrm::FindPrevious1Click() {
    Find->FindText(true);
}

void TkvLangEdtMnFrm::FillFromMemory1Click() {
    Suggestions->FillMissing();
}

void TkvLangEdtMnFrm::ChooseMemory1Click() {
    if (const auto chosen = Suggestions->ChooseMemory())
        FMemoryPathSetting = *chosen; // kept in the settings from now on
}

void TkvLangEdtMnFrm::NextMissingOrProblem1Click() {
    Find->MoveToMissingOrProblem(false);
}

void TkvLangEdtMnFrm::PreviousMissingOrProblem1Click() {
    Find->MoveToMissingOrProblem(true);
}

void TkvLangEdtMnFrm::AddWordMIClick() {
    // The menu commands click the buttons, so both take the same path.
    AddWordBtn->click();
}

void TkvLangEdtMnFrm::DeleteWord1Click() {
    DeleteWordBtn->click();
}

void TkvLangEdtMnFrm::AddWordBtnClick() {
    Words->ProposeNewWord();
}

void TkvLangEdtMnFrm::DeleteWordBtnClick() {
    Words->DeleteWord();
}

void TkvLangEdtMnFrm::ChangeLanguage1Click() {
    // Nothing happens unless both callbacks are set and there are interface languages to choose
    // from.
    if (HasInterfaceLanguages && HasInterfaceLanguages() && ShowChangeLanguageDialog)
        ShowChangeLanguageDialog();
}

void TkvLangEdtMnFrm::Exit1Click() {
    close();
}
