#include "kvSuggestionsPane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

TkvSuggestionsPane::TkvSuggestionsPane(TkvTextOf text, QWidget* parent)
    : QWidget(parent), FText(std::move(text)) {
    SuggestionsLV = new QTreeWidget(this);
    SuggestionsLV->setColumnCount(4);
    SuggestionsLV->setRootIsDecorated(false);
    SuggestionsLV->setUniformRowHeights(true);
    SuggestionsLV->setAllColumnsShowFocus(true);
    SuggestionsLV->header()->setStretchLastSection(true);
    // The pane gives way in a small window; the designed controls keep their room.
    SuggestionsLV->setMinimumHeight(fontMetrics().height());
    OtherLanguagesLV = new QTreeWidget(this);
    OtherLanguagesLV->setColumnCount(2);
    OtherLanguagesLV->setRootIsDecorated(false);
    OtherLanguagesLV->setHeaderHidden(true);
    OtherLanguagesLV->setMinimumHeight(fontMetrics().height());
    AlsoTranslatedLbl = new QLabel(this);
    AlsoTranslatedLbl->setWordWrap(true);
    AlsoTranslatedLbl->setTextFormat(Qt::PlainText);
    auto* suggestions = new QVBoxLayout;
    suggestions->setSpacing(2);
    suggestions->addWidget(SuggestionsLV);
    suggestions->addWidget(AlsoTranslatedLbl);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addLayout(suggestions, 3);
    layout->addWidget(OtherLanguagesLV, 2);
    connect(SuggestionsLV, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit Chosen(SuggestionsLV->indexOfTopLevelItem(item)); });
    UpdateProgramTexts();
    Clear();
}

void TkvSuggestionsPane::Show(const QList<TkvShownSuggestion>& suggestions, const QString& alsoTranslated,
                              const QList<TkvOtherLanguageWord>& otherLanguages) {
    SuggestionsLV->clear();
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        const TkvShownSuggestion& suggestion = suggestions[i];
        auto* item =
            new QTreeWidgetItem(SuggestionsLV, {QStringLiteral("%1  %2%").arg(i + 1).arg(suggestion.Percent),
                                                suggestion.Text, suggestion.Reference, suggestion.From});
        if (!suggestion.Refusal.isEmpty()) {
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled); // shown greyed, never taken
            for (int column = 0; column < 4; ++column)
                item->setToolTip(column, suggestion.Refusal);
        }
    }
    SuggestionsLV->resizeColumnToContents(0);
    AlsoTranslatedLbl->setText(alsoTranslated);
    AlsoTranslatedLbl->setVisible(!alsoTranslated.isEmpty());
    OtherLanguagesLV->clear();
    for (const TkvOtherLanguageWord& word : otherLanguages) {
        auto* item = new QTreeWidgetItem(OtherLanguagesLV, {word.Language, word.Text});
        QPixmap flag;
        if (!word.Flag.isEmpty() && flag.loadFromData(word.Flag, "ICO"))
            item->setIcon(0, QIcon(flag));
    }
    OtherLanguagesLV->resizeColumnToContents(0);
    OtherLanguagesLV->setVisible(!otherLanguages.isEmpty());
}

void TkvSuggestionsPane::UpdateProgramTexts() {
    SuggestionsLV->setHeaderLabels({FText(TkvText::MatchColumn), FText(TkvText::TranslationColumn),
                                    FText(TkvText::ReferenceColumn), FText(TkvText::FromColumn)});
    SuggestionsLV->setAccessibleName(FText(TkvText::SuggestionsName));
    OtherLanguagesLV->setAccessibleName(FText(TkvText::OtherLanguagesName));
}

QSize TkvSuggestionsPane::sizeHint() const {
    constexpr int ShownRows = 6; // the header, four suggestions and the line below
    return {QWidget::sizeHint().width(), fontMetrics().height() * ShownRows + 24};
}
