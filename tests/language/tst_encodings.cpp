/*
 * Checks the encoding list and TkvTextCodec, which converts between text and the bytes of each
 * listed character set, either with Qt's converters (the default, Best) or with the system's. Each
 * test builds a codec from an encoding number and a converter choice. It then compares Decode,
 * Encode and DecodeToUtf8 with expected bytes and texts; Encode returns an optional that is empty
 * when it refuses. Numbers outside the list behave as windows-1252. Each data-driven test pairs a
 * _data function, which adds rows, with a test function that fetches the same columns by name.
 */
#include "kvEncodings.h"

#include <QStringDecoder>
#include <QtTest>

// QtTest runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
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
    void shiftJisTakesBothSpellings_data();
    void shiftJisTakesBothSpellings();
    void referenceInTheLanguagesSet();
    void oneCodecReadsTextAfterText();
    void everyByteAsUtf8_data();
    void everyByteAsUtf8();
};

void TestEncodings::listHasNineteenNamedEntries() {
    // Entries are numbered 0 to 18, and any number outside that range, above or below, yields an
    // empty string instead of a name.
    QCOMPARE(EncodingCount, 19);
    QCOMPARE(EncodingName(0), QStringLiteral("DEFAULT"));
    QCOMPARE(EncodingName(3), QStringLiteral("Japanese shift-JIS"));
    QCOMPARE(EncodingName(16), QStringLiteral("Cyrillic (Russian)"));
    QCOMPARE(EncodingName(18), QStringLiteral("Baltic"));
    QCOMPARE(EncodingName(19), QString());
    QCOMPARE(EncodingName(-1), QString());
}

void TestEncodings::everyEntryHasAConverter() {
    // Runs one past each end, -1 and EncodingCount, so numbers outside the list must also get a
    // usable converter; the number is printed on failure.
    for (int i = -1; i <= EncodingCount; ++i) {
        // A request for the system converters is honoured whatever the number.
        QVERIFY2(TkvTextCodec(i, TkvConverters::System).UsesSystemConverter(),
                 qPrintable(QString::number(i)));
        // With the default choice, either Qt knows the charset name the entry maps to, or the
        // codec falls back to the system's converter; an entry with neither fails here.
        QVERIFY2(QStringDecoder(EncodingCharsetName(i).constData()).isValid() ||
                     TkvTextCodec(i).UsesSystemConverter(),
                 qPrintable(QString::number(i)));
    }
    // A number outside the list maps to the same western charset as entry 1.
    QCOMPARE(EncodingCharsetName(25), QByteArray("windows-1252"));
    QCOMPARE(EncodingCharsetName(1), QByteArray("windows-1252"));
}

void TestEncodings::roundTrip_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The literal is split after \xDF because the e that follows is a hex digit and would
    // otherwise be read as part of that escape.
    QTest::newRow("western") << 0
                             << QByteArray("Gr\xFC\xDF"
                                           "e \x80")
                             << QString::fromUtf8("Grüße €");
    QTest::newRow("cyrillic") << 16 << QByteArray("\xD0\xF3\xF1\xF1\xEA\xE8\xE9")
                              << QString::fromUtf8("Русский");
    QTest::newRow("shift-jis") << 3 << QByteArray("\x93\xFA\x96\x7B\x8C\xEA") << QString::fromUtf8("日本語");
    // Encoding 40 lies outside the list and is read as windows-1252, so the byte E9 gives the é of
    // café.
    QTest::newRow("outside the list") << 40 << QByteArray("caf\xE9") << QString::fromUtf8("café");
}

void TestEncodings::roundTrip() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Each row checks both directions with one codec: the bytes decode to the text, and the text
    // encodes back to exactly those bytes.
    const TkvTextCodec codec(encoding);
    QCOMPARE(codec.Decode(bytes), text);
    // value_or turns a refused encoding into the bytes failed, so a refusal fails the comparison
    // instead of dereferencing an empty optional.
    QCOMPARE(codec.Encode(text).value_or("failed"), bytes);
}

void TestEncodings::refusesWhatTheCharsetCannotHold() {
    // Encode refuses the whole text when any character has no byte in the set: Cyrillic in the
    // western set, Japanese in the Cyrillic one.
    QVERIFY(!TkvTextCodec(0).Encode(QString::fromUtf8("Русский")).has_value());
    QVERIFY(!TkvTextCodec(16).Encode(QString::fromUtf8("日本")).has_value());
    // An empty text is not a refusal; it encodes to an empty byte array.
    QCOMPARE(TkvTextCodec(0).Encode(QString()).value_or("failed"), QByteArray());
}

void TestEncodings::bothConvertersAgree_data() {
    // For every entry of the list: a text its character set can store, and one character none of them can.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    // Indexed by encoding number, one sample per entry, so an entry added to the list needs a
    // sample here too.
    const char* const samples[EncodingCount] = {
        "Grüße € „quoted“", "Grüße €",  "Grüße €",     "日本語の\\テキスト~",
        "한국어 텍스트",    "简体中文", "繁體中文",    "Çé½ ░▒▓",
        "한국어",           "שלום",     "مرحبا",       "Ωμέγα",
        "İstanbul ğş",      "Đàơư",     "ภาษาไทย",     "Příliš žluťoučký",
        "Русский",          "Café™ ∂",  "Lietuvių ąčę"};
    // Row names carry the number and the entry's name, such as 3 Japanese shift-JIS.
    for (int encoding = 0; encoding < EncodingCount; ++encoding)
        QTest::addRow("%d %s", encoding, qPrintable(EncodingName(encoding)))
            << encoding << QString::fromUtf8(samples[encoding]);
}

void TestEncodings::bothConvertersAgree() {
    QFETCH(int, encoding);
    QFETCH(QString, text);
    const TkvTextCodec best(encoding);
    const TkvTextCodec system(encoding, TkvConverters::System);
    // The default converters' bytes serve as the reference; the system converter must produce the
    // same bytes, and both must read them back to the original text.
    const auto bytes = best.Encode(text);
    QVERIFY(bytes.has_value());
    QCOMPARE(system.Encode(text).value_or("refused"), *bytes);
    QCOMPARE(best.Decode(*bytes), text);
    QCOMPARE(system.Decode(*bytes), text);
    const QString unstorable = QString::fromUtf8("ഒ"); // Malayalam: in none of the sets
    // One unstorable character must make both converters refuse the whole text, not drop or
    // replace that character.
    QVERIFY(!best.Encode(text + unstorable).has_value());
    QVERIFY(!system.Encode(text + unstorable).has_value());
    // A character outside the Basic Multilingual Plane, held in QString as a surrogate pair, is
    // refused as well.
    QVERIFY(!system.Encode(QString::fromUtf8("\U0001F600")).has_value());
}

void TestEncodings::systemConverterMarksBytesItCannotRead() {
    // A lead byte of Shift-JIS at the end, and a byte Windows-1252 leaves undefined.
    const QString replacement(QChar::ReplacementCharacter);
    // A lone lead byte at the end decodes as one replacement character after the complete ab.
    QCOMPARE(TkvTextCodec(3, TkvConverters::System).Decode("ab\x81"), "ab" + replacement);
    // Split so that b is not read as a hex digit of the escape; decoding goes on past the
    // unreadable byte, so b still follows the replacement character.
    QCOMPARE(TkvTextCodec(0, TkvConverters::System)
                 .Decode("a\x81"
                         "b"),
             "a" + replacement + "b");
}

void TestEncodings::shiftJisTakesBothSpellings_data() {
    QTest::addColumn<char16_t>("first");
    QTest::addColumn<char16_t>("second"); // the spelling Windows reads the bytes as
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("wave dash") << u'\u301C' << u'\uFF5E' << QByteArray("\x81\x60");
    QTest::newRow("double vertical line") << u'\u2016' << u'\u2225' << QByteArray("\x81\x61");
    QTest::newRow("minus") << u'\u2212' << u'\uFF0D' << QByteArray("\x81\x7C");
    QTest::newRow("cent") << u'\u00A2' << u'\uFFE0' << QByteArray("\x81\x91");
    QTest::newRow("pound") << u'\u00A3' << u'\uFFE1' << QByteArray("\x81\x92");
    QTest::newRow("not") << u'\u00AC' << u'\uFFE2' << QByteArray("\x81\xCA");
    QTest::newRow("dash") << u'\u2014' << u'\u2015' << QByteArray("\x81\x5C");
}

// Input methods type either spelling; both are stored, and the bytes read back as Windows reads them, with
// Qt's converters and with the system's.
void TestEncodings::shiftJisTakesBothSpellings() {
    QFETCH(char16_t, first);
    QFETCH(char16_t, second);
    QFETCH(QByteArray, bytes);
    for (const TkvConverters converters : {TkvConverters::Best, TkvConverters::System}) {
        const TkvTextCodec codec(3, converters);
        for (const char16_t spelling : {first, second})
            QCOMPARE(codec.Encode(QString(QChar(spelling)) + u'x').value_or("refused"), bytes + 'x');
        // Decoding gives only the second spelling, so only that spelling round-trips exactly.
        QCOMPARE(codec.Decode(bytes), QString(QChar(second)));
    }
    // Other sets stay strict: Windows-1252 stores neither spelling of the wave dash.
    QVERIFY(!TkvTextCodec(0).Encode(QString(QChar(u'\u301C'))).has_value());
}

// A reference text in the language's bytes: the same bytes in one set, converted between two, refused
// with its first unstorable character.
void TestEncodings::referenceInTheLanguagesSet() {
    const TkvTextCodec western(0);
    const TkvTextCodec ansi(1);
    const TkvTextCodec japanese(3);
    const TkvTextCodec cyrillic(16);
    QCOMPARE(ReferenceInLanguage("\x81\x92", TkvCodecs(ansi, western)).value_or("refused"), "\x81\x92");
    QCOMPARE(ReferenceInLanguage("Open\x85", TkvCodecs(japanese, western)).value_or("refused"),
             "Open\x81\x63");
    QCOMPARE(ReferenceInLanguage("\xD4\xE0\xE9\xEB", TkvCodecs(western, cyrillic)), std::nullopt);
    QString refused;
    QCOMPARE(ReferenceInLanguage("Caf\xE9 \xFC", TkvCodecs(cyrillic, western), &refused), std::nullopt);
    QCOMPARE(refused, QString::fromUtf8("é"));
}

// A codec keeps its converter from text to text: a text cut inside a character leaves nothing behind for
// the next one.
void TestEncodings::oneCodecReadsTextAfterText() {
    for (const TkvConverters converters : {TkvConverters::Best, TkvConverters::System}) {
        const TkvTextCodec japanese(3, converters);
        // The text ends after the first byte of a two-byte character; only the complete ab is
        // checked, since what the cut byte turns into is left open.
        QVERIFY(japanese.Decode("ab\x83").startsWith(QStringLiteral("ab")));
        // Had the cut byte 83 been kept, it would have joined 74 into the character checked next;
        // getting tx shows that each Decode starts fresh.
        QCOMPARE(japanese.Decode("\x74x"), QStringLiteral("tx"));
        QCOMPARE(japanese.Decode("\x83\x74"), QString::fromUtf8("フ"));
        // A copy of a codec decodes on its own just the same.
        const TkvTextCodec copy = japanese;
        QCOMPARE(copy.Decode("\x83\x74"), QString::fromUtf8("フ"));
    }
}

void TestEncodings::everyByteAsUtf8_data() {
    QTest::addColumn<int>("encoding");
    // Runs to EncodingCount inclusive, so the last row is a number outside the list.
    for (int encoding = 0; encoding <= EncodingCount; ++encoding) // and one outside the list
        QTest::addRow("%d", encoding) << encoding;
}

// The UTF-8 of a text (the table of one-byte sets) is that of its decoded characters, for every byte.
void TestEncodings::everyByteAsUtf8() {
    QFETCH(int, encoding);
    QByteArray everyByte;
    // All 256 byte values in order, including ones that are unassigned or are only lead bytes in
    // some sets.
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    for (const TkvConverters converters : {TkvConverters::Best, TkvConverters::System}) {
        const TkvTextCodec codec(encoding, converters);
        // DecodeToUtf8 must give exactly the UTF-8 of Decode's result, replacement characters
        // included, with each converter choice.
        QCOMPARE(codec.DecodeToUtf8(everyByte), codec.Decode(everyByte).toUtf8());
        // A short text with a non-ASCII byte and a literal %1 must also come out of both paths
        // alike.
        QCOMPARE(codec.DecodeToUtf8("Caf\xE9 %1"), codec.Decode("Caf\xE9 %1").toUtf8());
    }
}

// Generates main, which runs every test function without creating a QApplication.
QTEST_APPLESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
