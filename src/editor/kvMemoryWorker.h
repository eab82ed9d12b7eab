#pragma once

#include "kvEncodings.h"
#include "kvLanguageWords.h"
#include "kvMemoryFill.h"
#include "kvTranslationMemory.h"

#include <QHash>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

// A question of the suggestions pane: the selected word's reference text. Generation tells a question from
// the ones before it; a worker drops every question but the latest.
struct TkvSuggestionQuestion {
    quint64 Generation = 0;
    quint32 Id = 0;
    QString Reference;
    QString Language; // the memory's name of the target language
};

// The same ID's word in another language of the document's folder.
struct TkvOtherLanguageWord {
    QString Language; // its national name (its English name where it has none)
    QByteArray Flag;  // its flag icon's bytes; empty when it has none
    QString Text;
};

// A reference text of the document like the question's: how alike, and the IDs that have it.
struct TkvNearReference {
    int Percent = 0;
    QList<quint32> Ids;
};

// Its answer: the memory's suggestions, the IDs whose reference text (markers left out) is the same, those
// whose reference text is like it (best first), and the word in the folder's other languages.
struct TkvSuggestionAnswer {
    quint64 Generation = 0;
    QList<TkvSuggestion> Suggestions;
    QList<quint32> SameReference;
    QList<TkvNearReference> NearReferences;
    QList<TkvOtherLanguageWord> OtherLanguages;
};

// The translation memory's side of the editor, on a thread of its own so that no query or learning ever
// holds the window: it owns the memory's connection and an index of the document's reference texts. Every
// call comes from the window's thread as a queued call (TkvMemoryThread::Post), every result goes back as a
// signal.
class TkvMemoryWorker : public QObject {
    Q_OBJECT

public:
    TkvMemoryWorker(std::shared_ptr<std::atomic<quint64>> latestQuestion,
                    std::shared_ptr<std::atomic<quint64>> latestIndex);

    void Open(const QString& path);
    // The reference texts of the document (after it was opened, or its reference read again).
    // Gives up (leaving no index) when a newer index is asked for or the thread is to end: ten million
    // texts take a while, and neither the next document nor a closing window waits for them.
    void IndexReferences(const TkvWordTable& references, qint32 encoding, quint64 generation);
    // The other languages of the document's folder (its reference and the document itself left out).
    void ReadOtherLanguages(const QString& folder, const QStringList& leftOut);
    void Ask(const TkvSuggestionQuestion& question);
    void Learn(const TkvMemoryLesson& lesson);

signals:
    // reason: empty when it opened; movedAside: where a damaged file went.
    void Opened(const QString& reason, const QString& movedAside);
    void Answered(const TkvSuggestionAnswer& answer);
    // The pairs of a lesson could not be learnt, for this reason.
    void LearningFailed(const QString& reason);

private:
    struct OtherLanguage {
        TkvOtherLanguageWord Shown;
        TkvTextCodec Codec;
        TkvWordTable Words;
    };

    TkvTranslationMemory FMemory;
    QList<OtherLanguage> FOtherLanguages;
    QList<TkvNearReference> NearReferences(const QString& shownReference) const;

    // The document's shown reference texts with their IDs, and for each word of them (in lower case) the
    // texts that hold it, for the near ones.
    QHash<QString, QList<quint32>> FReferences;
    QHash<QString, QList<QString>> FTextsOfWord;
    std::shared_ptr<std::atomic<quint64>> FLatestQuestion;
    std::shared_ptr<std::atomic<quint64>> FLatestIndex;
};

// The thread and its worker, as the window's part owns them: the thread ends when this goes (after the
// work in hand, which an index of the reference texts gives up).
class TkvMemoryThread {
public:
    TkvMemoryThread();
    ~TkvMemoryThread();
    TkvMemoryThread(const TkvMemoryThread&) = delete;
    TkvMemoryThread& operator=(const TkvMemoryThread&) = delete;

    TkvMemoryWorker* Worker() const { return FWorker; }
    // Has the worker do this on its thread, after the work already asked for.
    template <typename Work> void Post(Work work) {
        QMetaObject::invokeMethod(
            FWorker, [worker = FWorker, work = std::move(work)] { work(*worker); }, Qt::QueuedConnection);
    }
    // The generation of the latest question; a newer one makes the worker drop the older.
    quint64 NextQuestion() { return ++*FLatestQuestion; }
    // The generation of the latest index of reference texts; a newer one makes the worker give up the older.
    quint64 NextIndex() { return ++*FLatestIndex; }

private:
    std::shared_ptr<std::atomic<quint64>> FLatestQuestion = std::make_shared<std::atomic<quint64>>(0);
    std::shared_ptr<std::atomic<quint64>> FLatestIndex = std::make_shared<std::atomic<quint64>>(0);
    QThread FThread;
    TkvMemoryWorker* FWorker = nullptr;
};

Q_DECLARE_METATYPE(TkvSuggestionAnswer)
