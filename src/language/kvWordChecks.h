#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

struct TkvCodecs;

// What a word can get wrong against the reference text of its ID (the default language's word).
enum class TkvProblemKind : quint8 {
    Placeholders,   // printf (%s, %5.2f; %% is none), Qt (%1 to %99) and brace ({0}, {name}) placeholders
                    // differ
    Accelerators,   // a different number of accelerator markers (&X; && is none)
    LeadingSpaces,  // the spaces before the text differ
    TrailingSpaces, // the spaces after the text differ
    EndPunctuation, // the text ends in another class of punctuation (. : ! ? …), or one ends in none
    EmptyWord,      // the word is empty, the reference is not
};

// One problem of one word; Detail names what differs ("%1", "&", ":") where there is something to name.
struct TkvProblem {
    quint32 Id = 0;
    TkvProblemKind Kind = TkvProblemKind::EmptyWord;
    QString Detail;

    friend bool operator==(const TkvProblem&, const TkvProblem&) = default;
};

// Compares a word with the reference text of its ID, each read in its own file's character set; every
// problem found, in the order of TkvProblemKind. An empty reference gives none.
QList<TkvProblem> CheckWord(quint32 id, QByteArrayView word, QByteArrayView reference,
                            const TkvCodecs& codecs);

// The placeholders of a text by the rules of TkvProblemKind::Placeholders, as views into it.
QList<QStringView> PlaceholdersIn(QStringView text);

// The check's problem in English, for kvlg ("placeholders differ").
QString ProblemDescription(TkvProblemKind check);
