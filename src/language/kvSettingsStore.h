#pragma once

#include <QRect>
#include <QSize>
#include <QString>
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
};

// The longest remembered path; longer ones are cut.
constexpr qsizetype RememberedTextLength = 255;

// Reads the values. The main window's bounds are read only when "MainWindowTop" exists; every other value
// whenever it exists with the right type.
TkvSettings ReadSettings(QSettings& store);
// Writes the values that are set, in the store's fixed order; false when the store could not be written.
bool WriteSettings(QSettings& store, const TkvSettings& settings);
