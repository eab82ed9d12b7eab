#include "kvTranslationFiles.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString XliffNamespace = QStringLiteral("urn:oasis:names:tc:xliff:document:1.2");

// Characters XML 1.0 cannot carry (C0 controls but tab and line feed, and carriage returns, which XML
// would normalize) travel as inline placeholders holding their code: <ph id="1"
// ctype="x-kvlg-control">1F</ph>.
const QString ControlType = QStringLiteral("x-kvlg-control");

bool needsPlaceholder(QChar character) {
    return (character.unicode() < 0x20 && character != u'\t' && character != u'\n') ||
           character.unicode() == 0xFFFE || character.unicode() == 0xFFFF;
}

void writeText(QXmlStreamWriter& xml, const QString& text) {
    qsizetype start = 0;
    int placeholder = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!needsPlaceholder(text[i]))
            continue;
        xml.writeCharacters(text.mid(start, i - start));
        xml.writeStartElement(QStringLiteral("ph"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(++placeholder));
        xml.writeAttribute(QStringLiteral("ctype"), ControlType);
        xml.writeCharacters(QString::number(text[i].unicode(), 16).toUpper());
        xml.writeEndElement();
        start = i + 1;
    }
    xml.writeCharacters(text.mid(start));
}

// The text of a source or target, its control placeholders read back; the reader stands at its start.
QString readText(QXmlStreamReader& xml) {
    QString text;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters) {
            text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        } else if (token == QXmlStreamReader::StartElement) {
            const bool control =
                xml.name() == u"ph" && xml.attributes().value(QStringLiteral("ctype")) == ControlType;
            const QString inner = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            bool ok = false;
            const uint code = inner.toUInt(&ok, 16);
            text += control && ok && code <= 0xFFFF ? QString(QChar(char16_t(code))) : inner;
        }
    }
    return text;
}

// The states of a target that a translator has finished.
bool isFinished(QStringView state) {
    return state.isEmpty() || state == u"translated" || state == u"final" || state == u"signed-off";
}

void writeUnit(QXmlStreamWriter& xml, const TkvTranslationUnit& unit) {
    xml.writeStartElement(QStringLiteral("trans-unit"));
    xml.writeAttribute(QStringLiteral("id"), unit.Key);
    xml.writeAttribute(QStringLiteral("resname"), unit.Key);
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    if (!unit.HasSource)
        xml.writeAttribute(QStringLiteral("translate"), QStringLiteral("no"));
    else if (unit.HasTarget) // the word the language ships: tools such as lconvert take it as finished
        xml.writeAttribute(QStringLiteral("approved"), QStringLiteral("yes"));
    xml.writeStartElement(QStringLiteral("source"));
    writeText(xml, unit.Source);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("target"));
    xml.writeAttribute(QStringLiteral("state"),
                       unit.HasTarget ? QStringLiteral("translated") : QStringLiteral("needs-translation"));
    writeText(xml, unit.Target);
    xml.writeEndElement();
    if (!unit.Note.isEmpty())
        xml.writeTextElement(QStringLiteral("note"), unit.Note);
    xml.writeEndElement();
}

// Reads a trans-unit's source and target; the reader stands at its start element.
TkvTranslationUnit readUnit(QXmlStreamReader& xml) {
    TkvTranslationUnit unit;
    const QXmlStreamAttributes attributes = xml.attributes();
    unit.Key = attributes.value(QStringLiteral("id")).toString();
    unit.HasSource = attributes.value(QStringLiteral("translate")) != u"no";
    while (xml.readNextStartElement()) {
        if (xml.namespaceUri() != XliffNamespace) {
            xml.skipCurrentElement();
        } else if (xml.name() == u"source") {
            unit.Source = readText(xml);
        } else if (xml.name() == u"target") {
            unit.Unfinished = !isFinished(xml.attributes().value(QStringLiteral("state")));
            unit.Target = readText(xml);
            unit.HasTarget = !unit.Target.isEmpty();
        } else {
            xml.skipCurrentElement();
        }
    }
    return unit;
}

} // namespace

QByteArray XliffText(const TkvTranslationHeader& header, const QList<TkvTranslationUnit>& units) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(XliffNamespace);
    xml.writeStartElement(QStringLiteral("xliff"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(QStringLiteral("file"));
    xml.writeAttribute(QStringLiteral("original"), header.FileName);
    xml.writeAttribute(QStringLiteral("datatype"), QStringLiteral("plaintext"));
    xml.writeAttribute(QStringLiteral("source-language"),
                       header.SourceTag.isEmpty() ? QStringLiteral("und") : header.SourceTag);
    if (!header.LanguageTag.isEmpty())
        xml.writeAttribute(QStringLiteral("target-language"), header.LanguageTag);
    xml.writeStartElement(QStringLiteral("header"));
    xml.writeEmptyElement(QStringLiteral("tool"));
    xml.writeAttribute(QStringLiteral("tool-id"), QStringLiteral("kvlg"));
    xml.writeAttribute(QStringLiteral("tool-name"), header.Tool);
    xml.writeTextElement(QStringLiteral("note"),
                         QStringLiteral("Language: %1 / %2").arg(header.EnglishName, header.NationalName));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("body"));
    for (const TkvTranslationUnit& unit : units)
        writeUnit(xml, unit);
    xml.writeEndDocument();
    return text;
}

TkvFileResult ReadXliff(const QByteArray& text, QList<TkvTranslationUnit>& units) {
    QXmlStreamReader xml(text);
    QList<TkvTranslationUnit> read;
    bool isXliff = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"xliff")
            isXliff = xml.namespaceUri() == XliffNamespace;
        else if (isXliff && xml.name() == u"trans-unit" && xml.namespaceUri() == XliffNamespace)
            read.append(readUnit(xml));
    }
    if (xml.hasError())
        return TkvFileResult::Failure(
            TkvFileStatus::Damaged,
            QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!isXliff)
        return TkvFileResult::Failure(TkvFileStatus::Damaged, QStringLiteral("it is no XLIFF 1.2 file"));
    units = std::move(read);
    return TkvFileResult::Success();
}
