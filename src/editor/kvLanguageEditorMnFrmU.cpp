#include "kvLanguageEditorMnFrmU.h"

#include "AddWordFrmU.h"
#include "kvEncodedEdit.h"
#include "kvGuid.h"
#include "kvListBox.h"
#include "kvNumbers.h"
#include "kvPascalUnit.h"
#include "kvProgramTexts.h"
#include "kvRecentFiles.h"
#include "kvUpDown.h"
#include "kvWindowLook.h"
#include "kvWordDocument.h"
#include "kvWordStatusTexts.h"
#include "kvWordText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {

constexpr int Panel1Width = 318;
constexpr int Panel2Width = 423;
constexpr int EditHeight = 21;
constexpr int RememberedPathLength = 255;
constexpr int SpinnerMaximum = 32767;
const QString DefaultFileName = QStringLiteral("Default.kvlg");
const QString DesignedAuthor = QStringLiteral("Kestrilo");
const QString DesignedSite = QStringLiteral("https://kestrilo.example/");
const QString DesignedFlag = QStringLiteral(":/flags/uk.ico");

QString unsignedText(qint32 value) {
    return QString::number(quint32(value));
}

void setTag(QObject* object, int tag) {
    object->setProperty("Tag", tag);
}

QLineEdit* makeEdit(QWidget* parent, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setMinimumHeight(EditHeight); // the designed height, or more where the font needs it
    edit->setMaxLength(std::numeric_limits<int>::max()); // Qt's default would cut a long word at 32767
    return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, int tag) {
    auto* button = new QPushButton(caption, parent);
    button->setCursor(Qt::PointingHandCursor);
    setTag(button, tag);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, int tag) {
    auto* label = new QLabel(caption, parent);
    setTag(label, tag);
    return label;
}

// A label that names its box for assistive technology and moves the focus to it with its mnemonic.
QLabel* labelled(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    return label;
}

} // namespace

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/example.kestrilo.kvLanguageEditor-%1.png").arg(size));
    return icon;
}

TkvLangEdtMnFrm::TkvLangEdtMnFrm(TkvPlatformServices& platform, QWidget* parent)
    : QMainWindow(parent), FPlatform(platform) {
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    QFont designed = font(); // "MS Sans Serif", height -11: the platform's sans-serif at 11 pixels
    designed.setPixelSize(11);
    setFont(designed);
    Document = new TkvWordDocument(EditedLanguage, this);
    connect(Document, &TkvWordDocument::WordChanged, this, &TkvLangEdtMnFrm::WordChanged);
    connect(Document, &TkvWordDocument::AllWordsChanged, this, [this] {
        UnsavedChanges = true;
        RecheckAllWords();
    });
    FCheckTimer = new QTimer(this);
    FCheckTimer->setSingleShot(true);
    FCheckTimer->setInterval(0);
    connect(FCheckTimer, &QTimer::timeout, this, &TkvLangEdtMnFrm::ContinueChecking);
    Search = new TkvWordSearch(Rows, EditedLanguage, this);
    Search->OnFound = [this](int row) { LangLB->SetItemIndex(row); };
    CreateDialogs();
    CreateMenu();

    // The word list and its boxes (Panel2) take what the window gives; the header panel (Panel1) keeps
    // the width its texts need, at least the designed one. Every control takes its size from its text
    // and the font in use, so no text is cut and nothing overlaps in any interface language.
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel2 = new QWidget(central);
    Panel1 = new QWidget(central);
    Panel1->setMinimumWidth(Panel1Width);
    Panel1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);
    setCentralWidget(central);

    auto* panel1 = new QVBoxLayout(Panel1);
    panel1->setContentsMargins(18, 2, 17, 6);
    panel1->setSpacing(2);
    CreateHeaderControls(*panel1);
    CreateSearchControls(*panel1);
    CreateWordControls(*panel1);

    // The status bar is there from the start, so a report never moves the controls. The figures stand at
    // its right; the reports of commands at its left.
    statusBar()->setSizeGripEnabled(true);
    StatisticsLbl = new QLabel(statusBar());
    StatisticsLbl->setAccessibleName(QStringLiteral("Statistics"));
    // A long reference path is elided rather than widening the window (UpdateStatistics); the whole text is
    // the label's tool tip.
    StatisticsLbl->setMinimumWidth(1);
    StatisticsLbl->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(StatisticsLbl);
    AddWordFrm = new TAddWordFrm(
        this, [this]() -> const TkvTextCodec& { return Codec(); }, FPlatform);
    AddWordFrm->OnAddWord = [this](quint32 id, const QByteArray& text) {
        Document->SetText(id, text);
        // By position the selection goes to the last word, as it always did; by ID to the word added.
        if (Rows.ShowsPositions())
            LangLB->SetItemIndex(int(EditedLanguage.Count()) - 1);
        else
            SelectWord(id);
    };
    // The designed bounds, wider where the header panel needs more than its designed width.
    setGeometry(260, 152, qMax(749 - 8, Panel1->sizeHint().width() + Panel2Width), 451 - 34);
    UpdateMinimumSize();
    RecheckAllWords();
    // Key preview: FormKeyDown sees every key of this window before the focused control does. The same
    // filter gives the word boxes their key and click handlers.
    qApp->installEventFilter(this);
    LangLB->setFocus();
}

TkvLangEdtMnFrm::~TkvLangEdtMnFrm() = default;

void TkvLangEdtMnFrm::CreateDialogs() {
    const auto saveDialog = [](const QString& extension, const QString& name) {
        TkvFileDialog dialog;
        dialog.DialogKind = TkvFileDialog::Save;
        dialog.DefaultExtension = extension;
        dialog.FileName = name;
        dialog.OverwritePrompt = true;
        dialog.PathMustExist = true;
        return dialog;
    };
    OD.DefaultExtension = QStringLiteral(".kvlg");
    OD.FileMustExist = true;
    SD = saveDialog(QStringLiteral("*.kvlg"), QStringLiteral("MyLanguage"));
    OID.FileMustExist = true;
    SID.DialogKind = TkvFileDialog::Save;
    SID.DefaultExtension = QStringLiteral(".ico");
    SID.FileName = QStringLiteral("lang_icon");
    SDP = saveDialog(QStringLiteral("*.pas"), QStringLiteral("kvLangConstants"));
    SDtxt = saveDialog(QStringLiteral("*.txt"), QStringLiteral("MyLanguage.txt"));
    UpdateProgramTexts();
}

void TkvLangEdtMnFrm::UpdateProgramTexts() {
    const QString languageFilter = Text(TkvText::LanguageFilesFilter) + QStringLiteral("|*.kvlg;");
    const QString iconFilter = Text(TkvText::IconFilesFilter) + QStringLiteral(" (*.ico)|*.ico");
    const QString textFilter = Text(TkvText::TextFilesFilter);
    OD.Filter = languageFilter;
    SD.Filter = languageFilter;
    OID.Filter = iconFilter;
    SID.Filter = iconFilter;
    SDP.Filter = Text(TkvText::PascalFilesFilter) + QStringLiteral("|*.pas;");
    SDtxt.Filter = textFilter + QStringLiteral("|*.txt;");
    ODtxt.Filter = textFilter + QStringLiteral(" (*.txt)|*.txt;");
    if (RecentFiles)
        RecentFiles->SetTexts(Text(TkvText::OpenRecent), Text(TkvText::ClearList));
    if (StatisticsLbl)
        UpdateStatistics();
    UpdateTitle();
    UpdateMinimumSize();
}

void TkvLangEdtMnFrm::UpdateTitle() {
    // With no title of its own, Qt shows the file's name with the modified mark, and the platform adds the
    // application's display name.
    setWindowTitle(QString());
    setWindowFilePath(EditedLanguage.FileName.isEmpty() ? Text(TkvText::Untitled) : EditedLanguage.FileName);
}

void TkvLangEdtMnFrm::OpenFileAsked(const QString& fileName) {
    if (!AskToSaveChanges(QStringLiteral("Save Changes ?")))
        return;
    if (!OpenDocument(fileName))
        RecentFiles->Remove(fileName);
}

bool TkvLangEdtMnFrm::DropOfLanguageFile(QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty())
        return false; // plain text dragged into a box is the box's business
    const bool oneLanguageFile =
        urls.size() == 1 && urls.first().isLocalFile() &&
        urls.first().toLocalFile().endsWith(QLatin1String(".kvlg"), Qt::CaseInsensitive);
    if (!oneLanguageFile) {
        drop->ignore(); // the drag cursor says no
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        OpenFileAsked(urls.first().toLocalFile());
    return true;
}

void TkvLangEdtMnFrm::UpdateMinimumSize() {
    // The designed minimum, or what the controls need with their texts in the font in use.
    setMinimumSize(QSize(480 - 8, 440 - 34).expandedTo(minimumSizeHint()));
}

QString TkvLangEdtMnFrm::Text(TkvText text) const {
    return ProgramText(InterfaceLanguage, text);
}

QString TkvLangEdtMnFrm::ReasonText(const TkvFileResult& result) const {
    switch (result.Status) {
    case TkvFileStatus::Ok:
        return QString();
    case TkvFileStatus::Missing:
        return Text(TkvText::FileNotFound);
    case TkvFileStatus::Unreadable:
        return Text(TkvText::CannotRead).arg(result.Reason);
    case TkvFileStatus::NotRegularFile:
        return Text(TkvText::NotRegularFile);
    case TkvFileStatus::Empty:
        return Text(TkvText::EmptyFile);
    case TkvFileStatus::NotLanguageFile:
        return Text(TkvText::NotLanguageFile);
    case TkvFileStatus::UnsupportedVersion:
        return Text(TkvText::UnsupportedVersion);
    case TkvFileStatus::Damaged:
        return Text(TkvText::DamagedFile);
    case TkvFileStatus::InvalidIcon:
        return Text(TkvText::InvalidIcon);
    case TkvFileStatus::NoWords:
        return Text(TkvText::NoWords);
    case TkvFileStatus::Unwritable:
        return Text(TkvText::CannotWrite).arg(result.Reason);
    case TkvFileStatus::OutOfMemory:
        return Text(TkvText::NotEnoughMemory);
    }
    return result.Reason;
}

void TkvLangEdtMnFrm::CreateMenu() {
    const auto item = [this](const QString& caption, int tag, const QKeySequence& shortcut,
                             void (TkvLangEdtMnFrm::*handler)()) {
        auto* action = new QAction(caption, this);
        setTag(action, tag);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    File1 = file->menuAction();
    setTag(File1, 100);
    CreateNewLanguage1 = item(QStringLiteral("Create new language"), 105, QKeySequence(Qt::CTRL | Qt::Key_N),
                              &TkvLangEdtMnFrm::CreateNewLanguage1Click);
    OpenLanguageFile1 = item(QStringLiteral("Open language file"), 106, QKeySequence(Qt::CTRL | Qt::Key_O),
                             &TkvLangEdtMnFrm::OpenLanguageFile1Click);
    RecentFiles = new TkvRecentFiles(new QMenu(this));
    RecentFiles->OnOpen = [this](const QString& fileName) { OpenFileAsked(fileName); };
    SaveToLanguageFilekpl1 =
        item(QStringLiteral("Save to language file"), 107, QKeySequence(Qt::CTRL | Qt::Key_S),
             &TkvLangEdtMnFrm::SaveToLanguageFilekpl1Click);
    SaveAsLanguageMI =
        item(QStringLiteral("Save language file as..."), 116, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
             &TkvLangEdtMnFrm::SaveAsLanguageMIClick);
    SaveAsDefaultLanguage1 =
        item(QStringLiteral("Save as default language"), 108, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S),
             &TkvLangEdtMnFrm::SaveAsDefaultLanguage1Click);
    ExportConstantstoPascall1 =
        item(QStringLiteral("Export constants to Pascal (*.pas)"), 109, QKeySequence(Qt::CTRL | Qt::Key_P),
             &TkvLangEdtMnFrm::ExportConstantstoPascall1Click);
    ImportFromText1 = item(QStringLiteral("Import from text"), 126, QKeySequence(Qt::CTRL | Qt::Key_I),
                           &TkvLangEdtMnFrm::ImportFromText1Click);
    ExportToText1 = item(QStringLiteral("Export to text (*.txt)"), 127, QKeySequence(Qt::CTRL | Qt::Key_E),
                         &TkvLangEdtMnFrm::ExportToText1Click);
    file->addAction(CreateNewLanguage1);
    setTag(file->addSeparator(), 0);
    file->addAction(OpenLanguageFile1);
    file->addMenu(RecentFiles->Menu());
    file->addAction(SaveToLanguageFilekpl1);
    file->addAction(SaveAsLanguageMI);
    file->addAction(SaveAsDefaultLanguage1);
    setTag(file->addSeparator(), 0);
    file->addAction(ExportConstantstoPascall1);
    setTag(file->addSeparator(), 0);
    file->addAction(ImportFromText1);
    file->addAction(ExportToText1);
    ImportFromUtf8Text1 = item(Text(TkvText::ImportUtf8), int(TkvText::ImportUtf8), QKeySequence(),
                               &TkvLangEdtMnFrm::ImportFromUtf8Text1Click);
    ExportToUtf8Text1 = item(Text(TkvText::ExportUtf8), int(TkvText::ExportUtf8), QKeySequence(),
                             &TkvLangEdtMnFrm::ExportToUtf8Text1Click);
    file->addAction(ImportFromUtf8Text1);
    file->addAction(ExportToUtf8Text1);
    CreateEditMenu();
    CreateViewMenu();

    AddWordMI = item(QStringLiteral("Add new word"), 101, QKeySequence(Qt::CTRL | Qt::Key_W),
                     &TkvLangEdtMnFrm::AddWordMIClick);
    DeleteWord1 = item(QStringLiteral("Delete word"), 102, QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                       &TkvLangEdtMnFrm::DeleteWord1Click);
    ChangeLanguage1 =
        item(QStringLiteral("Change language"), 104, QKeySequence(), &TkvLangEdtMnFrm::ChangeLanguage1Click);
    Exit1 =
        item(QStringLiteral("Exit"), 103, QKeySequence(Qt::CTRL | Qt::Key_Q), &TkvLangEdtMnFrm::Exit1Click);
    for (QAction* action : {AddWordMI, DeleteWord1, ChangeLanguage1, Exit1})
        menuBar()->addAction(action);
}

// The program's own menu items carry the ID of their text as their tag, so that the interface language
// relabels them as it does the designed ones.
void TkvLangEdtMnFrm::CreateEditMenu() {
    const auto item = [this](TkvText caption, const QList<QKeySequence>& shortcuts,
                             void (TkvLangEdtMnFrm::*handler)()) {
        auto* action = new QAction(EnglishProgramText(caption), this);
        setTag(action, int(caption));
        action->setShortcuts(shortcuts);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* edit = menuBar()->addMenu(EnglishProgramText(TkvText::EditMenu));
    Edit1 = edit->menuAction();
    setTag(Edit1, int(TkvText::EditMenu));
    Undo1 = item(TkvText::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TkvLangEdtMnFrm::Undo1Click);
    Redo1 = item(TkvText::Redo,
                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                 &TkvLangEdtMnFrm::Redo1Click);
    Undo1->setEnabled(false);
    Redo1->setEnabled(false);
    connect(&Document->Stack(), &QUndoStack::canUndoChanged, Undo1, &QAction::setEnabled);
    connect(&Document->Stack(), &QUndoStack::canRedoChanged, Redo1, &QAction::setEnabled);
    CopyReference1 = item(TkvText::CopyReference, {QKeySequence(Qt::CTRL | Qt::Key_B)},
                          &TkvLangEdtMnFrm::CopyReference1Click);
    FindNext1 = item(TkvText::FindNext, {QKeySequence(Qt::Key_F3)}, &TkvLangEdtMnFrm::FindNext1Click);
    FindPrevious1 = item(TkvText::FindPrevious, {QKeySequence(Qt::SHIFT | Qt::Key_F3)},
                         &TkvLangEdtMnFrm::FindPrevious1Click);
    NextUnfinished1 = item(TkvText::NextUnfinished, {QKeySequence(Qt::CTRL | Qt::Key_J)},
                           &TkvLangEdtMnFrm::NextUnfinished1Click);
    PreviousUnfinished1 = item(TkvText::PreviousUnfinished, {QKeySequence(Qt::CTRL | Qt::Key_K)},
                               &TkvLangEdtMnFrm::PreviousUnfinished1Click);
    edit->addActions({Undo1, Redo1});
    setTag(edit->addSeparator(), 0);
    edit->addAction(CopyReference1);
    setTag(edit->addSeparator(), 0);
    edit->addActions({FindNext1, FindPrevious1, NextUnfinished1, PreviousUnfinished1});
}

void TkvLangEdtMnFrm::CreateViewMenu() {
    const auto choice = [this](QActionGroup* group, TkvText caption) {
        auto* action = new QAction(EnglishProgramText(caption), group);
        setTag(action, int(caption));
        action->setCheckable(true);
        return action;
    };
    QMenu* view = menuBar()->addMenu(EnglishProgramText(TkvText::ViewMenu));
    View1 = view->menuAction();
    setTag(View1, int(TkvText::ViewMenu));
    auto* orders = new QActionGroup(this);
    ByPosition1 = choice(orders, TkvText::ByPosition);
    ById1 = choice(orders, TkvText::ById);
    auto* filters = new QActionGroup(this);
    AllWords1 = choice(filters, TkvText::AllWords);
    MissingWords1 = choice(filters, TkvText::MissingWords);
    ProblemWords1 = choice(filters, TkvText::ProblemWords);
    ByPosition1->setChecked(true);
    AllWords1->setChecked(true);
    const auto chosen = [this] {
        SetListView(ById1->isChecked() ? TkvListOrder::ById : TkvListOrder::ByPosition,
                    MissingWords1->isChecked()   ? TkvRowFilter::Missing
                    : ProblemWords1->isChecked() ? TkvRowFilter::Problems
                                                 : TkvRowFilter::All);
    };
    connect(orders, &QActionGroup::triggered, this, chosen);
    connect(filters, &QActionGroup::triggered, this, chosen);
    view->addActions(orders->actions());
    setTag(view->addSeparator(), 0);
    view->addActions(filters->actions());
}

void TkvLangEdtMnFrm::CreateHeaderControls(QVBoxLayout& panel) {
    QWidget* p = Panel1;
    Label1 = makeLabel(p, QStringLiteral("Encoding:"), 110);
    EncodingCB = new QComboBox(p);
    EncodingCB->setEditable(true);
    EncodingCB->setInsertPolicy(QComboBox::NoInsert); // typed text selects a row or nothing
    // The panel's width comes from its labels, not from the longest encoding name.
    EncodingCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EncodingCB->setMinimumContentsLength(12);
    EncodingCB->setMinimumHeight(EditHeight);
    for (int i = 0; i < EncodingCount; ++i)
        EncodingCB->addItem(EncodingName(i));
    EncodingCB->setCurrentIndex(-1);
    EncodingCB->setEditText(EncodingName(0));
    connect(EncodingCB, &QComboBox::currentIndexChanged, this, [this] {
        RecheckAllWords(); // the checks read the texts through the character set
        if (EditedRow())
            LangLBClick();
    });
    panel.addWidget(labelled(Label1, EncodingCB));
    panel.addWidget(EncodingCB);
    panel.addSpacing(6);

    // Two columns, each a label above its box, the language names joined by a bold "/".
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    Label2 = makeLabel(p, QStringLiteral("Language name in English:"), 111);
    Label4 = makeLabel(p, QStringLiteral("In national (vernacular):"), 112);
    LangNameEngEdt = makeEdit(p, QStringLiteral("English (GB)"));
    Label3 = makeLabel(p, QStringLiteral("/"), 0);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    LangNameNationalEdt = makeEdit(p, QStringLiteral("English"));
    Label5 = makeLabel(p, QStringLiteral("Author:"), 113);
    Label6 = makeLabel(p, QStringLiteral("Comments, site:"), 114);
    AutorEdt = makeEdit(p, DesignedAuthor);
    WWWEdt = makeEdit(p, DesignedSite);
    for (QLineEdit* edit : {LangNameEngEdt, LangNameNationalEdt, AutorEdt, WWWEdt})
        GuardEncoding(edit);

    Label7 = makeLabel(p, QStringLiteral("Language version:"), 122);
    Label8 = makeLabel(p, QStringLiteral("Language ID (dec):"), 123);
    LangVerEdt = makeEdit(p, QStringLiteral("1"));
    UpDown1 = new TkvUpDown(LangVerEdt, 0, SpinnerMaximum, p);
    LangIDEdt = makeEdit(p, QStringLiteral("0"));
    UpDown2 = new TkvUpDown(LangIDEdt, 0, SpinnerMaximum, p);
    EditedLanguage.LanguageVersion = 1;
    connect(LangVerEdt, &QLineEdit::textChanged, this, &TkvLangEdtMnFrm::LangVerEdtChange);
    connect(LangIDEdt, &QLineEdit::textChanged, this, &TkvLangEdtMnFrm::LangIDEdtChange);

    const auto spun = [](QLineEdit* edit, TkvUpDown* spinner) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(edit, 1);
        spinner->setFixedSize(16, qMax(EditHeight, edit->sizeHint().height()));
        row->addWidget(spinner);
        return row;
    };
    grid->addWidget(labelled(Label2, LangNameEngEdt), 0, 0);
    grid->addWidget(labelled(Label4, LangNameNationalEdt), 0, 2);
    grid->addWidget(LangNameEngEdt, 1, 0);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(LangNameNationalEdt, 1, 2);
    grid->addItem(new QSpacerItem(0, 4), 2, 0);
    grid->addWidget(labelled(Label5, AutorEdt), 3, 0);
    grid->addWidget(labelled(Label6, WWWEdt), 3, 2);
    grid->addWidget(AutorEdt, 4, 0);
    grid->addWidget(WWWEdt, 4, 2);
    grid->addItem(new QSpacerItem(0, 4), 5, 0);
    grid->addWidget(labelled(Label7, LangVerEdt), 6, 0);
    grid->addWidget(labelled(Label8, LangIDEdt), 6, 2);
    grid->addLayout(spun(LangVerEdt, UpDown1), 7, 0);
    grid->addLayout(spun(LangIDEdt, UpDown2), 7, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    panel.addLayout(grid);
    panel.addSpacing(6);

    Label9 = makeLabel(p, QStringLiteral("Application GUID:"), 124);
    GUIDEdt = makeEdit(p);
    // The box shows a whole GUID of 38 characters, even one of the widest hexadecimal digits only.
    int widestGuid = 0;
    for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
        const QString guid =
            QStringLiteral("{%1-%2-%2-%2-%3}").arg(QString(8, digit), QString(4, digit), QString(12, digit));
        widestGuid = qMax(widestGuid, GUIDEdt->fontMetrics().horizontalAdvance(guid));
    }
    // Beside the text: the box's frame and the margins Qt's line edit keeps inside it.
    GUIDEdt->setMinimumWidth(widestGuid + 16);
    connect(GUIDEdt, &QLineEdit::textChanged, this, &TkvLangEdtMnFrm::GUIDEdtChange);
    GenerateGUIDBtn = makeButton(p, QStringLiteral("Generate GUID"), 125);
    connect(GenerateGUIDBtn, &QPushButton::clicked, this, &TkvLangEdtMnFrm::GenerateGUIDBtnClick);
    // The button stands at the right of the label, so that the box below has the panel's whole width.
    auto* guidRow = new QHBoxLayout;
    guidRow->setSpacing(5);
    guidRow->addWidget(labelled(Label9, GUIDEdt), 1, Qt::AlignBottom);
    guidRow->addWidget(GenerateGUIDBtn);
    panel.addLayout(guidRow);
    panel.addWidget(GUIDEdt);
    panel.addSpacing(6);
}

void TkvLangEdtMnFrm::CreateSearchControls(QVBoxLayout& panel) {
    Label10 = makeLabel(Panel1, QStringLiteral("Find word:"), 128);
    Label11 = makeLabel(Panel1, QStringLiteral("Find by ID:"), 129);
    FindEdt = makeEdit(Panel1);
    connect(FindEdt, &QLineEdit::textChanged, this, &TkvLangEdtMnFrm::FindBtnClick);
    FindIDEdt = makeEdit(Panel1);
    connect(FindIDEdt, &QLineEdit::textChanged, this, &TkvLangEdtMnFrm::FindIDEdtChange);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(2);
    grid->addWidget(labelled(Label10, FindEdt), 0, 0);
    grid->addWidget(labelled(Label11, FindIDEdt), 0, 1);
    grid->addWidget(FindEdt, 1, 0);
    grid->addWidget(FindIDEdt, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    panel.addLayout(grid);
    panel.addSpacing(8);

    // The flag beside the buttons that open and save it.
    LangImg = new QLabel(Panel1);
    LangImg->setAlignment(Qt::AlignCenter);
    LangImg->setFixedSize(64, 64);
    LangImgPicture.LoadFromFile(DesignedFlag);
    ShowFlag();
    OpenLanguageFlagBtn = makeButton(Panel1, QStringLiteral("Open language flag icon  (32x32)"), 115);
    connect(OpenLanguageFlagBtn, &QPushButton::clicked, this, &TkvLangEdtMnFrm::OpenLanguageFlagBtnClick);
    SaveLanguageFlagBtn = makeButton(Panel1, QStringLiteral("Save language flag icon"), 131);
    connect(SaveLanguageFlagBtn, &QPushButton::clicked, this, &TkvLangEdtMnFrm::SaveLanguageFlagBtnClick);
    auto* flagButtons = new QVBoxLayout;
    flagButtons->setSpacing(7);
    flagButtons->addWidget(OpenLanguageFlagBtn);
    flagButtons->addWidget(SaveLanguageFlagBtn);
    auto* flagRow = new QHBoxLayout;
    flagRow->setContentsMargins(12, 0, 0, 0);
    flagRow->setSpacing(17);
    flagRow->addLayout(flagButtons, 1);
    flagRow->addWidget(LangImg);
    panel.addLayout(flagRow);
    panel.addSpacing(8);
}

void TkvLangEdtMnFrm::CreateWordControls(QVBoxLayout& panel1) {
    AddWordBtn = makeButton(Panel1, QStringLiteral("Add new word [Ctrl+W]"), 101);
    connect(AddWordBtn, &QPushButton::clicked, this, &TkvLangEdtMnFrm::AddWordBtnClick);
    DeleteWordBtn = makeButton(Panel1, QStringLiteral("Delete word [Shift+Del]"), 102);
    connect(DeleteWordBtn, &QPushButton::clicked, this, &TkvLangEdtMnFrm::DeleteWordBtnClick);
    panel1.addWidget(AddWordBtn);
    panel1.addSpacing(6);
    panel1.addWidget(DeleteWordBtn);
    panel1.addStretch(1);

    LangLB = new TkvListBox(Panel2);
    SetDesignedListLook(*LangLB);
    LangLB->SetItemsCount(0);
    // Room for a mark at the left of each row: a missing word, a word with a problem.
    LangLB->SetPictureWidth(16);
    LangLB->SetPictureHeight(16);
    FMissingMark = MissingMark(16, devicePixelRatio());
    FProblemMark = ProblemMark(16, devicePixelRatio());
    LangLB->OnGetItems = [this](QObject* sender, int index, QPixmap& picture, QString& item, QString& sign) {
        LangLBGetItems(sender, index, picture, item, sign);
    };
    LangLB->OnClick = [this](QObject*) { LangLBClick(); };
    LangLB->OnItemIndexChange = [this](QObject*) { LangLBClick(); };
    LangLB->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        FormKeyDown(sender, key, shift);
    };

    DefWordEdt = makeEdit(Panel2);
    DefWordEdt->setReadOnly(true);
    DefWordEdt->setAccessibleName(QStringLiteral("Default word"));
    WorIndexEdt = makeEdit(Panel2, QStringLiteral("0"));
    WorIndexEdt->setAccessibleName(QStringLiteral("Word ID"));
    // Room for the largest word ID.
    WorIndexEdt->setFixedWidth(
        qMax(76, WorIndexEdt->fontMetrics().horizontalAdvance(QStringLiteral("4294967295")) + 12));
    UpDown3 = new TkvUpDown(WorIndexEdt, 0, SpinnerMaximum, Panel2);
    UpDown3->hide();
    WordEdt = makeEdit(Panel2);
    WordEdt->setAccessibleName(QStringLiteral("Word"));
    FWordEdtText = GuardEncoding(WordEdt);
    FWordEdtText->OnEdit = [this] { WordEdtChange(); };

    auto* panel2 = new QVBoxLayout(Panel2);
    panel2->setContentsMargins(1, 1, 1, 3);
    panel2->setSpacing(3);
    panel2->addWidget(LangLB, 1);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->setContentsMargins(2, 0, 2, 0);
    defaultRow->setSpacing(2);
    defaultRow->addWidget(DefWordEdt, 1);
    defaultRow->addWidget(WorIndexEdt);
    panel2->addLayout(defaultRow);
    auto* wordRow = new QHBoxLayout;
    wordRow->setContentsMargins(2, 0, 2, 0);
    wordRow->addWidget(WordEdt);
    panel2->addLayout(wordRow);
}

const TkvTextCodec& TkvLangEdtMnFrm::Codec() {
    const int encoding =
        EncodingCB && EncodingCB->currentIndex() >= 0 ? EncodingCB->currentIndex() : EditedLanguage.Encoding;
    if (FCodec.Encoding() != encoding)
        FCodec = TkvTextCodec(encoding);
    return FCodec;
}

void TkvLangEdtMnFrm::RefreshWordList() {
    LangLB->SetItemsCount(Rows.Count());
    LangLB->Paint();
}

std::optional<TkvRow> TkvLangEdtMnFrm::EditedRow() const {
    const int selected = LangLB->ItemIndex();
    const TkvRow row = Rows.At(selected);
    if (row.Word || (row.Reference && !Rows.IsPositionalDefaultRow(selected)))
        return row;
    return std::nullopt;
}

void TkvLangEdtMnFrm::SetListView(TkvListOrder order, TkvRowFilter filter) {
    (order == TkvListOrder::ById ? ById1 : ByPosition1)->setChecked(true);
    (filter == TkvRowFilter::Missing    ? MissingWords1
     : filter == TkvRowFilter::Problems ? ProblemWords1
                                        : AllWords1)
        ->setChecked(true);
    const std::optional<quint32> shown = FShownId;
    Search->Cancel();
    Rows.SetView(order, filter);
    RefreshWordList();
    // The word shown before stays selected where the new view has it.
    if (shown)
        SelectWord(*shown);
    else
        LangLBClick();
}

void TkvLangEdtMnFrm::RecheckAllWords() {
    Status.Begin(EditedLanguage);
    FCheckTimer->stop();
    Rows.Rebuild();
    RefreshWordList();
    ContinueChecking(); // which brings the figures up to date
}

// A million words take a good part of a second to check: the window shows them at once and checks them a
// part at a time between the user's keystrokes, the figures saying how far it has come. A word edited
// before the check reaches it is checked when it is reached.
void TkvLangEdtMnFrm::ContinueChecking() {
    constexpr quint32 WordsBetweenClockReads = 4096;
    constexpr qint64 LongestWaitMilliseconds = 8;
    QElapsedTimer slice;
    slice.start();
    while (!Status.Continue(EditedLanguage, Codec(), WordsBetweenClockReads)) {
        if (slice.elapsed() >= LongestWaitMilliseconds) {
            FCheckTimer->start();
            UpdateStatistics();
            LangLB->update(); // the marks found so far
            return;
        }
    }
    // Complete: a list of the words with problems takes the words found since it was built.
    if (Rows.Filter() == TkvRowFilter::Problems) {
        Rows.Rebuild();
        RefreshWordList();
    }
    UpdateStatistics();
    LangLB->update();
}

void TkvLangEdtMnFrm::WordChanged(quint32 id, bool wasInLanguage) {
    FChangedId = id;
    Status.Update(EditedLanguage, Codec(), id, wasInLanguage);
    quint32 index = 0;
    const bool presenceChanged = EditedLanguage.Find(id, index) != wasInLanguage;
    // A word that appears or goes changes the rows only where they list the document's own words; a missing
    // word typed in keeps its row, as does a word deleted from a filtered list (until the selection leaves).
    if (presenceChanged && Rows.Filter() == TkvRowFilter::All &&
        (Rows.Order() == TkvListOrder::ByPosition || !EditedLanguage.DefaultFind(id, index)))
        Rows.Rebuild();
    UnsavedChanges = true;
    RefreshWordList();
    UpdateStatistics();
}

void TkvLangEdtMnFrm::UpdateStatistics() {
    if (!Status.IsComplete()) {
        StatisticsLbl->setText(Text(TkvText::CheckingWords).arg(Status.CheckedPercent(EditedLanguage)));
        StatisticsLbl->setToolTip(StatisticsLbl->text());
        return;
    }
    const QString referenceFile = QDir::toNativeSeparators(EditedLanguage.DefaultFileName());
    const TkvTextOf text = [this](TkvText t) { return Text(t); };
    const QLocale locale;
    const QString whole = StatisticsText(Status, EditedLanguage.Count(), referenceFile, text, locale);
    StatisticsLbl->setToolTip(whole);
    // The figures always show whole; the reference's path gives way when the bar is narrow.
    const QFontMetrics metrics = StatisticsLbl->fontMetrics();
    const int room = qMax(metrics.averageCharWidth() * 40, statusBar()->width() * 3 / 5);
    if (metrics.horizontalAdvance(whole) <= room) {
        StatisticsLbl->setText(whole);
        return;
    }
    const int figures =
        metrics.horizontalAdvance(StatisticsText(Status, EditedLanguage.Count(), {}, text, locale));
    const QString path = metrics.elidedText(referenceFile, Qt::ElideMiddle,
                                            qMax(room - figures, metrics.averageCharWidth() * 12));
    StatisticsLbl->setText(StatisticsText(Status, EditedLanguage.Count(), path, text, locale));
}

void TkvLangEdtMnFrm::SelectWord(quint32 id) {
    if (const int row = Rows.RowOfId(id); row >= 0)
        SelectRow(row);
}

void TkvLangEdtMnFrm::SelectRow(int row) {
    if (row == LangLB->ItemIndex())
        LangLBClick(); // the boxes show the row anew
    else
        LangLB->SetItemIndex(row); // which shows it
}

void TkvLangEdtMnFrm::SelectFoundRow(int row, bool backwards, bool wrapped) {
    SelectRow(row);
    if (wrapped) // beside what the selected word says
        statusBar()->showMessage(Text(backwards ? TkvText::WrappedToEnd : TkvText::WrappedToStart) + u' ' +
                                 statusBar()->currentMessage());
}

void TkvLangEdtMnFrm::DropLeftRow() {
    if (!FShownId || Rows.Filter() == TkvRowFilter::All)
        return;
    const int left = Rows.RowOfId(*FShownId);
    const int selected = LangLB->ItemIndex();
    if (left == selected || Rows.At(left).Id != *FShownId || !Rows.LeaveRow(left))
        return;
    FShownId.reset();
    // The rows after it move up one; the selection stays on the row it chose.
    const int now = selected > left ? selected - 1 : selected;
    LangLB->SetItemsCount(Rows.Count());
    LangLB->SetItemIndex(now);
    LangLB->update();
}

void TkvLangEdtMnFrm::ShowFlag() {
    LangImg->setPixmap(LangImgPicture.Pixmap());
}

void TkvLangEdtMnFrm::ShowFileError(TkvText message, const QString& fileName, const TkvFileResult& result) {
    FPlatform.ShowError(this, ApplicationTitle,
                        Text(message).arg(QDir::toNativeSeparators(fileName), ReasonText(result)));
}

bool TkvLangEdtMnFrm::AskToSaveChanges(const QString& fallback) {
    if (!UnsavedChanges)
        return true;
    QString question = fallback;
    if (InterfaceLanguage) {
        // The language's own word 121 (even an empty one), else the fallback; with a fallback given, the
        // default table is not asked.
        TkvLaguageWord word;
        InterfaceLanguage->Translate(121, fallback.toLatin1(), word);
        question = TkvTextCodec(InterfaceLanguage->Encoding).Decode(word.Text);
    }
    switch (FPlatform.AskYesNoCancel(this, ApplicationTitle, question)) {
    case TkvAnswer::Yes:
        SaveToLanguageFilekpl1->trigger();
        return !UnsavedChanges; // a save that was cancelled or failed stops the command
    case TkvAnswer::No:
        return true;
    case TkvAnswer::Cancel:
        break;
    }
    return false;
}

void TkvLangEdtMnFrm::CreateNewLanguage1Click() {
    if (!AskToSaveChanges(QStringLiteral("Save Changes ?")))
        return;
    EditedLanguage.Clear();
    EditedLanguage.FileName.clear(); // the first save of a new language goes through Save as
    Search->Cancel();
    Document->Forget();
    FShownId.reset();
    UpdateTitle();
    RecheckAllWords();
}

void TkvLangEdtMnFrm::OpenLanguageFile1Click() {
    if (!AskToSaveChanges(QStringLiteral("Save Changes ?")))
        return;
    OD.InitialDir = LastOpenFilePath;
    OD.FileName = LastOpenFile;
    if (FPlatform.ExecuteFileDialog(this, OD))
        OpenDocument(OD.FileName);
}

bool TkvLangEdtMnFrm::OpenDocument(const QString& fileName) {
    if (const auto result = EditedLanguage.LoadFromFile(fileName, TkvRefusal::ChangeNothing); !result.Ok()) {
        ShowFileError(TkvText::CannotOpenFile, fileName, result);
        return false;
    }
    LastOpenFilePath = FolderPart(fileName).left(RememberedPathLength);
    LastOpenFile = fileName.left(RememberedPathLength);
    RecentFiles->Add(fileName);
    Search->Cancel();
    Document->Forget();
    FShownId.reset();
    UpdateTitle();
    const int shownEncoding = EncodingCB->currentIndex();
    FillHeaderControls();
    if (EncodingCB->currentIndex() == shownEncoding) // else the encoding box's change rechecked them
        RecheckAllWords();
    LangLBClick();
    return true;
}

void TkvLangEdtMnFrm::FillHeaderControls() {
    EncodingCB->setCurrentIndex(EditedLanguage.Encoding >= 0 && EditedLanguage.Encoding < EncodingCount
                                    ? EditedLanguage.Encoding
                                    : -1);
    const TkvTextCodec& codec = Codec();
    const auto show = [](QLineEdit* edit, const QString& text) {
        edit->findChild<TkvEncodedEdit*>()->Show(text);
    };
    show(LangNameEngEdt, codec.Decode(EditedLanguage.EnglishName));
    show(LangNameNationalEdt, codec.Decode(EditedLanguage.NationalName));
    show(AutorEdt, codec.Decode(EditedLanguage.Author));
    show(WWWEdt, codec.Decode(EditedLanguage.Comments));
    const qint32 version = EditedLanguage.LanguageVersion;
    const qint32 langId = EditedLanguage.LangID;
    const QUuid guid = EditedLanguage.AppGUID;
    LangVerEdt->setText(unsignedText(version));
    LangIDEdt->setText(unsignedText(langId));
    GUIDEdt->setText(GuidToText(guid));
    GUIDEdt->setCursorPosition(0);
    if (EditedLanguage.HasIcon)
        LangImgPicture.SetIcon(EditedLanguage.Icon);
    else
        LangImgPicture.Clear(); // so that a later save does not give this language the previous flag
    ShowFlag();
}

TkvEncodedEdit* TkvLangEdtMnFrm::GuardEncoding(QLineEdit* edit) {
    auto* guard = new TkvEncodedEdit(
        edit, [this]() -> const TkvTextCodec& { return Codec(); }, FPlatform);
    guard->OnRefused = [this](const QString& refused) {
        // Beside the beep, which many machines do not sound.
        statusBar()->showMessage(
            Text(TkvText::CannotBeStored).arg(refused, CharacterSetName(Codec().Encoding())));
    };
    return guard;
}

void TkvLangEdtMnFrm::GatherHeader(bool hexadecimalLangId) {
    // The boxes hold only storable text (see GuardEncoding); a text typed before the encoding changed to
    // one that cannot hold it keeps the stored value.
    // A box that still shows what its stored bytes decode to keeps those bytes, even bytes that the
    // character set cannot decode.
    const auto gatherText = [this](QByteArray& field, const QLineEdit* edit, qsizetype maxLength) {
        if (edit->text() == Codec().Decode(field))
            return;
        if (const auto bytes = Codec().Encode(edit->text()))
            field = CutHeaderText(*bytes, maxLength);
    };
    gatherText(EditedLanguage.EnglishName, LangNameEngEdt, NameLength);
    gatherText(EditedLanguage.NationalName, LangNameNationalEdt, NameLength);
    gatherText(EditedLanguage.Author, AutorEdt, NameLength);
    gatherText(EditedLanguage.Comments, WWWEdt, CommentsLength);
    EditedLanguage.LanguageVersion = qint32(ParseUnsigned(QStringView(LangVerEdt->text())).value_or(1));

    const QString langId = LangIDEdt->text();
    if (hexadecimalLangId && langId.startsWith(QLatin1String("0x")))
        EditedLanguage.LangID = HexToInt(QStringView(langId).mid(2));
    else if (hexadecimalLangId && langId.startsWith(u'$'))
        EditedLanguage.LangID = HexToInt(QStringView(langId).mid(1));
    else
        EditedLanguage.LangID = qint32(ParseUnsigned(QStringView(langId)).value_or(0));

    const QString guid = GUIDEdt->text();
    if (!guid.isEmpty() && guid != QLatin1String(" ")) {
        if (const auto parsed = TextToGuid(guid))
            EditedLanguage.AppGUID = *parsed;
    }
    if (!LangImgPicture.IsEmpty()) {
        EditedLanguage.Icon = LangImgPicture.ToIcon();
        EditedLanguage.HasIcon = !EditedLanguage.Icon.IsEmpty();
    }
    if (EncodingCB->currentIndex() >= 0)
        EditedLanguage.Encoding = EncodingCB->currentIndex();
}

bool TkvLangEdtMnFrm::SaveDocument(const QString& fileName, bool hexadecimalLangId) {
    if (EditedLanguage.Count() == 0) {
        FPlatform.ShowInformation(this, ApplicationTitle, Text(TkvText::NoWordsNothingSaved));
        return false;
    }
    GatherHeader(hexadecimalLangId);
    if (const auto result = EditedLanguage.SaveToFile(fileName); !result.Ok()) {
        ShowFileError(TkvText::CannotCreateFile, fileName, result);
        return false;
    }
    LastOpenFile = EditedLanguage.FileName.left(RememberedPathLength);
    LastOpenFilePath = FolderPart(EditedLanguage.FileName).left(RememberedPathLength);
    RecentFiles->Add(EditedLanguage.FileName);
    UnsavedChanges = false;
    UpdateTitle();
    RecheckAllWords(); // the reference is now the default table of the target folder
    return true;
}

void TkvLangEdtMnFrm::SaveToLanguageFilekpl1Click() {
    const QString& fileName = EditedLanguage.FileName;
    if (fileName.isEmpty() || (SD.FileName == DefaultFileName && FileNamePart(fileName) != DefaultFileName)) {
        SaveAsLanguageMI->trigger();
        return;
    }
    if (SaveDocument(fileName, true) && FileNamePart(fileName) == DefaultFileName)
        LangLBClick(); // saving reloaded the default table from this very file
}

void TkvLangEdtMnFrm::SaveAsLanguageMIClick() {
    if (FPlatform.ExecuteFileDialog(this, SD))
        SaveDocument(SD.FileName, false);
}

void TkvLangEdtMnFrm::SaveAsDefaultLanguage1Click() {
    const QString remembered = SD.FileName;
    SD.FileName = DefaultFileName;
    SaveToLanguageFilekpl1->trigger();
    SD.FileName = remembered;
}

void TkvLangEdtMnFrm::ExportConstantstoPascall1Click() {
    if (EditedLanguage.Count() == 0 || !FPlatform.ExecuteFileDialog(this, SDP))
        return;
    TkvPascalReport report;
    if (const auto result = ExportPascalUnitFile(EditedLanguage, SDP.FileName, &report); !result.Ok()) {
        ShowFileError(TkvText::CannotCreateFile, SDP.FileName, result);
        return;
    }
    QStringList said{Text(TkvText::PascalReport).arg(EditedLanguage.Count() - report.LeftOut)};
    if (report.LeftOut > 0)
        said << Text(TkvText::PascalLeftOut).arg(report.LeftOut);
    if (report.RepeatedNames > 0)
        said << Text(TkvText::PascalRepeated).arg(report.RepeatedNames);
    statusBar()->showMessage(said.join(QStringLiteral("; ")));
}

void TkvLangEdtMnFrm::ExportToText1Click() {
    ExportText(false);
}

void TkvLangEdtMnFrm::ExportToUtf8Text1Click() {
    ExportText(true);
}

void TkvLangEdtMnFrm::ExportText(bool utf8) {
    if (!FPlatform.ExecuteFileDialog(this, SDtxt))
        return;
    if (const auto result = ExportWordTextFile(EditedLanguage, SDtxt.FileName, utf8 ? &Codec() : nullptr);
        !result.Ok()) {
        ShowFileError(TkvText::CannotCreateFile, SDtxt.FileName, result);
        return;
    }
    statusBar()->showMessage(Text(TkvText::ExportReport).arg(EditedLanguage.Count()));
}

void TkvLangEdtMnFrm::ImportFromText1Click() {
    ImportText(false);
}

void TkvLangEdtMnFrm::ImportFromUtf8Text1Click() {
    ImportText(true);
}

// An import is one step of the undo history: the table before it is kept whole (its texts are shared, not
// copied).
void TkvLangEdtMnFrm::ImportText(bool utf8) {
    if (!FPlatform.ExecuteFileDialog(this, ODtxt))
        return;
    const QString& fileName = ODtxt.FileName;
    QByteArray text;
    if (const auto result = ReadWholeFile(fileName, text);
        !result.Ok() && result.Status != TkvFileStatus::Empty) {
        ShowFileError(TkvText::CannotOpenFile, fileName, result);
        return;
    }
    QStringList said;
    const QString charset = CharacterSetName(Codec().Encoding());
    if (utf8) {
        auto converted = WordTextFromUtf8(text, Codec());
        if (!converted) {
            FPlatform.ShowError(this, ApplicationTitle,
                                Text(TkvText::CannotOpenFile)
                                    .arg(QDir::toNativeSeparators(fileName), Text(TkvText::NotUtf8)));
            return;
        }
        text = std::move(converted->Text);
        if (converted->UnstorableLines > 0)
            said << Text(TkvText::UnstorableLines).arg(converted->UnstorableLines).arg(charset);
    } else if (IsNonAsciiUtf8(text)) { // no encoding of the list is UTF-8
        said << Text(TkvText::LooksLikeUtf8).arg(charset);
    }
    TkvWordTable before = EditedLanguage.Words();
    TkvTextImportResult imported;
    if (const auto result = ImportWordText(EditedLanguage, text, imported); !result.Ok()) {
        ShowFileError(TkvText::CannotOpenFile, fileName, result);
        return;
    }
    Document->WordsReplaced(std::move(before));
    said.prepend(Text(TkvText::ImportReport).arg(imported.Taken).arg(imported.Skipped));
    statusBar()->showMessage(said.join(u' '));
}

void TkvLangEdtMnFrm::AddWordMIClick() {
    AddWordBtn->click();
}

void TkvLangEdtMnFrm::DeleteWord1Click() {
    DeleteWordBtn->click();
}

void TkvLangEdtMnFrm::ChangeLanguage1Click() {
    if (HasInterfaceLanguages && HasInterfaceLanguages() && ShowChangeLanguageDialog)
        ShowChangeLanguageDialog();
}

void TkvLangEdtMnFrm::Exit1Click() {
    close();
}

void TkvLangEdtMnFrm::closeEvent(QCloseEvent* event) {
    if (!AskToSaveChanges(QStringLiteral("Save Changes?"))) {
        event->ignore();
        return;
    }
    if (SaveSettings && !SaveSettings())
        FPlatform.ShowError(this, ApplicationTitle, Text(TkvText::SettingsNotSaved));
    event->accept();
}

void TkvLangEdtMnFrm::LangLBGetItems(QObject*, int ItemIndex, QPixmap& ItemPicture, QString& ItemString,
                                     QString& SignString) {
    const TkvRow row = Rows.At(ItemIndex);
    const TkvTextCodec& codec = Codec();
    ItemString = QString::number(row.Id) + u'=';
    if (row.Word)
        ItemString += codec.Decode(EditedLanguage.WordAt(*row.Word)->Text);
    SignString = row.Reference ? codec.Decode(EditedLanguage.DefaultWordAt(*row.Reference)->Text) : QString();
    if (Rows.IsUnfinished(ItemIndex))
        ItemPicture = row.Word ? FProblemMark : FMissingMark;
}

void TkvLangEdtMnFrm::LangLBClick() {
    DropLeftRow();
    if (const auto row = EditedRow()) {
        const TkvTextCodec& codec = Codec();
        // Showing a word is no edit of it; a missing word shows empty, and typing adds it.
        FWordEdtText->Show(row->Word ? codec.Decode(EditedLanguage.WordAt(*row->Word)->Text) : QString());
        WorIndexEdt->setText(QString::number(row->Id));
        DefWordEdt->setText(row->Reference ? codec.Decode(EditedLanguage.DefaultWordAt(*row->Reference)->Text)
                                           : QString());
        FShownId = row->Id;
        ShowWordProblem(*row);
        return;
    }
    FShownId.reset();
    if (FSelectingAfterDelete || !Rows.IsPositionalDefaultRow(LangLB->ItemIndex())) {
        for (QLineEdit* box : {DefWordEdt, WorIndexEdt})
            box->clear();
        FWordEdtText->Show(QString());
        return;
    }
    if (EditedLanguage.DefaultCount() > EditedLanguage.Count()) {
        if (EditedLanguage.Count() > 0)
            LangLB->SetItemIndex(int(EditedLanguage.Count()) - 1);
        AddWordBtnClick();
    }
}

void TkvLangEdtMnFrm::ShowWordProblem(const TkvRow& row) {
    if (!row.Word) {
        statusBar()->showMessage(Text(TkvText::MissingWord));
        return;
    }
    const TkvTextOf text = [this](TkvText t) { return Text(t); };
    QStringList problems;
    for (const TkvIssue& issue : IssuesOfWord(EditedLanguage, Codec(), row.Id))
        problems << IssueText(issue, text);
    if (problems.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(problems.join(u' '));
}

bool TkvLangEdtMnFrm::IsMenuShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const QList<QAction*> actions = findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction* action) {
        return action->isEnabled() && action->shortcuts().contains(pressed);
    });
}

// Undo in a box undoes the box's own typing first, as in any text box; once the box has no steps left (it
// has none after it was filled with a word), Undo goes to the document's history.
bool TkvLangEdtMnFrm::BoxTakesUndoKey(QWidget* focused, const QKeyEvent& key) const {
    const auto* box = qobject_cast<QLineEdit*>(focused);
    if (!box || box->isReadOnly())
        return false;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    if (Undo1->shortcuts().contains(pressed))
        return box->isUndoAvailable();
    if (Redo1->shortcuts().contains(pressed))
        return box->isRedoAvailable();
    return false;
}

bool TkvLangEdtMnFrm::eventFilter(QObject* watched, QEvent* event) {
    // A language file dropped anywhere on the window opens, whichever control it lands on.
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == this) {
        if (DropOfLanguageFile(event))
            return true;
    }
    if (watched == statusBar() && event->type() == QEvent::Resize)
        UpdateStatistics(); // the reference's path takes what room there is
    if (event->type() == QEvent::ShortcutOverride) {
        // A box would take some menu shortcuts as its own keys (Shift+Del as cut, Ctrl+E as end of line
        // under X11's bindings); in this window the menu's command wins wherever the focus is.
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == this && !BoxTakesUndoKey(widget, key) && IsMenuShortcut(key)) {
            event->ignore();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget == QApplication::focusWidget() && widget->window() == this)
            FormKeyDown(widget, key->key(), key->modifiers());
        if (watched == WordEdt || watched == DefWordEdt)
            WordEdtKeyDown(watched, key->key());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == DefWordEdt)
            DefWordEdtClick();
        else if (watched == WorIndexEdt)
            WorIndexEdtClick();
        else if (watched == GUIDEdt)
            GUIDEdtClick();
        else if (watched == FindEdt)
            FindEdtClick();
        else if (watched == FindIDEdt)
            FindIDEdtClick();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TkvLangEdtMnFrm::FormKeyDown(QObject*, int Key, Qt::KeyboardModifiers) {
    const bool enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    if (enter && QApplication::focusWidget() == LangLB) {
        LangLBClick();
        WordEdt->setFocus();
    }
}

void TkvLangEdtMnFrm::WordEdtKeyDown(QObject*, int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        StoreWordEdtText();
        RefreshWordList();
        LangLB->setFocus();
        LangLB->SetItemIndex(LangLB->ItemIndex() + 1);
        LangLBClick();
        UnsavedChanges = true;
    } else if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        LangLB->SetItemIndex(LangLB->ItemIndex() + (Key == Qt::Key_Up ? -1 : 1));
        LangLBClick();
    }
}

void TkvLangEdtMnFrm::WordEdtChange() {
    StoreWordEdtText(); // the document's change signal brings the list and the figures up to date
}

bool TkvLangEdtMnFrm::StoreWordEdtText() {
    const auto row = EditedRow();
    if (!row)
        return false;
    // A box that still shows what the word's bytes decode to keeps those bytes, even bytes that the
    // character set cannot decode; a missing word is added by the first character typed.
    if (row->Word && Codec().Decode(EditedLanguage.WordAt(*row->Word)->Text) == WordEdt->text())
        return false;
    if (!row->Word && WordEdt->text().isEmpty())
        return false;
    const auto bytes = Codec().Encode(WordEdt->text());
    if (!bytes)
        return false;
    Document->SetText(row->Id, *bytes, TkvEditKind::Typing);
    return true;
}

void TkvLangEdtMnFrm::DefWordEdtClick() {
    DefWordEdt->selectAll();
    FPlatform.SetClipboardText(DefWordEdt->text());
}

void TkvLangEdtMnFrm::WorIndexEdtClick() {
    WorIndexEdt->selectAll();
    FPlatform.SetClipboardText(WorIndexEdt->text());
}

void TkvLangEdtMnFrm::AddWordBtnClick() {
    const quint32 count = EditedLanguage.Count();
    NextWordIndex = count > 0 ? EditedLanguage.WordAt(count - 1)->ID + 1 : 100;
    QByteArray proposed("Not");
    if (count < EditedLanguage.DefaultCount())
        proposed = EditedLanguage.DefaultWordAt(count)->Text.toByteArray();
    else if (count > 0)
        proposed = EditedLanguage.WordAt(count - 1)->Text.toByteArray();
    // In a list by ID a selected missing word is the one to add: its ID and its reference text.
    if (const auto row = EditedRow(); row && !Rows.ShowsPositions() && !row->Word && row->Reference) {
        NextWordIndex = row->Id;
        proposed = EditedLanguage.DefaultWordAt(*row->Reference)->Text.toByteArray();
    }
    AddWordFrm->Prepare(NextWordIndex, Codec().Decode(proposed));
    FPlatform.ExecDialog(*AddWordFrm);
    AddWordBtn->setFocus();
}

void TkvLangEdtMnFrm::DeleteWordBtnClick() {
    const TkvRow row = Rows.At(LangLB->ItemIndex());
    if (!row.Word || Rows.IsPositionalDefaultRow(LangLB->ItemIndex()))
        return;
    Document->Delete(row.Id);
    Rows.Rebuild();
    RefreshWordList();
    // The selection moves to a word of the document, never to a default-only row (which would open the
    // add-word dialog), and the boxes never keep showing the deleted word.
    const QScopedValueRollback quiet(FSelectingAfterDelete, true);
    const int count = int(EditedLanguage.Count());
    if (Rows.ShowsPositions() && LangLB->ItemIndex() >= count)
        LangLB->SetItemIndex(count - 1);
    LangLBClick();
}

void TkvLangEdtMnFrm::Undo1Click() {
    Document->Stack().undo();
    ShowChangedWord();
}

void TkvLangEdtMnFrm::Redo1Click() {
    Document->Stack().redo();
    ShowChangedWord();
}

void TkvLangEdtMnFrm::ShowChangedWord() {
    if (FChangedId)
        SelectWord(*FChangedId);
}

void TkvLangEdtMnFrm::CopyReference1Click() {
    const auto row = EditedRow();
    if (!row || !row->Reference) {
        FPlatform.Beep();
        return;
    }
    Document->SetText(row->Id, EditedLanguage.DefaultWordAt(*row->Reference)->Text);
    SelectWord(row->Id);
}

void TkvLangEdtMnFrm::NextUnfinished1Click() {
    MoveToUnfinished(false);
}

void TkvLangEdtMnFrm::PreviousUnfinished1Click() {
    MoveToUnfinished(true);
}

void TkvLangEdtMnFrm::MoveToUnfinished(bool backwards) {
    bool wrapped = false;
    const auto row = Rows.NextUnfinished(LangLB->ItemIndex(), backwards, wrapped);
    if (!row) {
        statusBar()->showMessage(Text(TkvText::NothingUnfinished));
        return;
    }
    SelectFoundRow(*row, backwards, wrapped);
}

void TkvLangEdtMnFrm::FindNext1Click() {
    FindText(false);
}

void TkvLangEdtMnFrm::FindPrevious1Click() {
    FindText(true);
}

void TkvLangEdtMnFrm::FindText(bool backwards) {
    const QString text = FindEdt->text();
    if (text.isEmpty())
        return;
    bool wrapped = false;
    const auto row = Search->FindContaining(Codec(), text, LangLB->ItemIndex(), backwards, wrapped);
    if (!row) {
        FPlatform.Beep();
        statusBar()->showMessage(Text(TkvText::NotFound).arg(text));
        return;
    }
    SelectFoundRow(*row, backwards, wrapped);
}

void TkvLangEdtMnFrm::LangVerEdtChange() {
    if (const auto version = ParseUnsigned(QStringView(LangVerEdt->text()))) {
        EditedLanguage.LanguageVersion = qint32(*version);
        return;
    }
    RefuseNumber(*LangVerEdt);
    LangVerEdt->setText(unsignedText(EditedLanguage.LanguageVersion));
}

void TkvLangEdtMnFrm::LangIDEdtChange() {
    if (const auto langId = ParseUnsigned(QStringView(LangIDEdt->text()))) {
        EditedLanguage.LangID = qint32(*langId);
        return;
    }
    RefuseNumber(*LangIDEdt);
    LangIDEdt->setText(unsignedText(EditedLanguage.LangID));
}

void TkvLangEdtMnFrm::RefuseNumber(const QLineEdit& edit) {
    // An emptied box is put back without a word: the user is about to type the new number.
    if (!edit.text().isEmpty())
        statusBar()->showMessage(Text(TkvText::NotANumber).arg(edit.text()));
}

void TkvLangEdtMnFrm::GUIDEdtChange() {
    if (const auto guid = TextToGuid(GUIDEdt->text()))
        EditedLanguage.AppGUID = *guid;
    else
        GUIDEdt->setText(GuidToText(EditedLanguage.AppGUID));
}

void TkvLangEdtMnFrm::GUIDEdtClick() {
    GUIDEdt->selectAll();
}

void TkvLangEdtMnFrm::GenerateGUIDBtnClick() {
    EditedLanguage.AppGUID = QUuid::createUuid();
    GUIDEdt->setText(GuidToText(EditedLanguage.AppGUID));
}

void TkvLangEdtMnFrm::OpenLanguageFlagBtnClick() {
    if (!FPlatform.ExecuteFileDialog(this, OID))
        return;
    if (const auto result = LangImgPicture.LoadFromFile(OID.FileName); !result.Ok()) {
        ShowFileError(TkvText::CannotOpenFile, OID.FileName, result);
        return;
    }
    ShowFlag();
    UnsavedChanges = true;
}

void TkvLangEdtMnFrm::SaveLanguageFlagBtnClick() {
    if (!FPlatform.ExecuteFileDialog(this, SID))
        return;
    if (const auto result = LangImgPicture.SaveToFile(SID.FileName); !result.Ok())
        ShowFileError(TkvText::CannotCreateFile, SID.FileName, result);
}

void TkvLangEdtMnFrm::FindBtnClick() {
    const QString searchText = FindEdt->text();
    if (searchText.isEmpty())
        Search->Cancel();
    else
        Search->StartBestMatch(Codec(), searchText, LangLB->ItemIndex());
}

void TkvLangEdtMnFrm::FindIDEdtChange() {
    const QString text = FindIDEdt->text();
    const bool positions = Rows.ShowsPositions();
    if (text.isEmpty() || (positions ? EditedLanguage.Count() : quint32(Rows.Count())) == 0)
        return;
    if (const auto id = ParseUnsigned(QStringView(text))) {
        // By position an ID past the last word selects the row after it, as the list always did.
        LangLB->SetItemIndex(positions ? int(EditedLanguage.NearestIndex(*id)) : Rows.RowOfId(*id));
        return;
    }
    if (const auto row = EditedRow()) {
        FindIDEdt->setText(QString::number(row->Id));
        FindIDEdt->selectAll();
    } else {
        FindIDEdt->clear(); // a default-only row has no ID of the document to show
    }
}

void TkvLangEdtMnFrm::FindEdtClick() {
    FindEdt->selectAll();
}

void TkvLangEdtMnFrm::FindIDEdtClick() {
    FindIDEdt->selectAll();
}
