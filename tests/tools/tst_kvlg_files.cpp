#include "kvLanguage.h"
#include "kvProgramRun.h"
#include "kvTestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

// What kvlg's writes keep and what they refuse: devices, FIFOs and standard output written into, an output
// onto its own input, the file's permissions, owner, group and other names, a folder that takes no new file,
// and a file name the system's encoding cannot read.
class TestKvlgFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exportsWriteIntoDevicesAndPipes();
    void outputOntoItsOwnInput_data();
    void outputOntoItsOwnInput();
    void savesKeepPermissionsOwnerAndLinks_data();
    void savesKeepPermissionsOwnerAndLinks();
    void unreadableFileNameIsRefused();
    void fileInAFolderThatTakesNoNewFile();

private:
    TkvProgramRun kvlg(const QStringList& arguments) {
        return runProgram(QStringLiteral(KVLG_EXECUTABLE), arguments, dir.path());
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void writeLanguage(const QString& name, std::initializer_list<std::pair<quint32, QByteArray>> words) {
        writeFile(path(name), languageFileBytes(words));
    }
    QTemporaryDir dir;
};

void TestKvlgFiles::init() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

// An existing output that is no regular file is written into, as any Unix tool does: standard output named
// as a file, a FIFO's reader; the FIFO stays a FIFO.
void TestKvlgFiles::exportsWriteIntoDevicesAndPipes() {
#if defined(Q_OS_UNIX)
    writeLanguage("a.kvlg", {{1, "one"}, {2, "two"}});
    const QByteArray text("1=one\r\n2=two\r\n");
    QCOMPARE(kvlg({"export-text", "a.kvlg", "/dev/stdout"}).out, text);
    const TkvProgramRun pascal = kvlg({"export-pas", "a.kvlg", "-"});
    QCOMPARE(pascal.exitCode, 0);
    QVERIFY(pascal.out.startsWith("unit kvLangConstants;"));

    QCOMPARE(QProcess::execute("mkfifo", {path("pipe")}), 0);
    QProcess reader;
    reader.start("cat", {path("pipe")});
    QVERIFY(reader.waitForStarted());
    QCOMPARE(kvlg({"export-text", "a.kvlg", "pipe"}).exitCode, 0);
    QVERIFY(reader.waitForFinished(60000));
    QCOMPARE(reader.readAllStandardOutput(), text);
    const QFileInfo pipe(path("pipe"));
    QVERIFY(pipe.exists() && !pipe.isFile());
    // A language is never saved over it.
    const TkvProgramRun save = kvlg({"import-text", "pipe", "words.txt"});
    QCOMPARE(save.exitCode, 1);
    QVERIFY(QFileInfo(path("pipe")).exists() && !QFileInfo(path("pipe")).isFile());
#else
    QSKIP("devices and FIFOs are POSIX");
#endif
}

void TestKvlgFiles::outputOntoItsOwnInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("text export onto the language") << QStringList{"export-text", "L.kvlg", "L.kvlg"};
    QTest::newRow("text export onto a link to it") << QStringList{"export-text", "L.kvlg", "link.kvlg"};
    QTest::newRow("Pascal unit onto the language") << QStringList{"export-pas", "L.kvlg", "L.kvlg"};
    QTest::newRow("import of the language into itself") << QStringList{"import-text", "L.kvlg", "link.kvlg"};
}

void TestKvlgFiles::outputOntoItsOwnInput() {
    QFETCH(QStringList, arguments);
    writeLanguage("L.kvlg", {{1, "one"}});
    QVERIFY(QFile::link(path("L.kvlg"), path("link.kvlg")));
    const QByteArray before = readFile(path("L.kvlg"));
    const TkvProgramRun run = kvlg(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.endsWith(": is the same file as the language\n"), run.err.constData());
    QCOMPARE(readFile(path("L.kvlg")), before);
}

// A save replaces the file's contents, not what the file is: its permissions, its owner and group (where
// the process may change them) and its other names.
void TestKvlgFiles::savesKeepPermissionsOwnerAndLinks_data() {
    QTest::addColumn<bool>("secondName");
    QTest::newRow("one name: replaced") << false;
    QTest::newRow("two names: written in place") << true;
}

void TestKvlgFiles::savesKeepPermissionsOwnerAndLinks() {
#if defined(Q_OS_UNIX)
    QFETCH(bool, secondName);
    writeLanguage("a.kvlg", {{1, "one"}});
    const auto readOnly = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(path("a.kvlg"), readOnly));
    if (secondName)
        QCOMPARE(QProcess::execute("ln", {path("a.kvlg"), path("second.kvlg")}), 0);
    const bool root = QProcess::execute("sh", {"-c", "test \"$(id -u)\" -eq 0"}) == 0;
    if (root)
        QCOMPARE(QProcess::execute("chown", {"1:1", path("a.kvlg")}), 0);
    const TkvProgramRun run = kvlg({"set-header", "a.kvlg", "--author", "Kestrilo"});
    QCOMPARE(run.exitCode, root ? 0 : 1); // a read-only file is written only by whom the system lets
    if (!root)
        return;
    const auto modeBits = 0x7077; // the owner's, the group's and the others' (not what this user may do)
    QCOMPARE(QFile::permissions(path("a.kvlg")) & modeBits, readOnly & modeBits);
    QCOMPARE(QFileInfo(path("a.kvlg")).ownerId(), 1u);
    QCOMPARE(QFileInfo(path("a.kvlg")).groupId(), 1u);
    TkvLanguage second;
    QVERIFY(second.LoadFromFile(path(secondName ? "second.kvlg" : "a.kvlg")).Ok());
    QCOMPARE(second.Author, QByteArray("Kestrilo")); // every name sees the new header
#else
    QSKIP("modes, owners and hard links are POSIX");
#endif
}

void TestKvlgFiles::unreadableFileNameIsRefused() {
#if defined(Q_OS_UNIX)
    writeFile(path("words.txt"), "1=one\r\n");
    const TkvProgramRun run = runProgram(
        "sh",
        {"-c",
         QStringLiteral("exec '%1' import-text \"$(printf 'a\\377.kvlg')\" words.txt").arg(KVLG_EXECUTABLE)},
        dir.path());
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("the file name cannot be read in this system's encoding"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"words.txt"}); // no file under another name
#else
    QSKIP("Windows passes names as UTF-16");
#endif
}

// A writable file in a folder where no temporary file can be made is written in place. Root may create files
// anywhere, so the check runs kvlg as another user where the test runs as root.
void TestKvlgFiles::fileInAFolderThatTakesNoNewFile() {
#if defined(Q_OS_UNIX)
    if (QProcess::execute("sh", {"-c", "test \"$(id -u)\" -eq 0 && command -v setpriv >/dev/null"}) != 0)
        QSKIP("needs root, to run kvlg as another user");
    QDir(dir.path()).mkdir("locked");
    writeLanguage("locked/a.kvlg", {{1, "one"}});
    const auto all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), all));
    QVERIFY(QFile::setPermissions(path("locked"), all & ~QFile::WriteOwner)); // no new file, for anyone
    QCOMPARE(QProcess::execute("chown", {"nobody", path("locked/a.kvlg")}), 0);
    const TkvProgramRun run = runProgram("setpriv",
                                         {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                          KVLG_EXECUTABLE, "set-header", "a.kvlg", "--author", "Kestrilo"},
                                         path("locked"));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("locked/a.kvlg")).Ok());
    QCOMPARE(saved.Author, QByteArray("Kestrilo"));
    QCOMPARE(QDir(path("locked")).entryList(QDir::Files), QStringList{"a.kvlg"});
#else
    QSKIP("folder permissions are POSIX here");
#endif
}

QTEST_GUILESS_MAIN(TestKvlgFiles)
#include "tst_kvlg_files.moc"
