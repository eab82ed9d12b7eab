/*
 * Moves the editor's window placement, interface language and recent files between a QSettings
 * store and the running windows. LoadSettings reads one settings record, fits the main window's
 * bounds onto the screens present before the window applies them, and keeps the remembered
 * language and recent files in the config. SaveSettings fills a record from the windows, then
 * merges its recent files with the list read at load and the list the store holds at save time
 * before writing.
 */
#include "kvLgEdConfig.h"

#include "ChangeLangFrmU.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvRecentFiles.h"
#include "kvSettingsStore.h"
#include "kvWindowLook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

void LoadSettings(QSettings& store, TkvLangEdtMnFrm& mainWindow, QWidget& addWordDialog,
                  TkvLgEdConfig& config) {
    TkvSettings settings = ReadSettings(store);
    if (settings.MainWindowBounds)
        settings.MainWindowBounds = PlacedOnScreens(*settings.MainWindowBounds);
    mainWindow.ApplySettings(settings);
    if (settings.AddWordWindowBounds)
        addWordDialog.resize(settings.AddWordWindowBounds->size()); // the height is fixed
    // A stored value replaces the config's only when the store held one; otherwise the config
    // keeps what it had. Recent files fall back to an empty list instead.
    config.LanguageID = settings.LanguageID.value_or(config.LanguageID);
    config.LanguageFile = settings.LanguageFile.value_or(config.LanguageFile);
    config.RecentFiles = settings.RecentFiles.value_or(QStringList());
}

bool SaveSettings(QSettings& store, const TkvLangEdtMnFrm& mainWindow, const QWidget& addWordDialog,
                  const TChangeLangFrm* changeLanguage, const TkvLgEdConfig& config) {
    TkvSettings settings;
    settings.ExePath = QCoreApplication::applicationFilePath();
    mainWindow.FillSettings(settings);
    settings.AddWordWindowBounds = addWordDialog.geometry();
    // Without the change-language dialog the two language fields stay unset in the record.
    if (changeLanguage) {
        settings.LanguageID = changeLanguage->LangListKLB->ItemIndex();
        settings.LanguageFile = changeLanguage->InterfaceLanguage.FileName;
    }
    // Another window of the program may be storing its settings now, and may have stored them since.
    // Not the name QSettings locks the file under while it syncs.
    QLockFile lock(store.fileName() + QStringLiteral(".merge.lock"));
    // A relative store name gets no lock. tryLock waits up to 2000 ms, and the save goes on
    // unlocked when the lock is not taken.
    const bool locked = QFileInfo(store.fileName()).isAbsolute() && lock.tryLock(2000);
    // The sync rereads the file, so ReadSettings below sees recent files that another run wrote
    // after this one loaded.
    store.sync();
    const QStringList stored = ReadSettings(store).RecentFiles.value_or(QStringList());
    // Three lists go into the merge: this window's current list, the list read at load (to tell
    // what other runs added since), and the list stored now.
    settings.RecentFiles = MergedRecentFiles(settings.RecentFiles.value_or(QStringList()), config.RecentFiles,
                                             stored, TkvRecentFiles::MostRecentFiles);
    const bool written = WriteSettings(store, settings);
    if (locked)
        lock.unlock();
    return written;
}
