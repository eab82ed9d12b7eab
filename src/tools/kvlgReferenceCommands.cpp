/*
 * Implements the kvlg commands that read a language together with its reference table: lint,
 * stats, and the PO and XLIFF export and import. Every command starts in loadWithReference, which
 * reads the options through readReferenceOptions, loads the language, and then loads the reference
 * unless it is the Default.kvlg that the load already brought in. lint and stats share
 * compareWithReference, which walks every ID, counts the translated, missing, extra and problem
 * words and hands each finding to a callback; lint prints the findings and stats drops them. With
 * --spelling, both then load a dictionary and count the misspelled words. Export hands its text to
 * deliver, and import merges the units and saves only when a word changed.
 */
#include "kvlgReferenceCommands.h"

#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvSpeller.h"
#include "kvTranslationFiles.h"
#include "kvWordChecks.h"
#include "kvWordStatus.h"
#include "kvlgSpelling.h"

#include <QFile>
#include <QHash>
#include <functional>

namespace {

// A language beside its reference: the Default.kvlg of its folder, or the file --reference names.
struct ReferenceOptions {
    // The first positional argument: the language file.
    QString fileName;
    std::optional<KvlgArgument> second; // OUT or IN of the interchange commands
    // Empty until the options are read, then set to the Default.kvlg beside fileName when
    // --reference gave nothing.
    QString reference;
    // True only when --reference came with a value, which lets the interchange commands tell a
    // named reference from the default one.
    bool referenceGiven = false;
    bool utf8 = false;
    bool allowMissing = false;
    bool fuzzy = false;
    bool spelling = false;
    QString dictionary;
};

// The options a command takes besides --reference.
enum ReferenceOption : unsigned { TakesUtf8 = 1, TakesAllowMissing = 2, TakesFuzzy = 4, TakesSpelling = 8 };

// takes: the ReferenceOption flags of the command; files: how many file names it takes (FILE, or FILE and
// OUT or IN).
int readReferenceOptions(const Arguments& args, const char* command, unsigned takes, qsizetype files,
                         ReferenceOptions& options) {
    Arguments positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A trailing --reference with no value fails this test and reaches the "--" branch, so it
        // is refused as an unknown option; --dictionary behaves the same way.
        if (isOption(args[i], "--reference") && i + 1 < args.size()) {
            options.reference = args[++i].Text;
            options.referenceGiven = true;
        } else if ((takes & TakesUtf8) && isOption(args[i], "--utf8")) {
            options.utf8 = true;
        } else if ((takes & TakesAllowMissing) && isOption(args[i], "--allow-missing")) {
            options.allowMissing = true;
        } else if ((takes & TakesFuzzy) && isOption(args[i], "--fuzzy")) {
            options.fuzzy = true;
        } else if ((takes & TakesSpelling) && isOption(args[i], "--spelling")) {
            options.spelling = true;
        } else if ((takes & TakesSpelling) && isOption(args[i], "--dictionary") && i + 1 < args.size()) {
            options.dictionary = args[++i].Text;
        } else if (args[i].Bytes.startsWith("--")) {
            return usageError("unknown option: " + args[i].Bytes);
        } else {
            positional.append(args[i]);
        }
    }
    // Exactly `files` names are needed: export-po with FILE alone gets "export-po takes FILE and
    // one more file".
    if (positional.size() != files)
        return usageError(QByteArray(command) +
                          (files == 1 ? " takes one FILE" : " takes FILE and one more file"));
    // Every caller passes files as 1 or 2, so positional[0] exists once the size check has passed.
    options.fileName = positional[0].Text;
    if (files > 1)
        options.second = positional[1];
    // An empty --reference text also falls back to the default file, while referenceGiven stays
    // true.
    if (options.reference.isEmpty())
        options.reference = TkvLanguage::DefaultFileBeside(options.fileName);
    return ExitSuccess;
}

// Reads the options of lint or stats, then the language and its reference.
int loadWithReference(const Arguments& args, const char* command, unsigned takes, ReferenceOptions& options,
                      TkvLanguage& language, qsizetype files = 1) {
    if (const int status = readReferenceOptions(args, command, takes, files, options); status != ExitSuccess)
        return status;
    // LoadFromFile reads the language file; a failure is reported with that file's name and
    // returns the file error's status.
    if (const auto result = language.LoadFromFile(options.fileName); !result.Ok())
        return cannotOpen(options.fileName, result);
    // The load brought in the Default.kvlg beside the file, which is the reference unless one is given.
    if (language.DefaultFileName() == options.reference)
        return ExitSuccess;
    // The interchange commands go without a reference beside the file (every word then has none).
    if (files > 1 && !options.referenceGiven && !QFile::exists(options.reference))
        return ExitSuccess;
    // Any other reference replaces the default table that was loaded. A reference the user named
    // that cannot be opened stops every command, including the interchange ones.
    if (const auto result = language.LoadDefaultTable(options.reference); !result.Ok())
        return cannotOpen(options.reference, result);
    return ExitSuccess;
}

// The dictionary when --spelling asks for one.
int loadAskedSpeller(const ReferenceOptions& options, const TkvLanguage& language, TkvSpeller& speller) {
    // Without --spelling the speller stays unloaded, and the callers use it only under the same
    // flag.
    return options.spelling ? loadSpeller(language, options.dictionary, speller) : ExitSuccess;
}

// Writes an exported file, or to standard output for "-".
int deliver(const KvlgArgument& out, const QString& languageFile, const QByteArray& text) {
    // "-" is matched as an option argument, so standard output is chosen before any file name is
    // looked at.
    if (isOption(out, "-")) {
        writeOut(text);
        return ExitSuccess; // a failed write is reported when the program ends
    }
    // WriteFileSafely runs only when RefuseSameFile passes for OUT against the language file.
    // Either failure is reported as "cannot create" for OUT.
    auto result = RefuseSameFile(out.Text, languageFile);
    if (result.Ok())
        result = WriteFileSafely(out.Text, text, TkvWriteTarget::Export);
    return result.Ok() ? ExitSuccess : cannotCreate(out.Text, result);
}

enum class Format { Po, Xliff };

// The export commands take no option except --reference (takes is 0) and need two names, so
// options.second is always set below.
int exportCommand(const Arguments& args, Format format) {
    ReferenceOptions options;
    TkvLanguage language;
    const char* command = format == Format::Po ? "export-po" : "export-xliff";
    if (const int status = loadWithReference(args, command, 0, options, language, 2); status != ExitSuccess)
        return status;
    const LanguageCodecs codecs(language);
    const QList<TkvTranslationUnit> units = TranslationUnits(language, codecs.Both());
    const TkvTranslationHeader header = TranslationHeader(language);
    // A language with no tag only earns a warning on standard error, and the export still goes on.
    if (header.LanguageTag.isEmpty())
        writeErr("kvlg: language ID " + QByteArray::number(language.LangID) +
                 " names no known language: the file names none\n");
    QByteArray text;
    if (format == Format::Xliff) {
        text = XliffText(header, units);
    } else if (const auto result = PoText(header, units, text); !result.Ok()) {
        return cannotCreate(options.second->Text, result);
    }
    return deliver(*options.second, options.fileName, text);
}

int importCommand(const Arguments& args, Format format) {
    ReferenceOptions options;
    TkvLanguage language;
    const char* command = format == Format::Po ? "import-po" : "import-xliff";
    // Only import-po accepts --fuzzy, which ImportUnits receives.
    const unsigned takes = format == Format::Po ? unsigned(TakesFuzzy) : 0U;
    if (const int status = loadWithReference(args, command, takes, options, language, 2);
        status != ExitSuccess)
        return status;
    const QString in = options.second->Text;
    QList<TkvTranslationUnit> units;
    if (format == Format::Po) {
        // The PO reader gets "-" itself for standard input, while the XLIFF branch reads standard
        // input here and parses bytes.
        if (const auto result = ReadPoFile(isOption(*options.second, "-") ? QStringLiteral("-") : in, units);
            !result.Ok())
            return cannotOpen(in, result);
    } else {
        QByteArray text;
        const auto read = isOption(*options.second, "-") ? readStandardInput(text) : ReadWholeFile(in, text);
        if (!read.Ok())
            return cannotOpen(in, read);
        // A parse failure of the XLIFF text is reported as "cannot open" for IN, the same as a
        // read failure.
        if (const auto result = ReadXliff(text, units); !result.Ok())
            return cannotOpen(in, result);
    }
    const LanguageCodecs codecs(language);
    TkvWordTable changed;
    // ImportUnits fills changed with the new word table, and SetWords puts it in place of the
    // language's words.
    const TkvUnitImport imported = ImportUnits(language, codecs.Both(), units, options.fuzzy, changed);
    language.SetWords(std::move(changed));
    // The language file is rewritten only when at least one word changed; the report line is
    // written either way.
    if (imported.Changed > 0) {
        if (const auto result = language.SaveToFile(options.fileName); !result.Ok())
            return cannotCreate(options.fileName, result);
    }
    writeOut(QFile::encodeName(options.fileName) + ": " +
             UnitImportReport(imported, language.Encoding).toUtf8() + "\n");
    return ExitSuccess;
}

// What the walk of a language beside its reference counted: Problems counts the words with at least one
// problem, as the editor's figures do.
struct WordComparison {
    // IDs that have a word both in the language and in the reference.
    quint32 Translated = 0;
    // IDs that are in the reference only; they are reported as "missing".
    quint32 Missing = 0;
    // IDs that have no reference word; they are counted, but never checked or reported.
    quint32 Extra = 0;
    quint32 Problems = 0;
};

WordComparison
compareWithReference(const TkvLanguage& language, const TkvCodecs& codecs,
                     const std::function<void(quint32 id, const QString& problem, QByteArrayView word,
                                              QByteArrayView reference)>& report) {
    WordComparison counted;
    // ForEachId gives each ID with the index of its word in the language (w) and in the reference
    // (r); either index may be absent.
    ForEachId(language, [&](quint32 id, std::optional<quint32> w, std::optional<quint32> r) {
        if (!r) {
            ++counted.Extra;
            return;
        }
        const QByteArrayView reference = language.DefaultWordAt(*r)->Text;
        if (!w) {
            ++counted.Missing;
            // A missing word is reported with an empty word text beside its reference.
            report(id, QStringLiteral("missing"), {}, reference);
            return;
        }
        ++counted.Translated;
        const QByteArrayView word = language.WordAt(*w)->Text;
        const QList<TkvProblem> problems = CheckWord(id, word, reference, codecs);
        // A word counts once in Problems however many problems it has, but each problem is
        // reported on its own: two problems add 1 to Problems and call report twice.
        if (!problems.isEmpty())
            ++counted.Problems;
        for (const TkvProblem& problem : problems) {
            // A detail is appended in parentheses, so a report reads as the description followed
            // by " (detail)".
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
    if (const int status =
            loadWithReference(args, "lint", TakesUtf8 | TakesAllowMissing | TakesSpelling, options, language);
        status != ExitSuccess)
        return status;
    TkvSpeller speller;
    if (const int status = loadAskedSpeller(options, language, speller); status != ExitSuccess)
        return status;
    const LanguageCodecs codecs(language);
    const bool utf8 = options.utf8;
    const WordComparison counted = compareWithReference(
        language, codecs.Both(),
        [&](quint32 id, const QString& problem, QByteArrayView word, QByteArrayView reference) {
            // Each line reads ID: problem: "word" / "reference". Without --utf8 the texts are
            // written as stored; with it, each text is converted from its own character set.
            writeOut(QByteArray::number(id) + ": " + problem.toUtf8() + ": \"" +
                     shownText(word.toByteArray(), utf8 ? &codecs.Words : nullptr) + "\" / \"" +
                     shownText(reference.toByteArray(), utf8 ? &codecs.Reference : nullptr) + "\"\n");
        });
    quint32 misspelled = 0;
    if (options.spelling) {
        // "ID: spelling: 'Dateii' (Datei, Dateien)", the words in the language's bytes unless --utf8.
        const auto shown = [&](const QString& text) {
            // A word or suggestion that the language's character set cannot encode falls back to
            // its UTF-8 bytes.
            return utf8 ? text.toUtf8() : codecs.Words.Encode(text).value_or(text.toUtf8());
        };
        // A dictionary's suggestions cost far more than its check, and interface texts repeat their words:
        // each word's suggestions are asked for once.
        QHash<QString, QByteArray> suggested;
        misspelled =
            forEachMisspelling(language, codecs.Both(), speller, [&](quint32 id, const QString& word) {
                auto known = suggested.constFind(word);
                if (known == suggested.cend()) {
                    QByteArrayList suggestions;
                    for (const QString& suggestion : speller.Suggest(word))
                        suggestions << shown(suggestion);
                    known = suggested.insert(word, suggestions.join(", "));
                }
                writeOut(QByteArray::number(id) + ": spelling: '" + shown(word) + "' (" + *known + ")\n");
            });
    }
    // Any problem or any misspelling fails the run, and missing words fail it unless
    // --allow-missing is given; extra words never do. For example, 0 problems and 3 missing words
    // without the option give ExitFileError.
    const bool failed =
        counted.Problems > 0 || misspelled > 0 || (counted.Missing > 0 && !options.allowMissing);
    return failed ? ExitFileError : ExitSuccess;
}

// stats takes --spelling and --dictionary, but not --utf8, since it prints no texts.
int statsCommand(const Arguments& args) {
    ReferenceOptions options;
    TkvLanguage language;
    if (const int status = loadWithReference(args, "stats", TakesSpelling, options, language);
        status != ExitSuccess)
        return status;
    TkvSpeller speller;
    if (const int status = loadAskedSpeller(options, language, speller); status != ExitSuccess)
        return status;
    const LanguageCodecs codecs(language);
    // The empty callback leaves only the counting.
    const WordComparison counted = compareWithReference(
        language, codecs.Both(), [](quint32, const QString&, QByteArrayView, QByteArrayView) {});
    writeOut("Translated: " + QByteArray::number(counted.Translated) + "\n");
    writeOut("Missing: " + QByteArray::number(counted.Missing) + "\n");
    writeOut("Extra: " + QByteArray::number(counted.Extra) + "\n");
    writeOut("Problems: " + QByteArray::number(counted.Problems) + "\n");
    // Counts the words that have at least one misspelling, not the misspellings themselves.
    if (options.spelling)
        writeOut("Spelling: " +
                 QByteArray::number(
                     forEachMisspelling(language, codecs.Both(), speller, [](quint32, const QString&) {})) +
                 "\n");
    // The path that was used: the one --reference named, or the default beside the file.
    writeOut("Reference: " + QFile::encodeName(options.reference) + "\n");
    return ExitSuccess;
}

// Each of the four entry points only chooses the format for the shared export or import code.
int exportPoCommand(const Arguments& args) {
    return exportCommand(args, Format::Po);
}

int importPoCommand(const Arguments& args) {
    return importCommand(args, Format::Po);
}

int exportXliffCommand(const Arguments& args) {
    return exportCommand(args, Format::Xliff);
}

int importXliffCommand(const Arguments& args) {
    return importCommand(args, Format::Xliff);
}
