// The program entry: the command line, the windows in their start-up order, then the event loop until the
// main window closes.
#include "kvFileCommands.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvProcessSetup.h"
#include "kvProgram.h"
#include "kvProgramNames.h"
#include "kvQtPlatformServices.h"
#include "kvQuitSignals.h"
#include "kvSettingsStore.h"
#include "kvWindowLook.h"
#include "kvWordPanel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

void describeApplication() {
    SetProgramNames();
    QCoreApplication::setApplicationVersion(
        QStringLiteral(KV_PROJECT_VERSION " (" KV_PROJECT_LICENSE " licence)"));
}

void defineCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Edits the language files (.kvlg) of an application's interface."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A language file to open."),
                                 QStringLiteral("[FILE]"));
}

// The command line is read before any window system is asked, so that --help, --version and a wrong option
// need no display: they print and end the program. Options that Qt's application object takes for itself
// (-platform, -style, ...) are left to it.
void readCommandLineWithoutDisplay(int argc, char** argv, QCommandLineParser& parser) {
    static const QStringList qtOptions{"platform",
                                       "platformpluginpath",
                                       "platformtheme",
                                       "plugin",
                                       "qwindowgeometry",
                                       "qwindowicon",
                                       "qwindowtitle",
                                       "reverse",
                                       "session",
                                       "display",
                                       "geometry",
                                       "style",
                                       "stylesheet",
                                       "widgetcount",
                                       "nograb",
                                       "dograb",
                                       "sync",
                                       "qmljsdebugger"};
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool read = parser.parse(arguments);
    const QStringList unknown = parser.unknownOptionNames();
    const bool onlyQtOptions = std::all_of(unknown.begin(), unknown.end(),
                                           [](const QString& name) { return qtOptions.contains(name); });
    if (read && !parser.isSet(QStringLiteral("help")) && !parser.isSet(QStringLiteral("version")))
        return;
    if (!read && onlyQtOptions)
        return;
    const QCoreApplication information(argc, argv);
    parser.process(information); // prints the help, the version or what is wrong, and ends the program
}

// For scripted checks of a built or installed program: once the window is up, types the text of
// KVLANGUAGEEDITOR_TYPE_WORD (if set) into the word box as a user would, prints its title, the number of
// words of its document, its status message and the program's display name, one a line, and ends the
// program (or, with the value "stay", goes on, for a check that ends it by a signal).
void reportAndQuit(TkvLangEdtMnFrm& window) {
    QTimer::singleShot(0, &window, [&window] {
        for (const QChar c : qEnvironmentVariable("KVLANGUAGEEDITOR_TYPE_WORD")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(window.Words->WordEdt, &press);
        }
        std::printf("%s\n%u words\n%s\n%s\n", qPrintable(window.windowHandle()->title()),
                    window.EditedLanguage.Count(), qPrintable(window.statusBar()->currentMessage()),
                    qPrintable(QGuiApplication::applicationDisplayName()));
        std::fflush(stdout);
        if (qgetenv("KVLANGUAGEEDITOR_REPORT_AND_QUIT") == "stay")
            return;
        window.UnsavedChanges = false;
        QCoreApplication::quit();
    });
}

} // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    describeApplication();
    QCommandLineParser parser;
    defineCommandLine(parser);
    readCommandLineWithoutDisplay(argc, argv, parser);

    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setDesktopFileName(QStringLiteral("example.kestrilo.kvLanguageEditor"));
    QApplication::setWindowIcon(ApplicationIcon());
    parser.process(app);

    // The registry key Kestrilo\kvLanguageEditor on Windows, a per-user file elsewhere. A settings file that
    // is no regular file is not read at all (a FIFO would stop the program for good): the program starts
    // with its defaults, keeps its settings in a scratch file for this run, and says so.
    const QString unreadableSettings =
        UnreadableSettingsFile(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    const QTemporaryDir scratch;
    const auto store = unreadableSettings.isEmpty()
                           ? std::make_unique<QSettings>()
                           : std::make_unique<QSettings>(scratch.filePath(QStringLiteral("settings.ini")),
                                                         QSettings::IniFormat);
    TkvQtPlatformServices platform;
    TkvProgram program(platform, *store, LanguagesFolder());
    TkvLangEdtMnFrm& window = program.MainWindow;
    window.show();
    if (!unreadableSettings.isEmpty())
        window.statusBar()->showMessage(window.Text(TkvText::SettingsFileNotRegular).arg(unreadableSettings));
    // SIGTERM, SIGHUP and SIGINT end the program as the system asks, its settings and words kept.
    const TkvQuitSignals quitSignals;
    QObject::connect(&quitSignals, &TkvQuitSignals::Quit, &app, [&program] { program.QuitAtOnce(); });
    // The words a crash or a kill left in a recovery copy come before the file the command line names.
    const bool restored = window.Files->OfferRecovery();
    if (!restored && !parser.positionalArguments().isEmpty())
        window.Files->OpenDocument(parser.positionalArguments().constFirst());
    if (qEnvironmentVariableIsSet("KVLANGUAGEEDITOR_REPORT_AND_QUIT"))
        reportAndQuit(window);
    return app.exec();
}
