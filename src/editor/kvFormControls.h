#pragma once

#include "kvProgramTexts.h"

#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class TkvUpDown;

// The controls of the main window's panels, made alike: boxes of one height that never cut a long text,
// buttons with the hand cursor, and a Tag on each captioned control that names the word of the interface
// languages that relabels it.

// The height of a box; a font that needs more gets more.
inline constexpr int EditHeight = 21;
// The spinners of the version and ID boxes step from 0 to here; a typed number may be larger.
inline constexpr int SpinnerMaximum = 32767;

void SetTag(QObject* object, int tag);
QLineEdit* MakeEdit(QWidget* parent, const QString& text = {});
// Gives an edit box made elsewhere the same height and length limit.
void ShapeEdit(QLineEdit* edit);
QPushButton* MakeButton(QWidget* parent, const QString& caption, int tag);
QLabel* MakeLabel(QWidget* parent, const QString& caption, int tag);
// A label that names its box for assistive technology and moves the focus to it with its mnemonic.
QLabel* Labelled(QLabel* label, QWidget* box);
// " [Ctrl+W]": a button's reminder of its menu command's shortcut, as the platform writes it.
QString ShortcutReminder(const QAction& action);
// Names a spinner and its arrows for screen readers after the box they step, in the interface language.
void NameSpinner(TkvUpDown& spinner, const QString& box, const TkvTextOf& text);
// A menu caption as a button or a window title shows it: without its mnemonic's "&" ("&&" stays one "&").
QString WithoutMnemonic(const QString& caption);
