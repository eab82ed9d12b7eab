#pragma once

#include "kvEncodings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class TkvLanguage;
class TkvWordRows;

// The number of positions at which two texts hold the same character (up to the shorter one's length).
int CountSamePositions(QStringView A, QStringView B);

// A search text compared with texts of one character set, upper case against upper case. For character
// sets of one byte a character the texts are compared as bytes through the set's upper-case table, so no
// text is decoded; other sets decode each text.
class TkvTextMatcher {
public:
    TkvTextMatcher(const TkvTextCodec& codec, const QString& searchText);

    // The number of the search text's characters that stand at the same positions in the text.
    int SamePositions(QByteArrayView text) const;
    // The search text's length in characters: SamePositions of a text that begins with it.
    int Length() const { return int(FUpperSearch.size()); }
    // True when the text, read without its accelerator markers ("S&chließen" as "Schließen", "&&" as "&"),
    // holds the search text anywhere.
    bool Contains(QByteArrayView text) const;

private:
    bool ContainsShown(QByteArrayView text) const;

    TkvTextCodec FCodec;
    QString FUpperSearch;
    // For sets of one byte a character: the set's upper-case table (taken from the codec given, which keeps
    // it made) and the search text in the set's bytes.
    std::optional<std::array<quint8, 256>> FUpperCase;
    std::optional<QByteArray> FSearchBytes;
};

// The searches of the word list, over the rows it shows (TkvWordRows).
class TkvWordSearch : public QObject {
    Q_OBJECT

public:
    TkvWordSearch(const TkvWordRows& rows, const TkvLanguage& language, QObject* parent = nullptr);

    // The search as you type: the row whose word has the most characters of the text at their positions
    // (the first that has all of them; the current row when none has any). The rows are scored a slice at a
    // time, so that the window never waits longer than one slice; OnFound gets the row when all are scored.
    // A new search, or Cancel, ends the one before it.
    void StartBestMatch(const TkvTextCodec& codec, const QString& text, int currentRow);
    void Cancel();
    bool IsRunning() const { return FTimer.isActive(); }
    std::function<void(int row)> OnFound;

    // Find next and previous: the next row after `from` (before it when backwards) whose word or reference
    // text holds the text (TkvTextMatcher::Contains, each text in its own file's character set), going on
    // from the other end when the end is reached (wrapped is then set).
    std::optional<int> FindContaining(const TkvCodecs& codecs, const QString& text, int from, bool backwards,
                                      bool& wrapped) const;

    // The longest that one slice of the search as you type keeps the window waiting.
    static constexpr int SliceMilliseconds = 8;

private:
    void ContinueBestMatch();
    bool RowContains(const TkvTextMatcher& inWords, const TkvTextMatcher& inReference, int row) const;

    const TkvWordRows& FRows;
    const TkvLanguage& FLanguage;
    QTimer FTimer;
    std::optional<TkvTextMatcher> FMatcher;
    int FNextRow = 0;
    int FBestRow = 0;
    int FBestScore = 0;
};
