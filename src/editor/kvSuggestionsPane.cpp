#include "kvSuggestionsPane.h"

#include <QHeaderView>
#include <QLabel>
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
    AlsoTranslatedLbl = new QLabel(this);
    AlsoTranslatedLbl->setWordWrap(true);
    AlsoTranslatedLbl->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(SuggestionsLV);
    layout->addWidget(AlsoTranslatedLbl);
    connect(SuggestionsLV, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit Chosen(SuggestionsLV->indexOfTopLevelItem(item)); });
    UpdateProgramTexts();
    Clear();
}

void TkvSuggestionsPane::Show(const QList<TkvShownSuggestion>& suggestions, const QString& alsoTranslated) {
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
}

void TkvSuggestionsPane::UpdateProgramTexts() {
    SuggestionsLV->setHeaderLabels({FText(TkvText::MatchColumn), FText(TkvText::TranslationColumn),
                                    FText(TkvText::ReferenceColumn), FText(TkvText::FromColumn)});
    SuggestionsLV->setAccessibleName(FText(TkvText::SuggestionsName));
}

QSize TkvSuggestionsPane::sizeHint() const {
    constexpr int ShownRows = 6; // the header, four suggestions and the line below
    return {QWidget::sizeHint().width(), fontMetrics().height() * ShownRows + 24};
}
