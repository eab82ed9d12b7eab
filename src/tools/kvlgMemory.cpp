/*
 * Runs the memory import, export and query subcommands and pretranslate against a translation
 * memory file chosen per run. memoryCommand and pretranslateCommand first strip a --memory PATH
 * option into the file-wide memoryPath, which setMemoryPath can also set beforehand. Every later
 * open goes through openMemory, which uses that path, or DefaultMemoryPath when it is empty.
 * Import sniffs each file's first 1024 bytes to tell TMX from a language file and adds its pairs.
 * Export and query read pairs or suggestions back for a language normalised by languageArgument.
 * Pretranslate loads one language file, fills its missing words from itself and from the memory if
 * one opens, and saves only when something was filled.
 */
#include "kvlgMemory.h"

#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvLanguageIds.h"
#include "kvMemoryFill.h"
#include "kvMemoryImport.h"
#include "kvNumbers.h"
#include "kvTmx.h"
#include "kvTranslationMemory.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// Shared by every command of the run; empty means the default memory, and takeMemoryOption
// overwrites whatever setMemoryPath stored earlier.
QString memoryPath;

// Takes --memory PATH out of the arguments; false when PATH is missing.
bool takeMemoryOption(Arguments& args) {
    // Only the first --memory is taken; a second one stays in args for the command to see.
    // Removing both entries keeps the path out of positional parsing, and having no --memory at
    // all still returns true.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!isOption(args[i], "--memory"))
            continue;
        if (i + 1 >= args.size())
            return false;
        memoryPath = args[i + 1].Text;
        args.remove(i, 2);
        return true;
    }
    return true;
}

QString chosenMemoryPath() {
    return memoryPath.isEmpty() ? DefaultMemoryPath() : memoryPath;
}

// Opens the memory; a damaged file moved aside is said on standard error.
TkvFileResult openMemory(TkvTranslationMemory& memory) {
    // The open result is returned unchanged; the moved-aside notice is written whether or not the
    // fresh memory then opened.
    const TkvFileResult result = memory.Open(chosenMemoryPath());
    if (!memory.MovedAside().isEmpty())
        writeErr("kvlg: the memory " + QFile::encodeName(memory.Path()) + " was damaged; it was moved to " +
                 QFile::encodeName(memory.MovedAside()) + " and a new one started\n");
    return result;
}

// The memory's name of a language given as --lang: a language ID, a BCP 47 tag or the memory's own name
// ("0:Klingon").
QString languageArgument(const QString& given) {
    // A plain number is taken as a language ID and rewritten with QString::number; "0:" names pass
    // unchanged; anything else is looked up as a tag, and an unknown tag yields an empty string,
    // which callers treat as a usage error.
    if (const auto id = ParseUnsigned(QStringView(given)))
        return QString::number(*id);
    if (given.startsWith(QStringLiteral("0:")))
        return given;
    const qint32 id = LanguageIdOfTag(given);
    return id != 0 ? QString::number(id) : QString();
}

// Either the .tmx extension in any case or a "<tmx" marker in the first 1024 bytes is enough.
bool isTmxFile(const QString& fileName, const QByteArray& contents) {
    return fileName.endsWith(QStringLiteral(".tmx"), Qt::CaseInsensitive) ||
           contents.left(1024).contains("<tmx");
}

// Learns one file: a TMX file's pairs, or a language's beside its folder's Default.kvlg.
TkvImportResult learnFile(TkvTranslationMemory& memory, const QString& fileName) {
    TkvImportResult learnt;
    QByteArray contents;
    // Only the first 1024 bytes are read to pick the format; a TMX file is then read whole, while
    // a language file is loaded by TkvLanguage itself.
    learnt.Read = ReadFileRange(fileName, 0, 1024, contents);
    if (!learnt.Read.Ok())
        return learnt;
    if (isTmxFile(fileName, contents)) {
        learnt.Read = ReadWholeFile(fileName, contents);
        return learnt.Read.Ok() ? ImportTmx(memory, contents) : learnt;
    }
    TkvLanguage language;
    learnt.Read = language.LoadFromFile(fileName);
    if (!learnt.Read.Ok())
        return learnt;
    const QFileInfo file(fileName);
    // The lesson is tagged with the file's absolute path and its modification time in seconds
    // since the epoch.
    const QList<TkvMemoryPair> pairs = MemoryPairsOf(
        MemoryLessonOf(language, file.absoluteFilePath(), file.lastModified().toSecsSinceEpoch()));
    learnt.Pairs = pairs.size();
    // Added receives how many pairs were new, and Written keeps the memory's write result apart
    // from Read, so the caller can tell a bad input file from a failing memory.
    learnt.Written = memory.Add(pairs, &learnt.Added);
    return learnt;
}

int importMemory(const Arguments& files) {
    if (files.isEmpty())
        return usageError("memory import takes one FILE or more (.kvlg or .tmx)");
    TkvTranslationMemory memory;
    if (const auto result = openMemory(memory); !result.Ok())
        return cannotOpen(chosenMemoryPath(), result);
    // An unreadable input sets the exit status but the remaining files are still learnt; a failed
    // write to the memory ends the run at once.
    int status = ExitSuccess;
    for (const KvlgArgument& file : files) {
        const TkvImportResult learnt = learnFile(memory, file.Text);
        if (!learnt.Read.Ok()) {
            status = cannotOpen(file.Text, learnt.Read);
            continue;
        }
        if (!learnt.Written.Ok())
            return fileError("write", chosenMemoryPath(), learnt.Written);
        writeOut(file.Bytes + ": pairs: " + QByteArray::number(learnt.Pairs) +
                 ", new: " + QByteArray::number(learnt.Added) + "\n");
    }
    return status;
}

int exportMemory(const Arguments& args) {
    Arguments positional;
    QString language;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A trailing --lang with no value falls into positional, so the count check below rejects
        // it; a later --lang overrides an earlier one.
        if (isOption(args[i], "--lang") && i + 1 < args.size()) {
            language = languageArgument(args[++i].Text);
            if (language.isEmpty())
                return usageError("--lang takes a language ID or a language tag: " + args[i].Bytes);
        } else {
            positional.append(args[i]);
        }
    }
    if (positional.size() != 1)
        return usageError("memory export takes OUT.tmx (and --lang ID)");
    TkvTranslationMemory memory;
    if (const auto result = openMemory(memory); !result.Ok())
        return cannotOpen(chosenMemoryPath(), result);
    QList<TkvMemoryPair> pairs;
    if (const auto result =
            memory.ForEachPair(language, [&](const TkvMemoryPair& pair) { pairs.append(pair); });
        !result.Ok())
        return cannotOpen(chosenMemoryPath(), result);
    // The memory keeps no source language; its reference texts are those of Default.kvlg files, English as
    // a rule.
    const QByteArray text = TmxText(pairs, QStringLiteral("en"));
    const KvlgArgument& out = positional[0];
    // An OUT of "-" sends the TMX text to standard output instead of a file.
    if (isOption(out, "-")) {
        writeOut(text);
        return ExitSuccess;
    }
    const auto result = WriteFileSafely(out.Text, text, TkvWriteTarget::Export);
    return result.Ok() ? ExitSuccess : cannotCreate(out.Text, result);
}

int queryMemory(const Arguments& args) {
    Arguments positional;
    QString language;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (isOption(args[i], "--lang") && i + 1 < args.size())
            language = languageArgument(args[++i].Text);
        else
            positional.append(args[i]);
    }
    // Unlike export, query needs a language, and a --lang whose value did not resolve leaves it
    // empty and lands here.
    if (positional.size() != 1 || language.isEmpty())
        return usageError("memory query takes TEXT and --lang ID");
    TkvTranslationMemory memory;
    if (const auto result = openMemory(memory); !result.Ok())
        return cannotOpen(chosenMemoryPath(), result);
    // "PERCENT<tab>TRANSLATION<tab>REFERENCE<tab>ORIGIN", best first.
    for (const TkvSuggestion& suggestion : memory.Suggestions(positional[0].Text, language))
        writeOut(QByteArray::number(suggestion.Percent) + "%\t" +
                 shownText(suggestion.Target.toUtf8(), nullptr) + "\t" +
                 shownText(suggestion.Source.toUtf8(), nullptr) + "\t" +
                 shownText(suggestion.Origin.toUtf8(), nullptr) + "\n");
    return ExitSuccess;
}

} // namespace

void setMemoryPath(const QString& path) {
    memoryPath = path;
}

int memoryCommand(const Arguments& given) {
    Arguments args = given;
    // Because --memory is removed first, it may stand before or after the action word.
    if (!takeMemoryOption(args))
        return usageError("--memory takes a PATH");
    if (args.isEmpty())
        return usageError("memory takes import, export or query");
    const QByteArray& action = args.first().Bytes;
    if (action == "import")
        return importMemory(args.mid(1));
    if (action == "export")
        return exportMemory(args.mid(1));
    if (action == "query")
        return queryMemory(args.mid(1));
    return usageError("unknown memory command: " + action);
}

int pretranslateCommand(const Arguments& given) {
    Arguments args = given;
    if (!takeMemoryOption(args))
        return usageError("--memory takes a PATH");
    QString reference;
    Arguments positional;
    // Unlike export and query, any unknown "--" option is refused here instead of being taken as
    // the file.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (isOption(args[i], "--reference") && i + 1 < args.size())
            reference = args[++i].Text;
        else if (args[i].Bytes.startsWith("--"))
            return usageError("unknown option: " + args[i].Bytes);
        else
            positional.append(args[i]);
    }
    if (positional.size() != 1)
        return usageError("pretranslate takes one FILE (and --reference DEFAULT, --memory PATH)");
    const QString fileName = positional[0].Text;
    TkvLanguage language;
    if (const auto result = language.LoadFromFile(fileName); !result.Ok())
        return cannotOpen(fileName, result);
    // The reference table is loaded only when its name differs as text from the language's own
    // default file name, so another spelling of the same path loads it again.
    if (!reference.isEmpty() && language.DefaultFileName() != reference) {
        if (const auto result = language.LoadDefaultTable(reference); !result.Ok())
            return cannotOpen(reference, result);
    }
    // Without a memory the language still fills from its own translations.
    TkvTranslationMemory memory;
    // A memory that cannot be opened only warns; FillFromMemory then gets nullptr and works from
    // the language alone.
    if (const auto result = openMemory(memory); !result.Ok())
        writeErr("kvlg: the memory " + QFile::encodeName(chosenMemoryPath()) +
                 " cannot be opened: " + result.Reason.toUtf8() + "; filling from the language only\n");
    const LanguageCodecs codecs(language);
    TkvWordTable changed;
    const TkvMemoryFill fill =
        FillFromMemory(language, codecs.Both(), memory.IsOpen() ? &memory : nullptr, changed);
    // The language's words are replaced and the file rewritten only when at least one word was
    // filled, so an unchanged file is left untouched.
    if (fill.Filled > 0) {
        language.SetWords(std::move(changed));
        if (const auto result = language.SaveToFile(fileName); !result.Ok())
            return cannotCreate(fileName, result);
    }
    // The report line is written even when nothing was filled.
    writeOut(positional[0].Bytes + ": " + MemoryFillReport(fill, language.Encoding).toUtf8() + "\n");
    return ExitSuccess;
}
