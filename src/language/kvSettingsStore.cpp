#include "kvSettingsStore.h"

#include <QSettings>

namespace {

std::optional<qint32> readInteger(const QSettings& store, const QString& name) {
    const QVariant value = store.value(name);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qint32 number = value.toInt(&ok);
    return ok ? std::optional<qint32>(number) : std::nullopt;
}

std::optional<QString> readText(const QSettings& store, const QString& name) {
    const QVariant value = store.value(name);
    if (!value.isValid() || !value.canConvert<QString>() || value.metaType().id() == QMetaType::QStringList)
        return std::nullopt;
    return value.toString().left(RememberedTextLength);
}

std::optional<QRect> readBounds(const QSettings& store, const QString& window, bool withPosition) {
    const auto top = readInteger(store, window + QStringLiteral("Top"));
    const auto left = readInteger(store, window + QStringLiteral("Left"));
    const auto width = readInteger(store, window + QStringLiteral("Width"));
    const auto height = readInteger(store, window + QStringLiteral("Height"));
    if (!width || !height || (withPosition && (!top || !left)))
        return std::nullopt;
    return QRect(left.value_or(0), top.value_or(0), *width, *height);
}

void writeBounds(QSettings& store, const QString& window, const QRect& bounds) {
    store.setValue(window + QStringLiteral("Top"), bounds.top());
    store.setValue(window + QStringLiteral("Left"), bounds.left());
    store.setValue(window + QStringLiteral("Width"), bounds.width());
    store.setValue(window + QStringLiteral("Height"), bounds.height());
}

} // namespace

TkvSettings ReadSettings(QSettings& store) {
    TkvSettings settings;
    if (store.contains(QStringLiteral("MainWindowTop")))
        settings.MainWindowBounds = readBounds(store, QStringLiteral("MainWindow"), true);
    if (const auto maximized = readInteger(store, QStringLiteral("MainWindowMaximized")))
        settings.MainWindowMaximized = *maximized != 0;
    settings.AddWordWindowBounds = readBounds(store, QStringLiteral("AddWordWindow"), false);
    settings.LanguageID = readInteger(store, QStringLiteral("LanguageID"));
    settings.LanguageFile = readText(store, QStringLiteral("LanguageFile"));
    settings.LastOpenFilePath = readText(store, QStringLiteral("LastOpenFilePath"));
    settings.LastOpenFile = readText(store, QStringLiteral("LastOpenFile"));
    return settings;
}

bool WriteSettings(QSettings& store, const TkvSettings& settings) {
    if (!store.isWritable())
        return false;
    store.setValue(QStringLiteral("ExePath"), settings.ExePath);
    if (settings.MainWindowBounds)
        writeBounds(store, QStringLiteral("MainWindow"), *settings.MainWindowBounds);
    if (settings.MainWindowMaximized)
        store.setValue(QStringLiteral("MainWindowMaximized"), *settings.MainWindowMaximized ? 1 : 0);
    if (settings.AddWordWindowBounds)
        writeBounds(store, QStringLiteral("AddWordWindow"), *settings.AddWordWindowBounds);
    const auto writeText = [&store](const char* name, const std::optional<QString>& text) {
        if (text)
            store.setValue(QLatin1String(name), text->left(RememberedTextLength));
    };
    if (settings.LanguageID)
        store.setValue(QStringLiteral("LanguageID"), *settings.LanguageID);
    writeText("LanguageFile", settings.LanguageFile);
    writeText("LastOpenFilePath", settings.LastOpenFilePath);
    writeText("LastOpenFile", settings.LastOpenFile);
    store.sync();
    return store.status() == QSettings::NoError;
}
