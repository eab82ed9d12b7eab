#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The keys and drops of the main window that no single control owns: the window's menu shortcuts win
// over the boxes' own keys (Shift+Del would cut, Ctrl+E go to the line's end under X11's bindings), except
// Undo and Redo in a box with a history of its own (the find boxes) while it has a step; F10 opens the menus;
// a language file dropped on any control opens. Installed on the window and each of its controls.
class TkvWindowKeys : public QObject {
    Q_OBJECT

public:
    // undo, redo: the window's Undo and Redo commands; documentBoxes: the boxes whose typing goes to the
    // document as it happens, so that their Undo and Redo are the document's; onDropped opens a dropped
    // language file.
    TkvWindowKeys(QWidget& window, const QAction& undo, const QAction& redo,
                  QList<const QLineEdit*> documentBoxes,
                  std::function<void(const QString& fileName)> onDropped);

    // Watches the window and every control it has now.
    void WatchWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key is the shortcut of one of the window's enabled commands.
    bool IsMenuShortcut(const QKeyEvent& key) const;
    // True when the key is Undo or Redo and the focused box has a step of its own to undo or redo.
    bool BoxTakesUndoKey(QWidget* focused, const QKeyEvent& key) const;
    // Takes a drag of one language file (.kvlg) and opens it when dropped; true when the event was one.
    bool DropOfLanguageFile(QEvent* event);

    QWidget& FWindow;
    const QAction& FUndo;
    const QAction& FRedo;
    QList<const QLineEdit*> FDocumentBoxes;
    std::function<void(const QString& fileName)> FOnDropped;
};
