#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The locale of a Windows language ID (the LangID of a language file): its primary language, and the country
// where the ID names one that translations tell apart. None for an ID the table does not know.
std::optional<QLocale> LanguageIdLocale(qint32 langId);

// The BCP 47 tag of that locale ("de", "pt-BR", "zh-TW"); empty for an ID the table does not know.
QString LanguageIdTag(qint32 langId);

// The language ID of a BCP 47 tag ("de", "pt-BR", "de-AT" gives German's); 0 for a language the table does
// not know.
qint32 LanguageIdOfTag(const QString& tag);
