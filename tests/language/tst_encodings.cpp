#include "kvEncodings.h"

#include <QStringDecoder>
#include <QtTest>

class TestEncodings : public QObject {
    Q_OBJECT

private slots:
    void listHasNineteenNamedEntries();
    void everyEntryHasAConverter();
    void roundTrip_data();
    void roundTrip();
    void refusesWhatTheCharsetCannotHold();
    void bothConvertersAgree_data();
    void bothConvertersAgree();
    void systemConverterMarksBytesItCannotRead();
};

void TestEncodings::listHasNineteenNamedEntries() {
    QCOMPARE(EncodingCount, 19);
    QCOMPARE(EncodingName(0), QStringLiteral("DEFAULT"));
    QCOMPARE(EncodingName(3), QStringLiteral("Japanese shift-JIS"));
    QCOMPARE(EncodingName(16), QStringLiteral("Cyrillic (Russian)"));
    QCOMPARE(EncodingName(18), QStringLiteral("Baltic"));
    QCOMPARE(EncodingName(19), QString());
    QCOMPARE(EncodingName(-1), QString());
}

void TestEncodings::everyEntryHasAConverter() {
    for (int i = -1; i <= EncodingCount; ++i) {
        QVERIFY2(TkvTextCodec(i, TkvConverters::System).UsesSystemConverter(),
                 qPrintable(QString::number(i)));
        QVERIFY2(QStringDecoder(EncodingCharsetName(i).constData()).isValid() ||
                     TkvTextCodec(i).UsesSystemConverter(),
                 qPrintable(QString::number(i)));
    }
    QCOMPARE(EncodingCharsetName(25), QByteArray("windows-1252"));
    QCOMPARE(EncodingCharsetName(1), QByteArray("windows-1252"));
}

void TestEncodings::roundTrip_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("western") << 0
                             << QByteArray("Gr\xFC\xDF"
                                           "e \x80")
                             << QString::fromUtf8("Grüße €");
    QTest::newRow("cyrillic") << 16 << QByteArray("\xD0\xF3\xF1\xF1\xEA\xE8\xE9")
                              << QString::fromUtf8("Русский");
    QTest::newRow("shift-jis") << 3 << QByteArray("\x93\xFA\x96\x7B\x8C\xEA") << QString::fromUtf8("日本語");
    QTest::newRow("outside the list") << 40 << QByteArray("caf\xE9") << QString::fromUtf8("café");
}

void TestEncodings::roundTrip() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const TkvTextCodec codec(encoding);
    QCOMPARE(codec.Decode(bytes), text);
    QCOMPARE(codec.Encode(text).value_or("failed"), bytes);
}

void TestEncodings::refusesWhatTheCharsetCannotHold() {
    QVERIFY(!TkvTextCodec(0).Encode(QString::fromUtf8("Русский")).has_value());
    QVERIFY(!TkvTextCodec(16).Encode(QString::fromUtf8("日本")).has_value());
    QCOMPARE(TkvTextCodec(0).Encode(QString()).value_or("failed"), QByteArray());
}

void TestEncodings::bothConvertersAgree_data() {
    // For every entry of the list: a text its character set can store, and one character none of them can.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    const char* const samples[EncodingCount] = {
        "Grüße € „quoted“", "Grüße €",  "Grüße €",     "日本語の\\テキスト~",
        "한국어 텍스트",    "简体中文", "繁體中文",    "Çé½ ░▒▓",
        "한국어",           "שלום",     "مرحبا",       "Ωμέγα",
        "İstanbul ğş",      "Đàơư",     "ภาษาไทย",     "Příliš žluťoučký",
        "Русский",          "Café™ ∂",  "Lietuvių ąčę"};
    for (int encoding = 0; encoding < EncodingCount; ++encoding)
        QTest::addRow("%d %s", encoding, qPrintable(EncodingName(encoding)))
            << encoding << QString::fromUtf8(samples[encoding]);
}

void TestEncodings::bothConvertersAgree() {
    QFETCH(int, encoding);
    QFETCH(QString, text);
    const TkvTextCodec best(encoding);
    const TkvTextCodec system(encoding, TkvConverters::System);
    const auto bytes = best.Encode(text);
    QVERIFY(bytes.has_value());
    QCOMPARE(system.Encode(text).value_or("refused"), *bytes);
    QCOMPARE(best.Decode(*bytes), text);
    QCOMPARE(system.Decode(*bytes), text);
    const QString unstorable = QString::fromUtf8("ഒ"); // Malayalam: in none of the sets
    QVERIFY(!best.Encode(text + unstorable).has_value());
    QVERIFY(!system.Encode(text + unstorable).has_value());
    QVERIFY(!system.Encode(QString::fromUtf8("\U0001F600")).has_value());
}

void TestEncodings::systemConverterMarksBytesItCannotRead() {
    // A lead byte of Shift-JIS at the end, and a byte Windows-1252 leaves undefined.
    const QString replacement(QChar::ReplacementCharacter);
    QCOMPARE(TkvTextCodec(3, TkvConverters::System).Decode("ab\x81"), "ab" + replacement);
    QCOMPARE(TkvTextCodec(0, TkvConverters::System)
                 .Decode("a\x81"
                         "b"),
             "a" + replacement + "b");
}

QTEST_APPLESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
