/*
 * Supplies Qt accessibility interfaces for the list box and the skinned scroll bar through a
 * factory installed once. A list's rows are light AccessibleRow objects that child() makes on
 * first request, registers with Qt and keeps by index in FRows until the list's interface is
 * destroyed. Each row reads its texts, state and place from the live list whenever asked. The
 * scroll bar answers the value interface straight from the bar's Position, Length and SmallChange.
 */
#include "kvAccessibility.h"

#include "Scrolls.h"
#include "kvListBox.h"

#include <QAccessibleWidget>
#include <map>
#include <mutex>

namespace {

class AccessibleList;

// One row of the list; it holds only its list and its index, and asks the list for its texts when asked.
class AccessibleRow : public QAccessibleInterface {
public:
    AccessibleRow(TkvCustomListBox* list, int row) : FList(list), FRow(row) {}

    // The QPointer turns null once the list is destroyed, so a row outliving its list reports
    // itself invalid; an index past a shrunk list does too.
    bool isValid() const override { return FList && FRow < FList->ItemsCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FList ? FList->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FList); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return QString();
        if (kind == QAccessible::Description)
            return FList->RowDescription(FRow);
        if (kind != QAccessible::Name)
            return QString();
        QString item;
        QString sign;
        // GetRowTexts runs the list's item callback on every call, so the name follows the current
        // data.
        FList->GetRowTexts(FRow, item, sign);
        return item;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        const bool current = isValid() && FList->ItemIndex() == FRow;
        state.selected = current;
        state.focused = current && FList->hasFocus();
        const int top = FList ? FList->TopRow() : 0;
        state.invisible = !FList || FRow < top || FRow >= top + FList->VisibleRows();
        state.offscreen = state.invisible;
        return state;
    }

    QRect rect() const override {
        if (!isValid() || state().invisible)
            return QRect();
        // For example TopRow 5, row 7 and a 30 px item height give y 60 inside the list, then
        // mapped to the screen; the width is the whole list's.
        const int y = (FRow - FList->TopRow()) * FList->ItemHeight();
        return QRect(FList->mapToGlobal(QPoint(0, y)), QSize(FList->width(), FList->ItemHeight()));
    }

private:
    QPointer<TkvCustomListBox> FList;
    int FRow;
};

class AccessibleList : public QAccessibleWidget {
public:
    explicit AccessibleList(TkvCustomListBox* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~AccessibleList() override {
        // Only rows that child() created are in the map, and each is deleted through Qt by its id.
        for (const auto& [row, id] : FRows)
            QAccessible::deleteAccessibleInterface(id);
    }

    TkvCustomListBox* List() const { return static_cast<TkvCustomListBox*>(widget()); }

    // The rows, then the list's own scroll bar.
    int childCount() const override { return List()->ItemsCount() + 1; }

    QAccessibleInterface* child(int index) const override {
        // The index after the last row is the scroll bar, which is why childCount adds one.
        if (index == List()->ItemsCount())
            return QAccessible::queryAccessibleInterface(List()->ScrollBar());
        if (index < 0 || index > List()->ItemsCount())
            return nullptr;
        if (const auto found = FRows.find(index); found != FRows.end())
            return QAccessible::accessibleInterface(found->second);
        auto* row = new AccessibleRow(List(), index);
        // Registering hands the row to Qt and gives the id the cache keeps; a later request for
        // the same index reuses it.
        FRows[index] = QAccessible::registerAccessibleInterface(row);
        return row;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child->object() == List()->ScrollBar())
            return List()->ItemsCount();
        // Rows not yet made cannot have been handed out, so searching the cache is enough.
        for (const auto& [row, id] : FRows) {
            if (QAccessible::accessibleInterface(id) == child)
                return row;
        }
        return -1;
    }

    QAccessibleInterface* focusChild() const override {
        return List()->ItemsCount() > 0 ? child(List()->ItemIndex()) : nullptr;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = List()->mapFromGlobal(QPoint(x, y));
        if (!List()->rect().contains(at))
            return nullptr;
        // RowAt counts from the top visible row, so TopRow is added before the range check.
        const int row = List()->TopRow() + List()->RowAt(at.y());
        return row >= 0 && row < List()->ItemsCount() ? child(row) : nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        return state;
    }

private:
    mutable std::map<int, QAccessible::Id> FRows; // the rows asked for so far
};

class AccessibleScrollBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleScrollBar(TSkinScroll* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    TSkinScroll* Bar() const { return static_cast<TSkinScroll*>(widget()); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return Bar()->Position(); }
    // Goes through SetPosition, so the bar clamps the value, repaints and notifies as for any
    // other change.
    void setCurrentValue(const QVariant& value) override { Bar()->SetPosition(value.toInt()); }
    QVariant maximumValue() const override { return Bar()->Length(); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return Bar()->SmallChange(); }
};

QAccessibleInterface* controlsFactory(const QString& className, QObject* object) {
    // Qt asks with the object's class name and then with each base class name, so a subclass
    // reaches one of these cases through its base's name.
    if (auto* list = qobject_cast<TkvCustomListBox*>(object);
        list && className.endsWith(QLatin1String("ListBox")))
        return new AccessibleList(list);
    if (auto* bar = qobject_cast<TSkinScroll*>(object); bar && className == QLatin1String("TSkinScroll"))
        return new AccessibleScrollBar(bar);
    return nullptr;
}

} // namespace

void InstallControlsAccessibility() {
    // The factory is installed once however many controls are built.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(controlsFactory); });
}
