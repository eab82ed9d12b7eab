/*
 * Finds the words of a text that the speller rejects. wordsOnly blanks placeholders, URLs and
 * e-mail addresses with spaces. forEachWord splits what remains into words and skips any run
 * containing a digit. MisspelledWords reports words that are neither in the reference nor accepted
 * by the speller. Positions are those of the shown text. MisspellingsOfWord decodes a stored word
 * and its reference before calling it.
 */
#include "kvSpelling.h"

#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvShownText.h"
#include "kvSpeller.h"
#include "kvWordChecks.h"
#include "kvWordStatus.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The text with everything that is no word of a language blanked out, so that positions stay.
QString wordsOnly(const QString& shown) {
    QString words = shown;
    // Blanking replaces characters instead of removing them, so every position in the result
    // equals the same position in the shown text.
    const auto blank = [&words](qsizetype from, qsizetype length) {
        for (qsizetype i = from; i < from + length; ++i)
            words[i] = u' ';
    };
    // The placeholders are views into `shown`, so subtracting the data pointers gives each one's
    // offset.
    for (const QStringView placeholder : PlaceholdersIn(shown))
        blank(placeholder.data() - shown.data(), placeholder.size());
    static const QRegularExpression addresses(
        QStringLiteral(R"((?:[a-z][a-z0-9+.-]*://|www\.)\S+|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = addresses.globalMatch(shown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        blank(match.capturedStart(), match.capturedLength());
    }
    return words;
}

// The words of a text: letters, marks and apostrophes or hyphens between letters; a run with a digit is
// a number or a code, not a word.
template <typename Visit> void forEachWord(const QString& words, Visit visit) {
    qsizetype i = 0;
    while (i < words.size()) {
        if (!words[i].isLetterOrNumber()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        bool digit = false;
        while (end < words.size()) {
            const QChar c = words[end];
            // An apostrophe, right single quote or hyphen joins two parts only when a letter
            // follows it. "x-ray" and "don't" are single words, while "rock-" stops before the
            // hyphen.
            const bool joiner = (c == u'\'' || c == u'\u2019' || c == u'-') && end + 1 < words.size() &&
                                words[end + 1].isLetter() && end > i;
            if (!c.isLetterOrNumber() && !c.isMark() && !joiner)
                break;
            // One digit anywhere excludes the whole run, so "mp3" is never checked.
            digit = digit || c.isDigit();
            ++end;
        }
        if (!digit)
            visit(i, QStringView(words).sliced(i, end - i));
        i = end;
    }
}

} // namespace

QList<TkvMisspelling> MisspelledWords(QStringView text, QStringView reference, const TkvSpeller& speller) {
    QList<TkvMisspelling> found;
    if (!speller.IsLoaded())
        return found;
    // Reference words are matched by exact case, so "Word" in the reference does not excuse
    // "word".
    QSet<QString> fromReference;
    forEachWord(wordsOnly(WithoutMarkers(reference)),
                [&](qsizetype, QStringView word) { fromReference.insert(word.toString()); });
    const QString shown = WithoutMarkers(text);
    forEachWord(wordsOnly(shown), [&](qsizetype at, QStringView word) {
        if (!fromReference.contains(word.toString()) && !speller.Check(word))
            found.append({at, word.toString()});
    });
    return found;
}

QList<TkvMisspelling> MisspellingsOfWord(const TkvLanguage& language, const TkvCodecs& codecs,
                                         const TkvSpeller& speller, quint32 index) {
    // WordAt is dereferenced without a check, so index must name an existing word. A word with no
    // reference text is checked against an empty reference.
    const TkvWordView word = *language.WordAt(index);
    return MisspelledWords(codecs.Words.Decode(word.Text),
                           ReferenceTextOf(language, codecs, word.ID).value_or(QString()), speller);
}
