#include "AddWordFrmU.h"
#include "kvFindBar.h"
#include "kvHeaderPanel.h"
#include "kvListBox.h"
#include "kvStatisticsLabel.h"
#include "kvTestFiles.h"
#include "kvWindowFixture.h"
#include "kvWordDocument.h"
#include "kvWordPanel.h"
#include "kvWordSearch.h"
#include "kvWordStatusTexts.h"
#include "kvWordText.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

using namespace kvtest;

// What a translator does all day in the window: the list by ID with the missing words at their places,
// filters, moving to the next missing or problem word, copying the reference, finding, the checks and
// figures, undo and redo, and text files in UTF-8.
class TestTranslating : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { StopWindow(); }
    void byIdShowsMissingWordsAtTheirPlace();
    void typingAddsAMissingWordWithoutADialog();
    void addWordProposesTheSelectedMissingWord();
    void filters_data();
    void filters();
    void rowLeavesItsFilterWhenTheSelectionLeaves();
    void nextAndPreviousMissingOrProblemWrap();
    void byPositionNextGoesToProblemWords();
    void copyReferenceFillsTheWord();
    void findNextAndPrevious();
    void marksAndTheSelectedWordsProblem();
    void figuresFollowEveryEdit();
    void typingInOneWordIsOneUndoStep();
    void undoInTheWordBoxIsTheDocuments();
    void everyEditKindUndoes_data();
    void everyEditKindUndoes();
    void utf8TextFiles();
    void searchAsYouTypeTakesTheNewestText();
    void movesLeaveTheCaretReadyForTyping_data();
    void movesLeaveTheCaretReadyForTyping();
    void problemSentenceFollowsTheTyping();
    void nothingLeftSaysWhatWasLookedFor_data();
    void nothingLeftSaysWhatWasLookedFor();

private:
    QStringList rowTexts();
    QString text(TkvText t) const { return EnglishProgramText(t); }
};

void TestTranslating::init() {
    StartWindow();
    // The reference has four words; the German language has the first and the last, the last with a
    // problem (its end punctuation).
    TkvLanguage reference = languageWith({{1000, "Open"}, {1001, "Save"}, {1002, "Close"}, {1003, "Quit."}});
    QVERIFY(reference.SaveToFile(path("Default.kvlg")).Ok());
    TkvLanguage german = languageWith({{1000, "\xD6"
                                              "ffnen"},
                                       {1003, "Beenden"}});
    QVERIFY(german.SaveToFile(path("de.kvlg")).Ok());
    open("de.kvlg");
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All);
}

QStringList TestTranslating::rowTexts() {
    QStringList rows;
    for (int row = 0; row < window->Words->LangLB->ItemsCount(); ++row) {
        QString item;
        QString sign;
        window->Words->LangLB->GetRowTexts(row, item, sign);
        rows << item + u'/' + sign;
    }
    return rows;
}

void TestTranslating::byIdShowsMissingWordsAtTheirPlace() {
    QCOMPARE(rowTexts(), QStringList({QString::fromUtf8("1000=Öffnen/Open"), "1001=/Save", "1002=/Close",
                                      "1003=Beenden/Quit."}));
    // The searches work on the rows shown: an ID the language lacks is found at its place.
    window->Find->FindIDEdt->setFocus();
    QTest::keyClicks(window->Find->FindIDEdt, QStringLiteral("1002"));
    QCOMPARE(window->Words->LangLB->ItemIndex(), 2);
    QCOMPARE(window->Words->DefWordEdt->text(), QStringLiteral("Close"));
    window->ByPosition1->trigger();
    // By position, as the list always was: the default rows past the language's words follow by position.
    QCOMPARE(rowTexts(), QStringList({QString::fromUtf8("1000=Öffnen/Open"), "1003=Beenden/Quit.",
                                      "1002=/Close", "1003=/Quit."}));
    QVERIFY(window->ByPosition1->isChecked());
}

void TestTranslating::typingAddsAMissingWordWithoutADialog() {
    press(window->Words->LangLB, Qt::Key_Down); // to 1001, missing
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1001"));
    QCOMPARE(window->Words->DefWordEdt->text(), QStringLiteral("Save"));
    QCOMPARE(window->Words->WordEdt->text(), QString());
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText::MissingWord));
    window->Words->WordEdt->setFocus();
    QTest::keyClicks(window->Words->WordEdt, QStringLiteral("Speichern"));
    QCOMPARE(platform->DialogsShown, 0);
    quint32 index = 0;
    QVERIFY(window->EditedLanguage.Find(1001, index));
    QCOMPARE(window->EditedLanguage.WordAt(index)->Text, QByteArray("Speichern"));
    QCOMPARE(rowTexts().at(1), QStringLiteral("1001=Speichern/Save"));
    QVERIFY(window->UnsavedChanges);
}

void TestTranslating::addWordProposesTheSelectedMissingWord() {
    window->Words->LangLB->SetItemIndex(2); // 1002, missing
    QString proposedId;
    QString proposedText;
    platform->DialogScript = [&](QDialog& dialog) {
        auto& addWord = static_cast<TAddWordFrm&>(dialog);
        proposedId = addWord.WordIndexEdt->text();
        proposedText = addWord.WordEdt->text();
        addWord.AddWordDlgBtn->click();
    };
    press(window->Words->LangLB, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(proposedId, QStringLiteral("1002"));
    QCOMPARE(proposedText, QStringLiteral("Close"));
    QCOMPARE(rowTexts().at(2), QStringLiteral("1002=Close/Close"));
    QCOMPARE(window->Words->LangLB->ItemIndex(), 2); // the word added is selected
}

void TestTranslating::filters_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("rows");
    const QStringList missing{"1001=/Save", "1002=/Close"};
    const QStringList problems{"1003=Beenden/Quit."};
    QTest::newRow("missing by ID") << int(TkvListOrder::ById) << int(TkvRowFilter::Missing) << missing;
    QTest::newRow("missing by position")
        << int(TkvListOrder::ByPosition) << int(TkvRowFilter::Missing) << missing;
    QTest::newRow("problems by ID") << int(TkvListOrder::ById) << int(TkvRowFilter::Problems) << problems;
    QTest::newRow("problems by position")
        << int(TkvListOrder::ByPosition) << int(TkvRowFilter::Problems) << problems;
}

void TestTranslating::filters() {
    QFETCH(int, order);
    QFETCH(int, filter);
    QFETCH(QStringList, rows);
    (order == int(TkvListOrder::ById) ? window->ById1 : window->ByPosition1)->trigger();
    (filter == int(TkvRowFilter::Missing) ? window->MissingWords1 : window->ProblemWords1)->trigger();
    QCOMPARE(rowTexts(), rows);
    QCOMPARE(window->Rows.Order(), TkvListOrder(order));
    QCOMPARE(window->Rows.Filter(), TkvRowFilter(filter));
}

void TestTranslating::rowLeavesItsFilterWhenTheSelectionLeaves() {
    window->MissingWords1->trigger();
    QCOMPARE(window->Words->LangLB->ItemIndex(), 0);
    window->Words->WordEdt->setFocus();
    QTest::keyClicks(window->Words->WordEdt, QStringLiteral("Speichern"));
    QCOMPARE(window->Words->LangLB->ItemsCount(), 2); // typing reshapes nothing
    press(window->Words->WordEdt, Qt::Key_Down);
    QCOMPARE(rowTexts(), QStringList({"1002=/Close"}));
    QCOMPARE(window->Words->LangLB->ItemIndex(), 0);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1002"));
}

void TestTranslating::nextAndPreviousMissingOrProblemWrap() {
    QCOMPARE(window->Words->LangLB->ItemIndex(), 0);
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1001"));
    press(window->Words->WordEdt, Qt::Key_J, Qt::ControlModifier); // from a box as from the list
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1002"));
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1003"));
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1001"));
    QVERIFY(window->statusBar()->currentMessage().startsWith(text(TkvText::WrappedToStart)));
    press(window->Words->LangLB, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1003"));
    QVERIFY(window->statusBar()->currentMessage().startsWith(text(TkvText::WrappedToEnd)));

    // With every word there and right, the keys say so and stay.
    for (const auto& [id, word] : {std::pair{1001u, "Save"}, {1002u, "Close"}, {1003u, "Quit."}})
        window->Document->SetText(id, word);
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText::NoMissingOrProblem));
}

void TestTranslating::byPositionNextGoesToProblemWords() {
    window->ByPosition1->trigger();
    window->Words->LangLB->SetItemIndex(0);
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->Words->LangLB->ItemIndex(),
             1); // 1003, with its problem; the default rows have no position
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 1);
    QVERIFY(window->statusBar()->currentMessage().startsWith(text(TkvText::WrappedToStart)));
    QCOMPARE(platform->DialogsShown, 0);
}

void TestTranslating::copyReferenceFillsTheWord() {
    press(window->Words->LangLB, Qt::Key_Down);
    press(window->Words->WordEdt, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Save"));
    quint32 index = 0;
    QVERIFY(window->EditedLanguage.Find(1001, index));
    QCOMPARE(window->EditedLanguage.WordAt(index)->Text, QByteArray("Save"));
    // Undone in one step, as every command.
    press(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!window->EditedLanguage.Find(1001, index));
}

void TestTranslating::findNextAndPrevious() {
    window->Find->FindEdt->setFocus();
    QTest::keyClicks(window->Find->FindEdt, QStringLiteral("s"));
    window->Words->LangLB->SetItemIndex(0);
    // Case-insensitive, in the word or in the reference text.
    press(window->Find->FindEdt, Qt::Key_F3);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1001")); // "Save"
    press(window->Find->FindEdt, Qt::Key_F3);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1002")); // "Close"
    press(window->Find->FindEdt, Qt::Key_F3);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1001"));
    QVERIFY(window->statusBar()->currentMessage().startsWith(text(TkvText::WrappedToStart)));
    press(window->Find->FindEdt, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1002"));
    QVERIFY(window->statusBar()->currentMessage().startsWith(text(TkvText::WrappedToEnd)));

    window->Find->FindEdt->setText(QString::fromUtf8("ÖFF")); // the character set's upper case
    press(window->Find->FindEdt, Qt::Key_F3);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1000"));
    window->Find->FindEdt->setText(QStringLiteral("nowhere"));
    const int beeps = platform->Beeps;
    press(window->Find->FindEdt, Qt::Key_F3);
    QCOMPARE(platform->Beeps, beeps + 1);
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText::NotFound).arg("nowhere"));
}

void TestTranslating::marksAndTheSelectedWordsProblem() {
    const auto picture = [this](int row) {
        QPixmap mark;
        QString item;
        QString sign;
        window->Words->LangLBGetItems(window->Words->LangLB, row, mark, item, sign);
        return mark;
    };
    QVERIFY(picture(0).isNull());
    QVERIFY(!picture(1).isNull()); // missing
    QVERIFY(!picture(3).isNull()); // a problem
    // A missing word's mark is grey, a problem's orange.
    const auto holds = [](const QPixmap& mark, QColor colour) {
        const QImage image = mark.toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    const QColor grey(128, 128, 128);
    const QColor orange(220, 120, 0);
    QVERIFY(holds(picture(1), grey) && !holds(picture(1), orange));
    QVERIFY(holds(picture(3), orange) && !holds(picture(3), grey));
    window->Words->LangLB->SetItemIndex(3);
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText::EndPunctuationDiffers).arg("."));
    // Put right, the mark and the message go.
    window->Words->WordEdt->setFocus();
    QTest::keyClick(window->Words->WordEdt, Qt::Key_End);
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Period);
    QVERIFY(picture(3).isNull());
    window->Words->LangLB->SetItemIndex(0);
    window->Words->LangLB->SetItemIndex(3);
    QCOMPARE(window->statusBar()->currentMessage(), QString());
}

void TestTranslating::figuresFollowEveryEdit() {
    const QString reference = QDir::toNativeSeparators(path("Default.kvlg"));
    const auto figures = [&](int translated, int percent, int missing, int problems) {
        return text(TkvText::Statistics)
            .arg(QLocale().toString(translated), QLocale().toString(4), QLocale().toString(percent),
                 QLocale().toString(missing), QLocale().toString(problems), reference);
    };
    QCOMPARE(window->StatisticsLbl->toolTip(), figures(2, 50, 2, 1));
    press(window->Words->LangLB, Qt::Key_Down);
    window->Words->WordEdt->setFocus();
    QTest::keyClick(window->Words->WordEdt, Qt::Key_S);
    QCOMPARE(window->StatisticsLbl->toolTip(), figures(3, 75, 1, 1));
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Colon); // "Save" ends in no punctuation
    QCOMPARE(window->StatisticsLbl->toolTip(), figures(3, 75, 1, 2));
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Backspace);
    QCOMPARE(window->StatisticsLbl->toolTip(), figures(3, 75, 1, 1));
    window->DeleteWord1->trigger();
    QCOMPARE(window->StatisticsLbl->toolTip(), figures(2, 50, 2, 1));
    // The label shows the same, the path shortened where the bar is narrow.
    QVERIFY(window->StatisticsLbl->text().startsWith(figures(2, 50, 2, 1).section(reference, 0, 0)));

    // A folder without a default language keeps the reference read before, and says which it is.
    QDir().mkpath(path("other"));
    QVERIFY(QFile::copy(path("de.kvlg"), path("other/de.kvlg")));
    open("other/de.kvlg");
    QCOMPARE(window->StatisticsLbl->toolTip(), figures(2, 50, 2, 1));
    // Without any, the figures say so.
    StopWindow();
    StartWindow(); // with an empty folder
    TkvLanguage alone = languageWith({{1, "a"}, {2, "b"}});
    QVERIFY(alone.SaveToFile(path("alone.kvlg")).Ok());
    open("alone.kvlg");
    QCOMPARE(window->StatisticsLbl->toolTip(), text(TkvText::NoReference).arg(2));
}

void TestTranslating::typingInOneWordIsOneUndoStep() {
    window->Words->WordEdt->setFocus();
    QTest::keyClicks(window->Words->WordEdt, QStringLiteral("abc"));
    press(window->Words->LangLB, Qt::Key_Down);
    press(window->Words->LangLB, Qt::Key_Down);
    press(window->Words->LangLB, Qt::Key_Down);
    window->Words->WordEdt->setFocus();
    QTest::keyClicks(window->Words->WordEdt, QStringLiteral("x"));
    QCOMPARE(window->Document->Stack().count(), 2);

    window->UnsavedChanges = false;
    press(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1003")); // the undone word is shown
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Beenden"));
    QVERIFY(window->UnsavedChanges);
    press(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("1000"));
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("\xD6"
                                                                "ffnen"));
    QVERIFY(!window->Undo1->isEnabled());

    press(window->Words->LangLB, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("abc\xD6"
                                                                "ffnen"));
    press(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text, QByteArray("xBeenden"));
    QVERIFY(!window->Redo1->isEnabled());
}

// The word box has no history of its own: each character reaches the document as it is typed, and Undo and
// Redo in the box act on the document's one history, so no edit is lost between two words.
void TestTranslating::undoInTheWordBoxIsTheDocuments() {
    QLineEdit* box = window->Words->WordEdt;
    window->Words->LangLB->SetItemIndex(0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("!"));
    window->Words->LangLB->SetItemIndex(3);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("?"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("\xD6"
                                                                "ffnen"));
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text, QByteArray("Beenden"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("\xD6"
                                                                "ffnen!"));
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text, QByteArray("Beenden?"));
    QCOMPARE(box->text(), QStringLiteral("Beenden?")); // the box shows the word the last step changed

    // The find boxes keep their own: Ctrl+Z there takes back what was typed in them.
    window->Find->FindEdt->setFocus();
    QTest::keyClicks(window->Find->FindEdt, QStringLiteral("x"));
    QTest::keyClick(window->Find->FindEdt, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Find->FindEdt->text(), QString());
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text, QByteArray("Beenden?"));
}

void TestTranslating::everyEditKindUndoes_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("add") << "add";
    QTest::newRow("delete") << "delete";
    QTest::newRow("import") << "import";
    QTest::newRow("copy reference") << "copy reference";
}

void TestTranslating::everyEditKindUndoes() {
    QFETCH(QString, edit);
    const QByteArray before = WordTextFile(window->EditedLanguage);
    window->UnsavedChanges = false;
    if (edit == "add") {
        platform->DialogScript = [](QDialog& dialog) {
            auto& addWord = static_cast<TAddWordFrm&>(dialog);
            addWord.WordIndexEdt->setText(QStringLiteral("1002"));
            addWord.WordEdt->setText(QStringLiteral("Schlie\xDF"
                                                    "en"));
            addWord.AddWordDlgBtn->click();
        };
        window->AddWordMI->trigger();
    } else if (edit == "delete") {
        window->DeleteWord1->trigger();
    } else if (edit == "import") {
        writeFile(path("words.txt"), "1001=Speichern\r\n1000=Auf\r\n");
        platform->FileAnswers << path("words.txt");
        window->ImportFromText1->trigger();
    } else {
        window->CopyReference1->trigger();
    }
    QVERIFY(WordTextFile(window->EditedLanguage) != before);
    QVERIFY(window->UnsavedChanges);
    QCOMPARE(window->Document->Stack().count(), 1);
    const QByteArray after = WordTextFile(window->EditedLanguage);

    window->Undo1->trigger();
    QCOMPARE(WordTextFile(window->EditedLanguage), before);
    QVERIFY(!window->UnsavedChanges); // back to the file as opened
    QCOMPARE(rowTexts().size(), 4);
    window->Redo1->trigger();
    QCOMPARE(WordTextFile(window->EditedLanguage), after);
    QVERIFY(window->UnsavedChanges);
}

void TestTranslating::utf8TextFiles() {
    window->Header->EncodingCB->setCurrentIndex(15); // East Europe: Windows-1250
    window->Document->SetText(1001, "P\xF8"
                                    "idat"); // Přidat
    platform->FileAnswers << path("out.txt");
    window->ExportToUtf8Text1->trigger();
    QCOMPARE(readFile(path("out.txt")), QByteArray("1000=\xC3\x96"
                                                   "ffnen\r\n1001=P\xC5\x99idat\r\n1003=Beenden\r\n"));

    // In UTF-8: a line the character set cannot store is left out and counted.
    writeFile(path("in.txt"), "1001=P\xC5\x99idat!\r\n1002=\xE6\x97\xA5\r\n");
    platform->FileAnswers << path("in.txt");
    window->ImportFromUtf8Text1->trigger();
    quint32 index = 0;
    QVERIFY(window->EditedLanguage.Find(1001, index));
    QCOMPARE(window->EditedLanguage.WordAt(index)->Text, QByteArray("P\xF8"
                                                                    "idat!"));
    QVERIFY(!window->EditedLanguage.Find(1002, index));
    QCOMPARE(window->statusBar()->currentMessage(),
             text(TkvText::ImportReport).arg(1).arg(0) + u' ' +
                 text(TkvText::UnstorableLines).arg(1).arg("Windows-1250") + QStringLiteral(" (IDs 1002)"));

    // In the character set: a file that is UTF-8 is taken byte for byte, and the report says what it looks
    // like.
    platform->FileAnswers << path("in.txt");
    window->ImportFromText1->trigger();
    QVERIFY(window->EditedLanguage.Find(1001, index));
    QCOMPARE(window->EditedLanguage.WordAt(index)->Text, QByteArray("P\xC5\x99idat!"));
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText::ImportReport).arg(2).arg(0) + u' ' +
                                                        text(TkvText::LooksLikeUtf8).arg("Windows-1250"));

    // A file that is no UTF-8 is refused as such, and nothing changes.
    writeFile(path("latin.txt"), "1000=\xD6"
                                 "ffnen!\r\n");
    platform->FileAnswers << path("latin.txt");
    window->ImportFromUtf8Text1->trigger();
    QCOMPARE(platform->Errors.size(), 1);
    QVERIFY(platform->Errors.first().endsWith(text(TkvText::NotUtf8)));
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("\xD6"
                                                                "ffnen"));
}

void TestTranslating::searchAsYouTypeTakesTheNewestText() {
    std::vector<std::pair<quint32, QByteArray>> words;
    for (quint32 id = 1; id <= 200000; ++id)
        words.emplace_back(id, "word" + QByteArray::number(id));
    TkvLanguage many;
    many.SetWords(appendedWords(words));
    QDir().mkpath(path("many"));
    QVERIFY(many.SaveToFile(path("many/Default.kvlg")).Ok());
    many.SetWord(7, "word7!");
    QVERIFY(many.SaveToFile(path("many/many.kvlg")).Ok());
    open("many/many.kvlg");
    // The words are checked between the user's keystrokes; the figures say how far until all are.
    if (window->IsCheckingWords())
        QVERIFY(window->StatisticsLbl->text().startsWith(text(TkvText::CheckingWords).section(u'%', 0, 0)));
    // The margins hold for a sanitizer build on a busy machine; a plain build needs a fraction of them.
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsCheckingWords(), 60000);
    QCOMPARE(window->Status.ProblemIds(), QList<quint32>{7});
    QVERIFY(window->StatisticsLbl->toolTip().startsWith(QLocale().toString(200000) + " of "));

    window->Find->FindEdt->setFocus();
    QTest::keyClicks(window->Find->FindEdt, QStringLiteral("word19999"));
    // Every keystroke started a search anew; the last one's answer stands once all rows are scored.
    QTRY_VERIFY_WITH_TIMEOUT(!window->Find->Search->IsRunning(), 60000);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("19999"));
}

// After a move to a word (next missing or problem, find) and after copying the reference, the focus is in
// the word box with the caret at the end: typing goes on there.
void TestTranslating::movesLeaveTheCaretReadyForTyping_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("id");
    QTest::newRow("Ctrl+J") << int(Qt::Key_J) << int(Qt::ControlModifier) << "1001";
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << int(Qt::ControlModifier) << "1003";
    QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << "1003";
    QTest::newRow("Shift+F3") << int(Qt::Key_F3) << int(Qt::ShiftModifier) << "1003";
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << "1000";
}

void TestTranslating::movesLeaveTheCaretReadyForTyping() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, id);
    window->Find->FindEdt->setText(QStringLiteral("Beenden"));
    QTRY_VERIFY(!window->Find->Search->IsRunning());
    window->Words->LangLB->SetItemIndex(0);
    // Ctrl+B is pressed where the word is typed; the moves from the list.
    QWidget* from = key == Qt::Key_B ? static_cast<QWidget*>(window->Words->WordEdt) : window->Words->LangLB;
    press(from, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(window->Words->WorIndexEdt->text(), id);
    QLineEdit* box = window->Words->WordEdt;
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->cursorPosition(), box->text().size());
    QTest::keyClick(box, Qt::Key_X);
    QVERIFY(box->text().endsWith(u'x'));
}

void TestTranslating::problemSentenceFollowsTheTyping() {
    window->Words->LangLB->SetItemIndex(3); // 1003 "Beenden" against "Quit."
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText::EndPunctuationDiffers).arg("."));
    window->Words->WordEdt->setFocus();
    QTest::keyClick(window->Words->WordEdt, Qt::Key_End);
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Period);
    QCOMPARE(window->statusBar()->currentMessage(), QString());
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Backspace);
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText::EndPunctuationDiffers).arg("."));
}

// When Next finds nothing, it says what it looked for: the filter's rows, or (by position, where a missing
// word has no row) the words with problems.
void TestTranslating::nothingLeftSaysWhatWasLookedFor_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("fillMissing");
    QTest::addColumn<int>("said");
    QTest::newRow("by position, missing words left")
        << int(TkvListOrder::ByPosition) << int(TkvRowFilter::All) << false << int(TkvText::NoProblemLeft);
    QTest::newRow("missing words only")
        << int(TkvListOrder::ById) << int(TkvRowFilter::Missing) << true << int(TkvText::NoMissingLeft);
    QTest::newRow("words with problems only")
        << int(TkvListOrder::ById) << int(TkvRowFilter::Problems) << false << int(TkvText::NoProblemLeft);
    QTest::newRow("all words, all done")
        << int(TkvListOrder::ById) << int(TkvRowFilter::All) << true << int(TkvText::NoMissingOrProblem);
}

void TestTranslating::nothingLeftSaysWhatWasLookedFor() {
    QFETCH(int, order);
    QFETCH(int, filter);
    QFETCH(bool, fillMissing);
    QFETCH(int, said);
    window->Document->SetText(1003, "Beenden."); // the one problem put right
    if (fillMissing) {
        window->Document->SetText(1001, "Speichern");
        window->Document->SetText(1002, "Schlie\xDF"
                                        "en");
    }
    window->SetListView(TkvListOrder(order), TkvRowFilter(filter));
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->statusBar()->currentMessage(), text(TkvText(said)));
}

QTEST_MAIN(TestTranslating)
#include "tst_translating.moc"
