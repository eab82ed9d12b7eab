/*
 * Checks that the editor's settings store carries window placement, interface language, list order
 * and filter, and file history from one start of the program to the next. Each slot either writes
 * keys into a QSettings INI file in a temporary folder or drives one program and closes it so it
 * writes back. It then reads the store, or starts a second program over it. A scripted platform
 * answers dialogs through DialogScript and FileAnswers and records the file dialogs and errors it
 * is given. init empties the folder and resets the platform before every slot, so no slot sees
 * another's store, languages or records.
 */
#include "AddWordFrmU.h"
#include "kvFileCommands.h"
#include "kvListBox.h"
#include "kvProgram.h"
#include "kvRecentFiles.h"
#include "kvScriptedPlatform.h"
#include "kvSettingsStore.h"
#include "kvTestFiles.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

// The settings store through two starts of the real windows; the store is a file in a temporary folder.
class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void placementLanguageAndFileSurviveARestart();
    void maximizedRunKeepsTheNormalBounds();
    void maximizedFirstRunStillRestoresTheRest();
    void longAndBadValues();
    void addWordDialogKeepsItsHeight();
    void unwritableStoreIsReportedOnce();
    void windowsClosingTogetherKeepEveryRecentFile();
    void noMaximizedKeyNoMaximizing();
    void boundsStayOnPresentScreens_data();
    void boundsStayOnPresentScreens();
    void placeOnScreens_data();
    void placeOnScreens();
    void settingsFileThatIsNoRegularFile();

private:
    // A maximized window's frame fills its screen's available area, so the tests compare
    // frameGeometry, not geometry, against this.
    static QRect maximizedGeometry(const QWidget& window) { return window.screen()->availableGeometry(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    std::unique_ptr<TkvProgram> start(QSettings& store);
    void writeInterfaceLanguages();

    QTemporaryDir dir;
    // Reassigned in init so dialog scripts, queued file answers and recorded errors do not carry
    // over between slots.
    TkvScriptedPlatform platform;
};

// QtTest calls this before each test function.
void TestSettings::init() {
    // removeRecursively deletes the temporary folder itself; the mkpath on the next line recreates
    // it together with the Languages folder that start hands to the program.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(path("Languages"));
    platform = TkvScriptedPlatform();
}

// The returned pointer owns the program, and tests end a run by letting it go out of scope. All
// runs in one slot share the same platform records.
std::unique_ptr<TkvProgram> TestSettings::start(QSettings& store) {
    auto program = std::make_unique<TkvProgram>(platform, store, path("Languages/"));
    program->MainWindow.show();
    return program;
}

// Each of the three files translates string 100 to "<name> file", and the tests read that back
// from the File menu's text. In the change-language list, index 1 gives Beta. A failed save
// returns only from this helper.
void TestSettings::writeInterfaceLanguages() {
    for (const auto& [name, word] :
         {std::pair{"Alpha", "Alpha file"}, {"Beta", "Beta file"}, {"Gamma", "Gamma file"}}) {
        TkvLanguage language = languageWith({{100, word}});
        language.EnglishName = name;
        QVERIFY(language.SaveToFile(path(QStringLiteral("Languages/%1.kvlg").arg(QLatin1String(name)))).Ok());
    }
}

void TestSettings::placementLanguageAndFileSurviveARestart() {
    writeInterfaceLanguages();
    QSettings store(path("settings.ini"), QSettings::IniFormat);
    {
        auto program = start(store);
        QVERIFY(QTest::qWaitForWindowExposed(&program->MainWindow));
        program->MainWindow.setGeometry(10, 50, 760, 500);
        program->MainWindow.Files->LastOpenFilePath = dir.path() + u'/';
        program->MainWindow.Files->LastOpenFile = path("last.kvlg");
        program->MainWindow.Files->RecentFiles->SetFiles({path("b.kvlg"), path("a.kvlg")});
        // The script runs on the modal dialog that the next trigger opens, which here is the
        // change-language dialog, and applies the second language.
        platform.DialogScript = [](QDialog& dialog) {
            auto& changeLanguage = static_cast<TChangeLangFrm&>(dialog);
            changeLanguage.LangListKLB->SetItemIndex(1);
            changeLanguage.ApplyBtn->click();
        };
        program->MainWindow.ChangeLanguage1->trigger();
        QCOMPARE(program->MainWindow.File1->text(), QStringLiteral("Beta file"));
        // Switching order and filter before closing means the second run must restore both
        // non-default values.
        program->MainWindow.ById1->trigger();
        program->MainWindow.MissingWords1->trigger();
        QVERIFY(program->MainWindow.close());
    }
    // Closing also wrote the running executable's path and a zero maximized flag.
    QCOMPARE(store.value("ExePath").toString(), QCoreApplication::applicationFilePath());
    QCOMPARE(store.value("MainWindowMaximized").toInt(), 0);

    auto program = start(store);
    QCOMPARE(program->MainWindow.geometry(), QRect(10, 50, 760, 500));
    QCOMPARE(program->MainWindow.Files->LastOpenFile, path("last.kvlg"));
    QCOMPARE(program->MainWindow.Files->LastOpenFilePath, dir.path() + u'/');
    QCOMPARE(program->MainWindow.Files->RecentFiles->Files(), QStringList({path("b.kvlg"), path("a.kvlg")}));
    QCOMPARE(program->MainWindow.File1->text(), QStringLiteral("Beta file"));
    QCOMPARE(program->ChangeLangFrm->LangListKLB->ItemIndex(), 1);
    QCOMPARE(program->MainWindow.EditedLanguage.Count(), 0u); // no file is opened at start
    QCOMPARE(program->MainWindow.Rows.Order(), TkvListOrder::ById);
    QCOMPARE(program->MainWindow.Rows.Filter(), TkvRowFilter::Missing);
    QVERIFY(program->MainWindow.MissingWords1->isChecked());

    // Open proposes the remembered file.
    platform.FileAnswers << std::nullopt;
    program->MainWindow.OpenLanguageFile1->trigger();
    QCOMPARE(platform.FileDialogsShown.last().FileName, path("last.kvlg"));
    QCOMPARE(platform.FileDialogsShown.last().InitialDir, dir.path() + u'/');
}

// The first run stores normal bounds and the second closes while maximized. That close must set
// the flag but leave the bounds from the first run.
void TestSettings::maximizedRunKeepsTheNormalBounds() {
    QSettings store(path("settings.ini"), QSettings::IniFormat);
    {
        auto program = start(store);
        program->MainWindow.setGeometry(60, 40, 700, 480);
        QVERIFY(program->MainWindow.close());
    }
    {
        auto program = start(store);
        program->MainWindow.showMaximized();
        // The platform has applied the maximized geometry before the window closes.
        QTRY_COMPARE(program->MainWindow.frameGeometry(), maximizedGeometry(program->MainWindow));
        QVERIFY(program->MainWindow.close());
    }
    QCOMPARE(store.value("MainWindowMaximized").toInt(), 1);
    QCOMPARE(store.value("MainWindowWidth").toInt(), 700); // no bounds were written while maximized
    QCOMPARE(store.value("MainWindowLeft").toInt(), 60);
    auto program = start(store);
    QTRY_COMPARE(program->MainWindow.frameGeometry(), maximizedGeometry(program->MainWindow));
    QVERIFY(program->MainWindow.isMaximized());
    // The normal geometry comes from the first run's bounds, so leaving the maximized state
    // returns the window there.
    QCOMPARE(program->MainWindow.normalGeometry(), QRect(60, 40, 700, 480));
}

// The store has the maximized flag but no main-window bounds. Language (ID 2 and file give Gamma),
// last file and the add-word width must still be applied.
void TestSettings::maximizedFirstRunStillRestoresTheRest() {
    writeInterfaceLanguages();
    QSettings store(path("settings.ini"), QSettings::IniFormat);
    store.setValue("MainWindowMaximized", 1);
    store.setValue("LanguageID", 2);
    store.setValue("LanguageFile", path("Languages/Gamma.kvlg"));
    store.setValue("LastOpenFile", path("x.kvlg"));
    store.setValue("AddWordWindowWidth", 600);
    store.setValue("AddWordWindowHeight", 153);
    auto program = start(store);
    QCOMPARE(program->MainWindow.File1->text(), QStringLiteral("Gamma file"));
    QCOMPARE(program->MainWindow.Files->LastOpenFile, path("x.kvlg"));
    QCOMPARE(program->AddWordFrm->width(), 600);
    QTRY_COMPARE(program->MainWindow.frameGeometry(), maximizedGeometry(program->MainWindow));
    QVERIFY(program->MainWindow.isMaximized());
}

// Stored bounds with no maximized key are restored exactly, and the window is not maximized.
void TestSettings::noMaximizedKeyNoMaximizing() {
    QSettings store(path("settings.ini"), QSettings::IniFormat);
    store.setValue("MainWindowTop", 40);
    store.setValue("MainWindowLeft", 30);
    store.setValue("MainWindowWidth", 700);
    store.setValue("MainWindowHeight", 480);
    auto program = start(store);
    QVERIFY(QTest::qWaitForWindowExposed(&program->MainWindow));
    QVERIFY(!program->MainWindow.isMaximized());
    QCOMPARE(program->MainWindow.geometry(), QRect(30, 40, 700, 480));
}

void TestSettings::boundsStayOnPresentScreens_data() {
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("top");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<bool>("restored"); // false: the bounds were skipped, the designed ones stay
    // INT_MAX sizes are accepted but reduced: the test allows at most the larger of the available
    // area and the window's minimum size.
    QTest::newRow("huge size") << QVariant(0) << QVariant(0) << QVariant(2147483647) << QVariant(2147483647)
                               << true;
    // A width beyond 32 bits cannot be read as an int, so all four bounds are skipped and the
    // designed geometry is used.
    QTest::newRow("past 32 bits") << QVariant(0) << QVariant(0) << QVariant("99999999999") << QVariant(400)
                                  << false;
    // Positions off every screen are accepted, but the window is moved until it intersects the
    // available area.
    QTest::newRow("far right") << QVariant(100000) << QVariant(10) << QVariant(700) << QVariant(480) << true;
    QTest::newRow("far up left") << QVariant(-5000) << QVariant(-5000) << QVariant(700) << QVariant(480)
                                 << true;
}

void TestSettings::boundsStayOnPresentScreens() {
    QFETCH(QVariant, left);
    QFETCH(QVariant, top);
    QFETCH(QVariant, width);
    QFETCH(QVariant, height);
    QFETCH(bool, restored);
    QSettings store(path("settings.ini"), QSettings::IniFormat);
    store.setValue("MainWindowTop", top);
    store.setValue("MainWindowLeft", left);
    store.setValue("MainWindowWidth", width);
    store.setValue("MainWindowHeight", height);
    auto program = start(store);
    const QRect bounds = program->MainWindow.geometry();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Skipped bounds leave the designed top, and the designed rectangle must lie fully inside the
    // area.
    if (!restored) { // the designed bounds, moved onto the screen
        QCOMPARE(bounds.top(), 152);
        QVERIFY(area.contains(bounds));
        return;
    }
    QVERIFY2(area.intersects(bounds), qPrintable(QStringLiteral("%1,%2").arg(bounds.x()).arg(bounds.y())));
    QVERIFY(bounds.width() <= qMax(area.width(), program->MainWindow.minimumWidth()));
    QVERIFY(bounds.height() <= qMax(area.height(), program->MainWindow.minimumHeight()));
}

// The primary is 0,0 1000x700 and the second is 1000,0 800x600. "larger than the second" is cut to
// 800x600 at the second's corner. "partly off the primary" ends at 1200,800 and is shifted back by
// 200 and 100. "partly above the second" has its top raised to 0.
void TestSettings::placeOnScreens_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("placed");
    // Two screens side by side, the primary on the left.
    QTest::newRow("on the primary") << QRect(10, 10, 300, 200) << QRect(10, 10, 300, 200);
    QTest::newRow("on the second") << QRect(1200, 10, 300, 200) << QRect(1200, 10, 300, 200);
    QTest::newRow("larger than the second") << QRect(1100, 0, 5000, 5000) << QRect(1000, 0, 800, 600);
    QTest::newRow("partly off the primary") << QRect(600, 400, 600, 400) << QRect(400, 300, 600, 400);
    QTest::newRow("partly above the second") << QRect(1500, -50, 200, 200) << QRect(1500, 0, 200, 200);
    // A rectangle on no screen goes to the primary's corner. The one below is 3000 wide, so it is
    // also narrowed to the primary's 1000.
    QTest::newRow("on no screen") << QRect(9000, 9000, 300, 200) << QRect(0, 0, 300, 200);
    QTest::newRow("on no screen, too large") << QRect(-9000, 0, 3000, 200) << QRect(0, 0, 1000, 200);
}

void TestSettings::placeOnScreens() {
    QFETCH(QRect, stored);
    QFETCH(QRect, placed);
    const QRect primary(0, 0, 1000, 700);
    // The primary is passed both in the list and as the third argument, which is where the "on no
    // screen" rows land.
    QCOMPARE(PlaceOnScreens(stored, {primary, QRect(1000, 0, 800, 600)}, primary), placed);
}

// XDG_CONFIG_HOME is pointed at a fresh folder so the per-user settings path lies under it. A
// missing file and a regular file both give an empty result; a folder at that path gives the path.
void TestSettings::settingsFileThatIsNoRegularFile() {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCOMPARE(UnreadableSettingsFile("Kestrilo", "kvLanguageEditor"), QString());
    QDir(config.path()).mkpath("Kestrilo");
    const QString file = config.filePath("Kestrilo/kvLanguageEditor.conf");
    writeFile(file, "[General]\nLanguageID=1\n");
    QCOMPARE(UnreadableSettingsFile("Kestrilo", "kvLanguageEditor"), QString());
    QFile::remove(file);
    QDir(config.path()).mkpath("Kestrilo/kvLanguageEditor.conf"); // a folder where the file should be
    QCOMPARE(UnreadableSettingsFile("Kestrilo", "kvLanguageEditor"), file);
    // Unset so that later slots and processes do not inherit the temporary folder.
    qunsetenv("XDG_CONFIG_HOME");
}

void TestSettings::longAndBadValues() {
    QSettings store(path("settings.ini"), QSettings::IniFormat);
    // One unreadable coordinate is enough to drop all four bounds, even though the other three are
    // valid.
    store.setValue("MainWindowTop", "not a number");
    store.setValue("MainWindowLeft", 10);
    store.setValue("MainWindowWidth", 600);
    store.setValue("MainWindowHeight", 400);
    // A 300-character path is cut to 255 characters on load.
    store.setValue("LastOpenFile", QString(300, u'x'));
    store.setValue("LanguageFile", path("Languages/missing.kvlg"));
    // ListOrder 2 and ListFilter -1 match none of the choices.
    store.setValue("ListOrder", 2);
    store.setValue("ListFilter", -1);
    auto program = start(store);
    QCOMPARE(program->MainWindow.Rows.Order(), TkvListOrder::ByPosition); // values outside the choices
    QCOMPARE(program->MainWindow.Rows.Filter(), TkvRowFilter::All);
    QCOMPARE(program->MainWindow.geometry().top(), 152); // the bounds were skipped: the designed ones
    QCOMPARE(program->MainWindow.Files->LastOpenFile, QString(255, u'x'));
    QCOMPARE(program->MainWindow.File1->text(), QStringLiteral("&File")); // no interface language
}

// The stored main width of 300 is raised to the designed minimum. The add-word dialog keeps its
// stored width of 520, but its stored height of 400 is held at the dialog's maximum height.
void TestSettings::addWordDialogKeepsItsHeight() {
    QSettings store(path("settings.ini"), QSettings::IniFormat);
    store.setValue("MainWindowTop", 10);
    store.setValue("MainWindowLeft", 10);
    store.setValue("MainWindowWidth", 300); // below the minimum width
    store.setValue("MainWindowHeight", 300);
    store.setValue("AddWordWindowTop", 5);
    store.setValue("AddWordWindowLeft", 5);
    store.setValue("AddWordWindowWidth", 520);
    store.setValue("AddWordWindowHeight", 400);
    auto program = start(store);
    QCOMPARE(program->AddWordFrm->width(), 520);
    QCOMPARE(program->AddWordFrm->height(), program->AddWordFrm->maximumHeight());
    QVERIFY(program->MainWindow.width() >= 480 - 8); // the designed minimum width
}

// Two runs of the program, each with its own view of the one settings file: the second to close keeps what
// the first added, and what it took out itself stays out.
void TestSettings::windowsClosingTogetherKeepEveryRecentFile() {
    {
        // The scope ends this QSettings so its seed entry is written to the file before the two
        // views below open it.
        QSettings store(path("settings.ini"), QSettings::IniFormat);
        store.setValue("RecentFiles", QStringList{path("x.kvlg")});
    }
    // Two QSettings objects on one file, each with its own view, like two separate runs.
    QSettings firstStore(path("settings.ini"), QSettings::IniFormat);
    QSettings secondStore(path("settings.ini"), QSettings::IniFormat);
    auto first = start(firstStore);
    auto second = start(secondStore);
    first->MainWindow.Files->RecentFiles->Add(path("a.kvlg"));
    second->MainWindow.Files->RecentFiles->Remove(path("x.kvlg"));
    second->MainWindow.Files->RecentFiles->Add(path("b.kvlg"));
    QVERIFY(first->MainWindow.close());
    QVERIFY(second->MainWindow.close());
    QSettings after(path("settings.ini"), QSettings::IniFormat);
    // b is newest and so comes first, a survives from the first run, and x stays out because the
    // second run removed it.
    QCOMPARE(after.value("RecentFiles").toStringList(), QStringList({path("b.kvlg"), path("a.kvlg")}));
}

void TestSettings::unwritableStoreIsReportedOnce() {
    // A regular file sits where the store's folder would be, so writing the store on close fails.
    writeFile(path("blocker"), "a file where the store's folder should be");
    QSettings store(path("blocker/settings.ini"), QSettings::IniFormat);
    auto program = start(store);
    QVERIFY(program->MainWindow.close());
    // The failed write gives exactly one error, and the window still closes.
    QCOMPARE(platform.Errors.size(), 1);
    QVERIFY(!program->MainWindow.isVisible());
}

// QTEST_MAIN creates the application and runs every private slot, with init before each. The moc
// include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
