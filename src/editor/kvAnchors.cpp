/*
 * Moves and stretches the children of one parent whenever the parent is resized, measuring each
 * child's place from the rectangle it had in a parent of the design size. Place records a child
 * and arranges it at once. The event filter on the parent arranges every recorded child again on
 * each Resize.
 */
#include "kvAnchors.h"

#include <QEvent>

namespace {

// One axis: the designed start and length, moved or stretched by the growth of the parent.
void arrangeAxis(int designStart, int designLength, int growth, bool startAnchored, bool endAnchored,
                 int& start, int& length) {
    start = designStart;
    length = designLength;
    // Growth is the parent's size minus the design size. A child 100 wide at x 10 in a 400-wide
    // design, in a 500-wide parent, becomes 200 wide when anchored at both ends, or moves to x 110
    // when anchored at the end only. A shrink greater than its length leaves 0.
    if (startAnchored && endAnchored)
        length = qMax(0, designLength + growth);
    else if (endAnchored)
        start = designStart + growth;
}

} // namespace

TkvAnchors::TkvAnchors(QWidget* parent, const QSize& designSize)
    : QObject(parent), FParent(parent), FDesignSize(designSize) {
    parent->installEventFilter(this);
}

void TkvAnchors::Place(QWidget* child, const QRect& design, Qt::Edges edges) {
    FItems.append({child, design, edges});
    Arrange(FItems.last());
}

void TkvAnchors::Arrange(const Item& item) const {
    // A child that was destroyed stays in the list; its QPointer reads null and it is skipped.
    if (!item.widget)
        return;
    int x = 0, width = 0, y = 0, height = 0;
    arrangeAxis(item.design.x(), item.design.width(), FParent->width() - FDesignSize.width(),
                item.edges.testFlag(Qt::LeftEdge), item.edges.testFlag(Qt::RightEdge), x, width);
    arrangeAxis(item.design.y(), item.design.height(), FParent->height() - FDesignSize.height(),
                item.edges.testFlag(Qt::TopEdge), item.edges.testFlag(Qt::BottomEdge), y, height);
    item.widget->setGeometry(x, y, width, height);
}

bool TkvAnchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FParent && event->type() == QEvent::Resize) {
        for (const Item& item : FItems)
            Arrange(item);
    }
    return QObject::eventFilter(watched, event);
}
