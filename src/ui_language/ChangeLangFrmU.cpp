#include "ChangeLangFrmU.h"

#include "kvEncodings.h"
#include "kvFileRoutines.h"
#include "kvFormControls.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvLgEdConfig.h"
#include "kvListBox.h"
#include "kvWindowLook.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 360;
constexpr int ClientHeight = 331;
constexpr int FlagSize = 32;
const char* const BuiltInTextProperty = "BuiltInText";

// The text of word `id` in the interface language, or none when neither the language nor its default
// table holds the word.
std::optional<QString> interfaceWord(const TkvLanguage& language, const TkvTextCodec& codec, int id) {
    TkvLaguageWord word;
    language.Translate(quint32(id), QByteArray(), word);
    if (word.ID != quint32(id))
        return std::nullopt;
    return codec.Decode(word.Text);
}

// The built-in text of a component, remembered the first time that the component is relabelled.
QString builtInText(QObject* component, const QString& current) {
    if (!component->property(BuiltInTextProperty).isValid())
        component->setProperty(BuiltInTextProperty, current);
    return component->property(BuiltInTextProperty).toString();
}

int tagOf(const QObject* component) {
    return component->property("Tag").toInt();
}

// Sets the caption of a menu item, button, label or window to the word of its Tag.
template <typename Component>
void relabel(Component* component, int id, const TkvLanguage& language, const TkvTextCodec& codec) {
    const QString builtIn = builtInText(component, component->text());
    component->setText(interfaceWord(language, codec, id).value_or(builtIn));
}

QDialog* owningDialog(QObject* component) {
    for (QObject* o = component; o; o = o->parent()) {
        if (auto* dialog = qobject_cast<QDialog*>(o))
            return dialog;
    }
    return nullptr;
}

// Relabels a menu item, button or label that carries the ID of its word as its Tag.
void relabelComponent(QObject* component, const TkvLanguage& language, const TkvTextCodec& codec) {
    const int tag = tagOf(component);
    if (tag <= 0)
        return;
    if (auto* action = qobject_cast<QAction*>(component)) {
        relabel(action, tag, language, codec);
    } else if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        relabel(button, tag, language, codec);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        relabel(label, tag, language, codec);
        label->adjustSize();
    }
}

void relabelMainWindow(TkvLangEdtMnFrm& mainWindow, const TkvLanguage& language, const TkvTextCodec& codec) {
    for (QObject* component : mainWindow.findChildren<QObject*>()) {
        if (!owningDialog(component)) // the dialogs are relabelled as dialogs
            relabelComponent(component, language, codec);
    }
}

// The caption and the captioned controls of a dialog that carries its word's ID as its Tag.
void relabelDialog(QDialog& dialog, const TkvLanguage& language, const TkvTextCodec& codec) {
    const QString caption = builtInText(&dialog, dialog.windowTitle());
    // A window title shows no mnemonic (word 101 is also a menu item's caption).
    dialog.setWindowTitle(WithoutMnemonic(interfaceWord(language, codec, tagOf(&dialog)).value_or(caption)));
    for (QObject* component : dialog.findChildren<QObject*>())
        relabelComponent(component, language, codec);
}

} // namespace

void ApplyInterfaceLanguage(TkvLangEdtMnFrm& mainWindow, TChangeLangFrm& changeLanguage) {
    const TkvLanguage& language = changeLanguage.InterfaceLanguage;
    const TkvTextCodec codec(language.Encoding);
    // Qt's own texts first: the shortcuts the buttons name are written in them ("Strg+W").
    changeLanguage.QtTranslations.Apply(language.LangID);
    relabelMainWindow(mainWindow, language, codec);
    TkvLaguageWord apply;
    language.Translate(ApplyWord, "Apply", apply);
    changeLanguage.ApplyBtn->setText(codec.Decode(apply.Text));
    changeLanguage.setWindowTitle(ProgramText(&language, TkvText::ChangeLanguageTitle));
    changeLanguage.LangListKLB->setAccessibleName(ProgramText(&language, TkvText::LanguageListName));
    for (QDialog* dialog : mainWindow.findChildren<QDialog*>()) {
        if (dialog != &changeLanguage && tagOf(dialog) > 0)
            relabelDialog(*dialog, language, codec);
    }
    mainWindow.UpdateProgramTexts();
}

QString LanguagesFolder() {
    // Beside the program (a build, Windows); in a macOS bundle's resources; under the install prefix.
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const QString& folder : {programFolder + QStringLiteral("/Languages"),
                                  programFolder + QStringLiteral("/../Resources/Languages")}) {
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder) + u'/';
    }
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/kvlanguageeditor/Languages")) + u'/';
}

TChangeLangFrm::TChangeLangFrm(TkvLangEdtMnFrm& mainWindow, TkvPlatformServices& platform,
                               const QString& languagesFolder, const TkvLgEdConfig& config)
    : QDialog(&mainWindow), FMainWindow(mainWindow), FPlatform(platform), FLanguagesFolder(languagesFolder) {
    setWindowTitle(EnglishProgramText(TkvText::ChangeLanguageTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    resize(ClientWidth, ClientHeight);

    LangListKLB = new TkvListBox(this);
    SetDesignedListLook(*LangListKLB);
    LangListKLB->SetPictureWidth(FlagSize);
    LangListKLB->SetPictureHeight(FlagSize);
    LangListKLB->setAccessibleName(EnglishProgramText(TkvText::LanguageListName));
    LangListKLB->OnGetItems = [this](QObject* sender, int index, QPixmap& picture, QString& item,
                                     QString& sign) {
        LangListKLBGetItems(sender, index, picture, item, sign);
    };
    LangListKLB->OnDblClick = [this](QObject*) { LangListKLBDblClick(); };

    ApplyBtn = new QPushButton(QStringLiteral("Apply"), this);
    ApplyBtn->setProperty("Tag", int(ApplyWord));
    ApplyBtn->setCursor(Qt::PointingHandCursor);
    ApplyBtn->setAutoDefault(false);
    connect(ApplyBtn, &QPushButton::clicked, this, &TChangeLangFrm::LangListKLBDblClick);

    // The list takes the dialog's room; the button stands below it across the dialog's width.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(LangListKLB, 1);
    auto* buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(11, 0, 12, 13);
    buttonRow->addWidget(ApplyBtn);
    layout->addLayout(buttonRow);

    mainWindow.InterfaceLanguage = &InterfaceLanguage;
    mainWindow.HasInterfaceLanguages = [this] { return InterfaceLanguageList->Count() > 0; };
    mainWindow.ShowChangeLanguageDialog = [this] { FPlatform.ExecDialog(*this); };
    FormCreate(config);
}

TChangeLangFrm::~TChangeLangFrm() {
    FMainWindow.InterfaceLanguage = nullptr;
    FMainWindow.HasInterfaceLanguages = nullptr;
    FMainWindow.ShowChangeLanguageDialog = nullptr;
}

void TChangeLangFrm::ScanLanguages() {
    // A language whose flag cannot be shown is not offered.
    InterfaceLanguageList = std::make_unique<TkvLanguageList>(FLanguagesFolder, [](const TkvIcon& icon) {
        QPixmap flag;
        return flag.loadFromData(icon.Bytes(), "ICO");
    });
    FFlags.clear();
    for (qint32 i = 0; i < InterfaceLanguageList->Count(); ++i) {
        TkvLanguageInfo info;
        InterfaceLanguageList->GetItem(i, info);
        QPixmap flag;
        if (info.HasIcon)
            flag.loadFromData(info.Icon.Bytes(), "ICO");
        FFlags.append(flag);
    }
    LangListKLB->SetItemsCount(InterfaceLanguageList->Count());
}

void TChangeLangFrm::FormCreate(const TkvLgEdConfig& config) {
    ScanLanguages();
    if (QFileInfo::exists(config.LanguageFile)) {
        // A remembered language that is refused now leaves the built-in English, and the window says why.
        if (const auto refused = LoadInterfaceLanguage(config.LanguageFile))
            FMainWindow.statusBar()->showMessage(*refused);
        else
            ApplyInterfaceLanguage(FMainWindow, *this);
    }
    TkvLanguageInfo remembered;
    InterfaceLanguageList->GetItem(config.LanguageID, remembered);
    if (!config.LanguageFile.isEmpty() && remembered.FileName == config.LanguageFile)
        LangListKLB->SetItemIndex(config.LanguageID);
    else
        LangListKLB->SetItemIndex(InterfaceLanguageList->IndexOfFile(config.LanguageFile));
}

void TChangeLangFrm::reject() {
    LangListKLB->SetItemIndex(InterfaceLanguageList->IndexOfFile(InterfaceLanguage.FileName));
    QDialog::reject();
}

void TChangeLangFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    FormShow();
}

void TChangeLangFrm::FormShow() {
    ScanLanguages();
    LangListKLB->setFocus();
}

void TChangeLangFrm::LangListKLBGetItems(QObject*, int ItemIndex, QPixmap& ItemPicture, QString& ItemString,
                                         QString& SignString) {
    TkvLanguageInfo info;
    InterfaceLanguageList->GetItem(ItemIndex, info);
    const TkvTextCodec codec(info.Encoding);
    ItemString = codec.Decode(info.EnglishName) + QStringLiteral(" / ") + codec.Decode(info.NationalName);
    SignString = codec.Decode(info.Author) + QStringLiteral("  { ") + codec.Decode(info.Comments) +
                 QStringLiteral(" }");
    if (info.HasIcon && ItemIndex < FFlags.size())
        ItemPicture = FFlags[ItemIndex];
}

void TChangeLangFrm::LangListKLBDblClick() {
    if (InterfaceLanguageList->Count() == 0)
        return; // the folder was emptied since the menu looked
    TkvLanguageInfo chosen;
    InterfaceLanguageList->GetItem(LangListKLB->ItemIndex(), chosen);
    if (const auto refused = LoadInterfaceLanguage(chosen.FileName)) {
        // The language in use stays, and so does its row, which the settings keep.
        FPlatform.ShowError(this, ApplicationTitle, *refused);
        LangListKLB->SetItemIndex(InterfaceLanguageList->IndexOfFile(InterfaceLanguage.FileName));
        return;
    }
    InterfaceLanguageList->SetCurrentIndex(LangListKLB->ItemIndex());
    ApplyInterfaceLanguage(FMainWindow, *this);
    accept();
}

std::optional<QString> TChangeLangFrm::LoadInterfaceLanguage(const QString& fileName) {
    const auto result = InterfaceLanguage.LoadFromFile(fileName, TkvRefusal::ChangeNothing);
    if (result.Ok())
        return std::nullopt;
    const TkvTextOf text = [this](TkvText t) { return ProgramText(&InterfaceLanguage, t); };
    return FileErrorText(text, TkvText::CannotOpenFile, fileName, result);
}
