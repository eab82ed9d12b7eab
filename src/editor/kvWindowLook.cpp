#include "kvWindowLook.h"

#include "kvListBox.h"

#include <QGuiApplication>
#include <QScreen>

void SetDesignedListLook(TkvListBox& list) {
    QFont itemFont = list.font();
    itemFont.setPixelSize(16);
    itemFont.setBold(true);
    list.setFont(itemFont);
    QFont signFont = list.font();
    signFont.setPixelSize(11);
    signFont.setBold(false);
    list.SetSignFont(signFont);
    list.SetSelectedColor(QColor(0, 0, 128));
    list.SetItemHeight(42);
}

void CentreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}
