/*
 * Installs the Qt base translation that fits a Windows language ID, replacing any translator
 * installed before.
 */
#include "kvQtTranslations.h"

#include "kvLanguageIds.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QLocale LocaleOfLangId(qint32 langId) {
    return LanguageIdLocale(langId).value_or(QLocale(QLocale::English));
}

bool TkvQtTranslations::Apply(qint32 langId) {
    if (FTranslator) {
        QCoreApplication::removeTranslator(FTranslator.get());
        FTranslator.reset();
    }
    const QLocale locale = LocaleOfLangId(langId);
    // English, including every unknown ID, needs no translator. The removal above leaves Qt's
    // built-in texts, and Apply returns false.
    if (locale.language() == QLocale::English)
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // The translator is owned here so that it outlives its installation. A failed load leaves no
    // translator installed.
    FTranslator = std::move(translator);
    return true;
}
