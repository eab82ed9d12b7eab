// A text imported into a language that has words already: every ID of either ends with the imported text
// where the text has it, else with the word it had, in ascending order.
#include "kvFuzzSupport.h"
#include "kvLanguage.h"
#include "kvNumbers.h"
#include "kvWordText.h"

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayList texts =
        kvfuzz::parts(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), 2);
    TkvLanguage language;
    TkvTextImportResult first;
    if (!ImportWordText(language, texts.value(0), first).Ok())
        kvfuzz::fault();
    std::map<quint32, QByteArray> expected;
    for (quint32 i = 0; i < language.Count(); ++i)
        expected[language.WordAt(i)->ID] = language.WordAt(i)->Text.toByteArray();
    // Edits between the imports, as a translator makes them.
    if (language.Count() > 0) {
        language.SetWord(language.WordAt(0)->ID, "edited");
        expected[language.WordAt(0)->ID] = "edited";
    }
    for (QByteArrayView line : SplitTextLines(texts.value(1))) {
        const qsizetype equals = line.indexOf('=');
        if (const auto id = equals < 0 ? std::nullopt : ParseUnsigned(line.first(equals)))
            expected[*id] = line.sliced(equals + 1).toByteArray();
    }
    TkvTextImportResult second;
    if (!ImportWordText(language, texts.value(1), second).Ok() || language.Count() != expected.size())
        kvfuzz::fault();
    quint32 i = 0;
    for (const auto& [id, text] : expected) {
        if (language.WordAt(i)->ID != id || language.WordAt(i)->Text != text)
            kvfuzz::fault();
        ++i;
    }
    return 0;
}
