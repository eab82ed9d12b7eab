/*
 * Maps Windows language IDs to Qt locales and back through one table keyed by the ID's low ten
 * bits. LanguageIdLocale looks up that primary part and, for Chinese and Portuguese only, reads
 * the upper bits to choose a country. LanguageIdTag and LanguageIdOfTag both go through
 * LanguageIdLocale, so the reverse lookup finds exactly the IDs that the forward one produces.
 */
#include "kvLanguageIds.h"

#include <map>

namespace {

// The primary language is the ID's low ten bits; the rest names the country.
const std::map<int, QLocale::Language> languages{
    {0x01, QLocale::Arabic},           {0x02, QLocale::Bulgarian}, {0x03, QLocale::Catalan},
    {0x04, QLocale::Chinese},          {0x05, QLocale::Czech},     {0x06, QLocale::Danish},
    {0x07, QLocale::German},           {0x08, QLocale::Greek},     {0x09, QLocale::English},
    {0x0A, QLocale::Spanish},          {0x0B, QLocale::Finnish},   {0x0C, QLocale::French},
    {0x0D, QLocale::Hebrew},           {0x0E, QLocale::Hungarian}, {0x10, QLocale::Italian},
    {0x11, QLocale::Japanese},         {0x12, QLocale::Korean},    {0x13, QLocale::Dutch},
    {0x14, QLocale::NorwegianNynorsk}, {0x15, QLocale::Polish},    {0x16, QLocale::Portuguese},
    {0x19, QLocale::Russian},          {0x1A, QLocale::Croatian},  {0x1B, QLocale::Slovak},
    {0x1D, QLocale::Swedish},          {0x1F, QLocale::Turkish},   {0x22, QLocale::Ukrainian},
    {0x26, QLocale::Latvian},          {0x29, QLocale::Persian},   {0x3C, QLocale::Gaelic},
};

} // namespace

std::optional<QLocale> LanguageIdLocale(qint32 langId) {
    // An ID such as 0x0407 masks to 0x07, German, whatever its country bits say.
    const auto found = languages.find(langId & 0x3FF);
    if (found == languages.end())
        return std::nullopt;
    // For 0x0804, masking with 0xFC00 gives 0x0800 and so China; 0x0404 or 0x0C04 give Taiwan.
    if (found->second == QLocale::Chinese) // 0x0804 mainland China, 0x0404 Taiwan and the others
        return (langId & 0xFC00) == 0x0800 ? QLocale(QLocale::Chinese, QLocale::China)
                                           : QLocale(QLocale::Chinese, QLocale::Taiwan);
    if (found->second == QLocale::Portuguese) // 0x0416 Brazil
        return QLocale(QLocale::Portuguese,
                       (langId & 0xFC00) == 0x0400 ? QLocale::Brazil : QLocale::Portugal);
    return QLocale(found->second);
}

QString LanguageIdTag(qint32 langId) {
    const auto locale = LanguageIdLocale(langId);
    return locale ? locale->bcp47Name() : QString();
}

qint32 LanguageIdOfTag(const QString& tag) {
    // Underscores become hyphens, so "pt_BR" parses as "pt-BR"; a tag Qt cannot parse gives the C
    // language and so ID 0.
    const QLocale wanted(QString(tag).replace(u'_', u'-'));
    if (wanted.language() == QLocale::C)
        return 0;
    // The language in the tag's country (or the language's own country) where the table tells it apart,
    // else the language.
    for (const int sub : {1, 2}) {
        // Country bits 1 and 2 give IDs such as 0x0416 and 0x0816; "pt-BR" matches 0x0416 here.
        for (const auto& [primary, language] : languages) {
            const qint32 id = (sub << 10) | primary;
            // The ID is built from a table key, so the lookup always succeeds and the dereference
            // holds.
            const QLocale locale = *LanguageIdLocale(id);
            if (locale.language() == wanted.language() && locale.territory() == wanted.territory())
                return id;
        }
    }
    // "de-AT" matches no locale above, since LanguageIdLocale gives German no Austrian variant, so
    // it falls back to 0x0407.
    for (const auto& [primary, language] : languages)
        if (language == wanted.language())
            return (1 << 10) | primary;
    return 0;
}
