/*
 * Checks MisspelledWords, which runs a text through a loaded TkvSpeller and reports the words the
 * dictionary rejects, each with its position in the text as shown. Every test gets its speller
 * through load, which looks the dictionary up by locale name. A test skips itself when that
 * dictionary is not installed, so its result depends only on dictionaries that are present. The
 * data rows cover what must be left alone: accelerator markers, placeholders, links, mail
 * addresses, numbers and words that the reference text already contains.
 */
#include "kvSpeller.h"
#include "kvSpelling.h"

#include <QtTest>

// The words of a text that the system's Hunspell dictionaries do not know, and what is never checked.
class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void misspelledWords_data();
    void misspelledWords();
    void suggestions();
    void missingDictionary();

private:
    static TkvSpeller load(const QString& name);
};

// Returns an unloaded speller when no dictionary of that name is found or loading fails. The
// failure reason is dropped because callers test IsLoaded instead.
TkvSpeller TestSpelling::load(const QString& name) {
    TkvSpeller speller;
    const QString aff = TkvSpeller::FindDictionary(name);
    QString reason;
    if (!aff.isEmpty())
        speller.Load(aff, reason);
    return speller;
}

void TestSpelling::misspelledWords_data() {
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("found");
    // Letters with umlauts and ß must be accepted as parts of known words, so only the invented
    // "Dateii" is reported.
    QTest::newRow("umlauts") << "de_DE" << QString::fromUtf8("Datei öffnen, Dateii schließen") << ""
                             << QStringList{"Dateii"};
    // The marker sits inside each word, yet neither word may be reported.
    QTest::newRow("accelerator inside a word")
        << "de_DE" << QString::fromUtf8("S&chließen und Öf&fnen") << "" << QStringList{};
    QTest::newRow("placeholders") << "de_DE"
                                  << "%1 Dateien, %s Ordner, {count} Bilder, %5.2f Grad"
                                  << "" << QStringList{};
    QTest::newRow("URLs, addresses, numbers")
        << "de_DE"
        << "Siehe https://kestrilo.example/hilfe oder schreiben Sie an hilfe@kestrilo.example 42x"
        << "" << QStringList{};
    // "Kestrilo" passes because the reference contains it. "Editorr" is still reported, since the
    // reference holds only "Editor".
    QTest::newRow("product names from the reference") << "de_DE"
                                                      << "Kestrilo Editorr starten"
                                                      << "Start Kestrilo Editor" << QStringList{"Editorr"};
    QTest::newRow("Cyrillic") << "ru_RU" << QString::fromUtf8("Открыть файлл") << ""
                              << QStringList{QString::fromUtf8("файлл")};
    // The apostrophe must not make "Don't" a finding, so "fiel" is the only one.
    QTest::newRow("English with an apostrophe") << "en_US"
                                                << "Don't save the fiel"
                                                << "" << QStringList{"fiel"};
}

void TestSpelling::misspelledWords() {
    QFETCH(QString, dictionary);
    QFETCH(QString, text);
    QFETCH(QString, reference);
    QFETCH(QStringList, found);
    const TkvSpeller speller = load(dictionary);
    if (!speller.IsLoaded())
        QSKIP("the dictionary is not installed");
    QStringList words;
    // Only the words are compared, in the order found; positions are checked in suggestions.
    for (const TkvMisspelling& misspelling : MisspelledWords(text, reference, speller))
        words << misspelling.Word;
    QCOMPARE(words, found);
}

void TestSpelling::suggestions() {
    const TkvSpeller speller = load(QStringLiteral("de_DE"));
    if (!speller.IsLoaded())
        QSKIP("the dictionary is not installed");
    const QStringList suggested = speller.Suggest(u"Dateii");
    QVERIFY(suggested.contains(QStringLiteral("Datei")));
    // The suggestion list is bounded: at most seven entries for this word.
    QVERIFY(suggested.size() <= 7);
    // Where the misspelling stands in the text as shown: after a marker, at its shown position.
    const QList<TkvMisspelling> found = MisspelledWords(u"&Neue Dateii", u"", speller);
    // "Dateii" starts at index 6 of the raw text, but the one marker before it is not shown, so
    // its shown position is 5.
    QCOMPARE(found, QList<TkvMisspelling>({{5, QStringLiteral("Dateii")}}));
}

void TestSpelling::missingDictionary() {
    // An unknown locale name yields an empty path, which load treats as not installed.
    QVERIFY(TkvSpeller::FindDictionary(QStringLiteral("xx_NONE")).isEmpty());
    TkvSpeller speller;
    QString reason;
    // Loading a path that does not exist must fail and explain itself through reason.
    QVERIFY(!speller.Load(QStringLiteral("/nonexistent/xx.aff"), reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY(MisspelledWords(u"anything", u"", speller).isEmpty()); // no dictionary: nothing is checked
}

QTEST_APPLESS_MAIN(TestSpelling)
#include "tst_spelling.moc"
