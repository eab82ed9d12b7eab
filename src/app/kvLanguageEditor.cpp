// The program entry: the command line, the windows in their start-up order, then the event loop until the
// main window closes.
#include "kvLanguageEditorMnFrmU.h"
#include "kvProcessSetup.h"
#include "kvProgram.h"
#include "kvQtPlatformServices.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <algorithm>
#include <cstring>

namespace {

void describeApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrilo"));
    QCoreApplication::setApplicationName(QStringLiteral("kvLanguageEditor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KV_PROJECT_VERSION));
}

void defineCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Edits the language files (.kvlg) of an application's interface."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A language file to open."),
                                 QStringLiteral("[FILE]"));
}

// --help and --version print and end the program; they need no display, so no window system is asked.
bool asksForInformationOnly(int argc, char** argv) {
    return std::any_of(argv + 1, argv + argc, [](const char* argument) {
        for (const char* option : {"-h", "--help", "--help-all", "-?", "-v", "--version"}) {
            if (std::strcmp(argument, option) == 0)
                return true;
        }
        return false;
    });
}

} // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    describeApplication();
    QCommandLineParser parser;
    defineCommandLine(parser);
    if (asksForInformationOnly(argc, argv)) {
        const QCoreApplication information(argc, argv);
        parser.process(information); // prints and ends the program
    }

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    parser.process(app);

    TkvQtPlatformServices platform;
    QSettings store; // the registry key Kestrilo\kvLanguageEditor on Windows, a per-user file elsewhere
    TkvProgram program(platform, store, LanguagesFolder());
    program.MainWindow.show();
    if (!parser.positionalArguments().isEmpty())
        program.MainWindow.OpenDocument(parser.positionalArguments().constFirst());
    return app.exec();
}
