/*
 * Finds and replaces text in the language's words. Each word's bytes are decoded through the
 * character set that FCodec gives, and every change is written back through the document.
 * WordMatches and NextMatchingWord only read. ReplaceInWord and ReplaceAll first refuse a
 * replacement the character set cannot store, then build the new texts with Replaced, then make a
 * single SetText or SetTexts call. FCodec is called again in each method rather than kept.
 */
#include "kvWordReplacer.h"

#include "kvLanguage.h"
#include "kvShownText.h"
#include "kvWordDocument.h"

TkvWordReplacer::TkvWordReplacer(const TkvLanguage& language, TkvWordDocument& document,
                                 std::function<const TkvTextCodec&()> codec)
    : FLanguage(language), FDocument(document), FCodec(std::move(codec)) {}

bool TkvWordReplacer::WordMatches(quint32 id, const TkvReplaceRequest& request) const {
    quint32 index = 0;
    return FLanguage.Find(id, index) &&
           FindInShownText(FCodec().Decode(FLanguage.WordAt(index)->Text), request.Find, request.MatchCase);
}

std::optional<quint32> TkvWordReplacer::NextMatchingWord(std::optional<quint32> after,
                                                         const TkvReplaceRequest& request) const {
    const quint32 count = FLanguage.Count();
    // A count of zero would make the modulo below divide by zero, and an empty Find would match
    // every word.
    if (count == 0 || request.Find.isEmpty())
        return std::nullopt;
    quint32 start = 0;
    if (after) {
        quint32 index = 0;
        // With IDs 10, 20, 30 and after = 20 (index 1), start is 2: the loop tries 30, then 10,
        // then 20 itself last, since step runs count times and the index wraps by modulo. A start
        // equal to count wraps to 0 in the same way.
        start = FLanguage.Find(*after, index) ? index + 1 : FLanguage.NearestIndex(*after);
    }
    const TkvTextCodec& codec = FCodec();
    for (quint32 step = 0; step < count; ++step) {
        const TkvWordView word = *FLanguage.WordAt((start + step) % count);
        if (FindInShownText(codec.Decode(word.Text), request.Find, request.MatchCase))
            return word.ID;
    }
    return std::nullopt;
}

std::optional<QString> TkvWordReplacer::Replaced(QByteArrayView word, const TkvReplaceRequest& request,
                                                 int& count) const {
    const QString replaced = ReplaceInShownText(FCodec().Decode(word), request.Find, request.Replacement,
                                                request.MatchCase, count);
    // A word with no match gives none, so its bytes are never rewritten.
    return count > 0 ? std::optional(replaced) : std::nullopt;
}

TkvWordReplacer::Outcome TkvWordReplacer::ReplaceInWord(quint32 id, const TkvReplaceRequest& request) {
    Outcome outcome;
    quint32 index = 0;
    // An ID that is not in the language changes nothing and reports nothing refused.
    if (!FLanguage.Find(id, index))
        return outcome;
    // This check comes before any change, so a refused replacement leaves the word untouched.
    outcome.Refused = FirstUnstorable(FCodec(), request.Replacement);
    if (!outcome.Refused.isEmpty())
        return outcome;
    int count = 0;
    if (const auto text = Replaced(FLanguage.WordAt(index)->Text, request, count)) {
        // When encoding fails, the document is not touched and Replaced stays 0.
        if (const auto bytes = FCodec().Encode(*text)) {
            FDocument.SetText(id, *bytes);
            outcome.Replaced = count;
        }
    }
    return outcome;
}

TkvWordReplacer::Outcome TkvWordReplacer::ReplaceAll(const TkvReplaceRequest& request) {
    Outcome outcome;
    outcome.Refused = FirstUnstorable(FCodec(), request.Replacement);
    if (!outcome.Refused.isEmpty() || request.Find.isEmpty())
        return outcome;
    // The new texts first, then one change of the table for the history.
    TkvWordTable changed;
    for (quint32 index = 0; index < FLanguage.Count(); ++index) {
        const TkvWordView word = *FLanguage.WordAt(index);
        int count = 0;
        const auto text = Replaced(word.Text, request, count);
        // A word whose new text cannot be encoded is skipped, and its matches are not counted.
        const auto bytes = text ? FCodec().Encode(*text) : std::nullopt;
        if (bytes) {
            changed.Set(word.ID, *bytes);
            outcome.Replaced += count;
        }
    }
    // With no replacement made, the document gets no SetTexts call at all.
    if (outcome.Replaced > 0)
        FDocument.SetTexts(changed);
    return outcome;
}
