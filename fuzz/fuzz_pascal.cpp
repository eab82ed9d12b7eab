// The Pascal unit of any words: one constant line for each word of at most 30 bytes whose name no earlier
// word has (without regard to case), and the report counting the rest.
#include "kvLanguage.h"
#include "kvPascalUnit.h"
#include "kvWordText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TkvLanguage language;
    TkvTextImportResult imported;
    ImportWordText(language, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), imported);
    TkvPascalReport report;
    const QByteArray unit = PascalUnitText(language, QStringLiteral("u"), &report);
    quint32 shortWords = 0;
    for (quint32 i = 0; i < language.Count(); ++i)
        shortWords += language.WordAt(i)->Text.size() <= PascalIdentifierTextLimit ? 1 : 0;
    const auto repeated = quint32(report.RepeatedIds.size());
    if (report.LeftOut != language.Count() - shortWords || repeated > shortWords ||
        quint32(unit.count("\r\n    kvl_")) != shortWords - repeated || !unit.endsWith("end.\r\n") ||
        !report.ProposedUnitName.isEmpty())
        std::abort();
    return 0;
}
