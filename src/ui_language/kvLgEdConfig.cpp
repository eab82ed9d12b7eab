#include "kvLgEdConfig.h"

#include "ChangeLangFrmU.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvSettingsStore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {

// Stored bounds on the screens present now: never larger than the screen, never on a screen that is gone.
QRect placedOnScreens(const QRect& bounds) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return bounds;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return PlaceOnScreens(bounds, areas, primary->availableGeometry());
}

} // namespace

void LoadSettings(QSettings& store, TkvLangEdtMnFrm& mainWindow, QWidget& addWordDialog,
                  TkvLgEdConfig& config) {
    TkvSettings settings = ReadSettings(store);
    if (settings.MainWindowBounds)
        settings.MainWindowBounds = placedOnScreens(*settings.MainWindowBounds);
    mainWindow.ApplySettings(settings);
    if (settings.AddWordWindowBounds)
        addWordDialog.resize(settings.AddWordWindowBounds->size()); // the height is fixed
    config.LanguageID = settings.LanguageID.value_or(config.LanguageID);
    config.LanguageFile = settings.LanguageFile.value_or(config.LanguageFile);
}

bool SaveSettings(QSettings& store, const TkvLangEdtMnFrm& mainWindow, const QWidget& addWordDialog,
                  const TChangeLangFrm* changeLanguage) {
    TkvSettings settings;
    settings.ExePath = QCoreApplication::applicationFilePath();
    mainWindow.FillSettings(settings);
    settings.AddWordWindowBounds = addWordDialog.geometry();
    if (changeLanguage) {
        settings.LanguageID = changeLanguage->LangListKLB->ItemIndex();
        settings.LanguageFile = changeLanguage->InterfaceLanguage.FileName;
    }
    return WriteSettings(store, settings);
}
