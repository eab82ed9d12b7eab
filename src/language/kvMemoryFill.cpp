/*
 * Turns a language into translation-memory material and back. MemoryLessonOf copies a language's
 * word tables and encodings into a lesson, and MemoryPairsOf decodes that lesson into source and
 * target pairs. FillFromMemory works in two passes. It first gathers, for each shown reference
 * text, the distinct translations the language already has. It then offers each missing ID those
 * translations plus the memory's exact ones, and writes it into `changed` only when a single
 * candidate remains. MemoryFillReport turns the counts into one English sentence.
 */
#include "kvMemoryFill.h"

#include "kvLanguage.h"
#include "kvShownText.h"
#include "kvWordStatus.h"
#include "kvWordText.h"

#include <QHash>
#include <QStringList>

TkvMemoryLesson MemoryLessonOf(const TkvLanguage& language, const QString& origin, qint64 time) {
    return {language.Words(),
            language.DefaultWords(),
            language.Encoding,
            language.DefaultEncoding(),
            MemoryLanguageOf(language),
            origin,
            time,
            std::nullopt};
}

QList<TkvMemoryPair> MemoryPairsOf(const TkvMemoryLesson& lesson) {
    const TkvTextCodec words(lesson.Encoding);
    const TkvTextCodec references(lesson.ReferenceEncoding);
    QList<TkvMemoryPair> pairs;
    const auto add = [&](quint32 id) {
        quint32 w = 0;
        quint32 r = 0;
        // Find gives a row index into each table, not the ID. An ID that is absent from either
        // table is skipped, which also covers IDs in Only that the language lacks.
        if (!lesson.Words.Find(id, w) || !lesson.References.Find(id, r))
            return;
        const QByteArrayView word = lesson.Words.At(w).Text;
        const QByteArrayView reference = lesson.References.At(r).Text;
        // Each text is decoded with its own table's codec. A pair is appended only when both texts
        // are non-empty, so an untranslated entry teaches the memory nothing.
        if (!word.isEmpty() && !reference.isEmpty())
            pairs.append({lesson.Language, references.Decode(reference), words.Decode(word), lesson.Origin,
                          lesson.Time});
    };
    // With Only set, pairs follow Only's order. Without it they follow the order of the Words
    // table.
    if (lesson.Only) {
        for (const quint32 id : *lesson.Only)
            add(id);
    } else {
        for (quint32 i = 0; i < lesson.Words.Count(); ++i)
            add(lesson.Words.IdAt(i));
    }
    return pairs;
}

QString MemoryLanguageOf(const TkvLanguage& language) {
    return MemoryLanguage(language.LangID, TkvTextCodec(language.Encoding).Decode(language.EnglishName));
}

TkvMemoryFill FillFromMemory(const TkvLanguage& language, const TkvCodecs& codecs,
                             const TkvTranslationMemory* memory, TkvWordTable& changed) {
    // The language's own translations of each shown reference text.
    QHash<QString, QStringList> translated;
    QList<std::pair<quint32, QString>> missing;
    // IDs with no reference are ignored. References are keyed by their text without markers, so
    // two references that differ only in markers share one list of translations.
    ForEachId(language, [&](quint32 id, std::optional<quint32> w, std::optional<quint32> r) {
        if (!r)
            return;
        const QString shown = WithoutMarkers(codecs.Reference.Decode(language.DefaultWordAt(*r)->Text));
        if (shown.isEmpty())
            return;
        if (!w) {
            missing.append({id, shown});
            return;
        }
        const QString word = codecs.Words.Decode(language.WordAt(*w)->Text);
        // Duplicates are kept out. If IDs 5 and 9 both translate "Open" as "Ouvrir", the list
        // holds one candidate, not two.
        QStringList& known = translated[shown];
        if (!word.isEmpty() && !known.contains(word))
            known << word;
    });
    const QString target = MemoryLanguageOf(language);
    TkvMemoryFill fill;
    for (const auto& [id, shown] : missing) {
        // The language's own translations come first, and the memory only adds new ones. With
        // {"Ouvrir"} known and a memory giving "Ouvrir" and "Ouvre", there are two candidates, so
        // the ID counts as Ambiguous and is skipped.
        QStringList candidates = translated.value(shown);
        if (memory)
            for (const QString& remembered : memory->ExactTranslations(shown, target))
                if (!candidates.contains(remembered))
                    candidates << remembered;
        if (candidates.size() > 1)
            ++fill.Ambiguous;
        // A missing word with no candidate at all is skipped without being counted.
        if (candidates.size() != 1)
            continue;
        const auto bytes = codecs.Words.Encode(candidates.first());
        // An empty result means the language's character set cannot hold the text. Only the first
        // ShownSkippedIds IDs are kept, but every such ID is counted.
        if (!bytes) {
            if (fill.UnstorableIds.size() < ShownSkippedIds)
                fill.UnstorableIds.append(id);
            ++fill.Unstorable;
            continue;
        }
        changed.Set(id, *bytes);
        ++fill.Filled;
    }
    return fill;
}

QString MemoryFillReport(const TkvMemoryFill& fill, qint32 encoding) {
    QString said = QStringLiteral("Words filled: %1; left with two or more translations: %2")
                       .arg(fill.Filled)
                       .arg(fill.Ambiguous);
    // The unstorable part is appended only when at least one word failed to encode, naming the
    // character set and the kept IDs.
    if (fill.Unstorable > 0)
        said +=
            QStringLiteral("; cannot be stored in %1: %2 (IDs %3)")
                .arg(CharacterSetName(encoding))
                .arg(fill.Unstorable)
                .arg(SkippedIdsText(fill.UnstorableIds, fill.Unstorable, QStringLiteral("%1 and %2 more")));
    return said;
}
