#include "kvLgEdConfig.h"

#include "AddWordFrmU.h"
#include "ChangeLangFrmU.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvRecentFiles.h"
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

void LoadSettings(QSettings& store, TkvLangEdtMnFrm& mainWindow, TkvLgEdConfig& config) {
    const TkvSettings settings = ReadSettings(store);
    if (settings.MainWindowBounds)
        mainWindow.setGeometry(placedOnScreens(*settings.MainWindowBounds)); // the minimum size still holds
    if (settings.MainWindowMaximized.value_or(false))
        mainWindow.setWindowState(mainWindow.windowState() | Qt::WindowMaximized);
    if (settings.AddWordWindowBounds)
        mainWindow.AddWordFrm->resize(settings.AddWordWindowBounds->size()); // the height is fixed
    config.LanguageID = settings.LanguageID.value_or(config.LanguageID);
    config.LanguageFile = settings.LanguageFile.value_or(config.LanguageFile);
    mainWindow.LastOpenFilePath = settings.LastOpenFilePath.value_or(mainWindow.LastOpenFilePath);
    mainWindow.LastOpenFile = settings.LastOpenFile.value_or(mainWindow.LastOpenFile);
    if (settings.RecentFiles)
        mainWindow.RecentFiles->SetFiles(*settings.RecentFiles);
    if (settings.ListOrder || settings.ListFilter)
        mainWindow.SetListView(TkvListOrder(settings.ListOrder.value_or(0)),
                               TkvRowFilter(settings.ListFilter.value_or(0)));
}

bool SaveSettings(QSettings& store, const TkvLangEdtMnFrm& mainWindow, const TChangeLangFrm* changeLanguage) {
    TkvSettings settings;
    settings.ExePath = QCoreApplication::applicationFilePath();
    const bool maximized = mainWindow.isMaximized();
    if (!maximized)
        settings.MainWindowBounds = mainWindow.geometry();
    settings.MainWindowMaximized = maximized;
    settings.AddWordWindowBounds = mainWindow.AddWordFrm->geometry();
    if (changeLanguage) {
        settings.LanguageID = changeLanguage->LangListKLB->ItemIndex();
        settings.LanguageFile = changeLanguage->InterfaceLanguage.FileName;
    }
    settings.LastOpenFilePath = mainWindow.LastOpenFilePath;
    settings.LastOpenFile = mainWindow.LastOpenFile;
    settings.RecentFiles = mainWindow.RecentFiles->Files();
    settings.ListOrder = qint32(mainWindow.Rows.Order());
    settings.ListFilter = qint32(mainWindow.Rows.Filter());
    return WriteSettings(store, settings);
}
