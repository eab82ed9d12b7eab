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
    for (int i = -1; i <= EncodingCount; ++i)
        QVERIFY2(QStringDecoder(EncodingCharsetName(i).constData()).isValid(),
                 qPrintable(QString::number(i)));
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

QTEST_APPLESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
