/*
 * Exercises TSkinScroll, a vertical scroll bar drawn from a skin image, placed in a plain parent
 * window that init creates and cleanup deletes. The fixture counts the bar's change notifications
 * and timer ticks through its OnChenge and OnTimer callbacks. show() lays the bar out at a given
 * height and length, paints it, and zeroes the counters so that each test counts only what it
 * triggers. Property tests check clamping and notification counts, geometry tests derive the thumb
 * from the track height, and mouse tests drive arrows, track paging, right-click jumps and thumb
 * drags through timer-driven repeats.
 */
#include "Scrolls.h"

#include <QPainter>
#include <QtTest>
#include <array>

namespace {

// Size of one skin cell; the default skin is 75×34, which is five cells across and two down, as
// defaults() checks.
constexpr int CellWidth = 15;
constexpr int CellHeight = 17;

// Counts the bar's change notifications and its timer ticks.
struct Counters {
    int changes = 0;
    int ticks = 0;
};

} // namespace

class TestSkinScroll : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaults();
    void propertyRules_data();
    void propertyRules();
    void changeSteps();
    void skins();
    void positionFromPixel();
    void thumbLength_data();
    void thumbLength();
    void shortBarShowsOnlyTheTrack();
    void arrowRepeatsWhileHeld();
    void arrowPausesOffTheArrow();
    void upArrowAtTopStillNotifies();
    void trackPagingStopsUnderThePointer();
    void rightClickJumps();
    void thumbDragGoesOnOutside();
    void zeroLengthMovesNothing();
    void gripFromAThumbOfSkinHeightPlusSix_data();
    void gripFromAThumbOfSkinHeightPlusSix();

private:
    void show(int height, int length);
    // A point in the horizontal middle of the bar (x = 7) at height y, so every press lands inside
    // the bar's column.
    QPoint at(int y) const { return QPoint(CellWidth / 2, y); }

    QWidget* window = nullptr;
    TSkinScroll* bar = nullptr;
    // Zeroed in init and again at the end of show(), so counts read afterwards cover only the
    // test's own actions.
    Counters counters;
};

void TestSkinScroll::init() {
    window = new QWidget;
    bar = new TSkinScroll(window);
    counters = {};
    // Every change must name the bar itself as sender; a failed QCOMPARE here returns from the
    // lambda only, but it still marks the test failed.
    bar->OnChenge = [this](QObject* sender) {
        QCOMPARE(sender, bar);
        ++counters.changes;
    };
    bar->OnTimer = [this](QObject*) { ++counters.ticks; };
}

void TestSkinScroll::cleanup() {
    delete window;
}

void TestSkinScroll::show(int height, int length) {
    bar->setGeometry(0, 0, CellWidth, height);
    bar->SetLength(length);
    window->resize(100, height + 20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Paint and SetLength run before the counters are cleared, so any notification they raise is
    // not counted.
    bar->Paint();
    counters = {};
}

void TestSkinScroll::defaults() {
    QCOMPARE(bar->Length(), 100);
    QCOMPARE(bar->Position(), 0);
    QCOMPARE(bar->SmallChange(), 1);
    QCOMPARE(bar->LargeChange(), 5);
    QCOMPARE(bar->ScrollSpeedDelay(), 100);
    QCOMPARE(bar->SkinWidth(), CellWidth);
    QCOMPARE(bar->SkinHeight(), CellHeight);
    QCOMPARE(bar->SkinBitmap().size(), QSize(75, 34));
    QCOMPARE(bar->width(), CellWidth);
    QCOMPARE(bar->height(), 200);
    QVERIFY(!bar->TimerEnabled());
}

void TestSkinScroll::propertyRules_data() {
    QTest::addColumn<int>("startPosition");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("changes");
    QTest::newRow("position inside") << 0 << "Position" << 40 << 40 << 100 << 1;
    QTest::newRow("position unchanged") << 40 << "Position" << 40 << 40 << 100 << 0;
    // Values outside 0..Length clamp: -5 gives 0 and 150 gives 100.
    QTest::newRow("position below 0") << 10 << "Position" << -5 << 0 << 100 << 1;
    QTest::newRow("position above length") << 10 << "Position" << 150 << 100 << 100 << 1;
    // The bar already sits at 100, so clamping 300 lands on the old value, yet one notification is
    // still expected.
    QTest::newRow("clamp gives the old value, still notifies") << 100 << "Position" << 300 << 100 << 100 << 1;
    QTest::newRow("length above position") << 40 << "Length" << 60 << 40 << 60 << 1;
    // A length of 30 below position 40 pulls the position down to 30, so the length change and the
    // position change each notify once.
    QTest::newRow("length below position notifies twice") << 40 << "Length" << 30 << 30 << 30 << 2;
    QTest::newRow("length unchanged") << 40 << "Length" << 100 << 40 << 100 << 0;
}

void TestSkinScroll::propertyRules() {
    QFETCH(int, startPosition);
    QFETCH(QString, property);
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(int, changes);
    bar->SetPosition(startPosition);
    // Cleared after the starting position is set, so only the change under test is counted.
    counters = {};
    if (property == QLatin1String("Position"))
        bar->SetPosition(value);
    else
        bar->SetLength(value);
    QCOMPARE(bar->Position(), position);
    QCOMPARE(bar->Length(), length);
    QCOMPARE(counters.changes, changes);
}

// Steps below 1 are raised to 1 (0 and -3 both read back as 1), the speed delay becomes the timer
// interval, and none of these setters notify.
void TestSkinScroll::changeSteps() {
    bar->SetSmallChange(0);
    bar->SetLargeChange(-3);
    QCOMPARE(bar->SmallChange(), 1);
    QCOMPARE(bar->LargeChange(), 1);
    bar->SetSmallChange(8);
    QCOMPARE(bar->SmallChange(), 8);
    bar->SetScrollSpeedDelay(70);
    QCOMPARE(bar->GetTimerInterval(), 70);
    QCOMPARE(counters.changes, 0);
}

void TestSkinScroll::skins() {
    // 85×30 splits into five by two cells of 17 (85/5) by 15 (30/2), and the bar's width follows
    // the new cell width; the skin change notifies once.
    QImage horizontal(85, 30, QImage::Format_RGB32);
    horizontal.fill(Qt::gray);
    bar->SetSkinBitmap(horizontal);
    QCOMPARE(bar->SkinWidth(), 17);
    QCOMPARE(bar->SkinHeight(), 15);
    QCOMPARE(bar->width(), 17);
    QCOMPARE(counters.changes, 1);

    QVERIFY(bar->LoadSkinFromResource(QStringLiteral("SkinScrollDARIREHR"), -1, -1));
    QCOMPARE(bar->SkinBitmap().size(), QSize(85, 30));
    // A missing resource and a null image both fail and leave the previous 17-pixel cell width in
    // place.
    QVERIFY(!bar->LoadSkinFromResource(QStringLiteral("NoSuchSkin"), -1, -1));
    QVERIFY(!bar->SetSkin(QImage(), -1, -1));
    QCOMPARE(bar->SkinWidth(), 17);

    QVERIFY(bar->LoadSkinFromResource(QStringLiteral("SkinScrollDARIRE"), -1, -1));
    QCOMPARE(bar->width(), CellWidth);
    // SetSkinHeight changes only the cell height; the width stays 15.
    bar->SetSkinHeight(20);
    QCOMPARE(bar->SkinHeight(), 20);
    QCOMPARE(bar->SkinWidth(), CellWidth);
}

void TestSkinScroll::positionFromPixel() {
    show(234, 100); // free travel = 234 - 34 - thumb length
    // A height of 234 leaves a 200-pixel track between the two 17-pixel arrows; free travel is
    // that track minus the thumb, and pixel p maps to trunc(p / (free travel / Length)).
    const int freeTravel = 234 - 2 * CellHeight - bar->ThumbLength();
    QCOMPARE(bar->PositionFromPixel(freeTravel / 2),
             int(std::trunc((freeTravel / 2) / (freeTravel / 100.0))));
    // The returned value is not clamped to Length, while Position reads 100, the clamped value.
    QCOMPARE(bar->PositionFromPixel(freeTravel * 2), 200); // stored unclamped
    QCOMPARE(bar->Position(), 100);
    bar->SetLength(0);
    bar->SetPosition(0);
    // With length 0 any pixel maps to position 0.
    QCOMPARE(bar->PositionFromPixel(50), 0);
}

void TestSkinScroll::thumbLength_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("thumb");
    // Length 0 makes the thumb fill the whole track: 200 − 34 = 166.
    QTest::newRow("length 0 fills the track") << 200 << 0 << 200 - 2 * CellHeight;
    QTest::newRow("length 100") << 200 << 100
                                << int((200 - 34) / ((200 - 17 + 1 + 100) / double(200 - 17 + 1)));
    // 166 / (197 / 184) = 155.05; a track counted one pixel short (183) would give 154.99.
    QTest::newRow("length 13, where one pixel shows") << 200 << 13 << 155;
    // A length of one million shrinks the scaled thumb toward nothing, and the expected result is
    // the 7-pixel floor.
    QTest::newRow("huge length floors at 7") << 200 << 1000000 << 7;
}

void TestSkinScroll::thumbLength() {
    QFETCH(int, height);
    QFETCH(int, length);
    QFETCH(int, thumb);
    show(height, length);
    QCOMPARE(bar->ThumbLength(), thumb);
    // At position 0 the thumb starts at y = 17, just under the top arrow cell, whatever its
    // length.
    QCOMPARE(bar->ThumbTop(), CellHeight);
}

void TestSkinScroll::shortBarShowsOnlyTheTrack() {
    // A height of exactly two cells leaves no room for arrows or thumb, so only the track cell is
    // drawn; that cell is the skin's fifth column, from x = 60.
    show(2 * CellHeight, 100);
    const QImage shown = bar->grab().toImage();
    const QImage skin = bar->SkinBitmap();
    // Every column shows the track cell's colour, top to bottom: no arrow, no thumb.
    for (int x = 0; x < CellWidth; ++x) {
        QCOMPARE(shown.pixelColor(x, 1), skin.pixelColor(4 * CellWidth + x, 0));
        QCOMPARE(shown.pixelColor(x, 2 * CellHeight - 2), skin.pixelColor(4 * CellWidth + x, CellHeight - 1));
    }
    // A press still starts the repeat timer even though no arrow is shown.
    QTest::mousePress(bar, Qt::LeftButton, {}, at(2));
    QTRY_VERIFY(counters.ticks > 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(2));
}

void TestSkinScroll::arrowRepeatsWhileHeld() {
    show(200, 100);
    bar->SetScrollSpeedDelay(20);
    // Five pixels above the bottom lands on the down arrow.
    QTest::mousePress(bar, Qt::LeftButton, {}, at(200 - 5));
    QCOMPARE(bar->Position(), 0); // the first step comes one delay after the press
    QVERIFY(bar->TimerEnabled());
    QTRY_VERIFY(bar->Position() >= 3);
    QVERIFY(counters.changes >= 3);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(200 - 5));
    QVERIFY(!bar->TimerEnabled());
    const int released = bar->Position();
    // Each step is one SmallChange of 1 from 0 and notifies once, so the notification count equals
    // the final position.
    QCOMPARE(counters.changes, released); // one notification per step
}

void TestSkinScroll::arrowPausesOffTheArrow() {
    show(200, 100);
    bar->SetScrollSpeedDelay(20);
    QTest::mousePress(bar, Qt::LeftButton, {}, at(200 - 5));
    QTRY_VERIFY(bar->Position() >= 1);
    // With the button held but the pointer off the arrow, ticks go on (three more are awaited)
    // while the position stays put; returning to the arrow resumes stepping.
    QTest::mouseMove(bar, at(100));
    const int paused = bar->Position();
    const int ticks = counters.ticks;
    QTRY_VERIFY(counters.ticks >= ticks + 3);
    QCOMPARE(bar->Position(), paused);
    QTest::mouseMove(bar, at(200 - 5));
    QTRY_VERIFY(bar->Position() > paused);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(200 - 5));
}

void TestSkinScroll::upArrowAtTopStillNotifies() {
    show(200, 100);
    bar->SetScrollSpeedDelay(20);
    QTest::mousePress(bar, Qt::LeftButton, {}, at(5));
    QTRY_VERIFY(counters.ticks >= 3);
    // At position 0 the up arrow cannot move, yet every tick still notifies, so changes match
    // ticks one for one.
    QCOMPARE(counters.changes, counters.ticks);
    QCOMPARE(bar->Position(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(5));
}

void TestSkinScroll::trackPagingStopsUnderThePointer() {
    show(400, 1000);
    bar->SetScrollSpeedDelay(20);
    bar->SetLargeChange(10);
    counters = {};
    const int target = 300;
    QTest::mousePress(bar, Qt::LeftButton, {}, at(target));
    QCOMPARE(counters.changes, 1); // the press notifies before anything moves
    QCOMPARE(bar->Position(), 0);
    // Pages of 10 are taken until the thumb covers y = 300, after which further ticks leave the
    // position unchanged.
    QTRY_VERIFY(bar->ThumbTop() <= target && bar->ThumbTop() + bar->ThumbLength() >= target);
    const int covered = bar->Position();
    const int ticks = counters.ticks;
    QTRY_VERIFY(counters.ticks >= ticks + 3);
    QCOMPARE(bar->Position(), covered);
    // Paging starts at 0 and moves only by whole pages of 10, so the position where it stops is a
    // multiple of 10.
    QCOMPARE(covered % 10, 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(target));
}

void TestSkinScroll::rightClickJumps() {
    show(400, 1000);
    // A right click jumps directly so that the thumb's centre lands within 3 pixels of the click.
    QTest::mousePress(bar, Qt::RightButton, {}, at(300));
    QTest::mouseRelease(bar, Qt::RightButton, {}, at(300));
    QVERIFY(counters.changes >= 1);
    const int centre = bar->ThumbTop() + bar->ThumbLength() / 2;
    QVERIFY2(qAbs(centre - 300) <= 3, qPrintable(QString::number(centre)));
    QVERIFY(bar->Position() > 0 && bar->Position() < 1000);
}

void TestSkinScroll::thumbDragGoesOnOutside() {
    show(300, 100);
    // Grabbing the thumb's middle and moving down 40 pixels advances the position.
    const int grab = bar->ThumbTop() + bar->ThumbLength() / 2;
    QTest::mousePress(bar, Qt::LeftButton, {}, at(grab));
    QTest::mouseMove(bar, at(grab + 40));
    QVERIFY(bar->Position() > 0);
    const int dragged = bar->Position();
    // Dragging continues once the pointer leaves the bar, and the position clamps to 100 below the
    // bar and to 0 above it.
    QTest::mouseMove(bar, QPoint(CellWidth + 50, 1000)); // far below and beside the bar
    QCOMPARE(bar->Position(), 100);
    QVERIFY(bar->Position() > dragged);
    QTest::mouseMove(bar, QPoint(-50, -200));
    QCOMPARE(bar->Position(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-50, -200));
    QVERIFY(counters.changes >= 3);
}

void TestSkinScroll::zeroLengthMovesNothing() {
    show(200, 0);
    // With length 0 the thumb fills the 166-pixel track, so neither the arrows nor a drag have
    // room to move anything.
    QCOMPARE(bar->ThumbLength(), 200 - 2 * CellHeight);
    bar->SetScrollSpeedDelay(20);
    QTest::mousePress(bar, Qt::LeftButton, {}, at(200 - 5));
    QTRY_VERIFY(bar->TimerEnabled());
    QTest::mouseMove(bar, at(200 - 4));
    // The timer fires on (a tick that moves nothing ends before OnTimer), and still nothing moves.
    auto* timer = bar->findChild<QTimer*>();
    QVERIFY(timer);
    QSignalSpy fired(timer, &QTimer::timeout);
    QTRY_VERIFY(fired.size() >= 3);
    QCOMPARE(counters.changes, 0);
    QCOMPARE(bar->Position(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(200 - 4));
    const int grab = bar->ThumbTop() + 10;
    // Dragging a thumb that already fills the track leaves the position at 0.
    QTest::mousePress(bar, Qt::LeftButton, {}, at(grab));
    QTest::mouseMove(bar, at(grab + 30));
    QCOMPARE(bar->Position(), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(grab + 30));
}

void TestSkinScroll::gripFromAThumbOfSkinHeightPlusSix_data() {
    QTest::addColumn<int>("thumb");
    QTest::addColumn<bool>("grip");
    // The grip is drawn in the thumb's middle only when the thumb is at least 23 pixels long (17 +
    // 6); at 22 the middle shows the thumb body.
    QTest::newRow("skin height + 5") << CellHeight + 5 << false;
    QTest::newRow("skin height + 6") << CellHeight + 6 << true;
    QTest::newRow("skin height + 7") << CellHeight + 7 << true;
}

void TestSkinScroll::gripFromAThumbOfSkinHeightPlusSix() {
    QFETCH(int, thumb);
    QFETCH(bool, grip);
    // A skin of plain cells, each column its own colour: arrows, pressed arrows, grip, thumb body, track.
    const std::array<QColor, 5> colours{Qt::yellow, Qt::cyan, Qt::red, Qt::blue, Qt::gray};
    QImage skin(5 * CellWidth, 2 * CellHeight, QImage::Format_RGB32);
    QPainter painter(&skin);
    for (int column = 0; column < 5; ++column)
        painter.fillRect(column * CellWidth, 0, CellWidth, 2 * CellHeight, colours[size_t(column)]);
    painter.end();
    QVERIFY(bar->SetSkin(skin, CellWidth, CellHeight));
    // Two arrow cells plus the wanted thumb, with length 0, gives a thumb of exactly that length.
    show(2 * CellHeight + thumb, 0); // with length 0 the thumb fills the track
    QCOMPARE(bar->ThumbLength(), thumb);
    const QImage shown = bar->grab().toImage();
    const int middle = bar->ThumbTop() + thumb / 2;
    // Red, the third column, is the grip; blue, the fourth column, is the thumb body.
    QCOMPARE(shown.pixelColor(CellWidth / 2, middle), grip ? colours[2] : colours[3]);
}

QTEST_MAIN(TestSkinScroll)
#include "tst_skin_scroll.moc"
