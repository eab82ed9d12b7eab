#include "ChangeLangFrmU.h"

#include "AddWordFrmU.h"
#include "kvAnchors.h"
#include "kvEncodings.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvLgEdConfig.h"
#include "kvListBox.h"
#include "kvWindowLook.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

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

// The designed text of a component, remembered the first time that the component is relabelled.
QString builtInText(QObject* component, const QString& current, const QString& shortcutSuffix = {}) {
    if (!component->property(BuiltInTextProperty).isValid()) {
        QString text = current;
        if (!shortcutSuffix.isEmpty() && text.endsWith(shortcutSuffix))
            text.chop(shortcutSuffix.size());
        component->setProperty(BuiltInTextProperty, text);
    }
    return component->property(BuiltInTextProperty).toString();
}

int tagOf(const QObject* component) {
    return component->property("Tag").toInt();
}

// Sets the caption of a menu item, button, label or window to the word of its Tag.
template <typename Component>
void relabel(Component* component, int id, const TkvLanguage& language, const TkvTextCodec& codec,
             const QString& shortcutSuffix = {}) {
    const QString designed = builtInText(component, component->text(), shortcutSuffix);
    component->setText(interfaceWord(language, codec, id).value_or(designed));
}

QDialog* owningDialog(QObject* component) {
    for (QObject* o = component; o; o = o->parent()) {
        if (auto* dialog = qobject_cast<QDialog*>(o))
            return dialog;
    }
    return nullptr;
}

void relabelMainWindow(TkvLangEdtMnFrm& mainWindow, const TkvLanguage& language, const TkvTextCodec& codec) {
    const QString addSuffix = QStringLiteral(" [Ctrl+W]");
    const QString deleteSuffix = QStringLiteral(" [Shift+Del]");
    for (QObject* component : mainWindow.findChildren<QObject*>()) {
        const int tag = tagOf(component);
        if (tag <= 0 || owningDialog(component))
            continue;
        if (auto* action = qobject_cast<QAction*>(component))
            relabel(action, tag, language, codec);
        else if (auto* button = qobject_cast<QPushButton*>(component))
            relabel(button, tag, language, codec,
                    button == mainWindow.AddWordBtn      ? addSuffix
                    : button == mainWindow.DeleteWordBtn ? deleteSuffix
                                                         : QString());
        else if (auto* label = qobject_cast<QLabel*>(component)) {
            relabel(label, tag, language, codec);
            label->adjustSize();
        }
    }
    mainWindow.AddWordBtn->setText(mainWindow.AddWordBtn->text() + addSuffix);
    mainWindow.DeleteWordBtn->setText(mainWindow.DeleteWordBtn->text() + deleteSuffix);
}

void relabelAddWordDialog(TAddWordFrm& dialog, const TkvLanguage& language, const TkvTextCodec& codec) {
    const QString caption = builtInText(&dialog, dialog.windowTitle());
    dialog.setWindowTitle(interfaceWord(language, codec, tagOf(&dialog)).value_or(caption));
    for (QObject* component : dialog.findChildren<QObject*>()) {
        const int tag = tagOf(component);
        if (tag <= 0)
            continue;
        if (auto* button = qobject_cast<QPushButton*>(component))
            relabel(button, tag, language, codec);
        else if (auto* label = qobject_cast<QLabel*>(component)) {
            relabel(label, tag, language, codec);
            label->adjustSize();
        }
    }
}

} // namespace

void ApplyInterfaceLanguage(TkvLangEdtMnFrm& mainWindow, TChangeLangFrm& changeLanguage) {
    const TkvLanguage& language = changeLanguage.InterfaceLanguage;
    const TkvTextCodec codec(language.Encoding);
    relabelMainWindow(mainWindow, language, codec);
    TkvLaguageWord apply;
    language.Translate(130, "Apply", apply);
    changeLanguage.ApplyBtn->setText(codec.Decode(apply.Text));
    changeLanguage.setWindowTitle(ProgramText(&language, TkvText::ChangeLanguageTitle));
    relabelAddWordDialog(*mainWindow.AddWordFrm, language, codec);
    mainWindow.UpdateProgramTexts();
    changeLanguage.QtTranslations.Apply(language.LangID);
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
    : QDialog(&mainWindow), FMainWindow(mainWindow), FLanguagesFolder(languagesFolder) {
    setWindowTitle(EnglishProgramText(TkvText::ChangeLanguageTitle));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    resize(ClientWidth, ClientHeight);

    auto* anchors = new TkvAnchors(this, QSize(ClientWidth, ClientHeight));
    LangListKLB = new TkvListBox(this);
    SetDesignedListLook(*LangListKLB);
    LangListKLB->SetPictureWidth(FlagSize);
    LangListKLB->SetPictureHeight(FlagSize);
    anchors->Place(LangListKLB, QRect(0, 0, 360, 289),
                   Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    LangListKLB->OnGetItems = [this](QObject* sender, int index, QPixmap& picture, QString& item,
                                     QString& sign) {
        LangListKLBGetItems(sender, index, picture, item, sign);
    };
    LangListKLB->OnDblClick = [this](QObject*) { LangListKLBDblClick(); };

    ApplyBtn = new QPushButton(QStringLiteral("Apply"), this);
    ApplyBtn->setProperty("Tag", 130);
    ApplyBtn->setCursor(Qt::PointingHandCursor);
    ApplyBtn->setAutoDefault(false);
    anchors->Place(ApplyBtn, QRect(11, 293, 337, 25), Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    connect(ApplyBtn, &QPushButton::clicked, this, &TChangeLangFrm::LangListKLBDblClick);

    mainWindow.InterfaceLanguage = &InterfaceLanguage;
    mainWindow.HasInterfaceLanguages = [this] { return InterfaceLanguageList->Count() > 0; };
    mainWindow.ShowChangeLanguageDialog = [this, &platform] { platform.ExecDialog(*this); };
    FormCreate(config);
}

TChangeLangFrm::~TChangeLangFrm() {
    FMainWindow.InterfaceLanguage = nullptr;
    FMainWindow.HasInterfaceLanguages = nullptr;
    FMainWindow.ShowChangeLanguageDialog = nullptr;
}

void TChangeLangFrm::ScanLanguages() {
    InterfaceLanguageList = std::make_unique<TkvLanguageList>(FLanguagesFolder);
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
        InterfaceLanguage.LoadFromFile(config.LanguageFile);
        ApplyInterfaceLanguage(FMainWindow, *this);
    }
    TkvLanguageInfo remembered;
    InterfaceLanguageList->GetItem(config.LanguageID, remembered);
    if (!config.LanguageFile.isEmpty() && remembered.FileName == config.LanguageFile)
        LangListKLB->SetItemIndex(config.LanguageID);
    else
        LangListKLB->SetItemIndex(InterfaceLanguageList->IndexOfFile(config.LanguageFile));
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
    InterfaceLanguageList->SetCurrentIndex(LangListKLB->ItemIndex());
    TkvLanguageInfo chosen;
    InterfaceLanguageList->GetCurrent(chosen);
    InterfaceLanguage.LoadFromFile(chosen.FileName);
    ApplyInterfaceLanguage(FMainWindow, *this);
    accept();
}
