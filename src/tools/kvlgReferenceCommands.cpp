#include "kvlgReferenceCommands.h"

#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvWordChecks.h"
#include "kvWordStatus.h"

#include <QFile>
#include <functional>

namespace {

// A language beside its reference: the Default.kvlg of its folder, or the file --reference names.
struct ReferenceOptions {
    QString fileName;
    QString reference;
    bool utf8 = false;
    bool allowMissing = false;
};

// takesLintOptions: --utf8 and --allow-missing are options of the command.
int readReferenceOptions(const Arguments& args, const char* command, bool takesLintOptions,
                         ReferenceOptions& options) {
    Arguments positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (isOption(args[i], "--reference") && i + 1 < args.size())
            options.reference = args[++i].Text;
        else if (takesLintOptions && isOption(args[i], "--utf8"))
            options.utf8 = true;
        else if (takesLintOptions && isOption(args[i], "--allow-missing"))
            options.allowMissing = true;
        else if (args[i].Bytes.startsWith("--"))
            return usageError("unknown option: " + args[i].Bytes);
        else
            positional.append(args[i]);
    }
    if (positional.size() != 1)
        return usageError(QByteArray(command) + " takes one FILE");
    options.fileName = positional[0].Text;
    if (options.reference.isEmpty())
        options.reference = TkvLanguage::DefaultFileBeside(options.fileName);
    return ExitSuccess;
}

// Reads the options of lint or stats, then the language and its reference.
int loadWithReference(const Arguments& args, const char* command, bool takesLintOptions,
                      ReferenceOptions& options, TkvLanguage& language) {
    if (const int status = readReferenceOptions(args, command, takesLintOptions, options);
        status != ExitSuccess)
        return status;
    if (const auto result = language.LoadFromFile(options.fileName); !result.Ok())
        return cannotOpen(options.fileName, result);
    // The load brought in the Default.kvlg beside the file, which is the reference unless one is given.
    if (language.DefaultFileName() == options.reference)
        return ExitSuccess;
    if (const auto result = language.LoadDefaultTable(options.reference); !result.Ok())
        return cannotOpen(options.reference, result);
    return ExitSuccess;
}

// What the walk of a language beside its reference counted: Problems counts the words with at least one
// problem, as the editor's figures do.
struct WordComparison {
    quint32 Translated = 0;
    quint32 Missing = 0;
    quint32 Extra = 0;
    quint32 Problems = 0;
};

WordComparison
compareWithReference(const TkvLanguage& language, const TkvCodecs& codecs,
                     const std::function<void(quint32 id, const QString& problem, QByteArrayView word,
                                              QByteArrayView reference)>& report) {
    WordComparison counted;
    ForEachId(language, [&](quint32 id, std::optional<quint32> w, std::optional<quint32> r) {
        if (!r) {
            ++counted.Extra;
            return;
        }
        const QByteArrayView reference = language.DefaultWordAt(*r)->Text;
        if (!w) {
            ++counted.Missing;
            report(id, QStringLiteral("missing"), {}, reference);
            return;
        }
        ++counted.Translated;
        const QByteArrayView word = language.WordAt(*w)->Text;
        const QList<TkvProblem> problems = CheckWord(id, word, reference, codecs);
        if (!problems.isEmpty())
            ++counted.Problems;
        for (const TkvProblem& problem : problems) {
            const QString detail =
                problem.Detail.isEmpty() ? QString() : QStringLiteral(" (") + problem.Detail + u')';
            report(id, ProblemDescription(problem.Kind) + detail, word, reference);
        }
    });
    return counted;
}

} // namespace

int lintCommand(const Arguments& args) {
    ReferenceOptions options;
    TkvLanguage language;
    if (const int status = loadWithReference(args, "lint", true, options, language); status != ExitSuccess)
        return status;
    const TkvTextCodec codec(language.Encoding);
    const TkvTextCodec referenceCodec(language.DefaultEncoding());
    const bool utf8 = options.utf8;
    const WordComparison counted = compareWithReference(
        language, TkvCodecs(codec, referenceCodec),
        [&](quint32 id, const QString& problem, QByteArrayView word, QByteArrayView reference) {
            writeOut(QByteArray::number(id) + ": " + problem.toUtf8() + ": \"" +
                     shownText(word.toByteArray(), utf8 ? &codec : nullptr) + "\" / \"" +
                     shownText(reference.toByteArray(), utf8 ? &referenceCodec : nullptr) + "\"\n");
        });
    const bool failed = counted.Problems > 0 || (counted.Missing > 0 && !options.allowMissing);
    return failed ? ExitFileError : ExitSuccess;
}

int statsCommand(const Arguments& args) {
    ReferenceOptions options;
    TkvLanguage language;
    if (const int status = loadWithReference(args, "stats", false, options, language); status != ExitSuccess)
        return status;
    const TkvTextCodec codec(language.Encoding);
    const TkvTextCodec referenceCodec(language.DefaultEncoding());
    const WordComparison counted =
        compareWithReference(language, TkvCodecs(codec, referenceCodec),
                             [](quint32, const QString&, QByteArrayView, QByteArrayView) {});
    writeOut("Translated: " + QByteArray::number(counted.Translated) + "\n");
    writeOut("Missing: " + QByteArray::number(counted.Missing) + "\n");
    writeOut("Extra: " + QByteArray::number(counted.Extra) + "\n");
    writeOut("Problems: " + QByteArray::number(counted.Problems) + "\n");
    writeOut("Reference: " + QFile::encodeName(options.reference) + "\n");
    return ExitSuccess;
}
