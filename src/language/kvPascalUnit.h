#pragma once

#include "kvFileRoutines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class TkvLanguage;

// Words longer than this are left out of the constants unit.
constexpr qsizetype PascalIdentifierTextLimit = 30;

// The identifier part of a word's constant name: blanks become "_", ASCII letters, digits and "_" stay,
// every other byte is dropped.
QByteArray TextToIdentifier(QByteArrayView text);

// What a unit could not say as its words do: words left out for their length, words left out because
// their constant's name repeats an earlier one's (Pascal does not tell case apart, so "Open" and "open"
// collide; a repeated name would stop the compiler), and a unit name that is no Pascal identifier (Free
// Pascal wants the unit's name to be the file's) with the name to give the file instead.
struct TkvPascalReport {
    quint32 LeftOut = 0;
    QList<quint32> RepeatedIds;
    QString ProposedUnitName; // empty when the unit's name is fine
};

// The unit name itself when it is a Pascal identifier and no reserved word; else the nearest one that is.
QString ValidUnitName(const QString& unitName);

// The source of a Pascal unit that declares "kvl_<identifier>=<ID>;" for every word of at most 30 bytes
// and the language's application GUID. Lines end with CR LF.
QByteArray PascalUnitText(const TkvLanguage& language, const QString& unitName,
                          TkvPascalReport* report = nullptr);

// Writes the unit to the file; the unit takes its name from the file's name without extension.
TkvFileResult ExportPascalUnitFile(const TkvLanguage& language, const QString& fileName,
                                   TkvPascalReport* report = nullptr);
