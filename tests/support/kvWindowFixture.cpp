#include "kvWindowFixture.h"

#include "kvProgram.h"

#include <QAction>
#include <QDir>
#include <QtTest>

void TkvWindowFixture::StartWindow() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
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
    platform->FileAnswers << path(name);
    window->OpenLanguageFile1->trigger();
}
