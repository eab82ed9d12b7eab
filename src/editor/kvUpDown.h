#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Two small arrow buttons beside a number box that step its value within Minimum..Maximum.
class TkvUpDown : public QWidget {
    Q_OBJECT

public:
    TkvUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent);

    int Minimum() const { return FMinimum; }
    int Maximum() const { return FMaximum; }
    // Steps the box's number by delta (a text that is not a number steps from the minimum).
    void Step(int delta);
    // The names screen readers say for the spinner and its two arrows.
    void SetAccessibleNames(const QString& spinner, const QString& up, const QString& down);

signals:
    // Before a step changes the box's number.
    void Stepping();

private:
    QLineEdit* FAssociate;
    QToolButton* FUp = nullptr;
    QToolButton* FDown = nullptr;
    int FMinimum;
    int FMaximum;
};
