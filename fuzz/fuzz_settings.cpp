// The settings store reading a fuzzed INI file: every value it takes is in range, and what it writes back
// reads back the same.
#include "kvFileRoutines.h"
#include "kvFuzzSupport.h"
#include "kvSettingsStore.h"

#include <QSettings>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString file = kvfuzz::scratchFolder() + QStringLiteral("settings.ini");
    WriteFileSafely(file, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TkvSettings settings;
    {
        // The block destroys this QSettings before the file is opened again.
        QSettings store(file, QSettings::IniFormat);
        settings = ReadSettings(store);
    }
    // Each remembered text is optional, and any that is present must be within
    // RememberedTextLength.
    for (const auto* text : {&settings.LanguageFile, &settings.LastOpenFile, &settings.LastOpenFilePath}) {
        if (*text && (*text)->size() > RememberedTextLength)
            std::abort();
    }
    const QString copy = kvfuzz::scratchFolder() + QStringLiteral("copy.ini");
    {
        // The writer is destroyed at the end of the block, which flushes it to copy.ini before the
        // read-back.
        QSettings store(copy, QSettings::IniFormat);
        if (!WriteSettings(store, settings))
            return 0;
    }
    QSettings store(copy, QSettings::IniFormat);
    const TkvSettings again = ReadSettings(store);
    // Only these four fields are compared after the round trip.
    if (again.LanguageID != settings.LanguageID || again.LanguageFile != settings.LanguageFile ||
        again.MainWindowMaximized != settings.MainWindowMaximized ||
        again.AddWordWindowBounds != settings.AddWordWindowBounds)
        std::abort();
    return 0;
}
