/*
 * Writes translation units as an XLIFF 1.2 document and reads them back. XliffText builds the
 * whole document in memory: a file element with the languages, a header with a tool entry and a
 * note, then one trans-unit per unit from writeUnit. ReadXliff walks the stream and hands each
 * trans-unit of the XLIFF namespace, met after an xliff root in that namespace, to readUnit.
 * readUnit reads source and target back through the placeholder helpers, so control characters
 * survive the round trip. The caller's list is replaced only when the whole document parses.
 */
#include "kvTranslationFiles.h"

#include "kvXmlControls.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Every element is written in this namespace and checked against it on reading, so an xliff root
// in any other namespace makes the text count as no XLIFF file.
const QString XliffNamespace = QStringLiteral("urn:oasis:names:tc:xliff:document:1.2");

// Control characters as <ph id="1" ctype="x-kvlg-control">1F</ph>.
const TkvPlaceholderNames Placeholders{QStringLiteral("id"), QStringLiteral("ctype")};

// The states of a target that a translator has finished.
bool isFinished(QStringView state) {
    // A target without a state attribute yields an empty view and so counts as finished; any other
    // state, such as the "needs-translation" that writeUnit gives untranslated words, marks the
    // unit Unfinished.
    return state.isEmpty() || state == u"translated" || state == u"final" || state == u"signed-off";
}

// Both id and resname carry the key, but readUnit reads the key back from id alone.
void writeUnit(QXmlStreamWriter& xml, const TkvTranslationUnit& unit) {
    xml.writeStartElement(QStringLiteral("trans-unit"));
    xml.writeAttribute(QStringLiteral("id"), unit.Key);
    xml.writeAttribute(QStringLiteral("resname"), unit.Key);
    // Keeps leading and trailing spaces and the tabs and line feeds that are written as plain
    // characters rather than as placeholders.
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    // A unit without source is marked translate="no", which readUnit turns back into HasSource
    // false.
    if (!unit.HasSource)
        xml.writeAttribute(QStringLiteral("translate"), QStringLiteral("no"));
    else if (unit.HasTarget) // the word the language ships: tools such as lconvert take it as finished
        xml.writeAttribute(QStringLiteral("approved"), QStringLiteral("yes"));
    xml.writeStartElement(QStringLiteral("source"));
    WriteTextWithControls(xml, unit.Source, Placeholders);
    xml.writeEndElement();
    // The target is written even when empty; on reading, an empty target gives HasTarget false, so
    // only the state attribute tells that the word is still to be translated.
    xml.writeStartElement(QStringLiteral("target"));
    xml.writeAttribute(QStringLiteral("state"),
                       unit.HasTarget ? QStringLiteral("translated") : QStringLiteral("needs-translation"));
    WriteTextWithControls(xml, unit.Target, Placeholders);
    xml.writeEndElement();
    if (!unit.Note.isEmpty())
        xml.writeTextElement(QStringLiteral("note"), unit.Note);
    xml.writeEndElement();
}

// Reads a trans-unit's source and target; the reader stands at its start element.
TkvTranslationUnit readUnit(QXmlStreamReader& xml) {
    TkvTranslationUnit unit;
    const QXmlStreamAttributes attributes = xml.attributes();
    // The key is read from id only; a resname that differs from it is ignored.
    unit.Key = attributes.value(QStringLiteral("id")).toString();
    // Any translate value other than "no", or none at all, means the unit has a source.
    unit.HasSource = attributes.value(QStringLiteral("translate")) != u"no";
    // Returns false at the trans-unit's end element, so the reader ends past the unit and
    // ReadXliff's loop resumes after it.
    while (xml.readNextStartElement()) {
        // Elements of other namespaces are skipped whole, together with any source or target
        // nested inside them.
        if (xml.namespaceUri() != XliffNamespace) {
            xml.skipCurrentElement();
        } else if (xml.name() == u"source") {
            unit.Source = ReadTextWithControls(xml, Placeholders);
        } else if (xml.name() == u"target") {
            // The state is read first: ReadTextWithControls moves the reader off the start
            // element, where alone its attributes can be read.
            unit.Unfinished = !isFinished(xml.attributes().value(QStringLiteral("state")));
            unit.Target = ReadTextWithControls(xml, Placeholders);
            unit.HasTarget = !unit.Target.isEmpty();
        } else {
            // Notes and any other XLIFF elements are skipped with all their content.
            xml.skipCurrentElement();
        }
    }
    return unit;
}

} // namespace

// Builds the whole document in one byte array with auto-formatting at one space of indent.
QByteArray XliffText(const TkvTranslationHeader& header, const QList<TkvTranslationUnit>& units) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    // Declared before the root element, so xliff and every element after it carry the namespace
    // without a prefix.
    xml.writeDefaultNamespace(XliffNamespace);
    xml.writeStartElement(QStringLiteral("xliff"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.2"));
    xml.writeStartElement(QStringLiteral("file"));
    xml.writeAttribute(QStringLiteral("original"), header.FileName);
    xml.writeAttribute(QStringLiteral("datatype"), QStringLiteral("plaintext"));
    // The attribute is always written; "und" is the language tag for an undetermined language.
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
    // Closes body, file and xliff, which are still open after the units.
    xml.writeEndDocument();
    return text;
}

// Fills units with every trans-unit of the text; on any failure units stays as it was.
TkvFileResult ReadXliff(const QByteArray& text, QList<TkvTranslationUnit>& units) {
    QXmlStreamReader xml(text);
    QList<TkvTranslationUnit> read;
    bool isXliff = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each xliff element resets the flag, so trans-units count only while the latest xliff
        // root is in the 1.2 namespace.
        if (xml.name() == u"xliff")
            isXliff = xml.namespaceUri() == XliffNamespace;
        else if (isXliff && xml.name() == u"trans-unit" && xml.namespaceUri() == XliffNamespace)
            read.append(readUnit(xml));
    }
    // An XML error anywhere discards every unit read before it, and the message names the line
    // where the reader stopped.
    if (xml.hasError())
        return TkvFileResult::Failure(
            TkvFileStatus::Damaged,
            QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!isXliff)
        return TkvFileResult::Failure(TkvFileStatus::Damaged, QStringLiteral("it is no XLIFF 1.2 file"));
    // The only place where the caller's list changes, once the text has parsed and proved to be
    // XLIFF.
    units = std::move(read);
    return TkvFileResult::Success();
}
