// Loading and saving through real files: a fuzzed language file beside a fuzzed Default.kvlg. The check
// that reads no texts says what the load says; a file that loads must save, and the saved file must read
// back to the same header, icon and words.
#include "kvFileRoutines.h"
#include "kvFuzzSupport.h"
#include "kvLanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayList files =
        kvfuzz::parts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), 2);
    const QString folder = kvfuzz::scratchFolder();
    WriteFileSafely(folder + QStringLiteral("l.kvlg"), files.value(0));
    if (files.size() > 1)
        WriteFileSafely(folder + QStringLiteral("Default.kvlg"), files.value(1));
    TkvLanguage language;
    const TkvFileResult loaded = language.LoadFromFile(folder + QStringLiteral("l.kvlg"));
    quint32 checkedWords = 0;
    const TkvFileResult checked = TkvLanguage::CheckFile(folder + QStringLiteral("l.kvlg"), checkedWords);
    if (checked.Status != loaded.Status || (loaded.Ok() && checkedWords != language.Count()))
        kvfuzz::fault();
    if (!loaded.Ok())
        return 0;
    if (language.Count() == 0)
        return 0;
    if (!language.SaveToFile(folder + QStringLiteral("saved.kvlg")).Ok())
        kvfuzz::fault(); // a language that loaded always fits a file again
    TkvLanguage again;
    if (!again.LoadFromFile(folder + QStringLiteral("saved.kvlg")).Ok() ||
        again.Count() != language.Count() || again.EnglishName != language.EnglishName.left(NameLength) ||
        again.LangID != language.LangID || again.HasIcon != language.HasIcon ||
        again.Icon.Bytes() != language.Icon.Bytes())
        kvfuzz::fault();
    for (quint32 i = 0; i < language.Count(); ++i) {
        if (again.WordAt(i)->ID != language.WordAt(i)->ID ||
            again.WordAt(i)->Text != language.WordAt(i)->Text)
            kvfuzz::fault();
    }
    return 0;
}
