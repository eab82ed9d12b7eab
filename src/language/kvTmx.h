#pragma once

#include "kvFileRoutines.h"
#include "kvTranslationMemory.h"

#include <QByteArray>
#include <QList>
#include <functional>

// TMX 1.4b, the exchange format of translation memories: one <tu> a pair, the reference text in the source
// language's <tuv> and the translation in the target's. The memory's own name of the target language and the
// origin go along as <prop> elements, so that a memory read back is the memory written.

// sourceTag: the reference texts' language (BCP 47).
QByteArray TmxText(const QList<TkvMemoryPair>& pairs, const QString& sourceTag);

// The pairs of a TMX file: each <tuv> of a <tu> beside the one in the header's source language (or, where
// no <tuv> is in it, the first). A target language without the memory's own name takes the language ID of
// its tag ("0:<tag>" for a tag the table does not know). A damaged file fails with the parser's line and
// reason.
TkvFileResult ReadTmx(const QByteArray& text, QList<TkvMemoryPair>& pairs);

// The same a batch of `batchSize` pairs at a time, handed to take as they are read (the last one may be
// smaller); take returns false to stop the reading, which then succeeds. A damaged file may fail after some
// batches were taken.
TkvFileResult ReadTmx(const QByteArray& text, qsizetype batchSize,
                      const std::function<bool(QList<TkvMemoryPair>&&)>& take);
