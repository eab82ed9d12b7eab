/*
 * Finds the spelling dictionary for lint and stats, and walks a language's words for misspellings.
 * loadSpeller turns --dictionary, or else the language's LangID, into an .aff path, loads it into
 * the speller and writes its own error message on failure. forEachMisspelling then checks every
 * word index with the loaded speller.
 */
#include "kvlgSpelling.h"

#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvLanguageIds.h"
#include "kvSpeller.h"
#include "kvSpelling.h"

#include <QFileInfo>

int loadSpeller(const TkvLanguage& language, const QString& dictionary, TkvSpeller& speller) {
    QString name = dictionary;
    // With no --dictionary, the locale name of LangID (of the form "de_DE") is the name that is
    // looked up.
    if (name.isEmpty()) {
        const auto locale = LanguageIdLocale(language.LangID);
        if (!locale) {
            writeErr("kvlg: language ID " + QByteArray::number(language.LangID) +
                     " names no known language: name a dictionary with --dictionary\n");
            return ExitFileError;
        }
        name = locale->name();
    }
    // A name ending in .aff or .dic, or containing "/", is taken as a file. "dicts/de_DE.dic"
    // becomes "dicts/de_DE.aff", and "de.dic" becomes "./de.aff" because its path is ".".
    const bool isFile =
        name.endsWith(QLatin1String(".aff")) || name.endsWith(QLatin1String(".dic")) || name.contains(u'/');
    const QString aff =
        isFile ? QFileInfo(name).path() + u'/' + QFileInfo(name).completeBaseName() + QStringLiteral(".aff")
               : TkvSpeller::FindDictionary(name);
    // A file path built above is never empty, so this error arises only for a name that
    // FindDictionary could not find in the folders.
    if (aff.isEmpty()) {
        writeErr("kvlg: no dictionary " + name.toUtf8() + " in " +
                 TkvSpeller::DictionaryFolders().join(QStringLiteral(", ")).toUtf8() + "\n");
        return ExitFileError;
    }
    if (QString reason; !speller.Load(aff, reason)) {
        writeErr("kvlg: cannot read the dictionary \"" + aff.toUtf8() + "\": " + reason.toUtf8() + "\n");
        return ExitFileError;
    }
    return ExitSuccess;
}

quint32 forEachMisspelling(const TkvLanguage& language, const TkvCodecs& codecs, const TkvSpeller& speller,
                           const std::function<void(quint32 id, const QString& word)>& visit) {
    quint32 words = 0;
    // The walk goes by position in the language, and each reported ID is read from the word at
    // that index.
    for (quint32 index = 0; index < language.Count(); ++index) {
        const QList<TkvMisspelling> found = MisspellingsOfWord(language, codecs, speller, index);
        for (const TkvMisspelling& misspelling : found)
            visit(language.WordAt(index)->ID, misspelling.Word);
        // Adds one for each word that has any misspelling, so a word with three misspellings still
        // counts once.
        words += found.isEmpty() ? 0 : 1;
    }
    return words;
}
