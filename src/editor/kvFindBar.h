#pragma once

#include "kvEncodings.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class TkvLanguage;

class TkvWordRows;
class TkvWordSearch;
class TkvWordStatus;

// The two find boxes ("Find word", "Find by ID") and the commands that move through the list by what the
// rows hold: Find next and previous, and the next and previous word that is missing or has a problem.
// The bar chooses rows; the list that shows them selects them (RowChosen, RowFound).
class TkvFindBar : public QWidget {
    Q_OBJECT

public:
    // selectedRow: the list's selected row; editedId: the ID of the word the boxes edit, if any.
    TkvFindBar(const TkvWordRows& rows, const TkvWordStatus& status, const TkvLanguage& language,
               std::function<TkvCodecs()> codecs, TkvPlatformServices& platform, TkvTextOf text,
               std::function<int()> selectedRow, std::function<std::optional<quint32>()> editedId,
               QWidget* parent);

    // Ends a search as you type that is still scoring rows.
    void Cancel();
    // Find next (previous) row whose word or reference holds the text of "Find word".
    void FindText(bool backwards);
    // The next (previous) row that is missing or has a problem.
    void MoveToMissingOrProblem(bool backwards);

    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* FindEdt = nullptr;
    QLineEdit* FindIDEdt = nullptr;
    TkvWordSearch* Search = nullptr;

    void FindBtnClick();
    void FindIDEdtChange();
    void FindEdtClick();
    void FindIDEdtClick();

signals:
    // The row to select: the best match of the search as you type, or the row of the ID typed.
    void RowChosen(int row);
    // A row that Find or the move to a missing or problem word reached; wrapped: the search went on from
    // the other end of the list.
    void RowFound(int row, bool backwards, bool wrapped);
    // A sentence for the status bar.
    void Report(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What Next and Previous say when no row is left to go to.
    TkvText NothingLeftText() const;

    const TkvWordRows& FRows;
    const TkvWordStatus& FStatus;
    const TkvLanguage& FLanguage;
    std::function<TkvCodecs()> FCodecs;
    TkvPlatformServices& FPlatform;
    TkvTextOf FText;
    std::function<int()> FSelectedRow;
    std::function<std::optional<quint32>()> FEditedId;
};
