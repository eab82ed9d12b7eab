#pragma once

#include "kvEncodings.h"

#include <QString>
#include <functional>
#include <optional>

class TkvLanguage;
class TkvWordDocument;

// What Edit > Replace looks for and puts in its place, matched as Find next matches (accelerator markers
// left out of the comparison), in the language's words only.
struct TkvReplaceRequest {
    QString Find;
    QString Replacement;
    bool MatchCase = false;
};

// Replaces text in the language's words through the document, so that each replace is a step of the
// history. A replacement the language's character set cannot store changes nothing.
class TkvWordReplacer {
public:
    TkvWordReplacer(const TkvLanguage& language, TkvWordDocument& document,
                    std::function<const TkvTextCodec&()> codec);

    // What a replace did: how many places it changed, or the first character of the replacement the
    // character set cannot store (nothing changed then).
    struct Outcome {
        int Replaced = 0;
        QString Refused;
    };

    // The encoding of the language's character set, for messages.
    qint32 Encoding() const { return FCodec().Encoding(); }
    // True when the word of this ID holds the text.
    bool WordMatches(quint32 id, const TkvReplaceRequest& request) const;
    // The next word after this ID (from the first when none) that holds the text, going on from the first
    // word after the last; the word itself only when no other holds it.
    std::optional<quint32> NextMatchingWord(std::optional<quint32> after,
                                            const TkvReplaceRequest& request) const;
    // Replaces every place in the word of this ID: one step.
    Outcome ReplaceInWord(quint32 id, const TkvReplaceRequest& request);
    // Replaces every place in every word: one step.
    Outcome ReplaceAll(const TkvReplaceRequest& request);

private:
    // The word's text with the replacements made, and how many; none where the word holds no match.
    std::optional<QString> Replaced(QByteArrayView word, const TkvReplaceRequest& request, int& count) const;

    const TkvLanguage& FLanguage;
    TkvWordDocument& FDocument;
    std::function<const TkvTextCodec&()> FCodec;
};
