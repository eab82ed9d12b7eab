#include "kvLanguageIds.h"

#include <map>

std::optional<QLocale> LanguageIdLocale(qint32 langId) {
    // The primary language is the ID's low ten bits; the rest names the country.
    static const std::map<int, QLocale::Language> languages{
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
    const auto found = languages.find(langId & 0x3FF);
    if (found == languages.end())
        return std::nullopt;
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
