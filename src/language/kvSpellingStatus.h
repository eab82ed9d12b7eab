#pragma once

#include "kvEncodings.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class TkvLanguage;
class TkvSpeller;

// Which words of a language hold a misspelled word (kvSpelling's rules against each word's reference), as
// the list marks, filters and counts them. Checked a part at a time (Begin, then Continue until it says
// done), like the checks; Update rechecks one word after it changed. Without a speller, spelling is off and
// no word is misspelled.
class TkvSpellingStatus {
public:
    // accepted: words the user's own list or an ignore holds (null: none).
    void Begin(const TkvSpeller* speller, std::function<bool(const QString& word)> accepted);
    bool IsOn() const { return FSpeller != nullptr; }
    // Forgets the findings and checks every word again with the same speller (the table changed).
    void Restart() { Begin(FSpeller, FAccepted); }
    // Checks up to `count` more words; true when every word has been checked.
    bool Continue(const TkvLanguage& language, const TkvCodecs& codecs, quint32 count);
    bool IsComplete() const { return FComplete; }
    // After the word of this ID was changed, added or deleted. A word the check has not reached yet is left
    // to it.
    void Update(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id);

    quint32 Count() const { return quint32(FMisspelled.size()); }
    bool HasErrors(quint32 id) const { return FMisspelled.contains(id); }

private:
    bool IsMisspelled(const TkvLanguage& language, const TkvCodecs& codecs, quint32 index) const;

    const TkvSpeller* FSpeller = nullptr;
    std::function<bool(const QString&)> FAccepted;
    QSet<quint32> FMisspelled;
    // The check has looked at every word below this ID.
    quint32 FNextId = 0;
    bool FComplete = true;
};
