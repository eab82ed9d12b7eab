// Shows the program's own controls: a picture list box over a million items and a stand-alone skinned
// scroll bar, with the selection and the bar's position in the window title.
#include "Scrolls.h"
#include "kvListBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int ItemCount = 1000000;
constexpr int PictureSize = 32;

// A small striped flag whose colours depend on the item, drawn fresh for every row.
void drawFlag(QPixmap& picture, int index) {
    picture = QPixmap(PictureSize, PictureSize);
    QPainter painter(&picture);
    const QColor colours[] = {Qt::red, Qt::white, Qt::blue, Qt::yellow, Qt::darkGreen};
    for (int stripe = 0; stripe < 3; ++stripe)
        painter.fillRect(0, stripe * PictureSize / 3, PictureSize, PictureSize / 3 + 1,
                         colours[(index + stripe) % 5]);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("kv controls"));
    auto* layout = new QHBoxLayout(&window);

    auto* list = new TkvListBox(&window);
    list->SetPictureWidth(PictureSize);
    list->SetPictureHeight(PictureSize);
    list->SetItemsCount(ItemCount);
    list->OnGetItems = [](QObject*, int index, QPixmap& picture, QString& item, QString& sign) {
        drawFlag(picture, index);
        item = QStringLiteral("Item %1").arg(index);
        sign = index % 7 == 0 ? QString() : QStringLiteral("sign text of item %1").arg(index);
    };
    list->OnItemIndexChange = [&window, list](QObject*) {
        window.setWindowTitle(QStringLiteral("kv controls - item %1").arg(list->ItemIndex()));
    };
    layout->addWidget(list, 1);

    auto* bar = new TSkinScroll(&window);
    bar->OnChenge = [&window, bar](QObject*) {
        window.setWindowTitle(QStringLiteral("kv controls - bar at %1").arg(bar->Position()));
    };
    layout->addWidget(bar);

    window.resize(420, 360);
    window.show();
    list->setFocus();
    return app.exec();
}
