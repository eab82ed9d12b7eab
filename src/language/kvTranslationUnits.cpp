/*
 * Turns a language and its reference (the default table) into translation units for export, and
 * reads units back in. TranslationUnits walks every ID of either table once through ForEachId,
 * decodes each side with its own codec and, where both texts exist, notes the word's problems;
 * TranslationHeader fills an export header from the language's fields. ImportUnits leaves the
 * language untouched: it gathers the texts to change into the caller's word table and counts
 * skipped units by reason. UnitImportReport turns those counts into one English line for kvlg.
 */
#include "kvTranslationUnits.h"

#include "kvFileRoutines.h"
#include "kvLanguage.h"
#include "kvLanguageIds.h"
#include "kvNumbers.h"
#include "kvWordChecks.h"
#include "kvWordStatus.h"
#include "kvWordText.h"

#include <QStringList>

namespace {

// Joins each problem's English description, with its detail in parentheses when it has one: a
// placeholder problem with detail "%1" and a trailing-space problem give "placeholders differ
// (%1); trailing spaces differ".
QString problemsNote(const QList<TkvProblem>& problems) {
    QStringList sentences;
    for (const TkvProblem& problem : problems)
        sentences << ProblemDescription(problem.Kind) + (problem.Detail.isEmpty()
                                                             ? QString()
                                                             : QStringLiteral(" (") + problem.Detail + u')');
    return sentences.join(QStringLiteral("; "));
}

} // namespace

QList<TkvTranslationUnit> TranslationUnits(const TkvLanguage& language, const TkvCodecs& codecs) {
    QList<TkvTranslationUnit> units;
    // Every ID of either table gives one unit, so there are at least as many units as the larger
    // table holds.
    units.reserve(qsizetype(qMax(language.Count(), language.DefaultCount())));
    // w indexes the language's table and r the reference's; each is empty for an ID that only the
    // other table has.
    ForEachId(language, [&](quint32 id, std::optional<quint32> w, std::optional<quint32> r) {
        TkvTranslationUnit unit;
        unit.Key = QString::number(id);
        unit.HasSource = r.has_value();
        unit.HasTarget = w.has_value();
        const QByteArrayView word = w ? language.WordAt(*w)->Text : QByteArrayView();
        const QByteArrayView reference = r ? language.DefaultWordAt(*r)->Text : QByteArrayView();
        if (r)
            unit.Source = codecs.Reference.Decode(reference);
        if (w)
            unit.Target = codecs.Words.Decode(word);
        // Only an ID that both tables have is checked. CheckWord is given the raw bytes and the
        // codecs, not the decoded strings.
        if (w && r)
            unit.Note = problemsNote(CheckWord(id, word, reference, codecs));
        units.append(std::move(unit));
    });
    return units;
}

TkvTranslationHeader TranslationHeader(const TkvLanguage& language) {
    const TkvTextCodec codec(language.Encoding);
    TkvTranslationHeader header;
    header.LanguageTag = LanguageIdTag(language.LangID);
    header.SourceTag = LanguageIdTag(language.DefaultLangId());
    header.EnglishName = codec.Decode(language.EnglishName);
    header.NationalName = codec.Decode(language.NationalName);
    header.Author = codec.Decode(language.Author);
    header.FileName = FileNamePart(language.FileName);
    header.Tool = QStringLiteral("kvlg " KV_PROJECT_VERSION);
    return header;
}

TkvUnitImport ImportUnits(const TkvLanguage& language, const TkvCodecs& codecs,
                          const QList<TkvTranslationUnit>& units, bool takeUnfinished,
                          TkvWordTable& changed) {
    TkvUnitImport imported;
    // Units in ID order, each ID once (later units win), as the table takes them.
    QMap<quint32, QByteArray> texts;
    // Every skip is counted under its reason, but at most ShownSkippedIds IDs are kept per reason
    // for the report; a key that is no ID adds a count and no ID.
    const auto skip = [&imported](TkvUnitSkip reason, std::optional<quint32> id) {
        ++imported.SkippedCount[reason];
        if (id && imported.Skipped[reason].size() < ShownSkippedIds)
            imported.Skipped[reason].append(*id);
    };
    for (const TkvTranslationUnit& unit : units) {
        const auto id = ParseUnsigned(QStringView(unit.Key));
        // A key must read back exactly as QString::number writes its parsed ID, so only the plain
        // decimal form of an ID is taken.
        if (!id || unit.Key != QString::number(*id)) {
            skip(TkvUnitSkip::NoId, std::nullopt);
            continue;
        }
        if (unit.Plural) {
            skip(TkvUnitSkip::Plural, id);
            continue;
        }
        // Not a skip, so it is not counted and the report does not mention it.
        if (unit.Target.isEmpty())
            continue; // nothing translated: the word stays as it is
        if (unit.Unfinished && !takeUnfinished) {
            skip(TkvUnitSkip::Unfinished, id);
            continue;
        }
        if (unit.Target.contains(u'\n') || unit.Target.contains(u'\r')) {
            skip(TkvUnitSkip::LineBreak, id);
            continue;
        }
        // A word that already reads as the target keeps its bytes (most units of a file that comes back).
        quint32 index = 0;
        // Compares the decoded texts, not the bytes, so a word that already reads as the target
        // keeps its bytes and is not counted as changed.
        if (language.Find(*id, index) && codecs.Words.Decode(language.WordAt(index)->Text) == unit.Target)
            continue;
        // An empty result means the words' character set cannot store some character of the
        // target.
        const auto bytes = codecs.Words.Encode(unit.Target);
        if (!bytes) {
            skip(TkvUnitSkip::Unstorable, id);
            continue;
        }
        quint32 reference = 0;
        // Only counted; the unit is still taken.
        if (unit.HasSource && language.DefaultFind(*id, reference) &&
            codecs.Reference.Decode(language.DefaultWordAt(reference)->Text) != unit.Source)
            ++imported.OlderSource;
        // insert replaces an earlier unit of the same ID, so Changed counts IDs and not units: two
        // units for ID 7 give one change, the later text.
        texts.insert(*id, *bytes);
    }
    // The map is ordered by key, so the table receives the words in ascending ID order.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        changed.Set(it.key(), it.value());
    imported.Changed = quint32(texts.size());
    return imported;
}

QString UnitImportReport(const TkvUnitImport& imported, qint32 encoding) {
    QStringList said{QStringLiteral("Words changed: %1").arg(imported.Changed)};
    quint32 skipped = 0;
    QStringList reasons;
    // The map is ordered by the enum, so reasons appear as NoId, Plural, LineBreak, Unstorable,
    // Unfinished; a reason with no skips never enters the map and is not shown.
    for (auto it = imported.SkippedCount.cbegin(); it != imported.SkippedCount.cend(); ++it) {
        skipped += it.value();
        QString reason;
        switch (it.key()) {
        case TkvUnitSkip::NoId:
            reason = QStringLiteral("key is no word ID");
            break;
        case TkvUnitSkip::Plural:
            reason = QStringLiteral("plural forms");
            break;
        case TkvUnitSkip::LineBreak:
            reason = QStringLiteral("line break");
            break;
        case TkvUnitSkip::Unstorable:
            reason = QStringLiteral("cannot be stored in %1").arg(CharacterSetName(encoding));
            break;
        case TkvUnitSkip::Unfinished:
            reason = QStringLiteral("not finished");
            break;
        }
        // NoId keeps no IDs, so its reason is shown without a list.
        const QList<quint32> ids = imported.Skipped.value(it.key());
        if (!ids.isEmpty())
            reason += QStringLiteral(" (IDs %1)")
                          .arg(SkippedIdsText(ids, it.value(), QStringLiteral("%1 and %2 more")));
        reasons << reason;
    }
    // With 5 changes and two line-break skips this gives "Words changed: 5; units skipped: 2: line
    // break (IDs …)"; with no skips, the skip part is left out.
    if (skipped > 0)
        said << QStringLiteral("units skipped: %1: %2").arg(skipped).arg(reasons.join(QStringLiteral(", ")));
    if (imported.OlderSource > 0)
        said
            << QStringLiteral("targets that translate an older reference text: %1").arg(imported.OlderSource);
    return said.join(QStringLiteral("; "));
}
