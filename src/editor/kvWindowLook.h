#pragma once

class QIcon;
class QRect;
class QWidget;
class TkvListBox;

// The look that both windows with a list store for it: red bold item font ("MS Sans Serif", height -16),
// lime sign font (height -11), navy selection, rows 42 high.
void SetDesignedListLook(TkvListBox& list);

// Puts a window in the middle of the screen's available area.
void CentreOnScreen(QWidget& window);

// Bounds on the screens present now: never larger than the screen they are on (the one they overlap most),
// moved into it where they stand partly outside, never on a screen that is gone.
QRect PlacedOnScreens(const QRect& bounds);

// The program's icon, drawn by resources/icons/make_icon.py, in every size it ships.
QIcon ApplicationIcon();
