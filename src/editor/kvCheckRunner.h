#pragma once

#include "kvEncodings.h"

#include <QObject>
#include <QTimer>
#include <functional>

class TkvLanguage;

class TkvSpellingStatus;
class TkvWordStatus;

// Checks every word of a newly opened (or otherwise replaced) document against its reference, a part at a
// time between the user's keystrokes, and keeps the figures current with every edit after that. A million
// words take a good part of a second to check: the window shows them at once and never waits longer than
// one part. A word edited before the check reaches it is checked when it is reached.
class TkvCheckRunner : public QObject {
    Q_OBJECT

public:
    TkvCheckRunner(TkvWordStatus& status, const TkvLanguage& language, std::function<TkvCodecs()> codecs,
                   QObject* parent = nullptr);

    // The longest that one part of the check keeps the window waiting.
    static constexpr qint64 SliceMilliseconds = 8;

    // Forgets every finding and checks all words again: after the whole table changed, a file was opened
    // or saved, or the character set changed.
    void Restart();
    // One word changed, appeared or went (wasInLanguage: it was there before).
    void WordChanged(quint32 id, bool wasInLanguage);
    bool IsChecking() const;
    // The spelling of every word, checked after the checks in parts of their own (a dictionary takes
    // longer a word), restarted with them, and kept after each edit.
    void SetSpelling(TkvSpellingStatus* spelling) { FSpelling = spelling; }
    // The spelling status began anew (another dictionary, a word the user accepted): its check goes on.
    void SpellingRestarted();

signals:
    // The findings were forgotten; nothing is checked yet.
    void Restarted();
    // A part was checked and more are left.
    void Progressed();
    // Every word is checked.
    void Finished();

private:
    void Continue();

    TkvWordStatus& FStatus;
    TkvSpellingStatus* FSpelling = nullptr;
    const TkvLanguage& FLanguage;
    std::function<TkvCodecs()> FCodecs;
    QTimer FTimer;
};
