#include "kvWindowKeys.h"

#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QWidget>
#include <algorithm>

namespace {

QKeySequence pressedKeys(const QKeyEvent& key) {
    return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
}

} // namespace

TkvWindowKeys::TkvWindowKeys(QWidget& window, const QAction& undo, const QAction& redo,
                             QList<const QLineEdit*> documentBoxes,
                             std::function<void(const QString& fileName)> onDropped)
    : QObject(&window), FWindow(window), FUndo(undo), FRedo(redo), FDocumentBoxes(std::move(documentBoxes)),
      FOnDropped(std::move(onDropped)) {}

void TkvWindowKeys::WatchWindow() {
    FWindow.installEventFilter(this);
    for (QWidget* control : FWindow.findChildren<QWidget*>()) {
        if (control->window() == &FWindow) // not the dialogs the window owns
            control->installEventFilter(this);
    }
}

bool TkvWindowKeys::IsMenuShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed = pressedKeys(key);
    const QList<QAction*> actions = FWindow.findChildren<QAction*>();
    return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction* action) {
        return action->isEnabled() && action->shortcuts().contains(pressed);
    });
}

// A box with a history of its own undoes its typing first; the document's boxes have none (their typing
// is in the document's history already), and a box with no steps left hands Undo to the document.
bool TkvWindowKeys::BoxTakesUndoKey(QWidget* focused, const QKeyEvent& key) const {
    const auto* box = qobject_cast<QLineEdit*>(focused);
    if (!box || box->isReadOnly() || FDocumentBoxes.contains(box))
        return false;
    const QKeySequence pressed = pressedKeys(key);
    if (FUndo.shortcuts().contains(pressed))
        return box->isUndoAvailable();
    if (FRedo.shortcuts().contains(pressed))
        return box->isRedoAvailable();
    return false;
}

bool TkvWindowKeys::DropOfLanguageFile(QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    if (urls.isEmpty())
        return false; // plain text dragged into a box is the box's business
    const bool oneLanguageFile =
        urls.size() == 1 && urls.first().isLocalFile() &&
        urls.first().toLocalFile().endsWith(QLatin1String(".kvlg"), Qt::CaseInsensitive);
    if (!oneLanguageFile) {
        drop->ignore(); // the drag cursor says no
        return true;
    }
    drop->acceptProposedAction();
    // Opened once the drop has ended, so that the dragging program is not held while the save question
    // waits.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, file = urls.first().toLocalFile()] { FOnDropped(file); }, Qt::QueuedConnection);
    return true;
}

bool TkvWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (DropOfLanguageFile(event))
        return true;
    // F10 opens the menus from the keyboard, as on every desktop (Alt and a menu's letter do too).
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        auto* bar = FWindow.findChild<QMenuBar*>();
        if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier && bar &&
            !bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().constFirst());
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (widget && !BoxTakesUndoKey(widget, key) && IsMenuShortcut(key)) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
