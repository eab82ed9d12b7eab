#pragma once

#include "kvMemoryWorker.h"
#include "kvProgramTexts.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

// A suggestion as the pane shows it: how alike its reference is, the translation, the reference it
// translates (the characters it does not share with the selected word's reference marked) and where it
// comes from; Refusal says why it cannot be taken (empty: it can).
struct TkvShownSuggestion {
    int Percent = 0;
    QString Text;
    QString Reference;
    QString From;
    QString Refusal;
    // Where Reference differs from the selected word's reference text (its characters' positions).
    QList<qsizetype> ReferenceDiffers;
};

// The suggestions for the selected word, best first, numbered as Ctrl+1 to Ctrl+9 take them, and below
// them the other translations of the same reference text in this language; beside them the same word in
// the folder's other languages, each with its flag, as further references. A double click or Enter on a
// suggestion asks for it.
class TkvSuggestionsPane : public QWidget {
    Q_OBJECT

public:
    TkvSuggestionsPane(TkvTextOf text, QWidget* parent);

    QTreeWidget* SuggestionsLV = nullptr;
    // The reference column's item data holding a row's differing positions.
    static constexpr int DiffersRole = Qt::UserRole;
    QLabel* AlsoTranslatedLbl = nullptr;
    QTreeWidget* OtherLanguagesLV = nullptr;

    void Show(const QList<TkvShownSuggestion>& suggestions, const QString& alsoTranslated,
              const QList<TkvOtherLanguageWord>& otherLanguages);
    void Clear() { Show({}, {}, {}); }
    void UpdateProgramTexts();
    // Room for a few suggestions and the line below them.
    QSize sizeHint() const override;

signals:
    // A row was chosen (0: the first).
    void Chosen(int index);

private:
    TkvTextOf FText;
};
