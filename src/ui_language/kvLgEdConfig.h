#pragma once

#include <QString>
#include <QStringList>

class QSettings;
class QWidget;
class TChangeLangFrm;
class TkvLangEdtMnFrm;

// The interface language remembered between runs, as LoadSettings found it.
struct TkvLgEdConfig {
    qint32 LanguageID = 0;   // the row of the interface language in the change-language list
    QString LanguageFile;    // the file that the interface language was loaded from
    QStringList RecentFiles; // the recent files as read, to tell what other runs add since
};

// Restores the main window's placement (on the screens present now), its files and list view, the add-word
// dialog's size and the remembered interface language from the store.
void LoadSettings(QSettings& store, TkvLangEdtMnFrm& mainWindow, QWidget& addWordDialog,
                  TkvLgEdConfig& config);

// Stores what LoadSettings restores; false when the store could not be written. Windows of the program that
// close together keep every recent file: the list is merged with what the store holds now (config: what
// LoadSettings read), under a lock of its own beside the settings file.
bool SaveSettings(QSettings& store, const TkvLangEdtMnFrm& mainWindow, const QWidget& addWordDialog,
                  const TChangeLangFrm* changeLanguage, const TkvLgEdConfig& config);
