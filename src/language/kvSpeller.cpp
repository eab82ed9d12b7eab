/*
 * Wraps Nuspell when KV_HAVE_NUSPELL is defined; otherwise stubs report no support, find no
 * dictionaries, fail to load, and accept every word. Dictionary is defined only here, which keeps
 * Nuspell out of the header. Load replaces FDictionary only after a complete read, so a failed
 * load leaves the previous dictionary in use. Check and Suggest catch Nuspell's exceptions and
 * fall back to "correct" and "no suggestions".
 */
#include "kvSpeller.h"

#include <QDir>
#include <QFile>

// The one file that calls Nuspell.
#ifdef KV_HAVE_NUSPELL
#include <nuspell/dictionary.hxx>
#include <nuspell/finder.hxx>

struct TkvSpeller::Dictionary {
    nuspell::Dictionary Words;
};

bool TkvSpeller::Supported() {
    return true;
}

// The extra folders come first, so FindDictionary prefers them over the default folders. If
// collecting the default paths throws, only the extra folders are returned.
QStringList TkvSpeller::DictionaryFolders(const QStringList& extraFolders) {
    QStringList folders = extraFolders;
    try {
        std::vector<std::filesystem::path> paths;
        nuspell::append_default_dir_paths(paths);
        for (const std::filesystem::path& path : paths)
            folders << QString::fromStdU16String(path.u16string());
    } catch (const std::exception&) {
        // no default folders: the extra ones are all there is
    }
    return folders;
}

QString TkvSpeller::FindDictionary(const QString& name, const QStringList& extraFolders) {
    for (const QString& folder : DictionaryFolders(extraFolders)) {
        const QString aff = QDir(folder).filePath(name + QStringLiteral(".aff"));
        // Both files must be in the same folder, and the first folder holding the pair wins.
        if (QFile::exists(aff) && QFile::exists(QDir(folder).filePath(name + QStringLiteral(".dic"))))
            return aff;
    }
    return QString();
}

QStringList TkvSpeller::AvailableDictionaries(const QStringList& extraFolders) {
    QStringList names;
    for (const QString& folder : DictionaryFolders(extraFolders)) {
        const QDir dir(folder);
        for (const QString& aff : dir.entryList({QStringLiteral("*.aff")}, QDir::Files)) {
            // chopped(4) strips ".aff". A name found in several folders is listed once.
            const QString name = aff.chopped(4);
            if (dir.exists(name + QStringLiteral(".dic")) && !names.contains(name))
                names << name;
        }
    }
    names.sort();
    return names;
}

bool TkvSpeller::Load(const QString& affFile, QString& reason) {
    try {
        // The dictionary is read into a new object and moved in only on success. The pointer is to
        // a const Dictionary, so copies of a speller share one dictionary.
        auto dictionary = std::make_shared<Dictionary>();
        dictionary->Words.load_aff_dic(std::filesystem::path(affFile.toStdU16String()));
        FDictionary = std::move(dictionary);
        return true;
    } catch (const std::exception& error) {
        reason = QString::fromLocal8Bit(error.what());
        return false;
    }
}

bool TkvSpeller::Check(QStringView word) const {
    // With nothing loaded, every word counts as correct, so nothing is reported.
    if (!FDictionary)
        return true;
    try {
        return FDictionary->Words.spell(word.toUtf8().toStdString());
    } catch (const std::exception&) {
        return true; // a word the checker cannot read is no finding
    }
}

QStringList TkvSpeller::Suggest(QStringView word, int most) const {
    QStringList suggestions;
    if (!FDictionary)
        return suggestions;
    try {
        std::vector<std::string> found;
        FDictionary->Words.suggest(word.toUtf8().toStdString(), found);
        for (const std::string& suggestion : found) {
            // The limit is checked before each append, so 0 gives no suggestions, and a negative
            // `most` never matches, so every suggestion is kept.
            if (suggestions.size() == most)
                break;
            suggestions << QString::fromStdString(suggestion);
        }
    } catch (const std::exception&) {
        // A failure part-way through drops the suggestions already collected rather than returning
        // a partial list.
        suggestions.clear();
    }
    return suggestions;
}

#else

// FDictionary is never set in this build, because Load always fails, so IsLoaded is false.
struct TkvSpeller::Dictionary {};

bool TkvSpeller::Supported() {
    return false;
}

QStringList TkvSpeller::DictionaryFolders(const QStringList& extraFolders) {
    return extraFolders;
}

QString TkvSpeller::FindDictionary(const QString&, const QStringList&) {
    return QString();
}

QStringList TkvSpeller::AvailableDictionaries(const QStringList&) {
    return {};
}

bool TkvSpeller::Load(const QString&, QString& reason) {
    reason = QStringLiteral("this build has no spell checking (Nuspell)");
    return false;
}

bool TkvSpeller::Check(QStringView) const {
    return true;
}

QStringList TkvSpeller::Suggest(QStringView, int) const {
    return {};
}

#endif
