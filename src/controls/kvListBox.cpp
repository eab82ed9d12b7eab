/*
 * Draws an owner-data list: it stores only a count, and for each visible row asks OnGetItems for a
 * picture, an item text and an optional sign text. The row height follows from the fonts and the
 * picture height. RecalcLayout, RecalcVisibleRows and SyncScrollBar then derive the visible rows
 * and the scroll bar's length and visibility from the widget height. The child TSkinScroll is
 * moved in ScrollUnitsPerRow units per row and reports back through ScrollChanged. Selection goes
 * through SetItemIndex, which scrolls the current row into view, runs both index hooks, tells
 * assistive technology and repaints.
 */
#include "kvListBox.h"

#include "kvAccessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr int DefaultItemsCount = 3;
constexpr int DefaultWidth = 250;
constexpr int DefaultHeight = 150;
constexpr int ItemFontPoints = 12;
constexpr int BarSmallChange = 8;  // one row per arrow step
constexpr int BarLargeChange = 16; // two rows per track step
constexpr int BarInitialLength = 24;
constexpr int BarSpeedDelay = 70;
constexpr int RowSpacing = 9;     // added to the text heights to give the smallest row
constexpr int PictureSpacing = 6; // added to the picture height to give the smallest row
constexpr int LineSpacing = 3;    // between the item line and the sign line
constexpr int PictureLeft = 3;
constexpr int TextGap = 9; // from the picture's left edge plus its width to the text

} // namespace

TkvCustomListBox::TkvCustomListBox(QWidget* parent) : TCustomTimerControl(parent) {
    InstallControlsAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    FScroll = new TSkinScroll(this);
    FScroll->SetSmallChange(BarSmallChange);
    FScroll->SetLargeChange(BarLargeChange);
    FScroll->SetLength(BarInitialLength);
    FScroll->SetPosition(0);
    FScroll->SetScrollSpeedDelay(BarSpeedDelay);
    FScroll->OnChenge = [this](QObject* sender) { ScrollChanged(sender); };

    QFont itemFont = font();
    itemFont.setPointSize(ItemFontPoints);
    itemFont.setBold(true);
    setFont(itemFont); // runs RecalcLayout through the font-change event
    RecalcLayout();
    SetItemsCount(DefaultItemsCount);
    resize(DefaultWidth, DefaultHeight);
    // A resize before the widget is shown does not reach resizeEvent at once, so the row count is
    // worked out here.
    RecalcVisibleRows();
}

void TkvCustomListBox::SetItemHeight(int value) {
    if (value == FItemHeight)
        return;
    FItemHeight = value;
    RecalcLayout();
    update();
}

void TkvCustomListBox::SetSignFont(const QFont& font) {
    FSignFont = font;
    SignFontChanged();
}

void TkvCustomListBox::SignFontChanged() {
    RecalcLayout();
    update();
}

void TkvCustomListBox::SetFontColor(const QColor& color) {
    FFontColor = color;
    update();
}

void TkvCustomListBox::SetSignFontColor(const QColor& color) {
    FSignFontColor = color;
    SignFontChanged();
}

void TkvCustomListBox::SetShowSign(bool value) {
    if (value == FShowSign)
        return;
    FShowSign = value;
    RecalcLayout();
    update();
}

void TkvCustomListBox::SetBackColor(const QColor& color) {
    if (color == FBackColor)
        return;
    FBackColor = color;
    QPalette background = palette();
    background.setColor(QPalette::Window, color);
    setPalette(background);
    update();
}

void TkvCustomListBox::SetSelectedColor(const QColor& color) {
    if (color == FSelectedColor)
        return;
    FSelectedColor = color;
    update();
}

void TkvCustomListBox::SetPictureWidth(int value) {
    if (value == FPictureWidth)
        return;
    FPictureWidth = value;
    update();
}

void TkvCustomListBox::SetPictureHeight(int value) {
    if (value == FPictureHeight)
        return;
    FPictureHeight = value;
    RecalcLayout();
    update();
}

void TkvCustomListBox::RecalcLayout() {
    FMainTextHeight = QFontMetrics(font(), this).height();
    FSignTextHeight = QFontMetrics(FSignFont, this).height();
    const int textHeight =
        FShowSign ? FMainTextHeight + FSignTextHeight + RowSpacing : FMainTextHeight + RowSpacing;
    // For example 20 px item text and 15 px sign text with ShowSign need 44 px; SetItemHeight
    // reruns this layout with the new height, which then fits and stops.
    if (textHeight > FItemHeight)
        SetItemHeight(textHeight);
    // A 32 px picture needs a 38 px row.
    if (FPictureHeight + PictureSpacing > FItemHeight)
        SetItemHeight(FPictureHeight + PictureSpacing);
    // Centres the item line, 3 px and the sign line in the row: 50 px rows with 20 and 15 px text
    // give 6.
    FTextTop = (FItemHeight - (FMainTextHeight + LineSpacing + FSignTextHeight)) / 2;
    RecalcVisibleRows();
}

void TkvCustomListBox::RecalcVisibleRows() {
    if (FItemHeight == 0)
        return;
    // Whole rows only: 150 px with 44 px rows gives 3.
    FVisibleRows = height() / FItemHeight;
    SyncScrollBar();
}

int TkvCustomListBox::RowAt(int y) const {
    if (FItemHeight == 0)
        return 0;
    const int row = y / FItemHeight;
    return row >= FItemsCount ? FItemsCount - 1 : row;
}

void TkvCustomListBox::SyncScrollBar() {
    // Shown only when some rows do not fit; its length counts the rows that can scroll out of view
    // in scroll units, so 10 items with 3 visible give 7 rows' worth.
    const bool visible = FVisibleRows < FItemsCount;
    FScroll->SetLength(visible ? (FItemsCount - FVisibleRows) * ScrollUnitsPerRow : 0);
    FScroll->setVisible(visible);
}

void TkvCustomListBox::SetItemIndex(int value) {
    // The early return compares the raw value, so Up on the first row still runs the hooks and a
    // repaint with the index clamped back.
    if (value == FItemIndex)
        return;
    // OnItemIndexChanged runs while FItemIndex still holds the old row, OnItemIndexChange after
    // the new one is set.
    DoItemIndexChanged();
    AnnounceRowLeft(FItemIndex);
    FItemIndex = value;
    if (FItemIndex >= FItemsCount)
        FItemIndex = FItemsCount - 1;
    if (FItemIndex < 0)
        FItemIndex = 0;
    // Puts the row on the last visible line: with 3 visible rows, row 5 sets the position to 3
    // rows' worth of units; a row above the view goes to the top line instead.
    if (FItemIndex >= TopRow() + FVisibleRows - 1)
        FScroll->SetPosition((FItemIndex - FVisibleRows + 1) * ScrollUnitsPerRow);
    if (FItemIndex < TopRow())
        FScroll->SetPosition(FItemIndex * ScrollUnitsPerRow);
    DoItemIndexChange();
    AnnounceCurrentRow();
    Paint();
}

void TkvCustomListBox::AnnounceRowLeft(int row) {
    // Tells clients the old row lost selection and focus; a row outside the list is skipped.
    if (!QAccessible::isActive() || row < 0 || row >= FItemsCount)
        return;
    QAccessible::State changed;
    changed.selected = true;
    changed.focused = true;
    QAccessibleStateChangeEvent left(this, changed);
    left.setChild(row);
    QAccessible::updateAccessibility(&left);
}

void TkvCustomListBox::AnnounceCurrentRow() {
    if (!QAccessible::isActive() || FItemsCount == 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(FItemIndex);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(FItemIndex);
    QAccessible::updateAccessibility(&selection);
}

void TkvCustomListBox::SetItemsCount(int value) {
    if (value == FItemsCount)
        return;
    FItemsCount = value;
    if (QAccessible::isActive()) { // other rows now (a filter, another view, another file): read them anew
        QAccessibleTableModelChangeEvent rows(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&rows);
    }
    // Cutting the count below the current row moves it to the new last row; with 0 items
    // SetItemIndex clamps to 0.
    if (FItemIndex >= value)
        SetItemIndex(value - 1);
    SyncScrollBar();
    update();
}

void TkvCustomListBox::GetRowTexts(int index, QString& itemString, QString& signString) {
    // A throwaway picture, since callers here want only texts; both strings start empty, so a
    // callback that sets neither gives empty texts.
    QPixmap picture;
    itemString.clear();
    signString.clear();
    DoGetItems(index, picture, itemString, signString);
}

QString TkvCustomListBox::RowDescription(int index) {
    if (OnGetDescription)
        return OnGetDescription(index);
    QString item;
    QString sign;
    GetRowTexts(index, item, sign);
    return sign;
}

void TkvCustomListBox::DoGetItems(int index, QPixmap& picture, QString& itemString, QString& signString) {
    if (OnGetItems)
        OnGetItems(this, index, picture, itemString, signString);
}

void TkvCustomListBox::DoItemIndexChange() {
    if (OnItemIndexChange)
        OnItemIndexChange(this);
}

void TkvCustomListBox::DoItemIndexChanged() {
    if (OnItemIndexChanged)
        OnItemIndexChanged(this);
}

void TkvCustomListBox::DoDblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TkvCustomListBox::ScrollChanged(QObject*) {
    // A paint that changes the bar's length hears about it here; that paint is already drawing the rows.
    if (!FComposing)
        Paint();
}

void TkvCustomListBox::Paint() {
    repaint();
}

void TkvCustomListBox::paintEvent(QPaintEvent*) {
    FComposing = true;
    ComposeBuffer();
    FComposing = false;
    QPainter(this).drawPixmap(0, 0, FBuffer);
}

void TkvCustomListBox::ComposeBuffer() {
    // The buffer stops at the scroll bar while it is shown; the bar paints itself as a child.
    const int listWidth = FScroll->isHidden() ? width() : width() - FScroll->width();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(listWidth, height()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (FBuffer.size() != pixels || FBuffer.devicePixelRatio() != ratio) {
        FBuffer = QPixmap(pixels);
        FBuffer.setDevicePixelRatio(ratio);
    }
    FBuffer.fill(FBackColor);
    if (FItemHeight <= 0)
        return;

    QPainter painter(&FBuffer);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QString itemString;
    QString signString;
    const int top = TopRow();
    // Draws one row more than fits so a partly visible bottom row appears, except near the end: 10
    // items, top 0 and 3 visible give rows 0 to 3, top 7 gives rows 7 to 9, and no items give
    // none.
    const int last = top + FVisibleRows > FItemsCount - 1 ? FItemsCount - top - 1 : FVisibleRows;
    for (int row = 0; row <= last; ++row)
        DrawRow(painter, row, top + row, itemString, signString);
}

void TkvCustomListBox::DrawRow(QPainter& painter, int row, int index, QString& itemString,
                               QString& signString) {
    const int y = row * FItemHeight;
    // Cleared before the callback so a row whose callback sets no picture does not show the
    // previous row's.
    FPicture = QPixmap();
    DoGetItems(index, FPicture, itemString, signString);
    const bool selected = index == FItemIndex;
    // Text boxes take the row's background, so text on the selected row sits on the selection
    // colour.
    const QColor& background = selected ? FSelectedColor : FBackColor;
    if (selected)
        painter.fillRect(QRect(QPoint(1, y + 1), QPoint(width() - 2, y + FItemHeight - 2)), FSelectedColor);
    if (PictureHasGraphic(&FPicture))
        painter.drawPixmap(
            QRect(PictureLeft, y + (FItemHeight - FPictureHeight) / 2, FPictureWidth, FPictureHeight),
            FPicture);
    const int textLeft = FPictureWidth + TextGap;
    // Two lines only when the row has sign text and ShowSign is on; otherwise the item text is
    // centred alone.
    if (!signString.isEmpty() && FShowSign) {
        DrawText(painter, QPoint(textLeft, y + FTextTop), itemString, font(), FFontColor, background);
        DrawText(painter, QPoint(textLeft, y + FTextTop + FMainTextHeight), signString, FSignFont,
                 FSignFontColor, background);
    } else {
        DrawText(painter, QPoint(textLeft, y + (FItemHeight - FMainTextHeight) / 2), itemString, font(),
                 FFontColor, background);
    }
    FPicture = QPixmap();
}

void TkvCustomListBox::DrawText(QPainter& painter, const QPoint& topLeft, const QString& text,
                                const QFont& font, const QColor& color, const QColor& background) {
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(font, this);
    // The box fits the text, is filled first and is not clipped to the row width.
    const QRect box(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(box, background);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TkvCustomListBox::resizeEvent(QResizeEvent*) {
    // The bar keeps the width its skin fixed and spans the full height at the right edge.
    FScroll->setGeometry(width() - FScroll->width(), 0, FScroll->width(), height());
    RecalcVisibleRows();
    update();
}

void TkvCustomListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        RecalcLayout();
        update();
    }
    TCustomTimerControl::changeEvent(event);
}

void TkvCustomListBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DoDblClick();
        break;
    case Qt::Key_Up:
        SetItemIndex(FItemIndex - 1);
        break;
    case Qt::Key_Down:
        SetItemIndex(FItemIndex + 1);
        break;
    case Qt::Key_Home:
        SetItemIndex(0);
        break;
    case Qt::Key_End:
        SetItemIndex(FItemsCount - 1);
        break;
    case Qt::Key_PageUp:
        // Pages by one row less than fits: with 5 visible rows PageDown from row 10 goes to 14,
        // and SetItemIndex clamps at both ends.
        SetItemIndex(FItemIndex - FVisibleRows + 1);
        break;
    case Qt::Key_PageDown:
        SetItemIndex(FItemIndex + FVisibleRows - 1);
        break;
    default:
        break;
    }
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    // Esc is the window's (a dialog closes with it); every other key is the list's.
    if (event->key() == Qt::Key_Escape)
        event->ignore();
    else
        event->accept();
}

void TkvCustomListBox::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(this, event);
    setFocus(Qt::MouseFocusReason);
    // RowAt counts from the top visible row; SetItemIndex clamps a row past the end.
    SetItemIndex(RowAt(qFloor(event->position().y())) + TopRow());
    Paint();
}

void TkvCustomListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp)
        OnMouseUp(this, event);
    // A click counts only when the left button comes up inside the list, so dragging away before
    // releasing cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

void TkvCustomListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double click in place of the second press, so the press handling runs first to
    // select the row.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        DoDblClick();
}

void TkvCustomListBox::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0 || !rect().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    // One row per event, whatever the size of delta: 120 gives -1, one row up.
    const int step = delta > 0 ? -1 : 1;
    // WheelScroll chooses between moving the selection and scrolling the view by one row, the
    // latter only while the bar is shown.
    if (!WheelScroll)
        SetItemIndex(FItemIndex + step);
    else if (!FScroll->isHidden())
        FScroll->SetPosition(FScroll->Position() + step * ScrollUnitsPerRow);
    Paint();
    event->accept();
}
