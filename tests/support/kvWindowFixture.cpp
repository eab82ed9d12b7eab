/*
 * Gives GUI tests a freshly shown main window on a scripted platform, inside a temporary folder
 * emptied for each test, and drives it the way a user would. StartWindow must run before any other
 * helper and StopWindow after, since every helper reaches the window and platform through the
 * pointers these two set and clear. Language files are written through the library's own save. A
 * dialog is answered by queuing the answer on the platform before triggering the action that asks
 * for it.
 */
#include "kvWindowFixture.h"

#include "kvProgram.h"
#include "kvTestFiles.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QtTest>

void TkvWindowFixture::StartWindow() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    // Fails the test at once if the window is not shown on screen, so later key presses do not go
    // to a hidden widget.
    QDir(recoveryFolder()).removeRecursively(); // no copy of another test is offered
    platform = new TkvScriptedPlatform;
    window = new TkvLangEdtMnFrm(*platform);
    addWordDialog = AttachAddWordDialog(*window, *platform);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TkvWindowFixture::StopWindow() {
    delete window;
    delete platform;
    window = nullptr;
    addWordDialog = nullptr;
    platform = nullptr;
}

void TkvWindowFixture::open(const QString& name) {
    // The answer is queued before the trigger because the Open action asks the platform for a file
    // name while it runs.
    platform->FileAnswers << path(name);
    window->OpenLanguageFile1->trigger();
}

QByteArray TkvWindowFixture::wordText(quint32 id) const {
    quint32 index = 0;
    // Find reports whether the ID is present and sets index. An absent ID gives an empty array
    // without calling WordAt.
    return window->EditedLanguage.Find(id, index) ? window->EditedLanguage.WordAt(index)->Text.toByteArray()
                                                  : QByteArray();
}

void TkvWindowFixture::writeLanguage(const QString& name, const TkvLanguage& language) {
    // SaveToFile is called on a copy, so the caller's const language is left as it was.
    TkvLanguage copy = language;
    QVERIFY(copy.SaveToFile(path(name)).Ok());
}

void TkvWindowFixture::writeLanguage(const QString& name,
                                     std::initializer_list<std::pair<quint32, QByteArray>> words,
                                     qint32 encoding, const QByteArray& icon) {
    TkvLanguage language = kvtest::languageWith(words);
    language.Encoding = encoding;
    language.EnglishName = name.toLatin1();
    // HasIcon is true only when the bytes load as an icon and are not empty, so the default empty
    // icon saves a file without one.
    language.HasIcon = language.Icon.LoadFromBytes(icon) && !icon.isEmpty();
    QVERIFY(language.SaveToFile(path(name)).Ok());
}

void TkvWindowFixture::typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
}

void TkvWindowFixture::press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key), modifiers);
}

QString TkvWindowFixture::recoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}
