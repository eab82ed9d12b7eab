/*
 * Tests the round trip of exporting a language for translation and importing the translator's file
 * back through the main window. Each test writes language files and opens one. It answers each
 * file dialog ahead of time by queuing a path on the scripted platform's FileAnswers, then
 * triggers a menu action. Between export and import the exported text is edited the way a
 * translator's tool would edit it. The checks then read the words, the status bar, the undo stack
 * and the platform's recorded errors.
 */
#include "kvLanguageEditorMnFrmU.h"
#include "kvScriptedPlatform.h"
#include "kvTestFiles.h"
#include "kvWindowFixture.h"
#include "kvWordDocument.h"

#include <QStatusBar>
#include <QtTest>

using namespace kvtest;

// File > Export for translation and Import translation: PO or XLIFF by the file's extension, the import one
// step of the history with a report of what it took and skipped.
class TestTranslationFiles : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    // QtTest runs init before each test function and cleanup after it, so every test starts from
    // its own window.
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void exportThenImport_data();
    void exportThenImport();
    void damagedFileChangesNothing();
};

void TestTranslationFiles::exportThenImport_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("translated"); // how the translator filled word 3
    QTest::addColumn<QByteArray>("unfinished"); // and how a tool marks an unfinished word 2
    // The PO row keys each unit by msgctxt holding the word ID, and a "#, fuzzy" flag line placed
    // before word 2's msgctxt marks it unfinished.
    QTest::newRow("PO") << "de.po" << QByteArray("msgctxt \"3\"\nmsgid \"Exit\"\nmsgstr \"Beenden\"")
                        << QByteArray("#, fuzzy\nmsgctxt \"2\"");
    // In the XLIFF row the target's state attribute tells a finished unit from an unfinished one.
    QTest::newRow("XLIFF") << "de.xlf"
                           << QByteArray(
                                  "<source>Exit</source>\n    <target state=\"translated\">Beenden</target>")
                           << QByteArray("<target state=\"needs-review-translation\">");
}

void TestTranslationFiles::exportThenImport() {
    QFETCH(QString, file);
    QFETCH(QByteArray, translated);
    QFETCH(QByteArray, unfinished);
    // de.kvlg lacks word 3, yet the export reports 3 words and the edit below expects an empty
    // translation of "Exit" for word 3, so the units come from the Default file's words.
    writeLanguage("Default.kvlg", {{1, "&Open"}, {2, "Save"}, {3, "Exit"}}, 1);
    writeLanguage("de.kvlg", {{1, "\xD6&ffnen"}, {2, "Speichern"}}, 1);
    open("de.kvlg");
    platform->FileAnswers << path(file);
    window->ExportForTranslation1->trigger();
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Words exported: 3."));
    QFile exported(path(file));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QByteArray text = exported.readAll();
    exported.close();
    // The translator's tool: word 3 translated, word 2 changed but not finished.
    const bool po = file.endsWith(".po");
    // If the exported text does not hold exactly this unit, replace changes nothing and the check
    // on word 3 fails.
    text.replace(po ? QByteArray("msgctxt \"3\"\nmsgid \"Exit\"\nmsgstr \"\"")
                    : QByteArray("<source>Exit</source>\n    <target state=\"needs-translation\"></target>"),
                 translated);
    // For XLIFF the match includes "Speichern", so the target text becomes "Sichern" along with
    // the unfinished state. For PO only the flag line is added.
    text.replace(po ? QByteArray("msgctxt \"2\"") : QByteArray("<target state=\"translated\">Speichern"),
                 po ? unfinished : unfinished + "Sichern");
    // Only matches PO text; in XLIFF this replace finds nothing.
    text.replace("msgstr \"Speichern\"", "msgstr \"Sichern\"");
    writeFile(path(file), text);

    platform->FileAnswers << path(file);
    window->ImportTranslation1->trigger();
    QCOMPARE(wordText(3), QByteArray("Beenden"));
    // Word 2 keeps "Speichern" because its unit is unfinished and skipped, even though its text
    // was changed.
    QCOMPARE(wordText(2), QByteArray("Speichern"));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Words changed: 1. Units skipped (not finished): 1 (IDs 2)"));
    // The whole import is one undo step. Undoing it empties word 3, which de.kvlg never held.
    QCOMPARE(window->Document->Stack().count(), 1);
    window->Undo1->trigger();
    QCOMPARE(wordText(3), QByteArray());
}

void TestTranslationFiles::damagedFileChangesNothing() {
    writeLanguage("de.kvlg", {{1, "Datei"}});
    open("de.kvlg");
    writeFile(path("bad.po"), "msgid \"x\nmsgstr \"\"\n");
    platform->FileAnswers << path("bad.po");
    window->ImportTranslation1->trigger();
    QCOMPARE(platform->Errors.size(), 1);
    QVERIFY2(platform->Errors[0].endsWith("line 2: end-of-line within string"),
             qPrintable(platform->Errors[0]));
    // A failed import leaves the undo stack empty and does not mark the document changed.
    QCOMPARE(window->Document->Stack().count(), 0);
    QVERIFY(!window->UnsavedChanges);
}

QTEST_MAIN(TestTranslationFiles)
#include "tst_translation_files.moc"
