// The program entry: the windows in their start-up order, then the event loop until the main window closes.
#include "kvLanguageEditorMnFrmU.h"
#include "kvProgram.h"
#include "kvProcessSetup.h"
#include "kvQtPlatformServices.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Kestrilo"));
    QApplication::setApplicationName(QStringLiteral("kvLanguageEditor"));
    QApplication::setApplicationDisplayName(ApplicationTitle);

    TkvQtPlatformServices platform;
    QSettings store; // the registry key Kestrilo\kvLanguageEditor on Windows, a per-user file elsewhere
    TkvProgram program(platform, store, LanguagesFolder());
    program.MainWindow.show();
    return app.exec();
}
