/*
 * Draws a vertical scroll bar from a skin cut into five columns and two rows: column 0 holds the
 * arrows (up in row 0, down in row 1), column 1 the pressed arrows, column 2 the thumb grip,
 * column 3 the thumb with its caps (row 1 while dragged) and column 4 of row 0 the track.
 * ComposeBuffer draws everything into an off-screen pixmap that paintEvent copies out, and it
 * stores the thumb top and length that the hit tests and the timer use. Presses set flags and
 * start the inherited timer, whose DoTimer steps the position while the button is held; changes
 * are reported through DoChange.
 */
#include "Scrolls.h"

#include "kvAccessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr int DefaultHeight = 200;
constexpr int MinimumThumbLength = 7;
constexpr int CapHeight = 3;
constexpr int SkinColumns = 5;
constexpr int SkinRows = 2;

// a / b × factor, computed in floating point and truncated toward zero; none when b is zero or the
// result does not fit (the division that would fail leaves the caller's value as it was).
std::optional<int> truncatedQuotient(double a, double b, double factor = 1.0) {
    if (b == 0.0)
        return std::nullopt;
    const double q = std::trunc(a / b * factor);
    if (!std::isfinite(q) || q < std::numeric_limits<int>::min() || q > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(q);
}

} // namespace

TSkinScroll::TSkinScroll(QWidget* parent) : TCustomTimerControl(parent) {
    InstallControlsAccessibility();
    resize(FSkinWidth, DefaultHeight);
    FScrollSpeedDelay = GetTimerInterval();
    // Moves arrive with no button held too, so FPointerY always follows the pointer and the
    // timer's checks see where it is now.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Negative cell sizes let the image decide them; if the resource cannot be loaded, the bar
    // keeps its default 15 by 17 cells and an empty skin.
    LoadSkinFromResource(QStringLiteral("SkinScrollDARIRE"), -1, -1);
}

void TSkinScroll::SetLargeChange(int value) {
    FLargeChange = value <= 0 ? 1 : value;
}

void TSkinScroll::SetSmallChange(int value) {
    FSmallChange = value <= 0 ? 1 : value;
}

// Upper bound first, then lower: with a negative Length the position ends at 0.
void TSkinScroll::ClampPosition() const {
    if (FPosition > FLength)
        FPosition = FLength;
    if (FPosition < 0)
        FPosition = 0;
}

int TSkinScroll::Position() const {
    ClampPosition();
    return FPosition;
}

void TSkinScroll::SetPosition(int value) {
    if (value == FPosition)
        return;
    FPosition = value;
    ClampPosition();
    update();
    DoChange();
}

void TSkinScroll::SetLength(int value) {
    if (value == FLength)
        return;
    FLength = value;
    // A length cut below the position moves it there first; SetPosition notifies on its own, so
    // listeners can hear twice for one call.
    if (value < FPosition)
        SetPosition(value);
    update();
    DoChange();
}

void TSkinScroll::SetScrollSpeedDelay(int milliseconds) {
    if (milliseconds == FScrollSpeedDelay)
        return;
    FScrollSpeedDelay = milliseconds;
    SetTimerInterval(milliseconds);
}

void TSkinScroll::SetSkinHeight(int value) {
    if (value != FSkinHeight)
        SetSkin(FSkin, FSkinWidth, value);
}

void TSkinScroll::SetSkinWidth(int value) {
    if (value != FSkinWidth)
        SetSkin(FSkin, value, FSkinHeight);
}

void TSkinScroll::SetSkinBitmap(const QImage& image) {
    if (!image.isNull())
        SetSkin(image, -1, -1);
}

bool TSkinScroll::SetSkin(const QImage& image, int cellWidth, int cellHeight) {
    if (image.isNull())
        return false;
    // SetSkinHeight and SetSkinWidth pass FSkin itself; the address check skips assigning it to
    // itself.
    if (&image != &FSkin)
        FSkin = image;
    if (cellHeight != FSkinHeight)
        FSkinHeight = cellHeight < 0 ? FSkin.height() / SkinRows : cellHeight;
    if (cellWidth != FSkinWidth) {
        FSkinWidth = cellWidth < 0 ? FSkin.width() / SkinColumns : cellWidth;
        setFixedWidth(qMax(0, FSkinWidth));
    }
    Paint();
    if (parentWidget())
        parentWidget()->repaint();
    DoChange();
    return true;
}

bool TSkinScroll::LoadSkinFromResource(const QString& resourceName, int cellWidth, int cellHeight) {
    const QImage image(QStringLiteral(":/skins/%1.bmp").arg(resourceName));
    return !image.isNull() && SetSkin(image, cellWidth, cellHeight);
}

int TSkinScroll::PositionFromPixel(int offset) {
    const double freeTravel = height() - 2 * FSkinHeight - FThumbLength;
    if (FLength == 0)
        return FPosition;
    // With a 200 px bar, 17 px cells and a 40 px thumb the free travel is 126 px, so Length 100
    // gives 1.26 px per unit and an offset of 63 gives 50; a zero free travel makes the divisor
    // zero and keeps the old position.
    if (const auto position = truncatedQuotient(offset, freeTravel / FLength))
        FPosition = *position;
    return FPosition;
}

void TSkinScroll::DoChange() {
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, Position());
        QAccessible::updateAccessibility(&changed);
    }
    if (OnChenge)
        OnChenge(this);
}

void TSkinScroll::Paint() {
    // Marking the buffer fresh lets the paintEvent that repaint triggers skip composing again;
    // without a parent it stays marked until the next paint event uses it.
    ComposeBuffer();
    FBufferFresh = true;
    if (parentWidget())
        repaint();
}

void TSkinScroll::paintEvent(QPaintEvent*) {
    if (!FBufferFresh)
        ComposeBuffer();
    // Cleared after each use so a paint event the toolkit sends on its own composes anew.
    FBufferFresh = false;
    QPainter(this).drawPixmap(0, 0, FBuffer);
}

void TSkinScroll::DrawCell(QPainter& painter, const QRect& target, const QRect& source) {
    painter.drawImage(target, FSkin, source);
}

void TSkinScroll::ComposeBuffer() {
    if (width() != FSkinWidth)
        setFixedWidth(qMax(0, FSkinWidth));
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (FBuffer.size() != pixels || FBuffer.devicePixelRatio() != ratio) {
        FBuffer = QPixmap(pixels.expandedTo(QSize(1, 1)));
        FBuffer.setDevicePixelRatio(ratio);
    }
    FBuffer.fill(Qt::black);
    ClampPosition();

    const int w = FSkinWidth;
    const int h = FSkinHeight;
    const int barHeight = height();
    // The top and its clamps below use the thumb length of the previous compose; the new length is
    // worked out further down.
    const int freeTravel = barHeight - 2 * h - FThumbLength;
    if (freeTravel < 1 || FLength < 1)
        FThumbTop = h;
    else
        FThumbTop = h + truncatedQuotient(freeTravel, FLength, FPosition).value_or(0);
    if (FThumbTop < h)
        FThumbTop = h;
    if (FThumbTop + FThumbLength > barHeight - h)
        FThumbTop = barHeight - h - FThumbLength;

    QPainter painter(&FBuffer);
    DrawCell(painter, QRect(0, 0, w, barHeight), QRect(4 * w, 0, w, h));
    if (barHeight <= 2 * h)
        return;
    DrawCell(painter, QRect(0, 0, w, h), QRect(FUpPressed ? w : 0, 0, w, h));
    DrawCell(painter, QRect(0, barHeight - h, w, h), QRect(FDownPressed ? w : 0, h, w, h));

    const int track = barHeight - 2 * h;
    if (FLength < 1) {
        FThumbLength = track;
    } else if (barHeight > h) {
        const double span = barHeight - h + 1;
        // The thumb gets track × span / (span + Length): a 200 px bar with 17 px cells has track
        // 166 and span 184, so Length 100 gives 107 px; a larger Length gives a shorter thumb.
        if (const auto length = truncatedQuotient(track, (span + FLength) / span))
            FThumbLength = *length;
    } else {
        FThumbLength = track;
    }
    if (FThumbLength < MinimumThumbLength)
        FThumbLength = MinimumThumbLength;
    ComposeThumb(painter);
}

void TSkinScroll::ComposeThumb(QPainter& painter) {
    const int w = FSkinWidth;
    const int h = FSkinHeight;
    const int y0 = FThumbDragging ? h : 0;
    const int t = FThumbTop;
    const int l = FThumbLength;
    // With cells taller than two 3 px caps, the cell's middle is stretched over the thumb and the
    // caps are drawn unstretched at both ends.
    const QRect body =
        h > 2 * CapHeight ? QRect(3 * w, y0 + CapHeight, w, h - 2 * CapHeight) : QRect(3 * w, y0, w, h);
    DrawCell(painter, QRect(0, t, w, l), body);
    // The grip is drawn centred only when the thumb has room for a cell plus 6 px; its height is
    // rounded down to even.
    if (l >= h + 6)
        DrawCell(painter, QRect(0, t + l / 2 - h / 2, w, 2 * (h / 2)), QRect(2 * w, y0, w, h));
    if (h > 2 * CapHeight) {
        DrawCell(painter, QRect(0, t, w, CapHeight), QRect(3 * w, y0, w, CapHeight));
        DrawCell(painter, QRect(0, t + l - CapHeight, w, CapHeight),
                 QRect(3 * w, y0 + h - CapHeight, w, CapHeight));
    }
}

bool TSkinScroll::InTrack(int y) const {
    return y > FSkinHeight && y < height() - FSkinHeight;
}

bool TSkinScroll::OnThumb(int y) const {
    return y > FThumbTop && y < FThumbTop + FThumbLength;
}

void TSkinScroll::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (OnMouseDown)
        OnMouseDown(this, event);
    const int y = qFloor(event->position().y());
    // Inclusive, unlike the strict OnThumb, so a press on the thumb's first or last row neither
    // pages, jumps nor drags.
    const bool offThumb = y < FThumbTop || y > FThumbTop + FThumbLength;
    if (InTrack(y) && offThumb) {
        if (event->button() == Qt::RightButton) {
            // Puts the thumb's middle under the pointer; the Paint at the end shows it.
            PositionFromPixel(y - FSkinHeight - FThumbLength / 2);
            DoChange();
        } else if (event->button() == Qt::LeftButton) {
            FTrackPaging = true;
            DoChange();
        }
    }
    if (y >= 0 && y < FSkinHeight)
        FUpPressed = true;
    if (y > height() - FSkinHeight && y < height())
        FDownPressed = true;
    if (OnThumb(y)) {
        FGrabOffset = y - FThumbTop;
        FThumbDragging = true;
    }
    FPointerY = y;
    SetTimerEnabled(true);
    Paint();
}

void TSkinScroll::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove(this, event);
    // While a button is held, Qt keeps sending moves with positions relative to the bar even when the
    // pointer has left it, so dragging goes on outside.
    FPointerY = qFloor(event->position().y());
    if (!FThumbDragging)
        return;
    const int before = FPosition;
    // With 17 px cells, a grab offset of 10 and the pointer at 100, the thumb top goes 73 px into
    // the free travel.
    PositionFromPixel(FPointerY - FSkinHeight - FGrabOffset);
    if (FPosition != before) {
        Paint();
        DoChange();
    }
}

void TSkinScroll::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp)
        OnMouseUp(this, event);
    if (event->button() == Qt::LeftButton)
        FTrackPaging = false;
    FUpPressed = false;
    FDownPressed = false;
    FThumbDragging = false;
    SetTimerEnabled(false);
    Paint();
}

void TSkinScroll::keyPressEvent(QKeyEvent* event) {
    event->accept(); // the bar has no keys, and its owner does not get them either
}

void TSkinScroll::resizeEvent(QResizeEvent*) {
    if (OnResize)
        OnResize(this);
    Paint();
}

bool TSkinScroll::StepNotification() {
    const double freeTravel = height() - 2 * FSkinHeight - FThumbLength;
    // Where the thumb top would go for the stepped, still unclamped position; none when Length is
    // 0, and then the tick ends with no notification and no OnTimer.
    const auto offset = truncatedQuotient(freeTravel, FLength, FPosition);
    if (!offset)
        return false;
    if (FSkinHeight + *offset != FThumbTop)
        Paint();
    DoChange();
    return true;
}

void TSkinScroll::DoTimer() {
    const int h = FSkinHeight;
    if (FUpPressed && FPointerY >= 0 && FPointerY < h) {
        // Steps only while the pointer is still over the pressed arrow; moving off pauses the
        // repeat without a release.
        FPosition -= FSmallChange;
        if (!StepNotification())
            return;
    }
    if (FDownPressed && FPointerY > height() - h && FPointerY <= height()) {
        FPosition += FSmallChange;
        if (!StepNotification())
            return;
    }
    if (FTrackPaging && InTrack(FPointerY)) {
        // Pages toward the pointer; once the thumb covers it neither branch moves, though the tick
        // still notifies.
        if (FPointerY > FThumbTop + FThumbLength)
            FPosition += FLargeChange;
        if (FPointerY < FThumbTop)
            FPosition -= FLargeChange;
        if (!StepNotification())
            return;
    }
    TCustomTimerControl::DoTimer();
}
