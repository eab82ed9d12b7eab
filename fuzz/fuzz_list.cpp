// The language list over a folder of fuzzed files: every entry it keeps is a readable header, in order.
#include "kvFileRoutines.h"
#include "kvFuzzSupport.h"
#include "kvLanguageList.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayList files =
        kvfuzz::parts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), 4);
    const QString folder = kvfuzz::scratchFolder();
    for (qsizetype i = 0; i < files.size(); ++i)
        WriteFileSafely(folder + QStringLiteral("l%1.kvlg").arg(i), files[i]);
    const TkvLanguageList list(folder);
    if (list.Count() > files.size())
        kvfuzz::fault();
    QByteArray previous;
    for (qint32 i = 0; i < list.Count(); ++i) {
        TkvLanguageInfo info;
        list.GetItem(i, info);
        // Names compare as the format's strings do: a NUL byte ends one.
        const QByteArray name = UpperCase1252(info.EnglishName);
        if (i > 0 && std::strcmp(name.constData(), previous.constData()) < 0)
            kvfuzz::fault();
        previous = name;
    }
    return 0;
}
