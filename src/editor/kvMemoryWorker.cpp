/*
 * The translation memory's side of the editor runs on a low-priority thread of its own.
 * TkvMemoryThread starts that thread, posts work to it and counts generations in two shared
 * atomics; the worker reads them to drop stale questions and give up stale indexing.
 * IndexReferences maps each shown reference text to its IDs and each word to the texts holding it.
 * Ask uses those maps for the same and near references, adds the memory's suggestions and the same
 * ID in the languages ReadOtherLanguages read, and emits one Answered. Open and Learn act on the
 * memory and report by signal.
 */
#include "kvMemoryWorker.h"

#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvLanguageList.h"
#include "kvShownText.h"
#include "kvSimilarity.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>

TkvMemoryWorker::TkvMemoryWorker(std::shared_ptr<std::atomic<quint64>> latestQuestion,
                                 std::shared_ptr<std::atomic<quint64>> latestIndex)
    : FLatestQuestion(std::move(latestQuestion)), FLatestIndex(std::move(latestIndex)) {}

void TkvMemoryWorker::Open(const QString& path) {
    const TkvFileResult result = FMemory.Open(path);
    emit Opened(result.Ok() ? QString() : result.Reason, FMemory.MovedAside());
}

void TkvMemoryWorker::IndexReferences(const TkvWordTable& references, qint32 encoding, quint64 generation) {
    constexpr quint32 TextsBetweenLooks = 4096;
    const TkvTextCodec codec(encoding);
    FReferences.clear(); // the old index goes, whether the new one is finished or given up
    FTextsOfWord.clear();
    QHash<QString, QList<quint32>> idsOfText;
    QHash<QString, QList<QString>> textsOfWord;
    for (quint32 i = 0; i < references.Count(); ++i) {
        // The generation and the interruption request are looked at only at texts 0, 4096, 8192
        // and so on, to keep the check cheap. Returning here leaves both indexes empty, since they
        // were cleared above and the local maps are dropped.
        if (i % TextsBetweenLooks == 0 &&
            (generation != FLatestIndex->load() || QThread::currentThread()->isInterruptionRequested()))
            return;
        const TkvWordView reference = references.At(i);
        const QString shown = WithoutMarkers(codec.Decode(reference.Text));
        QList<quint32>& ids = idsOfText[shown];
        // A shown text is put under its words only the first time it appears, so a text shared by
        // several IDs is listed once.
        if (ids.isEmpty()) {
            for (const QString& word : WordsOfText(shown))
                textsOfWord[word].append(shown);
        }
        ids.append(reference.ID);
    }
    // The new index takes the place of the cleared one only after every text was read.
    FReferences = std::move(idsOfText);
    FTextsOfWord = std::move(textsOfWord);
}

void TkvMemoryWorker::ReadOtherLanguages(const QString& folder, const QStringList& leftOut) {
    FOtherLanguages.clear();
    const TkvLanguageList list(folder);
    for (qint32 i = 0; i < list.Count(); ++i) {
        TkvLanguageInfo info;
        list.GetItem(i, info);
        // An entry of leftOut matches only when it is written as an absolute path.
        if (leftOut.contains(QFileInfo(info.FileName).absoluteFilePath()))
            continue;
        TkvLanguage language;
        language.ReadsDefaultTable = false;
        if (!language.LoadFromFile(info.FileName).Ok())
            continue; // a language that does not read is no help beside the word
        const TkvTextCodec codec(language.Encoding);
        const QString national = codec.Decode(language.NationalName);
        OtherLanguage other;
        other.Shown.Language = national.isEmpty() ? codec.Decode(language.EnglishName) : national;
        other.Shown.Flag = language.HasIcon ? language.Icon.Bytes() : QByteArray();
        other.Codec = codec;
        other.Words = language.Words();
        FOtherLanguages.append(std::move(other));
    }
}

void TkvMemoryWorker::Ask(const TkvSuggestionQuestion& question) {
    // A generation older than the latest from NextQuestion gets no answer, so questions queued for
    // earlier selections cost nothing.
    if (question.Generation != FLatestQuestion->load())
        return; // the selection has moved on since
    TkvSuggestionAnswer answer;
    answer.Generation = question.Generation;
    // Lookups use the text without markers, as IndexReferences keyed them; an unknown text gives
    // an empty SameReference.
    const QString shown = WithoutMarkers(question.Reference);
    answer.SameReference = FReferences.value(shown);
    answer.NearReferences = NearReferences(shown);
    if (FMemory.IsOpen())
        answer.Suggestions = FMemory.Suggestions(question.Reference, question.Language);
    for (const OtherLanguage& other : FOtherLanguages) {
        quint32 index = 0;
        // A language without this ID adds nothing to the answer.
        if (!other.Words.Find(question.Id, index))
            continue;
        TkvOtherLanguageWord word = other.Shown;
        word.Text = other.Codec.Decode(other.Words.At(index).Text);
        answer.OtherLanguages.append(std::move(word));
    }
    emit Answered(answer);
}

void TkvMemoryWorker::Learn(const TkvMemoryLesson& lesson) {
    if (!FMemory.IsOpen())
        return;
    if (const TkvFileResult result = FMemory.Add(MemoryPairsOf(lesson)); !result.Ok())
        emit LearningFailed(result.Reason);
}

QList<TkvNearReference> TkvMemoryWorker::NearReferences(const QString& shownReference) const {
    // The texts that share one of the text's rarest words are the candidates, as in the memory.
    constexpr qsizetype MostCandidates = 2000;
    constexpr qsizetype MostShown = MostSuggestions;
    QStringList words = WordsOfText(shownReference);
    // The rarest words come first: if "open" is in 3 texts and "file" in 2500, the 3 are taken,
    // then adding 2500 would pass 2000, so the loop stops.
    std::sort(words.begin(), words.end(), [this](const QString& a, const QString& b) {
        return FTextsOfWord.value(a).size() < FTextsOfWord.value(b).size();
    });
    QSet<QString> candidates;
    for (const QString& word : words) {
        const QList<QString> texts = FTextsOfWord.value(word);
        // The first word that has texts is always taken whole, even beyond MostCandidates, so a
        // question with common words still gets candidates.
        if (!candidates.isEmpty() && candidates.size() + texts.size() > MostCandidates)
            break;
        for (const QString& text : texts)
            candidates.insert(text);
    }
    QList<TkvNearReference> near;
    for (const QString& text : candidates) {
        const int percent = ShownSimilarityPercent(shownReference, text, LeastSuggestedPercent);
        // Scores from LeastSuggestedPercent up to 99 are kept; 100 is left out.
        if (percent >= LeastSuggestedPercent && percent < 100)
            near.append({percent, FReferences.value(text)});
    }
    std::sort(near.begin(), near.end(),
              [](const TkvNearReference& a, const TkvNearReference& b) { return a.Percent > b.Percent; });
    // At most MostShown entries, the most alike first.
    return near.mid(0, MostShown);
}

TkvMemoryThread::TkvMemoryThread() {
    // Registered so that Answered can carry the answer to the window's thread as a queued signal.
    qRegisterMetaType<TkvSuggestionAnswer>(); // Answered crosses threads
    FWorker = new TkvMemoryWorker(FLatestQuestion, FLatestIndex);
    FWorker->moveToThread(&FThread);
    // The worker is deleted on its own thread once the thread's loop has ended.
    QObject::connect(&FThread, &QThread::finished, FWorker, &QObject::deleteLater);
    FThread.start(QThread::LowPriority);
}

TkvMemoryThread::~TkvMemoryThread() {
    // Interruption is requested first so that an IndexReferences in hand returns at its next look;
    // then the loop is told to end and the destructor waits for it.
    FThread.requestInterruption();
    FThread.quit();
    FThread.wait();
}
