#pragma once

#include "kvProgramTexts.h"

#include <QLabel>

class TkvLanguage;
class TkvWordStatus;

// The document's figures at the right of the status bar: "853 of 1,000 translated (85%) · … · reference:
// <file>", or how far the check of a newly opened document has come. The figures always show whole; the
// reference's path gives way (elided in the middle) when the status bar is narrow, and follows its width.
// The whole text is the tool tip.
class TkvStatisticsLabel : public QLabel {
    Q_OBJECT

public:
    TkvStatisticsLabel(const TkvWordStatus& status, const TkvLanguage& language, TkvTextOf text,
                       QWidget* statusBar);

    // Writes the figures anew, after a change of the words or the check.
    void Update();
    // The name screen readers say and the figures, in the interface language.
    void UpdateProgramTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The room the figures may take: three fifths of the status bar, and never less than 40 characters.
    int Room() const;

    const TkvWordStatus& FStatus;
    const TkvLanguage& FLanguage;
    TkvTextOf FText;
};
