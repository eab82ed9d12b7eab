#pragma once

#include <QString>

class QSettings;
class QWidget;
class TChangeLangFrm;
class TkvLangEdtMnFrm;

// The interface language remembered between runs, as LoadSettings found it.
struct TkvLgEdConfig {
    qint32 LanguageID = 0; // the row of the interface language in the change-language list
    QString LanguageFile;  // the file that the interface language was loaded from
};

// Restores the main window's placement (on the screens present now), its files and list view, the add-word
// dialog's size and the remembered interface language from the store.
void LoadSettings(QSettings& store, TkvLangEdtMnFrm& mainWindow, QWidget& addWordDialog,
                  TkvLgEdConfig& config);

// Stores what LoadSettings restores; false when the store could not be written.
bool SaveSettings(QSettings& store, const TkvLangEdtMnFrm& mainWindow, const QWidget& addWordDialog,
                  const TChangeLangFrm* changeLanguage);
