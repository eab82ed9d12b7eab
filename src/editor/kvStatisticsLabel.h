#pragma once

#include "kvProgramTexts.h"

#include <QLabel>

class QStatusBar;
class TkvLanguage;
class TkvSpellingStatus;
class TkvWordStatus;

// The document's figures at the right of the status bar: "853 of 1,000 translated (85%) · … · reference:
// <file>", or how far the check of a newly opened document has come. The status bar's message keeps the
// room it needs and the figures shorten first, following the bar's width and the message: the reference's
// path is elided in the middle, then the figures are cut at the end. The whole texts are the tool tips.
class TkvStatisticsLabel : public QLabel {
    Q_OBJECT

public:
    TkvStatisticsLabel(const TkvWordStatus& status, const TkvLanguage& language, TkvTextOf text,
                       QStatusBar* statusBar);

    // Writes the figures anew, after a change of the words or the check.
    void Update();
    // The name screen readers say and the figures, in the interface language.
    void UpdateProgramTexts();
    // With spelling on, the figures count the words with spelling errors too.
    void SetSpelling(const TkvSpellingStatus* spelling) { FSpelling = spelling; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The room the figures may take beside the message, never less than a few characters.
    int Room() const;

    const TkvWordStatus& FStatus;
    const TkvSpellingStatus* FSpelling = nullptr;
    const TkvLanguage& FLanguage;
    TkvTextOf FText;
    QStatusBar& FStatusBar;
};
