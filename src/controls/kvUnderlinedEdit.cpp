/*
 * Draws a red wavy line under chosen spans of a line edit's text, on top of the box's own
 * painting, and puts the owner's commands above the standard context menu. SetUnderlined stores
 * the spans and repaints. paintEvent turns each span's two ends into x coordinates through
 * XOfPosition, cuts them to the contents rectangle and draws the wave along the bottom of the
 * cursor rectangle.
 */
#include "kvUnderlinedEdit.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

TkvUnderlinedEdit::TkvUnderlinedEdit(QWidget* parent) : QLineEdit(parent) {}

void TkvUnderlinedEdit::SetUnderlined(const QList<Span>& spans) {
    FUnderlined = spans;
    update();
}

// For example, with the cursor at position 3, its centre at x 40 and the first 3 characters 24
// pixels wide, position 5, whose first 5 characters are 40 wide, stands at 40 - 24 + 40 = 56.
int TkvUnderlinedEdit::XOfPosition(qsizetype position) const {
    // The cursor's place is the one text position whose x the box tells; the others stand at their
    // advance from it (the box scrolls the text as a whole).
    const QString shown = displayText();
    const QFontMetrics metrics = fontMetrics();
    const int cursorX = cursorRect().center().x();
    return cursorX - metrics.horizontalAdvance(shown.left(cursorPosition())) +
           metrics.horizontalAdvance(shown.left(position));
}

void TkvUnderlinedEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // Only text shown as typed gets a wave; in any other echo mode nothing is drawn.
    if (FUnderlined.isEmpty() || echoMode() != Normal)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 1));
    const QRect contents = contentsRect();
    const int baseline = cursorRect().bottom();
    constexpr int Wave = 2; // the line's height and half its period, in pixels
    for (const Span& span : FUnderlined) {
        // A span partly scrolled out of view is cut at the contents edges; one wholly outside
        // gives to <= from and is skipped.
        const int from = std::max(XOfPosition(span.From), contents.left());
        const int to = std::min(XOfPosition(span.From + span.Length), contents.right());
        if (to <= from)
            continue;
        QPainterPath wave(QPointF(from, baseline));
        // Each step goes Wave pixels right, alternately up to baseline - 2 and back down to the
        // baseline: from x 10 the points are (12, baseline - 2), (14, baseline), (16, baseline -
        // 2) and so on.
        for (int x = from; x < to; x += Wave)
            wave.lineTo(x + Wave, baseline + ((x - from) / Wave % 2 == 0 ? -Wave : 0));
        painter.drawPath(wave);
    }
}

void TkvUnderlinedEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (AddContextCommands) {
        QMenu own;
        // The owner's commands are gathered in a temporary menu, together with the text position
        // under the click.
        AddContextCommands(own, cursorPositionAt(event->pos()));
        if (!own.actions().isEmpty()) {
            QAction* first = menu->actions().value(0);
            for (QAction* action : own.actions()) {
                // The popup menu becomes each action's parent, so the action outlives the
                // temporary menu, which is destroyed at the end of this block.
                action->setParent(menu);
                // Inserting every action before the same first standard action keeps the owner's
                // order above the standard commands; with no standard actions, first is null and
                // insertAction appends.
                menu->insertAction(first, action);
            }
            menu->insertSeparator(first);
        }
    }
    // popup does not wait for the menu to close, so the menu deletes itself when closed rather
    // than at the end of this method.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
