/*
 * Carries characters that XML 1.0 cannot hold through the XML exchange formats as inline ph
 * elements holding the character's hexadecimal code. The writer splits the text at each such
 * character and numbers its placeholders from 1; the reader reverses this, turning each ph of the
 * control type back into its character and flattening any other inline element to its text. The
 * caller supplies the attribute names, so XLIFF and TMX share both routines.
 */
#include "kvXmlControls.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString ControlType = QStringLiteral("x-kvlg-control");

// A carriage return (0x0D) is below 0x20 and neither tab nor line feed, so it takes a placeholder
// as well.
bool needsPlaceholder(QChar character) {
    return (character.unicode() < 0x20 && character != u'\t' && character != u'\n') ||
           character.unicode() == 0xFFFE || character.unicode() == 0xFFFF;
}

} // namespace

void WriteTextWithControls(QXmlStreamWriter& xml, const QString& text, const TkvPlaceholderNames& names) {
    qsizetype start = 0;
    int placeholder = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!needsPlaceholder(text[i]))
            continue;
        xml.writeCharacters(text.mid(start, i - start));
        xml.writeStartElement(QStringLiteral("ph"));
        // Numbering starts again at 1 on each call, so a source and its target each count from 1.
        xml.writeAttribute(names.Number, QString::number(++placeholder));
        xml.writeAttribute(names.Type, ControlType);
        // The code in upper-case hexadecimal without leading zeros: "a\rb" becomes "a", <ph
        // …>D</ph>, "b".
        xml.writeCharacters(QString::number(text[i].unicode(), 16).toUpper());
        xml.writeEndElement();
        start = i + 1;
    }
    xml.writeCharacters(text.mid(start));
}

QString ReadTextWithControls(QXmlStreamReader& xml, const TkvPlaceholderNames& names) {
    QString text;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        } else if (token == QXmlStreamReader::StartElement) {
            // Only a ph whose type attribute holds the control type is read back as a character;
            // readElementText consumes the element to its end.
            const bool control = xml.name() == u"ph" && xml.attributes().value(names.Type) == ControlType;
            const QString inner = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            bool ok = false;
            const uint code = inner.toUInt(&ok, 16);
            // For example "1F" gives 0x1F; text that is not hexadecimal, above 0xFFFF or inside
            // any other element is kept as written.
            text += control && ok && code <= 0xFFFF ? QString(QChar(char16_t(code))) : inner;
        }
    }
    return text;
}
