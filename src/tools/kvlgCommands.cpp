/*
 * Runs the kvlg command-line commands on language files. RunKvlg passes the arguments to
 * runCommand, which takes an optional leading --memory PATH, answers help and version itself,
 * looks the command up in a table, refuses arguments whose file names cannot be read, and calls
 * the command's handler. Each handler checks its own options, loads a TkvLanguage, acts on it and
 * returns ExitSuccess, ExitFileError or the status of a usage error. set-header gathers all its
 * changes in a HeaderChanges before the language is loaded, so a bad option leaves the file
 * untouched; the header texts are set last, once the final encoding is known.
 */
#include "kvlgCommands.h"

#include "kvlgMemory.h"
#include "kvlgOutput.h"
#include "kvlgReferenceCommands.h"

#include "kvEncodings.h"
#include "kvFileRoutines.h"
#include "kvGuid.h"
#include "kvLanguage.h"
#include "kvLanguageList.h"
#include "kvNumbers.h"
#include "kvPascalUnit.h"
#include "kvWordText.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <functional>
#include <map>

namespace {

// The text printed for help, ending with the exit statuses that the commands return.
constexpr const char* Usage =
    "usage: kvlg COMMAND ...\n"
    "  kvlg info FILE [--utf8]        header and counts, one \"Name: value\" line each\n"
    "  kvlg check FILE...             \"FILE: ok (N words)\" or \"FILE: <reason>\" per file\n"
    "  kvlg list FOLDER [--utf8]      the language files of FOLDER in list order\n"
    "  kvlg export-text FILE OUT [--utf8]\n"
    "                                 the words as ID=text lines (OUT \"-\" = standard output)\n"
    "  kvlg import-text FILE IN [--utf8] [--encoding N]\n"
    "                                 merge ID=text lines into FILE (a new language if FILE is missing)\n"
    "  kvlg export-pas FILE OUT       a Pascal unit of word-ID constants, named after OUT (OUT \"-\" =\n"
    "                                 standard output, the unit named kvLangConstants)\n"
    "  kvlg set-header FILE [--english-name T] [--national-name T] [--author T] [--comments T]\n"
    "                       [--version N] [--lang-id N] [--encoding N] [--guid {GUID} | --new-guid]\n"
    "                       [--icon ICO | --no-icon] [--utf8]\n"
    "  kvlg lint FILE [--reference DEFAULT] [--utf8] [--allow-missing] [--spelling [--dictionary D]]\n"
    "                                 \"ID: problem\" per word that differs from its reference or is "
    "missing;\n"
    "                                 exit 1 when there is any (with --allow-missing: any but missing "
    "words;\n"
    "                                 the reference: the Default.kvlg beside FILE)\n"
    "  kvlg stats FILE [--reference DEFAULT] [--spelling [--dictionary D]]\n"
    "                                 translated, missing and extra words and the words with problems,\n"
    "                                 \"Name: value\" lines\n"
    "  kvlg export-po FILE OUT [--reference DEFAULT]\n"
    "                                 a gettext PO file: each word beside its reference text (OUT \"-\" =\n"
    "                                 standard output)\n"
    "  kvlg import-po FILE IN [--fuzzy]\n"
    "                                 takes the translations of a PO file (IN \"-\" = standard input)\n"
    "  kvlg export-xliff FILE OUT [--reference DEFAULT]\n"
    "                                 the same as XLIFF 1.2\n"
    "  kvlg import-xliff FILE IN      takes the translations of an XLIFF 1.2 file\n"
    "  kvlg memory import FILE...     learns the translated words of languages (each beside the\n"
    "                                 Default.kvlg of its folder) or the pairs of TMX files\n"
    "  kvlg memory export OUT [--lang ID]\n"
    "                                 the memory (or one language of it) as TMX 1.4 (OUT \"-\" = standard\n"
    "                                 output)\n"
    "  kvlg memory query TEXT --lang ID\n"
    "                                 the memory's suggestions for a reference text, best first:\n"
    "                                 \"PERCENT<tab>translation<tab>reference<tab>origin\" lines\n"
    "  kvlg pretranslate FILE [--reference DEFAULT]\n"
    "                                 fills each missing word whose reference text has exactly one\n"
    "                                 translation in the language or the memory\n"
    "  kvlg --version                 the version of kvlg\n"
    "--utf8: texts on the command line, in text files and in what info and list print are UTF-8, converted\n"
    "        to and from the character set of the language's encoding (a header text that the set cannot "
    "hold\n"
    "        is refused, a text file's line left out and counted).\n"
    "--memory PATH (before COMMAND, or among the memory commands' options): the translation memory to use\n"
    "        instead of the editor's own.\n"
    "Exit status: 0 success, 1 a file could not be read or written, 2 a usage error.\n";

// Prints one "Name: value" line per header field, then the word counts of the file and of the
// reference beside it; with --utf8 the header texts are converted from the language's character
// set.
int infoCommand(const Arguments& args) {
    Arguments positional;
    bool utf8 = false;
    if (!splitUtf8Option(args, positional, utf8) || positional.size() != 1)
        return usageError("info takes one FILE (and --utf8)");
    const QString fileName = positional[0].Text;
    TkvLanguage language;
    language.ReadsDefaultTable = false; // its count comes from its index below; its texts are never read
    if (const auto result = language.LoadFromFile(fileName); !result.Ok())
        return cannotOpen(fileName, result);
    // The reference's words as a load would keep them (none when it is missing or refused).
    quint32 defaultWords = 0;
    // A check that fails may already have set the count, so it is reset to zero.
    if (!TkvLanguage::CheckFile(TkvLanguage::DefaultFileBeside(fileName), defaultWords).Ok())
        defaultWords = 0;
    // The number alone, or followed by the name in parentheses when EncodingName knows one.
    QByteArray encoding = QByteArray::number(language.Encoding);
    if (const QString name = EncodingName(language.Encoding); !name.isEmpty())
        encoding += " (" + name.toLatin1() + ")";
    const QByteArray icon =
        language.HasIcon ? QByteArray::number(language.Icon.Bytes().size()) + " bytes" : QByteArray("none");
    const TkvTextCodec codec(language.Encoding);
    // A null codec makes shownText print the bytes as stored.
    const TkvTextCodec* toUtf8From = utf8 ? &codec : nullptr;
    writeOut("EnglishName: " + shownText(language.EnglishName, toUtf8From) + "\n");
    writeOut("NationalName: " + shownText(language.NationalName, toUtf8From) + "\n");
    writeOut("Author: " + shownText(language.Author, toUtf8From) + "\n");
    writeOut("Comments: " + shownText(language.Comments, toUtf8From) + "\n");
    writeOut("LanguageVersion: " + unsignedText(language.LanguageVersion) + "\n");
    writeOut("LangID: " + unsignedText(language.LangID) + "\n");
    writeOut("Encoding: " + encoding + "\n");
    writeOut("AppGUID: " + GuidToText(language.AppGUID).toLatin1() + "\n");
    writeOut("Icon: " + icon + "\n");
    writeOut("Words: " + QByteArray::number(language.Count()) + "\n");
    writeOut("DefaultWords: " + QByteArray::number(defaultWords) + "\n");
    return ExitSuccess;
}

// Every file is checked even after one fails; each line starts with the name as the bytes given,
// and the exit status is ExitFileError when any file failed.
int checkCommand(const Arguments& args) {
    if (args.isEmpty())
        return usageError("check takes at least one FILE");
    int exitCode = ExitSuccess;
    for (const KvlgArgument& arg : args) {
        quint32 words = 0;
        const auto result = TkvLanguage::CheckFile(arg.Text, words);
        if (result.Ok()) {
            writeOut(arg.Bytes + ": ok (" + QByteArray::number(words) + " words)\n");
        } else {
            writeOut(arg.Bytes + ": " + result.Reason.toLocal8Bit() + "\n");
            exitCode = ExitFileError;
        }
    }
    return exitCode;
}

// Prints each language of the folder, its names shown through a codec of its own encoding, since
// the languages of one folder may use different encodings.
int listCommand(const Arguments& args) {
    Arguments positional;
    bool utf8 = false;
    if (!splitUtf8Option(args, positional, utf8) || positional.size() != 1)
        return usageError("list takes one FOLDER (and --utf8)");
    const QString folder = positional[0].Text;
    // A missing folder is reported as a file error before any list is built.
    if (!QFileInfo(folder).isDir())
        return fileError("open", folder, TkvFileResult::Failure(TkvFileStatus::Missing, "folder not found"));
    const TkvLanguageList list(folder);
    for (qint32 i = 0; i < list.Count(); ++i) {
        TkvLanguageInfo info;
        list.GetItem(i, info);
        const TkvTextCodec codec(info.Encoding);
        const TkvTextCodec* toUtf8From = utf8 ? &codec : nullptr;
        writeOut(shownText(info.EnglishName, toUtf8From) + " / " + shownText(info.NationalName, toUtf8From) +
                 "\t" + QFile::encodeName(FileNamePart(info.FileName)) + "\n");
    }
    return ExitSuccess;
}

// The options of the text commands: --utf8, and --encoding N (the language's encoding, set before the
// words are converted).
struct TextOptions {
    Arguments positional;
    bool utf8 = false;
    std::optional<qint32> encoding;
};

// Returns the status of the first usage error; --encoding takes the next argument as its value,
// and a missing or out-of-range value is a usage error.
int readTextOptions(const Arguments& args, TextOptions& options) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (isOption(args[i], "--utf8")) {
            options.utf8 = true;
        } else if (isOption(args[i], "--encoding")) {
            const auto number = i + 1 < args.size() ? ParseInteger(args[++i].Bytes) : std::nullopt;
            // Valid values run from 0 to EncodingCount - 1.
            if (!number || *number < 0 || *number >= EncodingCount)
                return usageError("--encoding takes a number from 0 to " +
                                  QByteArray::number(EncodingCount - 1));
            options.encoding = *number;
        } else if (args[i].Bytes.startsWith("--")) {
            return usageError("unknown option: " + args[i].Bytes);
        } else {
            options.positional.append(args[i]);
        }
    }
    return ExitSuccess;
}

int exportTextCommand(const Arguments& args) {
    TextOptions options;
    if (const int status = readTextOptions(args, options); status != ExitSuccess)
        return status;
    // --encoding is refused here: it only sets the encoding of a language being imported into.
    if (options.positional.size() != 2 || options.encoding)
        return usageError("export-text takes FILE and OUT (and --utf8)");
    const QString fileName = options.positional[0].Text;
    TkvLanguage language;
    language.ReadsDefaultTable = false; // this command never compares with the reference
    if (const auto result = language.LoadFromFile(fileName); !result.Ok())
        return cannotOpen(fileName, result);
    const TkvTextCodec codec(language.Encoding);
    const TkvTextCodec* toUtf8From = options.utf8 ? &codec : nullptr;
    // "-" writes through a block writer to standard output; Finish writes out the last block.
    if (isOption(options.positional[1], "-")) {
        TkvBlockWriter out(writeOut);
        WriteWordText(language, out, toUtf8From);
        out.Finish();
        return ExitSuccess; // a failed write is reported when the program ends
    }
    const QString out = options.positional[1].Text;
    if (const auto result = ExportWordTextFile(language, out, toUtf8From); !result.Ok())
        return cannotCreate(out, result);
    return ExitSuccess;
}

// Loads FILE when it exists, applies --encoding, reads IN, converts it from UTF-8 when asked,
// merges its lines and saves FILE, then reports the lines taken and skipped.
int importTextCommand(const Arguments& args) {
    TextOptions options;
    if (const int status = readTextOptions(args, options); status != ExitSuccess)
        return status;
    if (options.positional.size() != 2)
        return usageError("import-text takes FILE and IN (and --utf8, --encoding N)");
    const QString fileName = options.positional[0].Text;
    const QString in = options.positional[1].Text;
    // IN and FILE must be different files; this is checked before anything is loaded.
    if (const auto same = RefuseSameFile(in, fileName); !same.Ok())
        return fileError("import", in, same);
    TkvLanguage language;
    language.ReadsDefaultTable = false; // this command never compares with the reference
    // A missing FILE starts from an empty language, which SaveToFile then creates.
    if (QFileInfo::exists(fileName)) {
        if (const auto result = language.LoadFromFile(fileName); !result.Ok())
            return cannotOpen(fileName, result);
    }
    // Set before the conversion below, so the text is converted to the new encoding's character
    // set.
    if (options.encoding)
        language.Encoding = *options.encoding;
    QByteArray text;
    if (const auto result = ReadWholeFile(in, text); !result.Ok() && result.Status != TkvFileStatus::Empty)
        return cannotOpen(in, result);
    TkvUtf8WordText unstorable;
    if (options.utf8) {
        // The text is moved in and converted where it lies, so no second copy of a large file is
        // made.
        auto converted = WordTextFromUtf8(std::move(text), TkvTextCodec(language.Encoding));
        if (!converted)
            return cannotOpen(in, TkvFileResult::Failure(TkvFileStatus::Unreadable, "it is not UTF-8 text"));
        // The converted text is moved back out and cleared in the result, so unstorable keeps only
        // the counts and IDs.
        text = std::move(converted->Text);
        converted->Text.clear();
        unstorable = std::move(*converted);
    }
    TkvTextImportResult imported;
    if (const auto result = ImportWordText(language, text, imported); !result.Ok())
        return fileError("import", in, result);
    text.clear(); // the language keeps what it needs of the text
    if (const auto result = language.SaveToFile(fileName); !result.Ok())
        return cannotCreate(fileName, result);
    writeOut(options.positional[0].Bytes + ": " + QByteArray::number(imported.Taken) + " lines taken, " +
             QByteArray::number(imported.Skipped) + " skipped\n");
    // With 12 left-out lines and 10 IDs shown, the report reads "... (IDs 1, 2, … and 2 more)".
    if (unstorable.UnstorableLines > 0) {
        // The editor's report, in English.
        QString said = QStringLiteral("Lines skipped (characters %2 cannot store): %1")
                           .arg(unstorable.UnstorableLines)
                           .arg(CharacterSetName(language.Encoding));
        if (!unstorable.UnstorableIds.isEmpty())
            said += QStringLiteral(" (IDs %1)")
                        .arg(SkippedIdsText(unstorable.UnstorableIds, unstorable.UnstorableLines,
                                            QStringLiteral("%1 and %2 more")));
        writeOut(said.toUtf8() + '\n');
    }
    return ExitSuccess;
}

// Takes exactly FILE and OUT; what was left out of the unit is reported on standard error, and the
// exit status stays 0.
int exportPasCommand(const Arguments& args) {
    if (args.size() != 2)
        return usageError("export-pas takes FILE and OUT");
    const QString fileName = args[0].Text;
    TkvLanguage language;
    language.ReadsDefaultTable = false; // this command never compares with the reference
    if (const auto result = language.LoadFromFile(fileName); !result.Ok())
        return cannotOpen(fileName, result);
    const QString out = args[1].Text;
    // A language without words is refused before any unit is written.
    if (language.Count() == 0)
        return cannotCreate(out, TkvFileResult::Failure(TkvFileStatus::NoWords, "the language has no words"));
    TkvPascalReport report;
    if (isOption(args[1], "-")) {
        // No file to name the unit after: the name the editor proposes.
        writeOut(PascalUnitText(language, QStringLiteral("kvLangConstants"), &report));
    } else if (const auto result = ExportPascalUnitFile(language, out, &report); !result.Ok()) {
        return cannotCreate(out, result);
    }
    if (report.LeftOut > 0)
        writeErr("kvlg: " + QByteArray::number(report.LeftOut) +
                 " words left out: names longer than 30 characters\n");
    if (!report.RepeatedIds.isEmpty()) {
        QByteArrayList ids;
        for (const quint32 id : report.RepeatedIds)
            ids << QByteArray::number(id);
        writeErr("kvlg: " + QByteArray::number(report.RepeatedIds.size()) +
                 " words left out: their names repeat earlier ones (IDs " + ids.join(", ") + ")\n");
    }
    // Set when OUT's name cannot serve as a unit name; the message proposes a file name that can.
    if (!report.ProposedUnitName.isEmpty())
        writeErr("kvlg: \"" + QFile::encodeName(FileNameWithoutExt(out)) +
                 "\" is no valid Pascal unit name: name the file " + report.ProposedUnitName.toUtf8() +
                 ".pas\n");
    return ExitSuccess;
}

// The changes that set-header makes, gathered before anything is written.
struct HeaderChanges {
    // One header text option: the field it sets, its value as the bytes given, and the length
    // CutHeaderText cuts it to.
    struct Text {
        QByteArray TkvHeaderFields::*field;
        QByteArray value;
        qsizetype maxLength;
    };
    // Starts as a no-op and grows with each change that add chains onto it.
    std::function<void(TkvLanguage&)> apply = [](TkvLanguage&) {};
    // Kept apart because their conversion needs the encoding, which a later --encoding may still
    // change.
    std::vector<Text> texts; // set after everything else, in the language's final encoding
    bool utf8 = false;
    bool guidGiven = false;
    bool iconGiven = false;

    // Wraps the chain so far, so changes run in the order their options were given: "--version 3
    // --version 4" leaves 4.
    void add(std::function<void(TkvLanguage&)> change) {
        apply = [previous = std::move(apply), change = std::move(change)](TkvLanguage& language) {
            previous(language);
            change(language);
        };
    }
};

using OptionHandler = std::function<int(const KvlgArgument& value, HeaderChanges& changes)>;

// Only records the value; nothing is converted or checked until the language is loaded.
OptionHandler textOption(QByteArray TkvHeaderFields::*field, qsizetype maxLength) {
    return [field, maxLength](const KvlgArgument& value, HeaderChanges& changes) {
        changes.texts.push_back({field, value.Bytes, maxLength});
        return ExitSuccess;
    };
}

// A header text given in UTF-8, in the character set of the language's encoding.
std::optional<QByteArray> fromUtf8(const QByteArray& utf8, const TkvTextCodec& codec, QByteArray& problem) {
    // Fails with problem set when the bytes are not UTF-8 or when one of their characters has no
    // code in the codec's character set.
    const auto text = DecodeUtf8(utf8);
    if (!text) {
        problem = "it is not UTF-8 text";
        return std::nullopt;
    }
    if (auto bytes = codec.Encode(*text))
        return bytes;
    problem = "characters " + CharacterSetName(codec.Encoding()).toLatin1() + " cannot store";
    return std::nullopt;
}

// Sets the header texts, converted from UTF-8 when asked; false (with the problem) when a text does not fit
// the character set of the language's encoding.
bool setHeaderTexts(const HeaderChanges& changes, TkvLanguage& language, QByteArray& problem) {
    // Built after apply has run, so an --encoding given anywhere among the options decides the
    // character set the texts are converted to.
    const TkvTextCodec codec(language.Encoding);
    for (const HeaderChanges::Text& text : changes.texts) {
        QByteArray bytes = text.value;
        if (changes.utf8) {
            const auto converted = fromUtf8(text.value, codec, problem);
            if (!converted) {
                problem = "\"" + text.value + "\": " + problem;
                return false;
            }
            bytes = *converted;
        }
        // Written through the member pointer, after the value is cut to the field's length.
        language.*text.field = CutHeaderText(bytes, text.maxLength);
    }
    return true;
}

// The value must parse as an unsigned number; otherwise it is a usage error and nothing is
// recorded.
OptionHandler numberOption(qint32 TkvHeaderFields::*field) {
    return [field](const KvlgArgument& value, HeaderChanges& changes) {
        const auto number = ParseUnsigned(value.Bytes);
        if (!number)
            return usageError("not a number: " + value.Bytes);
        changes.add([field, n = qint32(*number)](TkvLanguage& language) { language.*field = n; });
        return ExitSuccess;
    };
}

// The same range as the text commands' --encoding, recorded for apply.
int encodingOption(const KvlgArgument& value, HeaderChanges& changes) {
    const auto number = ParseInteger(value.Bytes);
    if (!number || *number < 0 || *number >= EncodingCount)
        return usageError("--encoding takes a number from 0 to " + QByteArray::number(EncodingCount - 1));
    changes.add([n = *number](TkvLanguage& language) { language.Encoding = n; });
    return ExitSuccess;
}

// --guid and --new-guid share this flag, so giving either twice, or both, is a usage error.
int setGuid(const QUuid& guid, HeaderChanges& changes) {
    if (changes.guidGiven)
        return usageError("give --guid or --new-guid once");
    changes.guidGiven = true;
    changes.add([guid](TkvLanguage& language) { language.AppGUID = guid; });
    return ExitSuccess;
}

int guidOption(const KvlgArgument& value, HeaderChanges& changes) {
    const auto guid = TextToGuid(value.Text);
    if (!guid)
        return usageError("not a braced GUID: " + value.Bytes);
    return setGuid(*guid, changes);
}

// --no-icon passes an empty icon, which clears HasIcon; --icon and --no-icon may be given only
// once between them.
int setIcon(const TkvIcon& icon, HeaderChanges& changes) {
    if (changes.iconGiven)
        return usageError("give --icon or --no-icon once");
    changes.iconGiven = true;
    changes.add([icon](TkvLanguage& language) {
        language.Icon = icon;
        language.HasIcon = !icon.IsEmpty();
    });
    return ExitSuccess;
}

// The icon file is read and checked while the options are parsed, so a missing or invalid icon
// fails before the language is loaded.
int iconOption(const KvlgArgument& value, HeaderChanges& changes) {
    const QString iconFile = value.Text;
    QByteArray bytes;
    if (const auto result = ReadWholeFile(iconFile, bytes); !result.Ok())
        return cannotOpen(iconFile, result);
    if (!TkvIcon::IsValidIconFile(bytes))
        return cannotOpen(iconFile, TkvFileResult::Failure(TkvFileStatus::InvalidIcon, "not an icon file"));
    TkvIcon icon;
    icon.LoadFromBytes(bytes);
    return setIcon(icon, changes);
}

// Built once on the first call; each of these options takes the argument after it as its value.
const std::map<QByteArray, OptionHandler>& valueOptions() {
    static const std::map<QByteArray, OptionHandler> options{
        {"--english-name", textOption(&TkvHeaderFields::EnglishName, NameLength)},
        {"--national-name", textOption(&TkvHeaderFields::NationalName, NameLength)},
        {"--author", textOption(&TkvHeaderFields::Author, NameLength)},
        {"--comments", textOption(&TkvHeaderFields::Comments, CommentsLength)},
        {"--version", numberOption(&TkvHeaderFields::LanguageVersion)},
        {"--lang-id", numberOption(&TkvHeaderFields::LangID)},
        {"--encoding", encodingOption},
        {"--guid", guidOption},
        {"--icon", iconOption},
    };
    return options;
}

// Stops at the first option that fails and returns its status.
int readHeaderOptions(const Arguments& options, HeaderChanges& changes) {
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QByteArray& option = options[i].Bytes;
        int status = ExitSuccess;
        if (option == "--utf8") {
            changes.utf8 = true;
        } else if (option == "--new-guid") {
            status = setGuid(QUuid::createUuid(), changes);
        } else if (option == "--no-icon") {
            status = setIcon(TkvIcon(), changes);
        } else if (const auto handler = valueOptions().find(option); handler != valueOptions().end()) {
            // A value option given last, with no argument after it, is a usage error.
            if (i + 1 >= options.size())
                return usageError(option + " takes a value");
            status = handler->second(options[++i], changes);
        } else {
            return usageError("unknown option: " + option);
        }
        if (status != ExitSuccess)
            return status;
    }
    return ExitSuccess;
}

// The first argument is FILE and the rest are options, all parsed before FILE is loaded; with no
// options the file is loaded and saved unchanged.
int setHeaderCommand(const Arguments& args) {
    if (args.isEmpty())
        return usageError("set-header takes FILE and options");
    HeaderChanges changes;
    if (const int status = readHeaderOptions(args.mid(1), changes); status != ExitSuccess)
        return status;
    const QString fileName = args[0].Text;
    TkvLanguage language;
    language.ReadsDefaultTable = false; // this command never compares with the reference
    if (const auto result = language.LoadFromFile(fileName); !result.Ok())
        return cannotOpen(fileName, result);
    // Numbers, encoding, GUID and icon first, then the texts, so the texts are converted to the
    // encoding the language will be saved with.
    changes.apply(language);
    QByteArray problem;
    // A text that does not fit returns before SaveToFile, so the file stays as it was.
    if (!setHeaderTexts(changes, language, problem)) {
        writeErr("kvlg: cannot set the header of \"" + QFile::encodeName(fileName) + "\": " + problem + "\n");
        return ExitFileError;
    }
    if (const auto result = language.SaveToFile(fileName); !result.Ok())
        return cannotCreate(fileName, result);
    return ExitSuccess;
}

// --memory is taken here only as the first argument; it sets the memory path for the rest of the
// run.
int runCommand(Arguments arguments) {
    if (!arguments.isEmpty() && isOption(arguments.first(), "--memory")) {
        if (arguments.size() < 2)
            return usageError("--memory takes a PATH");
        setMemoryPath(arguments[1].Text);
        arguments.remove(0, 2);
    }
    if (arguments.isEmpty())
        return usageError("no COMMAND given");
    const QByteArray& command = arguments.first().Bytes;
    if (command == "--help" || command == "-h" || command == "help") {
        writeOut(Usage);
        return ExitSuccess;
    }
    if (command == "--version") {
        // Both texts are joined into the string when the program is built.
        writeOut("kvlg " KV_PROJECT_VERSION " (" KV_PROJECT_LICENSE " licence)\n");
        return ExitSuccess;
    }
    static const std::map<QByteArray, std::function<int(const Arguments&)>> commands{
        {"info", infoCommand},
        {"check", checkCommand},
        {"list", listCommand},
        {"export-text", exportTextCommand},
        {"import-text", importTextCommand},
        {"export-pas", exportPasCommand},
        {"set-header", setHeaderCommand},
        {"lint", lintCommand},
        {"stats", statsCommand},
        {"export-po", exportPoCommand},
        {"import-po", importPoCommand},
        {"export-xliff", exportXliffCommand},
        {"import-xliff", importXliffCommand},
        {"memory", memoryCommand},
        {"pretranslate", pretranslateCommand},
    };
    const auto found = commands.find(command);
    if (found == commands.end())
        return usageError("unknown command: " + command);
    // Every argument after the command is checked, and the first whose file name cannot be read is
    // reported before the command runs.
    if (const auto unreadable = unreadableFileName(arguments.mid(1)))
        return fileError("open", unreadable->Text,
                         TkvFileResult::Failure(TkvFileStatus::Missing,
                                                "the file name cannot be read in this system's encoding"));
    return found->second(arguments.mid(1));
}

} // namespace

// The command's status goes through finishStandardOutput, whose result becomes the exit status.
int RunKvlg(const QList<KvlgArgument>& arguments) {
    return finishStandardOutput(runCommand(arguments));
}
