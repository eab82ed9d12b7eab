#include "kvWordPanel.h"

#include "kvEncodedEdit.h"
#include "kvFormControls.h"
#include "kvLanguage.h"
#include "kvListBox.h"
#include "kvUpDown.h"
#include "kvWindowLook.h"
#include "kvWordChecks.h"
#include "kvWordDocument.h"
#include "kvWordStatus.h"
#include "kvWordStatusTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr int MarkSize = 16;
// A row shows at most this many characters of a word or its reference, then "…": laying out a word of
// megabytes would hold the window for seconds at every paint.
constexpr qsizetype LongestRowText = 1000;
// A word longer than this many bytes shows in the word box as its beginning, read-only.
constexpr qsizetype LongestEditedWord = 64 * 1024;

// At most the first `bytes` bytes of a text.
QByteArrayView beginning(QByteArrayView text, qsizetype bytes) {
    return text.first(qMin(text.size(), bytes));
}

// The row's text of a word: decoded from as few of its bytes as the row can show.
QString rowText(const TkvTextCodec& codec, QByteArrayView bytes) {
    // No character set of the list takes more than four bytes a character.
    constexpr qsizetype MostBytes = 4 * LongestRowText;
    QString text = codec.Decode(beginning(bytes, MostBytes));
    if (bytes.size() <= MostBytes && text.size() <= LongestRowText)
        return text;
    text.truncate(LongestRowText);
    return text + QChar(0x2026);
}
// The add-word dialog's proposal for a language with no word and no reference.
constexpr quint32 FirstWordId = 100;
const QByteArray FirstWordText("Not");

} // namespace

TkvWordPanel::TkvWordPanel(TkvLanguage& language, TkvWordDocument& document, TkvWordRows& rows,
                           std::function<TkvCodecs()> codecs, TkvPlatformServices& platform, TkvTextOf text,
                           std::function<void(quint32 id, const QString& proposed)> showAddWordDialog,
                           QWidget* parent)
    : QWidget(parent), FLanguage(language), FDocument(document), FRows(rows), FCodecs(std::move(codecs)),
      FCodec([this]() -> const TkvTextCodec& { return FCodecs().Words; }), FPlatform(platform),
      FText(std::move(text)), FShowAddWordDialog(std::move(showAddWordDialog)) {
    CreateList();
    CreateBoxes();
    FRowBuild = new TkvSlicedWork(this);
    connect(FRowBuild, &TkvSlicedWork::Finished, this, &TkvWordPanel::RowsBuilt);
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(1, 1, 1, 3);
    panel->setSpacing(3);
    panel->addWidget(LangLB, 1);
    auto* defaultRow = new QHBoxLayout;
    defaultRow->setContentsMargins(2, 0, 2, 0);
    defaultRow->setSpacing(2);
    defaultRow->addWidget(DefWordEdt, 1);
    defaultRow->addWidget(WorIndexEdt);
    panel->addLayout(defaultRow);
    auto* wordRow = new QHBoxLayout;
    wordRow->setContentsMargins(2, 0, 2, 0);
    wordRow->addWidget(WordEdt);
    panel->addLayout(wordRow);
}

void TkvWordPanel::CreateList() {
    LangLB = new TkvListBox(this);
    SetDesignedListLook(*LangLB);
    LangLB->SetItemsCount(0);
    // Room for a mark at the left of each row: a missing word, a word with a problem.
    LangLB->SetPictureWidth(MarkSize);
    LangLB->SetPictureHeight(MarkSize);
    FMissingMark = MissingMark(MarkSize, devicePixelRatio());
    FProblemMark = ProblemMark(MarkSize, devicePixelRatio());
    FSpellingMark = SpellingMark(MarkSize, devicePixelRatio());
    LangLB->OnGetItems = [this](QObject* sender, int index, QPixmap& picture, QString& item, QString& sign) {
        LangLBGetItems(sender, index, picture, item, sign);
    };
    LangLB->OnClick = [this](QObject*) { LangLBClick(); };
    // A screen reader hears a row's reference and, after it, what is wrong with the word.
    LangLB->OnGetDescription = [this](int row) {
        QString item;
        QString reference;
        LangLB->GetRowTexts(row, item, reference);
        const QString problem = RowProblemText(FRows.At(row));
        return problem.isEmpty() ? reference : reference + QStringLiteral(" \u2014 ") + problem;
    };
    LangLB->OnItemIndexChange = [this](QObject*) { LangLBClick(); };
    LangLB->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LangLBClick();
            WordEdt->setFocus();
        }
    };
}

void TkvWordPanel::CreateBoxes() {
    DefWordEdt = MakeEdit(this);
    DefWordEdt->setReadOnly(true);
    WorIndexEdt = MakeEdit(this, QStringLiteral("0"));
    // Room for the largest word ID, beside the box's frame and margins.
    WorIndexEdt->setFixedWidth(
        qMax(76, WorIndexEdt->fontMetrics().horizontalAdvance(QStringLiteral("4294967295")) + 12));
    UpDown3 = new TkvUpDown(WorIndexEdt, 0, SpinnerMaximum, this);
    UpDown3->hide();
    WordEdt = new TkvUnderlinedEdit(this);
    ShapeEdit(WordEdt);
    FWordEdtText = new TkvEncodedEdit(WordEdt, FCodec, FPlatform);
    FWordEdtText->OnRefused = [this](const QString& refused) {
        emit Report(CannotBeStoredText(FText, refused, FCodec().Encoding()));
    };
    FWordEdtText->OnEdit = [this] { WordEdtChange(); };
    for (QLineEdit* box : {DefWordEdt, WorIndexEdt, static_cast<QLineEdit*>(WordEdt)})
        box->installEventFilter(this);
}

bool TkvWordPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == WordEdt || watched == DefWordEdt))
        WordEdtKeyDown(static_cast<QKeyEvent*>(event)->key());
    else if (event->type() == QEvent::MouseButtonRelease && watched == DefWordEdt)
        DefWordEdtClick();
    else if (event->type() == QEvent::MouseButtonRelease && watched == WorIndexEdt)
        WorIndexEdtClick();
    return QWidget::eventFilter(watched, event);
}

void TkvWordPanel::UpdateProgramTexts() {
    LangLB->setAccessibleName(FText(TkvText::WordListName));
    DefWordEdt->setAccessibleName(FText(TkvText::DefaultWordBoxName));
    WorIndexEdt->setAccessibleName(FText(TkvText::WordIdBoxName));
    NameSpinner(*UpDown3, FText(TkvText::WordIdBoxName), FText);
    WordEdt->setAccessibleName(FText(TkvText::WordBoxName));
}

void TkvWordPanel::RefreshWordList() {
    LangLB->SetItemsCount(FRows.Count());
    LangLB->Paint();
}

void TkvWordPanel::RebuildRows() {
    FRows.Rebuild();
    BuildRows(false);
}

bool TkvWordPanel::IsBuildingRows() const {
    return FRowBuild->IsRunning();
}

void TkvWordPanel::BuildRows(bool selectShownWord) {
    // A row is a step of a merge of two sorted tables (and, filtered, a look into a set): thousands fit
    // between two clock reads.
    constexpr quint32 RowsBetweenClockReads = 8192;
    FSelectShownWhenBuilt = FSelectShownWhenBuilt || selectShownWord;
    FRowBuild->Start([this](quint32 count) { return FRows.Continue(count); }, RowsBetweenClockReads);
}

void TkvWordPanel::RowsBuilt() {
    RefreshWordList();
    if (!std::exchange(FSelectShownWhenBuilt, false))
        return;
    if (FShownId)
        SelectWord(*FShownId);
    else
        LangLBClick();
}

void TkvWordPanel::RepaintMarks() {
    LangLB->update();
}

void TkvWordPanel::ChecksFinished() {
    if (FRows.Filter() == TkvRowFilter::Problems)
        RebuildRows();
    RepaintMarks();
}

void TkvWordPanel::ChangeView(TkvListOrder order, TkvRowFilter filter) {
    FRows.SetView(order, filter);
    BuildRows(true);
}

void TkvWordPanel::Reset() {
    FShownId.reset();
    FSelectShownWhenBuilt = false;
    FRows.Forget();
    RefreshWordList();
}

void TkvWordPanel::LangLBGetItems(QObject*, int ItemIndex, QPixmap& ItemPicture, QString& ItemString,
                                  QString& SignString) {
    const TkvRow row = FRows.At(ItemIndex);
    const TkvCodecs codecs = FCodecs();
    ItemString = QString::number(row.Id) + u'=';
    if (row.Word)
        ItemString += rowText(codecs.Words, FLanguage.WordAt(*row.Word)->Text);
    SignString =
        row.Reference ? rowText(codecs.Reference, FLanguage.DefaultWordAt(*row.Reference)->Text) : QString();
    if (FRows.IsMissingOrProblem(ItemIndex))
        ItemPicture = row.Word ? FProblemMark : FMissingMark;
    else if (FRows.HasSpellingErrors(ItemIndex))
        ItemPicture = FSpellingMark;
}

void TkvWordPanel::LangLBClick() {
    ShowEditedRow();
    emit ShownWordChanged();
}

void TkvWordPanel::ShowEditedRow() {
    DropLeftRow();
    if (const auto row = EditedRow()) {
        const TkvCodecs codecs = FCodecs();
        // Showing a word is no edit of it; a missing word shows empty, and typing adds it.
        const QByteArrayView word = row->Word ? FLanguage.WordAt(*row->Word)->Text : QByteArrayView();
        const bool huge = word.size() > LongestEditedWord;
        WordEdt->setReadOnly(huge); // the box never changes the bytes of a word it cannot show whole
        FWordEdtText->Show(codecs.Words.Decode(beginning(word, LongestEditedWord)));
        WorIndexEdt->setText(QString::number(row->Id));
        DefWordEdt->setText(row->Reference
                                ? codecs.Reference.Decode(beginning(
                                      FLanguage.DefaultWordAt(*row->Reference)->Text, LongestEditedWord))
                                : QString());
        FShownId = row->Id;
        if (huge)
            emit Report(
                FText(TkvText::HugeWord)
                    .arg(QLocale().formattedDataSize(word.size(), 0, QLocale::DataSizeTraditionalFormat)));
        else
            ShowWordProblem(*row);
        return;
    }
    WordEdt->setReadOnly(false);
    FShownId.reset();
    if (FSelectingAfterDelete || !FRows.IsPositionalDefaultRow(LangLB->ItemIndex())) {
        for (QLineEdit* box : {DefWordEdt, WorIndexEdt})
            box->clear();
        FWordEdtText->Show(QString());
        return;
    }
    // A default row past the document's words: the add-word dialog turns it into a word.
    if (FLanguage.DefaultCount() > FLanguage.Count()) {
        if (FLanguage.Count() > 0)
            LangLB->SetItemIndex(int(FLanguage.Count()) - 1);
        ProposeNewWord();
    }
}

QString TkvWordPanel::RowProblemText(const TkvRow& row) const {
    if (!row.Word)
        return row.Reference ? FText(TkvText::MissingWord) : QString();
    QStringList problems;
    for (const TkvProblem& problem : ProblemsOfWord(FLanguage, FCodecs(), row.Id))
        problems << ProblemText(problem, FText);
    return problems.join(u' ');
}

void TkvWordPanel::ShowWordProblem(const TkvRow& row) {
    emit Report(RowProblemText(row));
}

void TkvWordPanel::WordEdtKeyDown(int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        StoreWordEdtText();
        RefreshWordList();
        LangLB->setFocus();
        LangLB->SetItemIndex(LangLB->ItemIndex() + 1);
        LangLBClick();
        emit Modified();
    } else if (Key == Qt::Key_Up || Key == Qt::Key_Down) {
        LangLB->SetItemIndex(LangLB->ItemIndex() + (Key == Qt::Key_Up ? -1 : 1));
        LangLBClick();
    }
}

void TkvWordPanel::WordEdtChange() {
    StoreWordEdtText(); // the document's change signal brings the list and the figures up to date
}

bool TkvWordPanel::StoreWordEdtText() {
    const auto row = EditedRow();
    if (!row || WordEdt->isReadOnly())
        return false;
    // A box that still shows what the word's bytes decode to keeps those bytes, even bytes that the
    // character set cannot decode; a missing word is added by the first character typed.
    if (row->Word && FCodec().Decode(FLanguage.WordAt(*row->Word)->Text) == WordEdt->text())
        return false;
    if (!row->Word && WordEdt->text().isEmpty())
        return false;
    const auto bytes = FCodec().Encode(WordEdt->text());
    if (!bytes)
        return false;
    FDocument.SetText(row->Id, *bytes, TkvEditKind::Typing);
    return true;
}

void TkvWordPanel::DefWordEdtClick() {
    DefWordEdt->selectAll();
    FPlatform.SetClipboardText(DefWordEdt->text());
}

void TkvWordPanel::WorIndexEdtClick() {
    WorIndexEdt->selectAll();
    FPlatform.SetClipboardText(WorIndexEdt->text());
}

void TkvWordPanel::ProposeNewWord() {
    const quint32 count = FLanguage.Count();
    quint32 id = count > 0 ? FLanguage.WordAt(count - 1)->ID + 1 : FirstWordId;
    const TkvCodecs codecs = FCodecs();
    QString proposed = QString::fromLatin1(FirstWordText);
    std::optional<quint32> reference;
    if (count < FLanguage.DefaultCount())
        reference = count;
    else if (count > 0)
        proposed = codecs.Words.Decode(FLanguage.WordAt(count - 1)->Text);
    // In a list by ID a selected missing word is the one to add: its ID and its reference text.
    if (const auto row = EditedRow(); row && !FRows.ShowsPositions() && !row->Word && row->Reference) {
        id = row->Id;
        reference = row->Reference;
    }
    // A reference text is proposed only where the language's character set can store it.
    if (reference) {
        proposed = codecs.Reference.Decode(FLanguage.DefaultWordAt(*reference)->Text);
        if (const QString refused = FirstUnstorable(codecs.Words, proposed); !refused.isEmpty()) {
            RefuseReference(refused);
            proposed.clear();
        }
    }
    FShowAddWordDialog(id, proposed);
}

void TkvWordPanel::RefuseReference(const QString& refused) {
    FPlatform.Beep();
    emit Report(CannotBeStoredText(FText, refused, FCodec().Encoding()));
}

void TkvWordPanel::AddWord(quint32 id, const QByteArray& text) {
    FDocument.SetText(id, text);
    // By position the selection goes to the last word; by ID to the word added.
    if (FRows.ShowsPositions())
        LangLB->SetItemIndex(int(FLanguage.Count()) - 1);
    else
        SelectWord(id);
}

void TkvWordPanel::DeleteWord() {
    const TkvRow row = FRows.At(LangLB->ItemIndex());
    if (!row.Word || FRows.IsPositionalDefaultRow(LangLB->ItemIndex()))
        return;
    FDocument.Delete(row.Id);
    FRows.Refresh(row.Id); // a deleted word may join a filtered list (missing) or leave it (problems)
    RefreshWordList();
    // The selection moves to a word of the document, never to a default-only row (which would open the
    // add-word dialog), and the boxes never keep showing the deleted word.
    const QScopedValueRollback quiet(FSelectingAfterDelete, true);
    const int count = int(FLanguage.Count());
    if (FRows.ShowsPositions() && LangLB->ItemIndex() >= count)
        LangLB->SetItemIndex(count - 1);
    LangLBClick();
}

void TkvWordPanel::CopyReference() {
    const auto row = EditedRow();
    if (!row || !row->Reference) {
        FPlatform.Beep();
        return;
    }
    QString refused;
    const auto text =
        ReferenceInLanguage(FLanguage.DefaultWordAt(*row->Reference)->Text, FCodecs(), &refused);
    if (!text) {
        RefuseReference(refused); // the word stays as it was
        return;
    }
    FDocument.SetText(row->Id, *text);
    SelectWord(row->Id);
    WordEdt->end(false); // typing goes on after the copied text
}

std::optional<TkvRow> TkvWordPanel::EditedRow() const {
    const int selected = LangLB->ItemIndex();
    const TkvRow row = FRows.At(selected);
    if (row.Word || (row.Reference && !FRows.IsPositionalDefaultRow(selected)))
        return row;
    return std::nullopt;
}

std::optional<quint32> TkvWordPanel::EditedId() const {
    if (const auto row = EditedRow())
        return row->Id;
    return std::nullopt;
}

void TkvWordPanel::WordChanged(quint32 id, bool wasInLanguage) {
    FChangedId = id;
    quint32 index = 0;
    const bool presenceChanged = FLanguage.Find(id, index) != wasInLanguage;
    // A word that appears or goes changes the rows only where they list the document's own words; a missing
    // word typed in keeps its row, as does a word deleted from a filtered list (until the selection leaves).
    if (presenceChanged && FRows.Filter() == TkvRowFilter::All)
        FRows.Refresh(id);
    RefreshWordList();
    // The sentence about the shown word follows it as it is typed: a problem put right goes at once.
    if (FShownId == id) {
        if (const auto row = EditedRow(); row && row->Id == id)
            ShowWordProblem(*row);
    }
}

void TkvWordPanel::ShowAfterManyChanged() {
    FChangedId = FShownId; // what Undo and Redo show: no one word of the many
    // Selecting is no request for a new word, even when the nearest row is a default row by position.
    const QScopedValueRollback quiet(FSelectingAfterDelete, true);
    if (FShownId)
        SelectWord(*FShownId);
    else
        LangLBClick();
}

void TkvWordPanel::ShowChangedWord() {
    if (FChangedId)
        SelectWord(*FChangedId);
}

void TkvWordPanel::SelectWord(quint32 id) {
    if (const int row = FRows.RowOfId(id); row >= 0)
        SelectRow(row);
}

void TkvWordPanel::SelectRow(int row) {
    if (row == LangLB->ItemIndex())
        LangLBClick(); // the boxes show the row anew
    else
        LangLB->SetItemIndex(row); // which shows it
}

void TkvWordPanel::SelectRowForTyping(int row) {
    SelectRow(row);
    WordEdt->setFocus();
    WordEdt->end(false);
}

void TkvWordPanel::DropLeftRow() {
    if (!FShownId || FRows.Filter() == TkvRowFilter::All)
        return;
    const int left = FRows.RowOfId(*FShownId);
    const int selected = LangLB->ItemIndex();
    if (left == selected || FRows.At(left).Id != *FShownId || !FRows.LeaveRow(left))
        return;
    FShownId.reset();
    // The rows after it move up one; the selection stays on the row it chose.
    const int now = selected > left ? selected - 1 : selected;
    LangLB->SetItemsCount(FRows.Count());
    LangLB->SetItemIndex(now);
    LangLB->update();
}
