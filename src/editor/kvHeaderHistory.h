#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QUndoStack;

// Makes the edits of the header's controls steps of the document's history, beside the words' edits: Undo
// and Redo take them back and forth, and the history's clean state says whether the file on disk has them.
// Typing in one box is one step however many keystrokes it takes; every other change (a spinner step, a
// generated GUID, another encoding, another flag) is a step of its own.
class TkvHeaderHistory : public QObject {
    Q_OBJECT

public:
    TkvHeaderHistory(QUndoStack& stack, QObject* parent);

    // Records each change of the box's text. Watch a box after the controls that may put its text back
    // (a refused character), so that only the text that stays is recorded.
    void Watch(QLineEdit* box);
    // Records each change of the box's chosen row.
    void Watch(QComboBox* box);
    // The next change of a watched box is a step of its own, not typing.
    void NextIsStep() { FNextIsStep = true; }
    // Makes a change that is no step (a document's header shown): what the boxes show afterwards is what
    // later steps start from.
    void Unrecorded(const std::function<void()>& change);
    // Records a change already made; undo and redo put the state before and after it back.
    void Record(std::function<void()> undo, std::function<void()> redo);

private:
    friend class TkvBoxTextCommand;

    void TextChanged(QLineEdit* box);
    void IndexChanged(QComboBox* box);
    // Puts a state back without recording it.
    void Apply(const std::function<void()>& put);

    QUndoStack& FStack;
    QHash<QLineEdit*, QString> FShownTexts;
    QHash<QComboBox*, int> FShownIndexes;
    bool FApplying = false;
    bool FNextIsStep = false;
};
