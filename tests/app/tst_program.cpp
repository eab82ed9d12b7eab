#include "kvRecovery.h"
#include "kvTestFiles.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#if defined(Q_OS_UNIX)
#include <csignal>
#endif

using namespace kvtest;

// The program itself, started as a user or a desktop starts it: its command line, a file to open, and
// settings it must not wait on. KVLANGUAGEEDITOR_REPORT_AND_QUIT makes it print its window's title, the
// number of words of its document and its status message, then end.
class TestProgram : public QObject {
    Q_OBJECT

private slots:
    void init();
    void version();
    void help();
    void wrongOptionNeedsNoDisplay();
    void fileOnTheCommandLineOpens();
    void settingsFileThatIsAFifoIsNotRead();
    void endingSignalsKeepTheSettings_data();
    void endingSignalsKeepTheSettings();
    void killedAfterAnEditLeavesTheWords_data();
    void killedAfterAnEditLeavesTheWords();

private:
    struct Run {
        int exitCode = -1;
        QByteArray out;
    };
    Run editor(const QStringList& arguments, bool report = true);
    // Starts the program on de.kvlg (one word), typing `typed` into the word box once the window is up, and
    // leaves it running; its report, or nothing when it did not come up.
    QByteArray startOnAFile(QProcess& process, const QString& typed);
    // Offscreen, with settings and data in the test's folder.
    QProcessEnvironment editorEnvironment() const;
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

void TestProgram::init() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(path("config"));
}

QProcessEnvironment TestProgram::editorEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", path("config"));
    environment.insert("XDG_DATA_HOME", path("data"));
    return environment;
}

TestProgram::Run TestProgram::editor(const QStringList& arguments, bool report) {
    QProcess process;
    QProcessEnvironment environment = editorEnvironment();
    if (report)
        environment.insert("KVLANGUAGEEDITOR_REPORT_AND_QUIT", "1");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KVLANGUAGEEDITOR_EXECUTABLE), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput()};
}

QByteArray TestProgram::startOnAFile(QProcess& process, const QString& typed) {
    TkvLanguage language = languageWith({{1, "one"}});
    if (!language.SaveToFile(path("de.kvlg")).Ok())
        return {};
    QProcessEnvironment environment = editorEnvironment();
    environment.insert("KVLANGUAGEEDITOR_REPORT_AND_QUIT", "stay");
    environment.insert("KVLANGUAGEEDITOR_TYPE_WORD", typed);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KVLANGUAGEEDITOR_EXECUTABLE), {path("de.kvlg")});
    QByteArray report; // printed once the window is up
    while (!report.contains("words") && process.waitForReadyRead(60000))
        report += process.readAllStandardOutput();
    return report.contains("words") ? report : QByteArray();
}

void TestProgram::version() {
    // Needs no display: --version answers before any window system is asked.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KVLANGUAGEEDITOR_EXECUTABLE), {"--version"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(),
             QByteArray("kvLanguageEditor " KV_PROJECT_VERSION " (" KV_PROJECT_LICENSE " licence)\n"));
}

void TestProgram::help() {
    const Run run = editor({"--help"}, false);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("[FILE]"));
}

// A wrong option is said, not crashed on, even where there is no display to open.
void TestProgram::wrongOptionNeedsNoDisplay() {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KVLANGUAGEEDITOR_EXECUTABLE), {"--colour"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("Unknown option 'colour'"));
}

void TestProgram::fileOnTheCommandLineOpens() {
    TkvLanguage language = languageWith({{1, "one"}, {2, "two"}, {3, "three"}});
    QVERIFY(language.SaveToFile(path("de.kvlg")).Ok());
    const Run run = editor({path("de.kvlg")});
    QCOMPARE(run.exitCode, 0);
    const QByteArrayList lines = run.out.split('\n');
    QCOMPARE(lines.value(0), QByteArray("de.kvlg"));
    QCOMPARE(lines.value(1), QByteArray("3 words"));
    QCOMPARE(lines.value(3), QByteArray("(-: Kestrilo :-) Language Editor")); // beside the title
}

void TestProgram::settingsFileThatIsAFifoIsNotRead() {
#if defined(Q_OS_UNIX)
    QDir().mkpath(path("config/Kestrilo"));
    const QString settings = path("config/Kestrilo/kvLanguageEditor.conf");
    QCOMPARE(QProcess::execute("mkfifo", {settings}), 0);
    const Run run = editor({}); // reading the FIFO would keep the window from ever appearing
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.split('\n').value(2),
             QStringLiteral("The settings file \"%1\" is not a regular file, so the program starts with its "
                            "default settings and keeps none.")
                 .arg(settings)
                 .toUtf8());
#else
    QSKIP("FIFOs are POSIX");
#endif
}

void TestProgram::endingSignalsKeepTheSettings_data() {
    QTest::addColumn<int>("signal");
#if defined(Q_OS_UNIX)
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP: the terminal closed") << int(SIGHUP);
    QTest::newRow("SIGINT: Ctrl+C") << int(SIGINT);
#endif
}

// The system asks the program to end: it ends at once, without a question, and stores its settings first.
void TestProgram::endingSignalsKeepTheSettings() {
#if defined(Q_OS_UNIX)
    QFETCH(int, signal);
    QProcess process;
    QVERIFY(!startOnAFile(process, {}).isEmpty());
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QSettings settings(path("config/Kestrilo/kvLanguageEditor.conf"), QSettings::IniFormat);
    QCOMPARE(settings.value("LastOpenFile").toString(), path("de.kvlg"));
#else
    QSKIP("signals are POSIX");
#endif
}

void TestProgram::killedAfterAnEditLeavesTheWords_data() {
    QTest::addColumn<int>("signal");
#if defined(Q_OS_UNIX)
    QTest::newRow("SIGKILL, once the copy is written") << int(SIGKILL);
    QTest::newRow("SIGTERM, at once") << int(SIGTERM);
#endif
}

// The built program with a typed, unsaved edit: whatever ends it, the recovery copy holds the edit, and the
// next start offers it for the file (Restore itself is tested in the window).
void TestProgram::killedAfterAnEditLeavesTheWords() {
#if defined(Q_OS_UNIX)
    QFETCH(int, signal);
    QProcess process;
    QVERIFY(startOnAFile(process, QStringLiteral("!")).startsWith("de.kvlg*")); // the typed edit, unsaved
    const QString recovery = path("data/Kestrilo/kvLanguageEditor/recovery");
    if (signal == SIGKILL) // a kill gives no chance: the copy must be there already
        QTRY_COMPARE_WITH_TIMEOUT(QDir(recovery).entryList({"*.kvlg"}).size(), 1, 30000);
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(60000));
    const QList<TkvRecoveryCopy> offered = TkvRecovery(recovery).Offered();
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().DocumentFile, path("de.kvlg"));
    TkvLanguage copy;
    QVERIFY(copy.LoadFromFile(offered.first().CopyFile).Ok());
    QCOMPARE(copy.WordAt(0)->Text, QByteArray("!one")); // typed where the cursor stood
#else
    QSKIP("signals are POSIX");
#endif
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
