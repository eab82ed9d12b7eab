#pragma once

#include "kvlgOutput.h"

#include <QStringList>
#include <functional>

class TkvLanguage;
class TkvSpeller;
struct TkvCodecs;

// The dictionary of lint and stats --spelling: the one --dictionary names (a .aff or .dic file, or a name
// such as de_DE looked up in the system's folders), else the one of the language's LangID. The exit status
// of a failure, which it reports.
int loadSpeller(const TkvLanguage& language, const QString& dictionary, TkvSpeller& speller);

// Calls visit for each misspelled word of each word of the language (against its reference text, when it has
// one); returns how many words have one.
quint32 forEachMisspelling(const TkvLanguage& language, const TkvCodecs& codecs, const TkvSpeller& speller,
                           const std::function<void(quint32 id, const QString& word)>& visit);
