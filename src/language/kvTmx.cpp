/*
 * Writes memory pairs as TMX 1.4 XML and reads TMX back into pairs. TmxText puts srclang in the
 * header, then one <tu> per pair: an optional changedate, the language <prop>, an optional origin
 * <prop>, then the source and target <tuv>. ReadTmx streams the XML, takes srclang from the header
 * and hands each <tu> to readTu. readTu turns every variant other than the source one into a pair.
 * languageOfTag lives for the whole read, so each distinct tag is looked up once.
 */
#include "kvTmx.h"

#include "kvLanguageIds.h"
#include "kvNumbers.h"
#include "kvXmlControls.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <limits>
#include <utility>

namespace {

// Carries the memory's own language name, so a pair read back gets its language from here and
// needs no tag lookup.
const QString LanguageProperty = QStringLiteral("x-kvlg-language");
const QString OriginProperty = QStringLiteral("x-kvlg-origin");
const QString TmxTime = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
constexpr qsizetype TmxTimeLength = 16; // YYYYMMDDThhmmssZ
// Control characters as <ph x="1" type="x-kvlg-control">1F</ph>.
const TkvPlaceholderNames Placeholders{QStringLiteral("x"), QStringLiteral("type")};

// The tag of a memory language: the language ID's, or "und" where the ID is 0 or unknown.
QString tagOfMemoryLanguage(const QString& language) {
    const auto id = ParseUnsigned(QStringView(language));
    // An ID that does not parse, or that the table has no tag for, leaves the tag empty and so
    // falls back to "und".
    const QString tag = id ? LanguageIdTag(qint32(*id)) : QString();
    return tag.isEmpty() ? QStringLiteral("und") : tag;
}

QString memoryLanguageOfTag(const QString& tag) {
    const qint32 id = LanguageIdOfTag(tag);
    // A tag the table does not know keeps its text in the memory's "0:" form: "xx-Foo" becomes
    // "0:xx-Foo".
    return id != 0 ? QString::number(id) : QStringLiteral("0:") + tag;
}

// A TMX date ("YYYYMMDDThhmmssZ", in UTC) as seconds since the epoch; 0 for anything else. Read by hand: a
// parse through a format and the local time zone cost a tenth of an import of a million units.
qint64 secondsOfTmxTime(QStringView text) {
    // Fixed positions: year 0–3, month 4–5, day 6–7, 'T' at 8, hour 9–10, minute 11–12, second
    // 13–14, 'Z' at 15.
    if (text.size() != TmxTimeLength || text[8] != u'T' || text[15] != u'Z')
        return 0;
    const auto number = [text](qsizetype from, qsizetype length) {
        int value = 0;
        for (const QChar c : text.mid(from, length)) {
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(9, 2), number(11, 2), number(13, 2));
    // Digits alone do not make a date: a month of 13 or an hour of 25 is invalid and also gives 0.
    if (!date.isValid() || !time.isValid())
        return 0;
    return QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
}

void writeTuv(QXmlStreamWriter& xml, const QString& tag, const QString& text) {
    xml.writeStartElement(QStringLiteral("tuv"));
    xml.writeAttribute(QStringLiteral("xml:lang"), tag);
    xml.writeStartElement(QStringLiteral("seg"));
    WriteTextWithControls(xml, text, Placeholders);
    xml.writeEndElement();
    xml.writeEndElement();
}

// A <tuv> read: its language and its segment's text (inline codes taken as their text).
struct Variant {
    QString Tag;
    QString Text;
};

Variant readTuv(QXmlStreamReader& xml) {
    Variant variant;
    variant.Tag = xml.attributes().value(QStringLiteral("xml:lang")).toString();
    if (variant.Tag.isEmpty()) // TMX 1.1 spelling
        variant.Tag = xml.attributes().value(QStringLiteral("lang")).toString();
    // Walks the <tuv>'s children until its end tag, skipping any that are not <seg>. If there are
    // several <seg>, the last one wins.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"seg")
            variant.Text = ReadTextWithControls(xml, Placeholders);
        else
            xml.skipCurrentElement();
    }
    return variant;
}

bool sameLanguage(const QString& tag, const QString& sourceTag) {
    // Matches by the full tag or by the first subtag alone, so "en-GB" counts as the source for a
    // header of "en-US".
    return tag.compare(sourceTag, Qt::CaseInsensitive) == 0 ||
           tag.section(u'-', 0, 0).compare(sourceTag.section(u'-', 0, 0), Qt::CaseInsensitive) == 0;
}

// languageOfTag: the memory language of each tag met so far (finding one asks the locale database).
void readTu(QXmlStreamReader& xml, const QString& sourceTag, QHash<QString, QString>& languageOfTag,
            QList<TkvMemoryPair>& pairs) {
    const QString created = xml.attributes().value(QStringLiteral("creationdate")).toString();
    const QString changed = xml.attributes().value(QStringLiteral("changedate")).toString();
    QString language;
    QString origin;
    QList<Variant> variants;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"prop") {
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            const QString value = xml.readElementText();
            if (type == LanguageProperty)
                language = value;
            else if (type == OriginProperty)
                origin = value;
        } else if (xml.name() == u"tuv") {
            variants.append(readTuv(xml));
        } else {
            xml.skipCurrentElement();
        }
    }
    // A <tu> with fewer than two variants gives no pair.
    if (variants.size() < 2)
        return;
    // Stays 0 when no variant matches the source language, so the first <tuv> is taken as the
    // source.
    qsizetype source = 0;
    for (qsizetype i = 0; i < variants.size(); ++i) {
        if (sameLanguage(variants[i].Tag, sourceTag)) {
            source = i;
            break;
        }
    }
    // A missing or malformed date gives time 0.
    const qint64 time = secondsOfTmxTime(changed.isEmpty() ? created : changed);
    for (qsizetype i = 0; i < variants.size(); ++i) {
        if (i == source)
            continue;
        // A language <prop> applies to every target of the <tu>. Only without one is the target's
        // tag looked up.
        QString target = language;
        if (target.isEmpty()) {
            auto known = languageOfTag.find(variants[i].Tag);
            if (known == languageOfTag.end())
                known = languageOfTag.insert(variants[i].Tag, memoryLanguageOfTag(variants[i].Tag));
            target = *known;
        }
        // A <tu> with three variants yields two pairs that share the source text, the origin and
        // the time.
        pairs.append({target, variants[source].Text, variants[i].Text, origin, time});
    }
}

} // namespace

QByteArray TmxText(const QList<TkvMemoryPair>& pairs, const QString& sourceTag) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("tmx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.4"));
    xml.writeEmptyElement(QStringLiteral("header"));
    xml.writeAttribute(QStringLiteral("creationtool"), QStringLiteral("kvlg"));
    xml.writeAttribute(QStringLiteral("creationtoolversion"), QStringLiteral(KV_PROJECT_VERSION));
    xml.writeAttribute(QStringLiteral("segtype"), QStringLiteral("sentence"));
    xml.writeAttribute(QStringLiteral("o-tmf"), QStringLiteral("kvlg"));
    xml.writeAttribute(QStringLiteral("adminlang"), QStringLiteral("en"));
    xml.writeAttribute(QStringLiteral("srclang"), sourceTag);
    xml.writeAttribute(QStringLiteral("datatype"), QStringLiteral("plaintext"));
    xml.writeStartElement(QStringLiteral("body"));
    for (const TkvMemoryPair& pair : pairs) {
        xml.writeStartElement(QStringLiteral("tu"));
        // A time of 0 or less writes no changedate, and reading that back gives 0 again.
        if (pair.Time > 0)
            xml.writeAttribute(QStringLiteral("changedate"),
                               QDateTime::fromSecsSinceEpoch(pair.Time, QTimeZone::utc()).toString(TmxTime));
        // Always written, even for "0:" languages, which tagOfMemoryLanguage writes as "und".
        xml.writeStartElement(QStringLiteral("prop"));
        xml.writeAttribute(QStringLiteral("type"), LanguageProperty);
        xml.writeCharacters(pair.Language);
        xml.writeEndElement();
        if (!pair.Origin.isEmpty()) {
            xml.writeStartElement(QStringLiteral("prop"));
            xml.writeAttribute(QStringLiteral("type"), OriginProperty);
            xml.writeCharacters(pair.Origin);
            xml.writeEndElement();
        }
        writeTuv(xml, sourceTag, pair.Source);
        writeTuv(xml, tagOfMemoryLanguage(pair.Language), pair.Target);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return text;
}

TkvFileResult ReadTmx(const QByteArray& text, QList<TkvMemoryPair>& pairs) {
    QList<TkvMemoryPair> read;
    const TkvFileResult result =
        ReadTmx(text, std::numeric_limits<qsizetype>::max(), [&read](QList<TkvMemoryPair>&& batch) {
            read.append(std::move(batch));
            return true;
        });
    // On failure the caller's list is left as it was.
    if (result.Ok())
        pairs = std::move(read);
    return result;
}

TkvFileResult ReadTmx(const QByteArray& text, qsizetype batchSize,
                      const std::function<bool(QList<TkvMemoryPair>&&)>& take) {
    QXmlStreamReader xml(text);
    QList<TkvMemoryPair> read;
    QHash<QString, QString> languageOfTag;
    QString sourceTag;
    bool isTmx = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A <header> or <tu> counts only after a <tmx> element has been seen.
        if (xml.name() == u"tmx")
            isTmx = true;
        else if (isTmx && xml.name() == u"header")
            sourceTag = xml.attributes().value(QStringLiteral("srclang")).toString();
        else if (isTmx && xml.name() == u"tu")
            readTu(xml, sourceTag, languageOfTag, read);
        // Checked after each start element, so a batch can go past batchSize by what one <tu>
        // added. std::exchange leaves read empty for the next batch.
        if (read.size() >= batchSize && !take(std::exchange(read, {})))
            return TkvFileResult::Success();
    }
    // Batches already taken stay taken when the parser reports damage here.
    if (xml.hasError())
        return TkvFileResult::Failure(
            TkvFileStatus::Damaged,
            QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!isTmx)
        return TkvFileResult::Failure(TkvFileStatus::Damaged, QStringLiteral("it is no TMX file"));
    // The last, smaller batch. Its return value does not matter because the reading ends anyway.
    if (!read.isEmpty())
        take(std::move(read));
    return TkvFileResult::Success();
}
