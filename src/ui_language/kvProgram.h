#pragma once

#include "ChangeLangFrmU.h"
#include "kvLanguageEditorMnFrmU.h"

#include <QString>
#include <memory>

class QSettings;
class TkvPlatformServices;

// The program's windows, created in the start-up order: the main window (with the document and the
// add-word dialog), then the stored settings, then the change-language dialog, which restores the
// interface language. The settings are stored again whenever the main window closes.
class TkvProgram {
public:
    TkvProgram(TkvPlatformServices& platform, QSettings& store, const QString& languagesFolder);

    TkvLangEdtMnFrm MainWindow;
    std::unique_ptr<TChangeLangFrm> ChangeLangFrm;
};
