// The program: the main window first (it creates the document and the add-word dialog), then the event
// loop until the main window closes.
#include "kvLanguageEditorMnFrmU.h"
#include "kvQtPlatformServices.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setOrganizationName(QStringLiteral("Kestrilo"));
    QApplication::setApplicationName(QStringLiteral("kvLanguageEditor"));

    TkvQtPlatformServices platform;
    TkvLangEdtMnFrm mainWindow(platform);
    mainWindow.show();
    return app.exec();
}
