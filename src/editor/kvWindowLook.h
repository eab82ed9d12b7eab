#pragma once

class QIcon;
class QWidget;
class TkvListBox;

// The look that both windows with a list store for it: red bold item font ("MS Sans Serif", height -16),
// lime sign font (height -11), navy selection, rows 42 high.
void SetDesignedListLook(TkvListBox& list);

// Puts a window in the middle of the screen's available area.
void CentreOnScreen(QWidget& window);

// The program's icon, drawn by resources/icons/make_icon.py, in every size it ships.
QIcon ApplicationIcon();
