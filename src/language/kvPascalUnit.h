#pragma once

#include "kvFileRoutines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TkvLanguage;

// Words longer than this are left out of the constants unit.
constexpr qsizetype PascalIdentifierTextLimit = 30;

// The identifier part of a word's constant name: blanks become "_", ASCII letters, digits and "_" stay,
// every other byte is dropped.
QByteArray TextToIdentifier(QByteArrayView text);

// What a unit could not say as its words do: words left out for their length, and constants whose name an
// earlier constant already has (a unit with those does not compile; it is written as it is all the same).
struct TkvPascalReport {
    quint32 LeftOut = 0;
    quint32 RepeatedNames = 0;
};

// The source of a Pascal unit that declares "kvl_<identifier>=<ID>;" for every word of at most 30 bytes
// and the language's application GUID. Lines end with CR LF.
QByteArray PascalUnitText(const TkvLanguage& language, const QString& unitName,
                          TkvPascalReport* report = nullptr);

// Writes the unit to the file; the unit takes its name from the file's name without extension.
TkvFileResult ExportPascalUnitFile(const TkvLanguage& language, const QString& fileName,
                                   TkvPascalReport* report = nullptr);
