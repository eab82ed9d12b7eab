/*
 * Gathers the kvlg tool's output and error reporting plus small argument helpers. writeOut records
 * the reason for the first failed write to standard output, and finishStandardOutput, given the
 * command's exit code, flushes stdout and turns any recorded failure into one message and
 * ExitFileError. The error helpers write "kvlg: ..." lines to standard error and return the
 * matching exit code, so a command can return their result directly. shownText escapes control
 * bytes before texts reach the terminal, and unreadableFileName finds file arguments whose bytes
 * the local encoding cannot reproduce.
 */
#include "kvlgOutput.h"

#include "kvEncodings.h"
#include "kvFileRoutines.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The system's reason for the first write to standard output that failed; 0 while none has.
int standardOutputError = 0;

} // namespace

bool writeOut(QByteArrayView bytes) {
    if (std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()))
        return true;
    // Only the first failure is kept; when a short write leaves errno at 0, EIO is recorded so the
    // failure is not lost.
    if (standardOutputError == 0)
        standardOutputError = errno != 0 ? errno : EIO;
    return false;
}

int finishStandardOutput(int exitCode) {
    // errno is cleared so a value left by an earlier call is not reported as the flush's reason.
    errno = 0;
    if (std::fflush(stdout) != 0 && standardOutputError == 0)
        standardOutputError = errno != 0 ? errno : EIO;
    if (standardOutputError == 0)
        return exitCode;
    std::fprintf(stderr, "kvlg: cannot write standard output: %s\n", std::strerror(standardOutputError));
    return ExitFileError;
}

// Its result is ignored: a failing standard error has nowhere left to be reported.
void writeErr(QByteArrayView bytes) {
    std::fwrite(bytes.data(), 1, size_t(bytes.size()), stderr);
}

int usageError(const QByteArray& message) {
    writeErr("kvlg: " + message + "\ntry 'kvlg --help'\n");
    return ExitUsageError;
}

bool isOption(const KvlgArgument& argument, const char* name) {
    return argument.Bytes == name;
}

int fileError(const char* verb, const QString& fileName, const TkvFileResult& result) {
    writeErr(QByteArray("kvlg: cannot ") + verb + " file \"" + QFile::encodeName(fileName) +
             "\": " + result.Reason.toLocal8Bit() + "\n");
    return ExitFileError;
}

int cannotOpen(const QString& fileName, const TkvFileResult& result) {
    return fileError("open", fileName, result);
}

int cannotCreate(const QString& fileName, const TkvFileResult& result) {
    return fileError("create", fileName, result);
}

// Reinterpreted as unsigned, so -1 prints as 4294967295.
QByteArray unsignedText(qint32 value) {
    return QByteArray::number(quint32(value));
}

// utf8 is only ever set, never cleared; a lone "-" counts as positional, while any other "--"
// option returns false with positional already partly filled.
bool splitUtf8Option(const Arguments& args, Arguments& positional, bool& utf8) {
    for (const KvlgArgument& arg : args) {
        if (isOption(arg, "--utf8"))
            utf8 = true;
        else if (arg.Bytes.startsWith("--"))
            return false;
        else
            positional.append(arg);
    }
    return true;
}

QByteArray shownText(const QByteArray& text, const TkvTextCodec* toUtf8From) {
    const QByteArray shown = toUtf8From ? toUtf8From->Decode(text).toUtf8() : text;
    // Control characters are written out, so that a text can neither forge lines nor send the terminal
    // sequences.
    QByteArray escaped;
    escaped.reserve(shown.size());
    for (const char c : shown) {
        const auto byte = quint8(c);
        // Bytes from 0x80 up pass through, keeping UTF-8 sequences whole; only bytes below 0x20
        // and 0x7F are escaped, so ESC (0x1B) becomes "\x1B".
        if (byte >= 0x20 && byte != 0x7F)
            escaped += c;
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
    return escaped;
}

std::optional<KvlgArgument> unreadableFileName(const Arguments& args) {
#if defined(Q_OS_WIN)
    Q_UNUSED(args);
    return std::nullopt; // names come as UTF-16, which the system reads whole
#else
    static const QList<QByteArray> textOptions{"--english-name", "--national-name", "--author",
                                               "--comments",     "--version",       "--lang-id",
                                               "--encoding",     "--guid"};
    // The values of text options are skipped because they are stored as bytes, not opened as
    // files; any other non-option argument whose re-encoded name differs from the bytes given is
    // returned, the first one found.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (textOptions.contains(args[i].Bytes)) {
            ++i; // its value
            continue;
        }
        if (!args[i].Bytes.startsWith("--") && QFile::encodeName(args[i].Text) != args[i].Bytes)
            return args[i];
    }
    return std::nullopt;
#endif
}

// Standard input is read to its end through QFile, and a failure to open or read is reported as
// Unreadable with Qt's message.
TkvFileResult readStandardInput(QByteArray& contents) {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, in.errorString());
    contents = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, in.errorString());
    return TkvFileResult::Success();
}
