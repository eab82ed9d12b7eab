#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QSettings;

// The editor's per-user settings as values: what is read at start-up and written when the main window
// closes. Values that the store lacks, or that have the wrong type, are left empty.
struct TkvSettings {
    QString ExePath;                       // written, never read
    std::optional<QRect> MainWindowBounds; // written only when the window is not maximized
    std::optional<bool> MainWindowMaximized;
    std::optional<QRect> AddWordWindowBounds; // only the size is read back
    std::optional<qint32> LanguageID;         // the interface language's row in the change-language list
    std::optional<QString> LanguageFile;
    std::optional<QString> LastOpenFilePath;
    std::optional<QString> LastOpenFile;
    std::optional<QStringList> RecentFiles; // most recent first
    // The word list's view (View menu): 0 by position, 1 by ID; 0 all words, 1 missing, 2 with problems,
    // 3 with spelling errors.
    // A value outside those is not read.
    std::optional<qint32> ListOrder;
    std::optional<qint32> ListFilter;
    std::optional<bool> SuggestionsShown; // View > Suggestions
    // The translation memory's file, where it is not the editor's own (written only as it was read).
    std::optional<QString> MemoryPath;
    // The spelling dictionaries chosen for files, "file<tab>dictionary", the latest first (at most 50).
    std::optional<QStringList> SpellingLanguages;
};

// The longest remembered path; longer ones are cut.
constexpr qsizetype RememberedTextLength = 255;

// Reads the values. The main window's bounds are read only when "MainWindowTop" exists; every other value
// whenever it exists with the right type.
TkvSettings ReadSettings(QSettings& store);
// Writes the values that are set, in the store's fixed order; false when the store could not be written.
bool WriteSettings(QSettings& store, const TkvSettings& settings);

// The recent files to store when another run of the program may have stored its own since this one read
// them (loaded): this run's list first, then the files the store has gained since, at most `most` in all.
// A file this run took out of its list stays out.
QStringList MergedRecentFiles(const QStringList& mine, const QStringList& loaded, const QStringList& stored,
                              int most);

// Where a window stored at these bounds goes among the screens present now (their available areas): on the
// screen it overlaps most, no larger than that screen's area and moved into it where it stands partly
// outside; a window that would lie on no present screen
// (a monitor unplugged since) goes to the primary screen's top left corner.
QRect PlaceOnScreens(const QRect& bounds, const QList<QRect>& availableAreas, const QRect& primaryArea);

// The files that QSettings(organization, application) reads on this system, where the settings are files
// (on Windows they are in the registry, on macOS in the system's preferences: none are listed there).
QStringList SettingsFiles(const QString& organization, const QString& application);
// The first of those files that exists but is no regular file (reading a FIFO would wait for ever, and
// QSettings reads as soon as it is made); empty when there is none.
QString UnreadableSettingsFile(const QString& organization, const QString& application);
