#pragma once

#include "kvFileRoutines.h"
#include "kvTranslationUnits.h"

#include <QByteArray>
#include <QList>

// The two translation formats, each unit a word (kvTranslationUnits): gettext's PO through gettext's own
// library (libgettextpo: escapes, wrapping, headers and obsolete entries as gettext writes them), and
// XLIFF 1.2 through Qt's XML stream classes. A file that cannot be read is refused with the line and the
// reason the reader gives; nothing is read from it.

// False when the program was built without libgettextpo: PO files are refused then, with that reason.
bool PoFilesSupported();
// The PO file's bytes, UTF-8.
TkvFileResult PoText(const TkvTranslationHeader& header, const QList<TkvTranslationUnit>& units,
                     QByteArray& text);
TkvFileResult ReadPoFile(const QString& fileName, QList<TkvTranslationUnit>& units);

QByteArray XliffText(const TkvTranslationHeader& header, const QList<TkvTranslationUnit>& units);
TkvFileResult ReadXliff(const QByteArray& text, QList<TkvTranslationUnit>& units);
