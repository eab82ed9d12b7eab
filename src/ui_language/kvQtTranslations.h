#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>

// The locale of a Windows language ID (the LangID of a language file): its primary language, and the
// country where the ID names one that Qt's translations tell apart. English for an ID it does not know.
QLocale LocaleOfLangId(qint32 langId);

// Qt's own texts (the standard buttons Yes, No, Cancel, the file dialogs) in the interface language, from
// the translations Qt ships in its translations folder (Debian: qt6-translations-l10n).
class TkvQtTranslations {
public:
    // Installs the translation that fits the language ID in place of the one before; Qt's built-in English
    // when none fits. True when a translation was installed.
    bool Apply(qint32 langId);

private:
    std::unique_ptr<QTranslator> FTranslator;
};
