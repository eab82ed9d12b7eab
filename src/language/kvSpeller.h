#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// One Hunspell dictionary (.aff and .dic), read by Nuspell: checks a word and suggests others. A build
// without Nuspell has no speller and says so. Nothing it does throws.
class TkvSpeller {
public:
    // False when the program was built without Nuspell.
    static bool Supported();
    // The dictionary of this name ("de_DE") in the system's dictionary folders and the extra ones (first);
    // the path of its .aff file, empty when there is none.
    static QString FindDictionary(const QString& name, const QStringList& extraFolders = {});
    // The folders FindDictionary looks in, for messages.
    static QStringList DictionaryFolders(const QStringList& extraFolders = {});
    // The names of the dictionaries found there ("de_DE", "en_US"), each once, sorted.
    static QStringList AvailableDictionaries(const QStringList& extraFolders = {});

    // Reads the dictionary of the .aff file (its .dic beside it); false with the reason when it cannot.
    bool Load(const QString& affFile, QString& reason);
    bool IsLoaded() const { return FDictionary != nullptr; }
    bool Check(QStringView word) const;
    // At most `most` suggestions, best first.
    QStringList Suggest(QStringView word, int most = 7) const;

private:
    struct Dictionary;
    std::shared_ptr<const Dictionary> FDictionary;
};
