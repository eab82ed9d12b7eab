// The Pascal unit of any words: one constant line for each word of at most 30 bytes, made of the
// identifier's own characters only, and the report counting the rest.
#include "kvLanguage.h"
#include "kvPascalUnit.h"
#include "kvWordText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TkvLanguage language;
    TkvTextImportResult imported;
    ImportWordText(language, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), imported);
    TkvPascalReport report;
    const QByteArray unit = PascalUnitText(language, QStringLiteral("u"), &report);
    quint32 constants = 0;
    for (quint32 i = 0; i < language.Count(); ++i)
        constants += language.WordAt(i)->Text.size() <= PascalIdentifierTextLimit ? 1 : 0;
    if (report.LeftOut != language.Count() - constants || report.RepeatedNames > constants ||
        quint32(unit.count("\r\n    kvl_")) != constants || !unit.endsWith("end.\r\n"))
        std::abort();
    return 0;
}
