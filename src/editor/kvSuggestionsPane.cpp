/*
 * Shows the selected word's suggestions in a four-column list with a wrapped line of other
 * translations below it, and beside them a second list of the word in other languages. Show
 * rebuilds all three on each call, and Clear is Show with nothing. Rows with a refusal are
 * disabled, and activating a row emits Chosen with its position. A private delegate repaints only
 * the reference column, marking the character positions stored under DiffersRole.
 */
#include "kvSuggestionsPane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The third of the four columns: Show stores each row's differing positions in this column, and
// only this column gets the marking delegate.
constexpr int ReferenceColumn = 2;

// Paints a reference text with the characters it does not share with the selected word's reference in bold
// and red, so that the translator sees what the suggestion's translation may need changed.
class TkvDifferencesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A row with no marked positions, including each row Show gave an empty list, keeps the
        // style's ordinary painting and its elision.
        const auto marked = index.data(TkvSuggestionsPane::DiffersRole).value<QList<qsizetype>>();
        if (marked.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString text = item.text;
        // The style draws the background, the selection and the focus without text, and the
        // characters are then drawn over it one by one.
        item.text.clear();
        QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        // The text rectangle inset by 2 pixels on each side; clipping to it cuts a long reference
        // off at the column's edge instead of eliding it.
        const QRect area =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget).adjusted(2, 0, -2, 0);
        QFont bold = item.font;
        bold.setBold(true);
        // Unmarked characters take the palette's text colour, or its highlighted-text colour on a
        // selected row.
        const QColor normal = item.palette.color(
            item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setClipRect(area);
        int x = area.left();
        // Each character moves x on by its width in the font it was drawn in, so bold characters
        // push the rest along; for 'Save' with position 0 marked, only 'S' is bold and red.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool differs = marked.contains(i);
            painter->setFont(differs ? bold : item.font);
            painter->setPen(differs ? QColor(200, 0, 0) : normal);
            const QString character = text.mid(i, 1);
            painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, character);
            x += QFontMetrics(painter->font()).horizontalAdvance(character);
        }
        painter->restore();
    }
};

} // namespace

TkvSuggestionsPane::TkvSuggestionsPane(TkvTextOf text, QWidget* parent)
    : QWidget(parent), FText(std::move(text)) {
    SuggestionsLV = new QTreeWidget(this);
    // Four columns, matching the four header labels from UpdateProgramTexts and the four texts
    // Show gives each row.
    SuggestionsLV->setColumnCount(4);
    SuggestionsLV->setRootIsDecorated(false);
    SuggestionsLV->setUniformRowHeights(true);
    SuggestionsLV->setAllColumnsShowFocus(true);
    SuggestionsLV->header()->setStretchLastSection(true);
    SuggestionsLV->setItemDelegateForColumn(ReferenceColumn, new TkvDifferencesDelegate(SuggestionsLV));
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
    // The position among the top-level rows is the index Show gave the row, one less than its
    // shown number.
    connect(SuggestionsLV, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { emit Chosen(SuggestionsLV->indexOfTopLevelItem(item)); });
    // Labels come first, then Clear, which hides the empty label and the other-languages list
    // until Show has something for them.
    UpdateProgramTexts();
    Clear();
}

void TkvSuggestionsPane::Show(const QList<TkvShownSuggestion>& suggestions, const QString& alsoTranslated,
                              const QList<TkvOtherLanguageWord>& otherLanguages) {
    SuggestionsLV->clear();
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        const TkvShownSuggestion& suggestion = suggestions[i];
        // The first column holds the number and the match: index 0 with Percent 87 gives '1  87%'.
        auto* item =
            new QTreeWidgetItem(SuggestionsLV, {QStringLiteral("%1  %2%").arg(i + 1).arg(suggestion.Percent),
                                                suggestion.Text, suggestion.Reference, suggestion.From});
        item->setData(ReferenceColumn, DiffersRole, QVariant::fromValue(suggestion.ReferenceDiffers));
        // A non-empty Refusal keeps the row visible but disabled, with the reason as the tooltip
        // over all four columns.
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
        // The flag bytes are read as ICO data, and an empty or unreadable flag leaves the row
        // without an icon.
        if (!word.Flag.isEmpty() && flag.loadFromData(word.Flag, "ICO"))
            item->setIcon(0, QIcon(flag));
    }
    OtherLanguagesLV->resizeColumnToContents(0);
    // Hidden when no other language has the word, so the hidden list takes no room in the layout.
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
    // Six font heights plus 24 pixels: a font height of 16 gives 120. The width is the layout's
    // own.
    return {QWidget::sizeHint().width(), fontMetrics().height() * ShownRows + 24};
}
