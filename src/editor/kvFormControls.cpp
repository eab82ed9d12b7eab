/*
 * Helpers that make the main window's boxes, buttons and labels alike, and store on each captioned
 * control the Tag that relabelling reads.
 */
#include "kvFormControls.h"

#include "kvShownText.h"
#include "kvUpDown.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

void SetTag(QObject* object, int tag) {
    // The tag lives in a dynamic property named "Tag", so any reader must ask for that exact name.
    object->setProperty("Tag", tag);
}

QLineEdit* MakeEdit(QWidget* parent, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    ShapeEdit(edit);
    return edit;
}

void ShapeEdit(QLineEdit* edit) {
    edit->setMinimumHeight(EditHeight);
    edit->setMaxLength(std::numeric_limits<int>::max()); // Qt's default would cut a long word at 32767
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int tag) {
    auto* button = new QPushButton(caption, parent);
    button->setCursor(Qt::PointingHandCursor);
    SetTag(button, tag);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int tag) {
    auto* label = new QLabel(caption, parent);
    SetTag(label, tag);
    return label;
}

QLabel* Labelled(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    return label;
}

QString ShortcutReminder(const QAction& action) {
    // NativeText writes the keys as the platform shows them in its menus.
    return QStringLiteral(" [") + action.shortcut().toString(QKeySequence::NativeText) + u']';
}

QString WithoutMnemonic(const QString& caption) {
    return WithoutMarkers(caption);
}

void NameSpinner(TkvUpDown& spinner, const QString& box, const TkvTextOf& text) {
    // Each of the three texts takes the box's name through arg, so one word of the language serves
    // every spinner.
    spinner.SetAccessibleNames(text(TkvText::SpinnerName).arg(box), text(TkvText::StepUpName).arg(box),
                               text(TkvText::StepDownName).arg(box));
}
