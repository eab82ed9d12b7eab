#pragma once

#include "kvLanguageWords.h"

#include <QByteArray>
#include <QObject>
#include <QUndoStack>
#include <optional>

class TkvLanguage;

// How an edit joins the undo history: typing in one word is one step however many keystrokes it takes;
// every other edit is a step of its own.
enum class TkvEditKind { Typing, Step };

// Every change of the edited language's words goes through here, so that each can be undone and redone
// (Edit > Undo, Redo). A step keeps the word's text before and after (or the whole table, for an import),
// never the language.
class TkvWordDocument : public QObject {
    Q_OBJECT

public:
    explicit TkvWordDocument(TkvLanguage& language, QObject* parent = nullptr);

    QUndoStack& Stack() { return FStack; }

    // Gives the word of this ID the text, adding the word when the language lacks it.
    void SetText(quint32 id, QByteArrayView text, TkvEditKind kind = TkvEditKind::Step);
    void Delete(quint32 id);
    // Gives each word of the table its text there (adding the words the language lacks): one step.
    void SetTexts(TkvWordTable changed);
    // Records a change of the whole table that has already been made (a text import); before is the table
    // as it was.
    void WordsReplaced(TkvWordTable before);
    // A new document: no history.
    void Forget() { FStack.clear(); }

signals:
    // After a word changed, appeared or went, by an edit, an undo or a redo; wasInLanguage: it was there
    // before.
    void WordChanged(quint32 id, bool wasInLanguage);
    // After the whole table changed.
    void AllWordsChanged();

private:
    friend class TkvWordTextCommand;
    friend class TkvWordTableCommand;

    // The one place that changes a word: a text, or no word at all.
    void PutText(quint32 id, const std::optional<QByteArray>& text);
    void PutWords(const TkvWordTable& words);
    std::optional<QByteArray> TextOf(quint32 id) const;

    TkvLanguage& FLanguage;
    QUndoStack FStack;
};
