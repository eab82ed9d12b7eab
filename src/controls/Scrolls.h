#pragma once

#include "Parents.h"

#include <QImage>
#include <QPixmap>

class QMouseEvent;

// A mouse notification: the sender and the event, as Qt delivered it.
using TMouseEvent = std::function<void(QObject* Sender, QMouseEvent* Event)>;

// A vertical scroll bar drawn entirely from a skin image of 5 x 2 cells: arrows, thumb grip, thumb body
// and track. Arrows and track paging repeat on the timer; the thumb can be dragged; a right click on the
// track jumps there.
class TSkinScroll : public TCustomTimerControl {
    Q_OBJECT

public:
    explicit TSkinScroll(QWidget* parent = nullptr);

    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int value);
    int Length() const { return FLength; }
    void SetLength(int value);
    // Reading clamps the stored position into 0..Length and keeps the clamped value.
    int Position() const;
    void SetPosition(int value);
    int ScrollSpeedDelay() const { return FScrollSpeedDelay; }
    void SetScrollSpeedDelay(int milliseconds);
    int SkinHeight() const { return FSkinHeight; }
    void SetSkinHeight(int value);
    int SkinWidth() const { return FSkinWidth; }
    void SetSkinWidth(int value);
    const QImage& SkinBitmap() const { return FSkin; }
    void SetSkinBitmap(const QImage& image);

    // Takes the image as the skin; a negative cell size is derived from the image (width / 5, height / 2).
    bool SetSkin(const QImage& image, int cellWidth, int cellHeight);
    // Loads a skin that ships with the program by name (for example "SkinScrollDARIRE").
    bool LoadSkinFromResource(const QString& resourceName, int cellWidth, int cellHeight);
    // Stores the position that a thumb top this far down the free track stands for, without clamping.
    int PositionFromPixel(int offset);
    // Composes the bar and shows it at once.
    void Paint();

    // The thumb as last painted; hit tests, dragging and the timer use these.
    int ThumbTop() const { return FThumbTop; }
    int ThumbLength() const { return FThumbLength; }

    TNotifyEvent OnChenge;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void DoTimer() override;
    virtual void DoChange();

private:
    void ComposeBuffer();
    void ClampPosition() const;
    bool StepNotification();
    bool InTrack(int y) const;
    bool OnThumb(int y) const;
    void DrawCell(QPainter& painter, const QRect& target, const QRect& source);
    void ComposeThumb(QPainter& painter);

    QImage FSkin;
    QPixmap FBuffer;
    bool FBufferFresh = false;
    int FLargeChange = 5;
    int FSmallChange = 1;
    int FLength = 100;
    mutable int FPosition = 0; // may lie outside 0..Length until the next read or paint
    int FScrollSpeedDelay = 100;
    int FSkinHeight = 17;
    int FSkinWidth = 15;
    int FThumbTop = 0;
    int FThumbLength = 0;
    int FGrabOffset = 0;
    int FPointerY = 0;
    bool FUpPressed = false;
    bool FDownPressed = false;
    bool FThumbDragging = false;
    bool FTrackPaging = false;
};
