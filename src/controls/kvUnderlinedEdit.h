#pragma once

#include <QLineEdit>
#include <functional>

class QMenu;

// A line edit that marks spans of its text with a red wavy line (misspelled words, as word processors do)
// and lets its owner add commands to the top of its context menu for the place clicked.
class TkvUnderlinedEdit : public QLineEdit {
    Q_OBJECT

public:
    struct Span {
        qsizetype From = 0;
        qsizetype Length = 0;
    };

    explicit TkvUnderlinedEdit(QWidget* parent = nullptr);

    void SetUnderlined(const QList<Span>& spans);
    const QList<Span>& Underlined() const { return FUnderlined; }
    // Adds commands to the context menu (its standard commands below them) for the text position clicked.
    std::function<void(QMenu& menu, qsizetype position)> AddContextCommands;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Where a text position stands, in the box's coordinates.
    int XOfPosition(qsizetype position) const;

    QList<Span> FUnderlined;
};
