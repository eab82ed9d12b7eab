#pragma once

#include "ChangeLangFrmU.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvLgEdConfig.h"

#include <QString>
#include <memory>

class QSettings;
class TAddWordFrm;
class TkvPlatformServices;

// Gives the main window its add-word dialog: the window asks it for new words, and it hands them to the
// window's AddWord. The dialog is the window's child.
TAddWordFrm* AttachAddWordDialog(TkvLangEdtMnFrm& mainWindow, TkvPlatformServices& platform);

// The program's windows, created in the start-up order: the main window with its add-word dialog, then
// the stored settings, then the change-language dialog, which restores the interface language. The
// settings are stored again whenever the main window closes.
class TkvProgram {
public:
    TkvProgram(TkvPlatformServices& platform, QSettings& store, const QString& languagesFolder);

    // Ends the program at once, asking nothing (the system asked it to end): the settings are stored and the
    // modified document's recovery copy written first.
    void QuitAtOnce();

    TkvLangEdtMnFrm MainWindow;
    TAddWordFrm* AddWordFrm = nullptr;
    std::unique_ptr<TChangeLangFrm> ChangeLangFrm;

private:
    TkvLgEdConfig FConfig;
    QSettings& FStore;
};
