#pragma once

#include "kvlgCommands.h"

#include "kvEncodings.h"
#include "kvLanguage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

struct TkvFileResult;

// What every kvlg command shares: its arguments, standard output and error, and the one-line messages of
// usage and file errors.

using Arguments = QList<KvlgArgument>;

// Writes to standard output; false (and the system's reason kept for finishStandardOutput) when it failed.
bool writeOut(QByteArrayView bytes);
// Makes sure that everything written to standard output got there; a failure turns the exit status into
// a file error with the system's reason.
int finishStandardOutput(int exitCode);
void writeErr(QByteArrayView bytes);
// Reads standard input to its end.
TkvFileResult readStandardInput(QByteArray& contents);
// "kvlg: <message>" and the hint to --help; the usage error's exit status.
int usageError(const QByteArray& message);
bool isOption(const KvlgArgument& argument, const char* name);
// "kvlg: cannot <verb> file "<file>": <reason>"; the file error's exit status.
int fileError(const char* verb, const QString& fileName, const TkvFileResult& result);
int cannotOpen(const QString& fileName, const TkvFileResult& result);
int cannotCreate(const QString& fileName, const TkvFileResult& result);
QByteArray unsignedText(qint32 value);
// Arguments that are not options, and whether --utf8 was among them; false for any other option.
bool splitUtf8Option(const Arguments& args, Arguments& positional, bool& utf8);
// The first file name among the arguments whose bytes the system's encoding cannot read (so that it would
// name another file, or none); the values of the options that take texts are no file names.
std::optional<KvlgArgument> unreadableFileName(const Arguments& args);
// A text as stored, or converted from the language's character set to UTF-8, with its control characters
// written as \n, \r, \t and \xHH.
QByteArray shownText(const QByteArray& text, const TkvTextCodec* toUtf8From);

// The character sets of a language's words and of its reference.
struct LanguageCodecs {
    explicit LanguageCodecs(const TkvLanguage& language)
        : Words(language.Encoding), Reference(language.DefaultEncoding()) {}
    TkvCodecs Both() const { return TkvCodecs(Words, Reference); }

    TkvTextCodec Words;
    TkvTextCodec Reference;
};
