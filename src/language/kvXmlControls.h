#pragma once

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// Characters XML 1.0 cannot carry (C0 controls but tab and line feed; carriage returns, which XML would
// normalize; U+FFFE and U+FFFF) travel in the XML exchange formats as inline placeholders that hold their
// code, <ph NUMBER="1" TYPE="x-kvlg-control">1F</ph>: XLIFF names the attributes id and ctype, TMX x and
// type.
struct TkvPlaceholderNames {
    QString Number;
    QString Type;
};

// Writes the text's characters, each character XML cannot carry as a placeholder.
void WriteTextWithControls(QXmlStreamWriter& xml, const QString& text, const TkvPlaceholderNames& names);

// The text of the element the reader stands at the start of, to its end: its characters, the placeholders
// read back as their characters, any other inline element as its text.
QString ReadTextWithControls(QXmlStreamReader& xml, const TkvPlaceholderNames& names);
