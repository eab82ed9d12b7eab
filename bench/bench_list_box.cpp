// The list box is virtual: a paint of a million items costs what a paint of ten items of the same height
// costs.
#include "kvBenchBudgets.h"
#include "kvListBox.h"

#include <QApplication>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The list is sized to exactly ten rows tall, so a paint can show at most ten rows whether it
// holds ten items or a million.
constexpr int RowsOnScreen = 10;

// Counts every row the list asks OnGetItems for, across all paints.
int rowsFetched = 0;

std::unique_ptr<TkvListBox> makeList(int itemCount) {
    auto list = std::make_unique<TkvListBox>();
    list->resize(400, RowsOnScreen * list->ItemHeight());
    list->SetItemsCount(itemCount);
    // Selecting the middle item shows rows from the middle of the million, not only those at its
    // start.
    list->SetItemIndex(itemCount / 2);
    list->OnGetItems = [](QObject*, int index, QPixmap&, QString& item, QString& sign) {
        ++rowsFetched;
        item = QString::number(index) + QStringLiteral("=Word");
        sign = QStringLiteral("Default word");
    };
    list->show();
    while (!list->windowHandle() || !list->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    return list;
}

void PaintList(benchmark::State& state) {
    const auto list = makeList(int(state.range(0)));
    // Set to zero here because showing and exposing the list already fetched rows that no measured
    // paint asked for.
    rowsFetched = 0;
    for (auto _ : state)
        list->Paint();
    // Example: 50 paints fetching 500 rows report 10 rows a paint.
    state.counters["rows_per_paint"] = double(rowsFetched) / double(state.iterations());
}

BENCHMARK(PaintList)->Arg(10)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarksWithBudgets(argc, argv, {{"PaintList/1000000", "PaintList/10", 1.3}});
}
