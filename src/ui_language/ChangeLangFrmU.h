#pragma once

#include "kvLanguage.h"
#include "kvLanguageList.h"
#include "kvQtTranslations.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <memory>
#include <optional>

class QPushButton;
class TkvLangEdtMnFrm;
class TkvListBox;
class TkvPlatformServices;
struct TkvLgEdConfig;

// Lets the user choose the editor's own interface language among the language files of the Languages
// folder; owns the interface language and the list of the folder's languages.
class TChangeLangFrm : public QDialog {
    Q_OBJECT

public:
    // Creates the dialog hidden, scans the folder and restores the remembered interface language.
    TChangeLangFrm(TkvLangEdtMnFrm& mainWindow, TkvPlatformServices& platform, const QString& languagesFolder,
                   const TkvLgEdConfig& config);
    ~TChangeLangFrm() override;

    TkvLanguage InterfaceLanguage;
    // Qt's own texts in the interface language.
    TkvQtTranslations QtTranslations;
    std::unique_ptr<TkvLanguageList> InterfaceLanguageList;
    TkvListBox* LangListKLB = nullptr;
    QPushButton* ApplyBtn = nullptr;

    void FormCreate(const TkvLgEdConfig& config);
    void FormShow();
    void LangListKLBGetItems(QObject* Sender, int ItemIndex, QPixmap& ItemPicture, QString& ItemString,
                             QString& SignString);
    void LangListKLBDblClick();

    // Esc or the close box: nothing is applied, and the list selects the language in use again (the
    // settings keep its row).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ScanLanguages();
    // Loads the interface language from the file; a refused file leaves the language as it was and gives
    // the reason, in that language.
    std::optional<QString> LoadInterfaceLanguage(const QString& fileName);

    TkvLangEdtMnFrm& FMainWindow;
    TkvPlatformServices& FPlatform;
    QString FLanguagesFolder;
    QList<QPixmap> FFlags; // the entries' icons, decoded once a scan
};

// Relabels every translated text of the main window, the add-word dialog and the Apply button from the
// interface language. A word that neither the language nor its default table holds keeps the built-in text.
void ApplyInterfaceLanguage(TkvLangEdtMnFrm& mainWindow, TChangeLangFrm& changeLanguage);

// The folder of the editor's own languages: "Languages" beside the program, or in the installed data
// folder when the program runs from an installation.
QString LanguagesFolder();
