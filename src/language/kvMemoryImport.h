#pragma once

#include "kvFileRoutines.h"
#include "kvTranslationMemory.h"

#include <QByteArray>

// What an import did: Read, the reading of the text (a damaged one leaves the memory as it was); Written,
// the memory's part; how many pairs the text has and how many of them were new.
struct TkvImportResult {
    TkvFileResult Read = TkvFileResult::Success();
    TkvFileResult Written = TkvFileResult::Success();
    qsizetype Pairs = 0;
    qsizetype Added = 0;
};

// Learns the pairs of a TMX text in one transaction: the text is read on a thread of its own while the
// pairs read so far are written on the caller's; the reading thread also prepares them (PreparePair).
// Reading and preparing were a third of an import of a million pairs.
TkvImportResult ImportTmx(TkvTranslationMemory& memory, const QByteArray& text);
