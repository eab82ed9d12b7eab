/*
 * Maps the program's settings between a QSettings store and TkvSettings, where every field is
 * optional. A value that is missing, of the wrong type or out of range is read as empty, and only
 * present fields are written, so an absent field leaves the stored value as it was. Window bounds
 * take four keys per window, named by prefix. The file also places a window rectangle on the
 * available screens, lists the files QSettings reads on Unix systems other than macOS, and merges
 * recent-file lists.
 */
#include "kvSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <limits>

namespace {

// A value outside the 32-bit range is skipped like one of the wrong type (converted to int, it would wrap).
std::optional<qint32> readInteger(const QSettings& store, const QString& name) {
    const QVariant value = store.value(name);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // toLongLong also accepts numbers stored as text, so "42" reads as 42, while "abc" and
    // 3000000000 are both refused.
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

std::optional<QString> readText(const QSettings& store, const QString& name) {
    const QVariant value = store.value(name);
    // A string list is refused even though QVariant could turn it into one string; accepted text
    // is cut to RememberedTextLength characters.
    if (!value.isValid() || !value.canConvert<QString>() || value.metaType().id() == QMetaType::QStringList)
        return std::nullopt;
    return value.toString().left(RememberedTextLength);
}

std::optional<QRect> readBounds(const QSettings& store, const QString& window, bool withPosition) {
    const auto top = readInteger(store, window + QStringLiteral("Top"));
    const auto left = readInteger(store, window + QStringLiteral("Left"));
    const auto width = readInteger(store, window + QStringLiteral("Width"));
    const auto height = readInteger(store, window + QStringLiteral("Height"));
    // Width and height must both read; the position is needed only withPosition, and otherwise a
    // missing Top or Left becomes 0.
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
    // Main window bounds are read only when their Top key exists at all, and then all four keys
    // must read.
    if (store.contains(QStringLiteral("MainWindowTop")))
        settings.MainWindowBounds = readBounds(store, QStringLiteral("MainWindow"), true);
    if (const auto maximized = readInteger(store, QStringLiteral("MainWindowMaximized")))
        settings.MainWindowMaximized = *maximized != 0;
    settings.AddWordWindowBounds = readBounds(store, QStringLiteral("AddWordWindow"), false);
    settings.LanguageID = readInteger(store, QStringLiteral("LanguageID"));
    settings.LanguageFile = readText(store, QStringLiteral("LanguageFile"));
    settings.LastOpenFilePath = readText(store, QStringLiteral("LastOpenFilePath"));
    settings.LastOpenFile = readText(store, QStringLiteral("LastOpenFile"));
    if (const QVariant recent = store.value(QStringLiteral("RecentFiles")); recent.isValid()) {
        QStringList files;
        for (const QString& file : recent.toStringList())
            files.append(file.left(RememberedTextLength));
        settings.RecentFiles = files;
    }
    const auto readChoice = [&store](const QString& name, qint32 choices) -> std::optional<qint32> {
        const auto value = readInteger(store, name);
        // A choice outside 0 to choices-1 reads as empty: ListOrder takes 0 or 1, ListFilter 0 to
        // 3.
        return value && *value >= 0 && *value < choices ? value : std::nullopt;
    };
    settings.ListOrder = readChoice(QStringLiteral("ListOrder"), 2);
    settings.ListFilter = readChoice(QStringLiteral("ListFilter"), 4);
    if (const auto shown = readInteger(store, QStringLiteral("SuggestionsShown")))
        settings.SuggestionsShown = *shown != 0;
    settings.MemoryPath = readText(store, QStringLiteral("MemoryPath"));
    if (const QVariant chosen = store.value(QStringLiteral("SpellingLanguages")); chosen.isValid())
        settings.SpellingLanguages = chosen.toStringList().mid(0, 50);
    return settings;
}

bool WriteSettings(QSettings& store, const TkvSettings& settings) {
    // A store that is not writable gets nothing written and reports failure at once.
    if (!store.isWritable())
        return false;
    // ExePath is the only value written unconditionally.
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
    if (settings.RecentFiles)
        store.setValue(QStringLiteral("RecentFiles"), *settings.RecentFiles);
    if (settings.ListOrder)
        store.setValue(QStringLiteral("ListOrder"), *settings.ListOrder);
    if (settings.ListFilter)
        store.setValue(QStringLiteral("ListFilter"), *settings.ListFilter);
    if (settings.SuggestionsShown)
        store.setValue(QStringLiteral("SuggestionsShown"), *settings.SuggestionsShown ? 1 : 0);
    writeText("MemoryPath", settings.MemoryPath);
    if (settings.SpellingLanguages)
        store.setValue(QStringLiteral("SpellingLanguages"), *settings.SpellingLanguages);
    // sync writes to storage first, so status reflects write errors as well as format errors.
    store.sync();
    return store.status() == QSettings::NoError;
}

QRect PlaceOnScreens(const QRect& bounds, const QList<QRect>& availableAreas, const QRect& primaryArea) {
    const QRect* landsOn = nullptr;
    qint64 largestOverlap = 0;
    for (const QRect& area : availableAreas) {
        const QRect overlap = area.intersected(bounds);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        // Strict > keeps the first of equally overlapping areas; a rectangle touching no area
        // leaves landsOn null and is placed at the primary area's top-left.
        if (size > largestOverlap) {
            largestOverlap = size;
            landsOn = &area;
        }
    }
    const QRect area = landsOn ? *landsOn : primaryArea;
    // Cutting the size to the area's first keeps each clamp's upper bound at or above its lower
    // bound.
    QRect placed(landsOn ? bounds.topLeft() : area.topLeft(), bounds.size().boundedTo(area.size()));
    // Partly outside: moved in by as little as it takes.
    placed.moveLeft(qBound(area.left(), placed.left(), area.left() + area.width() - placed.width()));
    placed.moveTop(qBound(area.top(), placed.top(), area.top() + area.height() - placed.height()));
    return placed;
}

QStringList SettingsFiles(const QString& organization, const QString& application) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // QSettings' own order on these systems: the user's files, then those of the system's folders.
    QStringList files;
    // For each configuration folder, the application's own file comes before the organization-wide
    // one.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        files << QDir(folder).filePath(organization + QStringLiteral("/") + application +
                                       QStringLiteral(".conf"))
              << QDir(folder).filePath(organization + QStringLiteral(".conf"));
    }
    return files;
#else
    Q_UNUSED(organization);
    Q_UNUSED(application);
    return {};
#endif
}

QString UnreadableSettingsFile(const QString& organization, const QString& application) {
    for (const QString& file : SettingsFiles(organization, application)) {
        const QFileInfo info(file);
        // The first listed path that exists but is no regular file, such as a folder; an empty
        // string when there is none.
        if (info.exists() && !info.isFile())
            return file;
    }
    return QString();
}

QStringList MergedRecentFiles(const QStringList& mine, const QStringList& loaded, const QStringList& stored,
                              int most) {
    // mine comes first, cut to most; stored entries are added only if not in loaded and not yet
    // merged. With most 4, mine [a,b], loaded [a,b,c] and stored [c,d,a] give [a,b,d].
    QStringList merged = mine.mid(0, most);
    for (const QString& file : stored) {
        if (merged.size() >= most)
            break;
        if (!loaded.contains(file) && !merged.contains(file))
            merged.append(file);
    }
    return merged;
}
