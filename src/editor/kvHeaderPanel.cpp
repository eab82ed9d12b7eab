/*
 * Builds the language header's controls and moves their values between the boxes and the shared
 * TkvLanguage. The constructor creates the boxes and connects each box's own change handler, and
 * only then hands the boxes to TkvHeaderHistory, so a handler that puts a refused value back runs
 * before a step is recorded. The version, ID and GUID boxes write the document at each accepted
 * change, while the four text boxes reach it only through Gather. Fill shows a document's header
 * through the history's Unrecorded, so that header becomes the base for later steps. The flag
 * lives in FFlag, and opening one records its before and after copies as one step.
 */
#include "kvHeaderPanel.h"

#include "kvEncodedEdit.h"
#include "kvEncodings.h"
#include "kvFileRoutines.h"
#include "kvFormControls.h"
#include "kvGuid.h"
#include "kvHeaderHistory.h"
#include "kvLanguage.h"
#include "kvLanguageFormat.h"
#include "kvNumbers.h"
#include "kvUpDown.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The header's contents at start, before any file fills the panel; DesignedFlag is a path in the
// program's Qt resources.
const QString DesignedAuthor = QStringLiteral("Kestrilo");
const QString DesignedSite = QStringLiteral("https://kestrilo.example/");
const QString DesignedFlag = QStringLiteral(":/flags/uk.ico");

// The header's numbers are unsigned in the boxes, whatever the file's signed fields hold.
QString unsignedText(qint32 value) {
    // The cast keeps the bits and drops the sign: a stored -1 shows as 4294967295.
    return QString::number(quint32(value));
}

} // namespace

// The layouts are built top to bottom in the order the panel shows them. FAboveFlag goes between
// the GUID row and the flag row, so controls that AddAboveFlag adds later land there.
// UpdateProgramTexts comes last because it names the spinners after Label7 and Label8 and sets the
// dialogs' filters.
TkvHeaderPanel::TkvHeaderPanel(TkvLanguage& language, QUndoStack& history,
                               std::function<const TkvTextCodec&()> codec, TkvPlatformServices& platform,
                               TkvTextOf text, QWidget* parent)
    : QWidget(parent), FLanguage(language), FCodec(std::move(codec)), FPlatform(platform),
      FText(std::move(text)), FHistory(new TkvHeaderHistory(history, this)) {
    OID.FileMustExist = true;
    SID.DialogKind = TkvFileDialog::Save;
    SID.DefaultExtension = QStringLiteral(".ico");
    SID.FileName = QStringLiteral("lang_icon");

    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(2);
    CreateEncodingBox(*panel);
    CreateTextBoxes(*panel);
    CreateGuidBox(*panel);
    FAboveFlag = new QVBoxLayout;
    FAboveFlag->setSpacing(2);
    panel->addLayout(FAboveFlag);
    CreateFlag(*panel);
    // MakeEdit gives the box its "1" before LangVerEdtChange is connected, so no handler stores
    // it; the field is set here to agree with the box.
    FLanguage.LanguageVersion = 1; // what the version box shows at start
    WatchEdits();
    UpdateProgramTexts();
}

// Qt calls a signal's slots in the order they were connected, which is why this runs after every
// Create step. Each spinner's Stepping makes its next text change a step of its own, so an up or
// down click is not merged into typing in the same box.
void TkvHeaderPanel::WatchEdits() {
    // After the boxes' own handlers (GuardEncoding, the numbers' change handlers), which may put a refused
    // text back before it is recorded.
    for (QLineEdit* box : TextBoxes())
        FHistory->Watch(box);
    FHistory->Watch(EncodingCB);
    for (TkvUpDown* spinner : {UpDown1, UpDown2})
        connect(spinner, &TkvUpDown::Stepping, FHistory, &TkvHeaderHistory::NextIsStep);
}

QList<QLineEdit*> TkvHeaderPanel::TextBoxes() const {
    return {LangNameEngEdt, LangNameNationalEdt, AutorEdt, WWWEdt, LangVerEdt, LangIDEdt, GUIDEdt};
}

// The encoding list has a text box only because CreateEncodingBox makes it editable. Together with
// the seven TextBoxes it gives eight boxes whose Undo and Redo belong to the document.
QList<const QLineEdit*> TkvHeaderPanel::DocumentBoxes() const {
    QList<const QLineEdit*> boxes;
    for (const QLineEdit* box : TextBoxes())
        boxes << box;
    boxes << EncodingCB->lineEdit();
    return boxes;
}

void TkvHeaderPanel::UpdateProgramTexts() {
    // Both dialogs share one filter, rebuilt from the interface language's text each time the
    // texts change.
    const QString iconFilter = FText(TkvText::IconFilesFilter) + QStringLiteral(" (*.ico)|*.ico");
    OID.Filter = iconFilter;
    SID.Filter = iconFilter;
    // Names for screen readers: the flag, and each spinner after the box it steps (its label's text).
    LangImg->setAccessibleName(FText(TkvText::FlagName));
    // The name is the label's text without its mnemonic or colon, so "Language version:" gives
    // "Language version".
    for (const auto& [spinner, label] : {std::pair{UpDown1, Label7}, {UpDown2, Label8}})
        NameSpinner(*spinner, WithoutMnemonic(label->text()).remove(u':'), FText);
    // The encoding's text box inside its list box is named as the list is, by its label.
    EncodingCB->lineEdit()->setAccessibleName(WithoutMnemonic(Label1->text()));
}

void TkvHeaderPanel::AddAboveFlag(QWidget* control) {
    FAboveFlag->addWidget(control);
    FAboveFlag->addSpacing(8);
}

void TkvHeaderPanel::CreateEncodingBox(QVBoxLayout& panel) {
    Label1 = MakeLabel(this, QStringLiteral("Encoding:"), 110);
    EncodingCB = new QComboBox(this);
    EncodingCB->setEditable(true);
    EncodingCB->setInsertPolicy(QComboBox::NoInsert); // typed text selects a row or nothing
    // The panel's width comes from its labels, not from the longest encoding name.
    EncodingCB->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EncodingCB->setMinimumContentsLength(12);
    EncodingCB->setMinimumHeight(EditHeight);
    for (int i = 0; i < EncodingCount; ++i)
        EncodingCB->addItem(EncodingName(i));
    // At start no row is chosen, yet the box shows the first encoding's name. ShownEncoding
    // therefore returns -1, and the window's codec falls back to the document's own encoding until
    // a row is chosen or Fill picks one.
    EncodingCB->setCurrentIndex(-1);
    EncodingCB->setEditText(EncodingName(0));
    // Fill changes the index with FFilling set, so showing an opened file's encoding does not tell
    // the window that the user chose another one.
    connect(EncodingCB, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            emit EncodingChanged();
    });
    panel.addWidget(Labelled(Label1, EncodingCB));
    panel.addWidget(EncodingCB);
    panel.addSpacing(6);
}

void TkvHeaderPanel::CreateTextBoxes(QVBoxLayout& panel) {
    // Two columns, each a label above its box, the language names joined by a bold "/".
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    Label2 = MakeLabel(this, QStringLiteral("Language name in English:"), 111);
    Label4 = MakeLabel(this, QStringLiteral("In national (vernacular):"), 112);
    LangNameEngEdt = MakeEdit(this, QStringLiteral("English (GB)"));
    Label3 = MakeLabel(this, QStringLiteral("/"), 0);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    LangNameNationalEdt = MakeEdit(this, QStringLiteral("English"));
    Label5 = MakeLabel(this, QStringLiteral("Author:"), 113);
    Label6 = MakeLabel(this, QStringLiteral("Comments, site:"), 114);
    AutorEdt = MakeEdit(this, DesignedAuthor);
    WWWEdt = MakeEdit(this, DesignedSite);
    // Only these four boxes hold free text; the number and GUID boxes are checked by their own
    // change handlers instead. Each of the four gets a TkvEncodedEdit, which FillUnrecorded later
    // looks up.
    for (QLineEdit* edit : {LangNameEngEdt, LangNameNationalEdt, AutorEdt, WWWEdt})
        GuardEncoding(edit);

    Label7 = MakeLabel(this, QStringLiteral("Language version:"), 122);
    Label8 = MakeLabel(this, QStringLiteral("Language ID (dec):"), 123);
    LangVerEdt = MakeEdit(this, QStringLiteral("1"));
    // The spinners step their boxes between 0 and SpinnerMaximum, but the handlers connected next
    // still check every text a box takes.
    UpDown1 = new TkvUpDown(LangVerEdt, 0, SpinnerMaximum, this);
    LangIDEdt = MakeEdit(this, QStringLiteral("0"));
    UpDown2 = new TkvUpDown(LangIDEdt, 0, SpinnerMaximum, this);
    connect(LangVerEdt, &QLineEdit::textChanged, this, &TkvHeaderPanel::LangVerEdtChange);
    connect(LangIDEdt, &QLineEdit::textChanged, this, &TkvHeaderPanel::LangIDEdtChange);

    // Each number box fills its cell. Its spinner is 16 pixels wide and at least EditHeight tall,
    // taller when the box's size hint is.
    const auto spun = [](QLineEdit* edit, TkvUpDown* spinner) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(edit, 1);
        spinner->setFixedSize(16, qMax(EditHeight, edit->sizeHint().height()));
        row->addWidget(spinner);
        return row;
    };
    grid->addWidget(Labelled(Label2, LangNameEngEdt), 0, 0);
    grid->addWidget(Labelled(Label4, LangNameNationalEdt), 0, 2);
    grid->addWidget(LangNameEngEdt, 1, 0);
    grid->addWidget(Label3, 1, 1);
    grid->addWidget(LangNameNationalEdt, 1, 2);
    // Rows 2 and 5 are empty spacers that put 4 pixels between the pairs of boxes.
    grid->addItem(new QSpacerItem(0, 4), 2, 0);
    grid->addWidget(Labelled(Label5, AutorEdt), 3, 0);
    grid->addWidget(Labelled(Label6, WWWEdt), 3, 2);
    grid->addWidget(AutorEdt, 4, 0);
    grid->addWidget(WWWEdt, 4, 2);
    grid->addItem(new QSpacerItem(0, 4), 5, 0);
    grid->addWidget(Labelled(Label7, LangVerEdt), 6, 0);
    grid->addWidget(Labelled(Label8, LangIDEdt), 6, 2);
    grid->addLayout(spun(LangVerEdt, UpDown1), 7, 0);
    grid->addLayout(spun(LangIDEdt, UpDown2), 7, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    panel.addLayout(grid);
    panel.addSpacing(6);
}

void TkvHeaderPanel::CreateGuidBox(QVBoxLayout& panel) {
    Label9 = MakeLabel(this, QStringLiteral("Application GUID:"), 124);
    GUIDEdt = MakeEdit(this);
    // The panel filters the box's events, and eventFilter selects the whole GUID on a mouse
    // release.
    GUIDEdt->installEventFilter(this);
    // The box shows a whole GUID of 38 characters, even one of the widest hexadecimal digits only.
    int widestGuid = 0;
    // A GUID in braces has 8+4+4+4+12 = 32 digits, 4 hyphens and 2 braces, 38 characters in all.
    // The loop measures that text for each of the sixteen digits and keeps the widest, since a
    // proportional font gives the digits different widths.
    for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
        const QString guid =
            QStringLiteral("{%1-%2-%2-%2-%3}").arg(QString(8, digit), QString(4, digit), QString(12, digit));
        widestGuid = qMax(widestGuid, GUIDEdt->fontMetrics().horizontalAdvance(guid));
    }
    // Beside the text: the box's frame and the margins Qt's line edit keeps inside it.
    constexpr int FrameAndMargins = 16;
    GUIDEdt->setMinimumWidth(widestGuid + FrameAndMargins);
    connect(GUIDEdt, &QLineEdit::textChanged, this, &TkvHeaderPanel::GUIDEdtChange);
    GenerateGUIDBtn = MakeButton(this, QStringLiteral("Generate GUID"), 125);
    connect(GenerateGUIDBtn, &QPushButton::clicked, this, &TkvHeaderPanel::GenerateGUIDBtnClick);
    // The button stands at the right of the label, so that the box below has the panel's whole width.
    auto* guidRow = new QHBoxLayout;
    guidRow->setSpacing(5);
    // The label takes the row's stretch and sits at the bottom, level with the button.
    guidRow->addWidget(Labelled(Label9, GUIDEdt), 1, Qt::AlignBottom);
    guidRow->addWidget(GenerateGUIDBtn);
    panel.addLayout(guidRow);
    panel.addWidget(GUIDEdt);
    panel.addSpacing(6);
}

void TkvHeaderPanel::CreateFlag(QVBoxLayout& panel) {
    // The flag beside the buttons that open and save it.
    LangImg = new QLabel(this);
    LangImg->setAlignment(Qt::AlignCenter);
    LangImg->setFixedSize(64, 64);
    // The flag shows from the start, before any file gives one.
    FFlag.LoadFromFile(DesignedFlag);
    ShowFlag();
    OpenLanguageFlagBtn = MakeButton(this, QStringLiteral("Open language flag icon  (32x32)"), 115);
    connect(OpenLanguageFlagBtn, &QPushButton::clicked, this, &TkvHeaderPanel::OpenLanguageFlagBtnClick);
    SaveLanguageFlagBtn = MakeButton(this, QStringLiteral("Save language flag icon"), 131);
    connect(SaveLanguageFlagBtn, &QPushButton::clicked, this, &TkvHeaderPanel::SaveLanguageFlagBtnClick);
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

// The guard is created on the box, and FillUnrecorded finds it again with findChild. It gets the
// codec function rather than a codec, so it checks against whatever encoding the window uses at
// the moment of typing. A refused text becomes a status-bar report naming that encoding.
void TkvHeaderPanel::GuardEncoding(QLineEdit* edit) {
    auto* guard = new TkvEncodedEdit(edit, FCodec, FPlatform);
    guard->OnRefused = [this](const QString& refused) {
        emit Report(CannotBeStoredText(FText, refused, FCodec().Encoding()));
    };
}

bool TkvHeaderPanel::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed: the base filter lets the release reach the box as well.
    if (watched == GUIDEdt && event->type() == QEvent::MouseButtonRelease)
        GUIDEdtClick();
    return QWidget::eventFilter(watched, event);
}

int TkvHeaderPanel::ShownEncoding() const {
    return EncodingCB->currentIndex();
}

// Running the fill inside Unrecorded keeps it out of the history, so the texts it puts in the
// boxes become what the next recorded step starts from.
void TkvHeaderPanel::Fill() {
    FHistory->Unrecorded([this] { FillUnrecorded(); });
}

void TkvHeaderPanel::FillUnrecorded() {
    {
        // QScopedValueRollback sets FFilling only for this block and restores it on leaving, so
        // only the index change is kept from EncodingChanged. An Encoding below 0 or not below
        // EncodingCount leaves no row chosen.
        const QScopedValueRollback filling(FFilling, true);
        const bool listed = FLanguage.Encoding >= 0 && FLanguage.Encoding < EncodingCount;
        EncodingCB->setCurrentIndex(listed ? FLanguage.Encoding : -1);
    }
    // The codec is taken after the index changes, because the window's codec follows the encoding
    // this box shows; the names below therefore decode with the opened file's encoding.
    const TkvTextCodec& codec = FCodec();
    const auto show = [](QLineEdit* edit, const QString& text) {
        // Show goes through the box's TkvEncodedEdit rather than setText; GuardEncoding gave each
        // of these four boxes one.
        edit->findChild<TkvEncodedEdit*>()->Show(text);
    };
    show(LangNameEngEdt, codec.Decode(FLanguage.EnglishName));
    show(LangNameNationalEdt, codec.Decode(FLanguage.NationalName));
    show(AutorEdt, codec.Decode(FLanguage.Author));
    show(WWWEdt, codec.Decode(FLanguage.Comments));
    // Each box's change handler stores what it shows: take the values before the first one does.
    const qint32 version = FLanguage.LanguageVersion;
    const qint32 langId = FLanguage.LangID;
    const QUuid guid = FLanguage.AppGUID;
    // Each setText runs the box's change handler, which parses the text and stores it back into
    // FLanguage.
    LangVerEdt->setText(unsignedText(version));
    LangIDEdt->setText(unsignedText(langId));
    GUIDEdt->setText(GuidToText(guid));
    // Keeps the start of the GUID in view when the box is narrower than its text.
    GUIDEdt->setCursorPosition(0);
    if (FLanguage.HasIcon)
        FFlag.SetIcon(FLanguage.Icon);
    else
        FFlag.Clear(); // so that a later save does not give this language the previous flag
    ShowFlag();
}

void TkvHeaderPanel::Gather(bool hexadecimalLangId) {
    // The boxes hold only storable text (TkvEncodedEdit); a text typed before the encoding changed to one
    // that cannot hold it keeps the stored value. A box that still shows what its stored bytes decode to
    // keeps those bytes, even bytes that the character set cannot decode.
    const auto gatherText = [this](QByteArray& field, const QLineEdit* edit, qsizetype maxLength) {
        if (edit->text() == FCodec().Decode(field))
            return;
        if (const auto bytes = FCodec().Encode(edit->text()))
            field = CutHeaderText(*bytes, maxLength);
    };
    gatherText(FLanguage.EnglishName, LangNameEngEdt, NameLength);
    gatherText(FLanguage.NationalName, LangNameNationalEdt, NameLength);
    gatherText(FLanguage.Author, AutorEdt, NameLength);
    gatherText(FLanguage.Comments, WWWEdt, CommentsLength);
    // A version box that does not parse gives 1, the value the panel starts with.
    FLanguage.LanguageVersion = qint32(ParseUnsigned(QStringView(LangVerEdt->text())).value_or(1));

    const QString langId = LangIDEdt->text();
    // With hexadecimalLangId, both "0x1A" and "$1A" pass "1A" to HexToInt. Without the flag, or
    // without either prefix, the text is read as an unsigned decimal, and a text that does not
    // parse gives 0.
    if (hexadecimalLangId && langId.startsWith(QLatin1String("0x")))
        FLanguage.LangID = HexToInt(QStringView(langId).mid(2));
    else if (hexadecimalLangId && langId.startsWith(u'$'))
        FLanguage.LangID = HexToInt(QStringView(langId).mid(1));
    else
        FLanguage.LangID = qint32(ParseUnsigned(QStringView(langId)).value_or(0));

    const QString guid = GUIDEdt->text();
    // An empty box, a single space, or a text that TextToGuid does not accept keeps the stored
    // GUID.
    if (!guid.isEmpty() && guid != QLatin1String(" ")) {
        if (const auto parsed = TextToGuid(guid))
            FLanguage.AppGUID = *parsed;
    }
    // An empty picture leaves the stored icon and HasIcon as they are. FillUnrecorded clears FFlag
    // for a file without an icon, so such a file keeps HasIcon false.
    if (!FFlag.IsEmpty()) {
        FLanguage.Icon = FFlag.ToIcon();
        FLanguage.HasIcon = !FLanguage.Icon.IsEmpty();
    }
    // An index of -1, meaning no row chosen, keeps the stored encoding.
    if (EncodingCB->currentIndex() >= 0)
        FLanguage.Encoding = EncodingCB->currentIndex();
}

// An accepted text is stored at once. A refused one, say "12a" typed after "12", is reported, and
// the box gets the stored number back. That setText runs this handler again, which now parses and
// stores the same value.
void TkvHeaderPanel::LangVerEdtChange() {
    if (const auto version = ParseUnsigned(QStringView(LangVerEdt->text()))) {
        FLanguage.LanguageVersion = qint32(*version);
        return;
    }
    RefuseNumber(*LangVerEdt);
    LangVerEdt->setText(unsignedText(FLanguage.LanguageVersion));
}

void TkvHeaderPanel::LangIDEdtChange() {
    if (const auto langId = ParseUnsigned(QStringView(LangIDEdt->text()))) {
        FLanguage.LangID = qint32(*langId);
        return;
    }
    RefuseNumber(*LangIDEdt);
    LangIDEdt->setText(unsignedText(FLanguage.LangID));
}

void TkvHeaderPanel::RefuseNumber(const QLineEdit& edit) {
    // An emptied box is put back without a word: the user is about to type the new number.
    if (!edit.text().isEmpty())
        emit Report(FText(TkvText::NotANumber).arg(edit.text()));
}

// Any text that TextToGuid does not accept is replaced at once by the stored GUID, so the box
// changes only to whole GUIDs, such as a pasted or generated one.
void TkvHeaderPanel::GUIDEdtChange() {
    if (const auto guid = TextToGuid(GUIDEdt->text()))
        FLanguage.AppGUID = *guid;
    else
        GUIDEdt->setText(GuidToText(FLanguage.AppGUID));
}

void TkvHeaderPanel::GUIDEdtClick() {
    GUIDEdt->selectAll();
}

void TkvHeaderPanel::GenerateGUIDBtnClick() {
    // This is called before setText so that the history records the new GUID as a step of its own,
    // not as typing. The setText then runs GUIDEdtChange, which parses the text and stores the
    // same GUID again.
    FHistory->NextIsStep();
    FLanguage.AppGUID = QUuid::createUuid();
    GUIDEdt->setText(GuidToText(FLanguage.AppGUID));
}

void TkvHeaderPanel::OpenLanguageFlagBtnClick() {
    if (!FPlatform.ExecuteFileDialog(window(), OID))
        return;
    // The copy taken before loading is the undo state. Record comes only after a successful load
    // and ShowFlag, since it records a change already made; a cancelled dialog or a failed load
    // records nothing.
    TkvPicture before = FFlag;
    if (const auto result = FFlag.LoadFromFile(OID.FileName); !result.Ok()) {
        FPlatform.ShowError(window(), ApplicationTitle,
                            FileErrorText(FText, TkvText::CannotOpenFile, OID.FileName, result));
        return;
    }
    ShowFlag();
    FHistory->Record([this, before = std::move(before)] { PutFlag(before); },
                     [this, after = FFlag] { PutFlag(after); });
}

void TkvHeaderPanel::SaveLanguageFlagBtnClick() {
    if (!FPlatform.ExecuteFileDialog(window(), SID))
        return;
    // The chosen file is first checked against the language's own file name, and the flag is
    // written only when RefuseSameFile passes. Either failure is shown with the text for a file
    // that cannot be created.
    auto result = RefuseSameFile(SID.FileName, FLanguage.FileName);
    if (result.Ok())
        result = FFlag.SaveToFile(SID.FileName);
    if (!result.Ok())
        FPlatform.ShowError(window(), ApplicationTitle,
                            FileErrorText(FText, TkvText::CannotCreateFile, SID.FileName, result));
}

void TkvHeaderPanel::ShowFlag() {
    LangImg->setPixmap(FFlag.Pixmap());
}

// Undo and Redo of a flag step use this; it replaces the picture and shows it without recording
// anything.
void TkvHeaderPanel::PutFlag(const TkvPicture& flag) {
    FFlag = flag;
    ShowFlag();
}
