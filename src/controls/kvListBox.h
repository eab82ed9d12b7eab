#pragma once

#include "Parents.h"
#include "Scrolls.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>

// Asked for every row that is painted: the owner fills the fresh picture and the two strings. The strings
// are the same two variables for all rows of one paint and keep what the previous row left in them.
using TGetItemsEvent = std::function<void(QObject* Sender, int ItemIndex, QPixmap& ItemPicture,
                                          QString& ItemString, QString& SignString)>;
// A key notification: the key (which the handler may change) and the modifiers held.
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;

// A virtual, owner-drawn list: it knows only how many items there are and which one is selected, and asks
// its owner for the picture, item string and sign string of each row on screen. A skinned scroll bar at
// the right edge shows when the items do not fit.
class TkvCustomListBox : public TCustomTimerControl {
    Q_OBJECT

public:
    static constexpr int ScrollUnitsPerRow = 8;

    explicit TkvCustomListBox(QWidget* parent = nullptr);

    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value);
    const QFont& SignFont() const { return FSignFont; }
    void SetSignFont(const QFont& font);
    const QColor& FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& color);
    const QColor& SignFontColor() const { return FSignFontColor; }
    void SetSignFontColor(const QColor& color);
    bool ShowSign() const { return FShowSign; }
    void SetShowSign(bool value);
    const QColor& BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& color);
    const QColor& SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(const QColor& color);
    const QImage& SkinScrollImage() const { return FScroll->SkinBitmap(); }
    void SetSkinScrollImage(const QImage& image) { FScroll->SetSkinBitmap(image); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    int ItemsCount() const { return FItemsCount; }
    void SetItemsCount(int value);
    int PictureWidth() const { return FPictureWidth; }
    void SetPictureWidth(int value);
    int PictureHeight() const { return FPictureHeight; }
    void SetPictureHeight(int value);

    bool WheelScroll = true;

    void RecalcLayout();
    void RecalcVisibleRows();
    // The on-screen row under y (the last item's row below the last item); callers add the top row.
    int RowAt(int y) const;
    int VisibleRows() const { return FVisibleRows; }
    int TopRow() const { return FScroll->Position() / ScrollUnitsPerRow; }
    // The texts of a row as the list shows them (for assistive technology, which reads any row it asks for).
    void GetRowTexts(int index, QString& itemString, QString& signString);
    // What assistive technology says of a row beside its text: OnGetDescription's words, else the sign.
    QString RowDescription(int index);
    TSkinScroll* ScrollBar() const { return FScroll; }
    // Paints the list at once.
    void Paint();

    TGetItemsEvent OnGetItems;
    // The description of a row for assistive technology (its sign and what the owner knows of it).
    std::function<QString(int ItemIndex)> OnGetDescription;
    TNotifyEvent OnItemIndexChange;
    TNotifyEvent OnItemIndexChanged;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TKeyEvent OnKeyDown;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    virtual void DoGetItems(int index, QPixmap& picture, QString& itemString, QString& signString);
    virtual void DoItemIndexChange();
    virtual void DoItemIndexChanged();
    virtual void DoDblClick();

private:
    void ScrollChanged(QObject* sender);
    void SignFontChanged();
    void SyncScrollBar();
    // Tells assistive technology which row is current now.
    // The row the selection left is no longer selected, for assistive technology.
    void AnnounceRowLeft(int row);
    void AnnounceCurrentRow();
    void ComposeBuffer();
    void DrawRow(QPainter& painter, int row, int index, QString& itemString, QString& signString);
    void DrawText(QPainter& painter, const QPoint& topLeft, const QString& text, const QFont& font,
                  const QColor& color, const QColor& background);

    TSkinScroll* FScroll = nullptr;
    QPixmap FBuffer;
    QPixmap FPicture;
    QFont FSignFont;
    QColor FFontColor{255, 0, 0};
    QColor FSignFontColor{0, 255, 0};
    QColor FBackColor{0, 0, 0};
    QColor FSelectedColor{0, 128, 192};
    bool FShowSign = true;
    bool FComposing = false;
    int FItemHeight = 0;
    int FItemIndex = 0;
    int FItemsCount = 0;
    int FPictureWidth = 0;
    int FPictureHeight = 0;
    int FMainTextHeight = 0;
    int FSignTextHeight = 0;
    int FTextTop = 0;
    int FVisibleRows = 0;
};

// The list box as owners use it.
class TkvListBox : public TkvCustomListBox {
    Q_OBJECT

public:
    using TkvCustomListBox::TkvCustomListBox;
};
