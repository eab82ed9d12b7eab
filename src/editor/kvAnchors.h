#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Keeps children at their designed distances from the edges they are anchored to when their parent is
// resized: anchored left and right, a child stretches; anchored right only, it moves with the right edge.
class TkvAnchors : public QObject {
public:
    TkvAnchors(QWidget* parent, const QSize& designSize);

    // Places the child at its designed rectangle (in a parent of the design size) and anchors it.
    void Place(QWidget* child, const QRect& design, Qt::Edges edges = Qt::LeftEdge | Qt::TopEdge);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QPointer<QWidget> widget;
        QRect design;
        Qt::Edges edges;
    };
    void Arrange(const Item& item) const;

    QWidget* FParent;
    QSize FDesignSize;
    QList<Item> FItems;
};
