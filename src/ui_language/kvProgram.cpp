#include "kvProgram.h"

#include "kvLgEdConfig.h"

#include <QSettings>

TkvProgram::TkvProgram(TkvPlatformServices& platform, QSettings& store, const QString& languagesFolder)
    : MainWindow(platform) {
    TkvLgEdConfig config;
    LoadSettings(store, MainWindow, config);
    ChangeLangFrm = std::make_unique<TChangeLangFrm>(MainWindow, platform, languagesFolder, config);
    MainWindow.SaveSettings = [this, &store] { return SaveSettings(store, MainWindow, ChangeLangFrm.get()); };
}
