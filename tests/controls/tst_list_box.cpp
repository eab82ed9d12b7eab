/*
 * Tests TkvListBox, a list that asks its owner for every row's picture, text and sign through
 * OnGetItems while it paints. init gives each test a fresh window and list whose callbacks record
 * every fetch and both selection notifications. show sizes the list to a whole number of rows,
 * sets the count, paints once, then clears those records, so each test sees only what its own
 * steps cause. The checks cover which rows are fetched, when the scroll bar appears, selection by
 * keys, mouse and wheel, notification order, accessibility, item height rules, and painting, read
 * back from pixels of grab().
 */
#include "kvListBox.h"

#include <QAccessible>
#include <QtTest>

namespace {

// One OnGetItems call as seen on entry: the row asked for, whether the picture arrived empty, and
// the item string the list passed in.
struct Fetch {
    int index;
    bool pictureWasEmpty;
    QString itemStringOnEntry;
};

} // namespace

class TestListBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void asksForExactlyTheRowsOnScreen();
    void stringsCarryFromRowToRow();
    void barShownExactlyWhenRowsDoNotFit_data();
    void barShownExactlyWhenRowsDoNotFit();
    void emptyListShowsOnlyBackColor();
    void selectionNotificationsInOrder();
    void keys_data();
    void keys();
    void enterAndDoubleClickGiveTheDoubleClickStep();
    void tabLeavesTheList();
    void clickBelowLastItemSelectsIt();
    void loweringCountMovesSelection_data();
    void loweringCountMovesSelection();
    void wheel();
    void accessibleHitTestAfterScrolling();
    void rowDescriptionIsTheOwners();
    void itemHeightOnlyRises();
    void selectionColourOnSelectedRowOnly();
    void oneLineLayoutIsCentred();
    void picturesAreScaledIntoTheirRectangle();
    void draggingAMillionItemsFetchesOnlyRowsOnScreen();

private:
    void show(int rowsHigh, int count);
    // The middle of a row, counted from the list's top edge and not from the first item, at x 40.
    QPoint rowPoint(int row) const { return QPoint(40, row * list->ItemHeight() + list->ItemHeight() / 2); }

    QWidget* window = nullptr;
    TkvListBox* list = nullptr;
    QList<Fetch> fetched;
    QStringList events;
};

void TestListBox::init() {
    window = new QWidget;
    list = new TkvListBox(window);
    fetched.clear();
    events.clear();
    // Row i is named "Item i" with sign "sign i". The accessibility tests read these names back.
    list->OnGetItems = [this](QObject* sender, int index, QPixmap& picture, QString& item, QString& sign) {
        QCOMPARE(sender, list);
        fetched.append({index, picture.isNull(), item});
        item = QStringLiteral("Item %1").arg(index);
        sign = QStringLiteral("sign %1").arg(index);
    };
    // OnItemIndexChanged runs while ItemIndex still holds the old row, and OnItemIndexChange runs
    // after the move, so the log reads "changed from old", then "change to new".
    list->OnItemIndexChanged = [this](QObject*) {
        events << QStringLiteral("changed from %1").arg(list->ItemIndex());
    };
    list->OnItemIndexChange = [this](QObject*) {
        events << QStringLiteral("change to %1").arg(list->ItemIndex());
    };
}

void TestListBox::cleanup() {
    // Deleting the window also deletes the list, which is its child.
    delete window;
}

void TestListBox::show(int rowsHigh, int count) {
    // The height is exactly rowsHigh rows, so VisibleRows equals rowsHigh.
    list->setGeometry(0, 0, 300, rowsHigh * list->ItemHeight());
    list->SetItemsCount(count);
    window->resize(320, rowsHigh * list->ItemHeight() + 10);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    list->setFocus();
    // Painting before the records are cleared keeps the first paint's fetches out of each test's
    // counts.
    list->Paint();
    fetched.clear();
    events.clear();
}

void TestListBox::defaults() {
    QCOMPARE(list->ItemsCount(), 3);
    QCOMPARE(list->ItemIndex(), 0);
    QCOMPARE(list->BackColor(), QColor(0, 0, 0));
    QCOMPARE(list->SelectedColor(), QColor(0, 128, 192));
    QCOMPARE(list->FontColor(), QColor(255, 0, 0));
    QCOMPARE(list->SignFontColor(), QColor(0, 255, 0));
    QVERIFY(list->font().bold());
    QCOMPARE(list->font().pointSize(), 12);
    QVERIFY(list->ShowSign());
    QVERIFY(list->WheelScroll);
    // The minimum row height is one line of the item font, plus one line of the sign font, plus 9
    // pixels.
    const int minimum = list->fontMetrics().height() + QFontMetrics(list->SignFont()).height() + 9;
    QCOMPARE(list->ItemHeight(), minimum);
    // Each row is 8 units of the scroll bar: position 80 puts row 10 on top below, and a bar for 5
    // items in 4 rows is 8 long.
    QCOMPARE(list->ScrollBar()->SmallChange(), 8);
    QCOMPARE(list->ScrollBar()->LargeChange(), 16);
    QCOMPARE(list->ScrollBar()->ScrollSpeedDelay(), 70);
}

void TestListBox::asksForExactlyTheRowsOnScreen() {
    list->setGeometry(0, 0, 300, 4 * list->ItemHeight() + list->ItemHeight() / 2); // 4 whole rows and a half
    show(0, 100);
    list->setGeometry(0, 0, 300, 4 * list->ItemHeight() + list->ItemHeight() / 2);
    // The list is resized after show, and the row count is recalculated for the new height of 4.5
    // rows.
    list->RecalcVisibleRows();
    list->ScrollBar()->SetPosition(10 * 8);
    fetched.clear();
    list->Paint();
    QCOMPARE(list->VisibleRows(), 4);
    QList<int> indexes;
    for (const Fetch& fetch : fetched) {
        indexes << fetch.index;
        QVERIFY(fetch.pictureWasEmpty);
    }
    // VisibleRows counts only whole rows, yet the half row at the bottom is fetched too: rows 10
    // to 13, plus row 14. Every fetch arrives with an empty picture.
    QCOMPARE(indexes, (QList<int>{10, 11, 12, 13, 14}));
}

void TestListBox::stringsCarryFromRowToRow() {
    show(3, 3);
    // This owner sets strings only for row 0. Rows 1 and 2 then arrive holding "first", so the
    // list does not clear the item string between rows of one paint, although row 0 starts empty.
    list->OnGetItems = [this](QObject*, int index, QPixmap&, QString& item, QString& sign) {
        fetched.append({index, true, item});
        if (index == 0) {
            item = QStringLiteral("first");
            sign = QStringLiteral("sign");
        }
    };
    list->Paint();
    QCOMPARE(fetched.size(), 3);
    QCOMPARE(fetched[0].itemStringOnEntry, QString());
    QCOMPARE(fetched[1].itemStringOnEntry, QStringLiteral("first"));
    QCOMPARE(fetched[2].itemStringOnEntry, QStringLiteral("first"));
}

void TestListBox::barShownExactlyWhenRowsDoNotFit_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("barShown");
    QTest::addColumn<int>("barLength");
    // In 4 rows the bar appears only above 4 items. Its length is (count - 4) * 8; for 1000 items
    // that is 996 * 8 = 7968.
    QTest::newRow("fewer") << 2 << false << 0;
    QTest::newRow("exactly fitting") << 4 << false << 0;
    QTest::newRow("one more") << 5 << true << 8;
    QTest::newRow("many") << 1000 << true << (1000 - 4) * 8;
}

void TestListBox::barShownExactlyWhenRowsDoNotFit() {
    QFETCH(int, count);
    QFETCH(bool, barShown);
    QFETCH(int, barLength);
    show(4, count);
    QCOMPARE(list->ScrollBar()->isVisible(), barShown);
    QCOMPARE(list->ScrollBar()->Length(), barLength);
    list->Paint();
    // At most one row beyond the 4 whole rows is fetched. With exactly 4 items the last row asked
    // for is 3, never one past the count.
    QCOMPARE(fetched.size(), qMin(count, 5));
    if (count == 4)
        QCOMPARE(fetched.last().index, 3);
    const QImage shown = list->grab().toImage();
    // Three pixels in from the right edge, the bar covers the black background only when it is
    // shown.
    const QColor rightEdge = shown.pixelColor(list->width() - 3, list->height() / 2);
    QCOMPARE(rightEdge == QColor(Qt::black), !barShown);
}

void TestListBox::emptyListShowsOnlyBackColor() {
    // With no items nothing is fetched and no bar shows. Every third pixel is black, and a click,
    // Down or End leaves the index at 0 without a fetch.
    show(4, 0);
    list->Paint();
    QVERIFY(fetched.isEmpty());
    QVERIFY(!list->ScrollBar()->isVisible());
    QCOMPARE(list->ScrollBar()->Length(), 0);
    const QImage shown = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3)
            QCOMPARE(shown.pixelColor(x, y), QColor(Qt::black));
    QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(1));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->ItemIndex(), 0);
    QVERIFY(fetched.isEmpty());
}

void TestListBox::selectionNotificationsInOrder() {
    show(4, 10);
    list->SetItemIndex(3);
    // Asking for the same row again sends nothing. Row 50 of 10 items is clamped to 9, which
    // scrolls so that 9 is the last whole row: top 9 - 4 + 1 = 6.
    QCOMPARE(events, (QStringList{"changed from 0", "change to 3"}));
    events.clear();
    list->SetItemIndex(3);
    QVERIFY(events.isEmpty());
    list->SetItemIndex(50);
    QCOMPARE(events, (QStringList{"changed from 3", "change to 9"}));
    QCOMPARE(list->TopRow(), 6); // the selection became the last whole row
    list->SetItemIndex(2);
    QCOMPARE(list->TopRow(), 2); // and now the first
}

void TestListBox::keys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("notifications");
    // The list holds 20 items in 4 rows. Every key gives both notifications, even Up on row 0 and
    // Down on row 19, where the index stays. A page moves 3 rows, one less than the visible 4: 2
    // to 5, and 10 to 7.
    QTest::newRow("down") << 2 << int(Qt::Key_Down) << 3 << 2;
    QTest::newRow("up") << 2 << int(Qt::Key_Up) << 1 << 2;
    QTest::newRow("up on the first row") << 0 << int(Qt::Key_Up) << 0 << 2;
    QTest::newRow("down on the last row") << 19 << int(Qt::Key_Down) << 19 << 2;
    QTest::newRow("home") << 7 << int(Qt::Key_Home) << 0 << 2;
    QTest::newRow("end") << 7 << int(Qt::Key_End) << 19 << 2;
    QTest::newRow("page down") << 2 << int(Qt::Key_PageDown) << 5 << 2;
    QTest::newRow("page up") << 10 << int(Qt::Key_PageUp) << 7 << 2;
}

void TestListBox::keys() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, index);
    QFETCH(int, notifications);
    show(4, 20);
    list->SetItemIndex(start);
    events.clear();
    QList<int> keysSeen;
    // OnKeyDown sees the Shift press first, then the key itself. Holding Shift still moves the
    // single selection.
    list->OnKeyDown = [&keysSeen](QObject*, int& pressed, Qt::KeyboardModifiers) { keysSeen << pressed; };
    QTest::keyClick(list, Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(list->ItemIndex(), index);
    QCOMPARE(events.size(), notifications);
    QVERIFY(!keysSeen.isEmpty());
    QCOMPARE(keysSeen.last(), key); // after the Shift key itself
    // After any key, the selection lies among the 4 rows on screen.
    QVERIFY(list->TopRow() <= index && index < list->TopRow() + 4);
}

void TestListBox::enterAndDoubleClickGiveTheDoubleClickStep() {
    show(4, 20);
    int doubleClicks = 0;
    int clicks = 0;
    list->OnDblClick = [&doubleClicks](QObject*) { ++doubleClicks; };
    list->OnClick = [&clicks](QObject*) { ++clicks; };
    // Return and Enter both run OnDblClick. A double click on row 2 selects that row and runs it
    // once more, while a single click runs only OnClick.
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Enter);
    QCOMPARE(doubleClicks, 2);
    QTest::mouseDClick(list, Qt::LeftButton, {}, rowPoint(2));
    QCOMPARE(doubleClicks, 3);
    QCOMPARE(list->ItemIndex(), 2);
    QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(1));
    QCOMPARE(clicks, 1);
    QCOMPARE(doubleClicks, 3);

    list->SetItemsCount(4); // PageDown with one visible row would ask for the same index
    list->setGeometry(0, 0, 300, list->ItemHeight());
    list->RecalcVisibleRows();
    events.clear();
    QTest::keyClick(list, Qt::Key_PageDown);
    // Unlike the cases in keys, this sends no notification at all.
    QVERIFY(events.isEmpty());
}

// Tab and Shift+Tab leave the list for the next and previous control, as anywhere: no keyboard trap.
void TestListBox::tabLeavesTheList() {
    show(4, 20);
    auto* other = new QWidget(window);
    // The sibling takes focus from Tab only because its focus policy is StrongFocus.
    other->setFocusPolicy(Qt::StrongFocus);
    other->show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_Backtab);
    QVERIFY(list->hasFocus());
    QCOMPARE(list->ItemIndex(), 0); // the keys moved the focus, not the selection
}

void TestListBox::clickBelowLastItemSelectsIt() {
    show(6, 3);
    // The list is 6 rows high with only 3 items, so row 5 is empty space. A click there selects
    // the last item, 2, and focuses the list.
    QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(5));
    QCOMPARE(list->ItemIndex(), 2);
    QVERIFY(list->hasFocus());
}

void TestListBox::loweringCountMovesSelection_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("expectedEvents");
    // With the count lowered from 10 to 5, index 8 and index 5 (one past the new end) both move to
    // 4, the last item, with both notifications. Index 4 stays and sends none.
    QTest::newRow("past the new end") << 8 << 5 << 4 << QStringList{"changed from 8", "change to 4"};
    QTest::newRow("exactly the new count") << 5 << 5 << 4 << QStringList{"changed from 5", "change to 4"};
    QTest::newRow("still inside") << 4 << 5 << 4 << QStringList{};
}

void TestListBox::loweringCountMovesSelection() {
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(int, expected);
    QFETCH(QStringList, expectedEvents);
    show(4, 10);
    list->SetItemIndex(selected);
    events.clear();
    list->SetItemsCount(count);
    QCOMPARE(list->ItemIndex(), expected);
    QCOMPARE(events, expectedEvents);
}

// A screen reader asks for the row under a point: the row shown there, wherever the list is scrolled.
void TestListBox::accessibleHitTestAfterScrolling() {
    show(4, 20);
    // Selecting 15 from 0 makes it the last whole row, so the top row becomes 12.
    list->SetItemIndex(15); // scrolls so that row 15 shows
    QVERIFY(list->TopRow() > 0);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    QVERIFY(accessible);
    for (int onScreen = 0; onScreen < 4; ++onScreen) {
        const QPoint at = list->mapToGlobal(rowPoint(onScreen));
        // childAt takes screen coordinates, hence mapToGlobal. Each screen row must answer with
        // the name of row TopRow + onScreen.
        QAccessibleInterface* row = accessible->childAt(at.x(), at.y());
        QVERIFY(row);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Item %1").arg(list->TopRow() + onScreen));
    }
}

// A screen reader hears of a row what its owner says of it (the word panel adds the word's problem).
void TestListBox::rowDescriptionIsTheOwners() {
    show(4, 5);
    // Without OnGetDescription, the description is the sign that OnGetItems gave.
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->child(2)->text(QAccessible::Description),
             QStringLiteral("sign 2"));
    list->OnGetDescription = [](int row) { return QStringLiteral("described %1").arg(row); };
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->child(2)->text(QAccessible::Description),
             QStringLiteral("described 2"));
}

void TestListBox::wheel() {
    show(4, 5);
    const QPoint inside = rowPoint(1);
    // An angle delta of -120 is one notch down. With WheelScroll on, it scrolls one row and the
    // selection stays at 0. With 5 items in 4 rows, top row 1 is as far as the list goes.
    QWheelEvent down(inside, list->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &down);
    QVERIFY(down.isAccepted());
    QCOMPARE(list->TopRow(), 1);
    QCOMPARE(list->ItemIndex(), 0);

    list->WheelScroll = false;
    QWheelEvent again(inside, list->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &again);
    // With WheelScroll off, the same notch moves the selection from 0 to 1 instead.
    QCOMPARE(list->ItemIndex(), 1);

    const QPoint outside(list->width() + 5, 5);
    QWheelEvent away(outside, list->mapToGlobal(outside), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &away);
    // A wheel event outside the list is left unaccepted and changes nothing.
    QVERIFY(!away.isAccepted());
    QCOMPARE(list->ItemIndex(), 1);
}

void TestListBox::itemHeightOnlyRises() {
    const int minimum = list->ItemHeight();
    // A height below the fonts' minimum is ignored.
    list->SetItemHeight(5);
    QCOMPARE(list->ItemHeight(), minimum);
    list->SetItemHeight(minimum + 20);
    QCOMPARE(list->ItemHeight(), minimum + 20);
    list->SetPictureHeight(80);
    // A picture 80 high raises the row to 86, which is 80 + 6.
    QCOMPARE(list->ItemHeight(), 86);
    list->SetShowSign(false);
    list->SetPictureHeight(0);
    // Hiding the sign and dropping the picture do not lower the height again. Only
    // SetItemHeight(1) brings it down, to the new minimum without the sign line: the font line +
    // 9.
    QCOMPARE(list->ItemHeight(), 86);
    list->SetItemHeight(1);
    QCOMPARE(list->ItemHeight(), list->fontMetrics().height() + 9);
}

void TestListBox::selectionColourOnSelectedRowOnly() {
    show(4, 4);
    list->SetItemIndex(2);
    const QImage shown = list->grab().toImage();
    const int h = list->ItemHeight();
    for (int row = 0; row < 4; ++row) {
        const QColor edge = shown.pixelColor(list->width() - 4, row * h + h / 2);
        // Four pixels in from the right at mid-row, the selected colour shows on row 2 alone.
        QCOMPARE(edge == list->SelectedColor(), row == 2);
    }
    QCOMPARE(shown.pixelColor(0, 2 * h + h / 2), QColor(Qt::black)); // the fill leaves a one-pixel frame
}

void TestListBox::oneLineLayoutIsCentred() {
    show(2, 2);
    list->OnGetItems = [](QObject*, int, QPixmap&, QString& item, QString& sign) {
        item = QStringLiteral("HHHH");
        sign.clear();
    };
    // Selecting row 1 leaves row 0 unselected, on the black background, so its red text stands out
    // in the scan.
    list->SetItemIndex(1);
    const QImage shown = list->grab().toImage();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < list->ItemHeight(); ++y) {
        for (int x = 9; x < 80; ++x) {
            if (shown.pixelColor(x, y).red() > 200 && shown.pixelColor(x, y).green() < 80) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
    }
    QVERIFY(top >= 0);
    const int middle = (top + bottom) / 2;
    // With no sign, the item line's midpoint lies within 3 pixels of the row's middle.
    QVERIFY2(qAbs(middle - list->ItemHeight() / 2) <= 3,
             qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
}

void TestListBox::picturesAreScaledIntoTheirRectangle() {
    list->SetPictureWidth(32);
    list->SetPictureHeight(32);
    show(2, 2);
    list->OnGetItems = [](QObject*, int, QPixmap& picture, QString& item, QString& sign) {
        QPixmap small(4, 4);
        small.fill(Qt::yellow);
        picture = small;
        item = QStringLiteral("x");
        sign = QStringLiteral("y");
    };
    // Selecting row 1 keeps row 0 on the black background.
    list->SetItemIndex(1);
    const QImage shown = list->grab().toImage();
    const int h = list->ItemHeight();
    const int pictureTop = (h - 32) / 2;
    QCOMPARE(shown.pixelColor(3 + 16, pictureTop + 16), QColor(Qt::yellow));
    QCOMPARE(shown.pixelColor(3 + 30, pictureTop + 30), QColor(Qt::yellow));
    // The 4x4 picture fills a 32x32 box starting at x 3, centred vertically: offsets 16 and 30 are
    // yellow, and 33 is past the box.
    QCOMPARE(shown.pixelColor(3 + 33, pictureTop + 16), QColor(Qt::black));
}

void TestListBox::draggingAMillionItemsFetchesOnlyRowsOnScreen() {
    show(5, 1000000);
    TSkinScroll* bar = list->ScrollBar();
    // The middle of the thumb, where the drag takes hold.
    const QPoint grab(bar->width() / 2, bar->ThumbTop() + bar->ThumbLength() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 10; ++step) {
        fetched.clear();
        QTest::mouseMove(bar, grab + QPoint(0, step * 15));
        const int top = list->TopRow();
        QVERIFY(!fetched.isEmpty());
        for (const Fetch& fetch : fetched)
            QVERIFY2(fetch.index >= top && fetch.index <= top + 5, qPrintable(QString::number(fetch.index)));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab + QPoint(0, 150));
    // After 150 pixels of drag, the top row is past row 1000.
    QVERIFY(list->TopRow() > 1000);
}

QTEST_MAIN(TestListBox)
#include "tst_list_box.moc"
