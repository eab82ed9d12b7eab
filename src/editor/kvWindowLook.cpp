/*
 * Helpers for the windows: a list's fonts, colour and row height, centring a window and fitting
 * bounds to the screens, and the icon assembled from PNG sizes.
 */
#include "kvWindowLook.h"

#include <QIcon>

#include "kvListBox.h"
#include "kvSettingsStore.h"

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

QRect PlacedOnScreens(const QRect& bounds) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen, the bounds are returned unchanged.
    if (!primary)
        return bounds;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    // The available areas leave out panels and docks, and the primary screen's area is passed on
    // its own.
    return PlaceOnScreens(bounds, areas, primary->availableGeometry());
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/example.kestrilo.kvLanguageEditor-%1.png").arg(size));
    return icon;
}
