/*
 * Writes and reads gettext PO files through libgettextpo, or, in a build without it, answers every
 * call with an Unreadable failure. Each library call is bracketed by pointing the thread-local
 * reported at a local Reported and setting a setjmp point. The error handler keeps the first
 * non-warning message and jumps back on a fatal one, after which the caller frees what it holds
 * and turns the message into a failure. PoText has the library write a temporary file and reads it
 * back; ReadPoFile turns the read messages into translation units decoded in the header's
 * character set.
 */
#include "kvTranslationFiles.h"

#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#ifdef KV_HAVE_GETTEXTPO
#include <csetjmp>
#include <gettext-po.h>
#endif

// The one file that calls gettext's library.

#ifndef KV_HAVE_GETTEXTPO

bool PoFilesSupported() {
    // Callers can ask this before offering PO files; without the library, the other entry points
    // fail with one fixed message.
    return false;
}

namespace {
TkvFileResult notBuiltIn() {
    return TkvFileResult::Failure(TkvFileStatus::Unreadable,
                                  QStringLiteral("this build has no support for PO files (libgettextpo)"));
}
} // namespace

TkvFileResult PoText(const TkvTranslationHeader&, const QList<TkvTranslationUnit>&, QByteArray&) {
    return notBuiltIn();
}

TkvFileResult ReadPoFile(const QString&, QList<TkvTranslationUnit>&) {
    return notBuiltIn();
}

#else

namespace {

// What the library reported. Its handler must not return from a fatal error: it jumps back to the call
// (the library's memory of that call is then lost, which a command that ends soon after can afford).
struct Reported {
    QString First; // the first error, "line 12: ..."
    std::jmp_buf Back;
};
// Set only while a library call is under way and cleared right after; while it is null, noteError
// returns at once.
thread_local Reported* reported = nullptr;

void noteError(int severity, const char* fileName, size_t line, const char* text) {
    // Warnings are dropped; of the errors only the first is kept, prefixed "line N: " when the
    // library gives a file name and a line other than (size_t)-1.
    if (severity == PO_SEVERITY_WARNING || !reported)
        return;
    if (reported->First.isEmpty()) {
        const QString where =
            fileName && line != size_t(-1) ? QStringLiteral("line %1: ").arg(line) : QString();
        reported->First = (where + QString::fromUtf8(text)).trimmed();
    }
    // longjmp makes the caller's setjmp return 1, so the library calls left in that branch are
    // skipped.
    if (severity == PO_SEVERITY_FATAL_ERROR)
        std::longjmp(reported->Back, 1);
}

void xerror(int severity, po_message_t, const char* fileName, size_t line, size_t, int, const char* text) {
    noteError(severity, fileName, line, text);
}

// The two-message form gets the same treatment, with only the first message's position used.
void xerror2(int severity, po_message_t, const char* fileName, size_t line, size_t, int, const char* text,
             po_message_t, const char*, size_t, size_t, int, const char*) {
    noteError(severity, fileName, line, text);
}

const po_xerror_handler handler{xerror, xerror2};

// The header gettext expects (msgfmt --check names every field it misses).
QString headerText(const TkvTranslationHeader& header) {
    // PO-Revision-Date is the current UTC time, so two exports of the same words differ in this
    // field.
    QString text = QStringLiteral("Project-Id-Version: %1\n").arg(header.FileName);
    text += QStringLiteral("PO-Revision-Date: %1\n")
                .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm+0000")));
    text += QStringLiteral("Last-Translator: %1\nLanguage-Team: %2\n").arg(header.Author, header.EnglishName);
    // gettext writes an underscore where the tag has a hyphen: "pt-BR" becomes "pt_BR"; with no
    // tag the field is left out.
    if (!header.LanguageTag.isEmpty())
        text += QStringLiteral("Language: %1\n").arg(QString(header.LanguageTag).replace(u'-', u'_'));
    text += QStringLiteral("MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
                           "Content-Transfer-Encoding: 8bit\nX-Generator: %1\n"
                           "X-Language-English-Name: %2\nX-Language-National-Name: %3\n")
                .arg(header.Tool, header.EnglishName, header.NationalName);
    return text;
}

po_message_t message(const TkvTranslationUnit& unit) {
    po_message_t entry = po_message_create();
    // The key goes into msgctxt, so units with the same source text still become separate entries.
    po_message_set_msgctxt(entry, unit.Key.toUtf8().constData());
    // A word without reference keeps its own text as its msgid: an obsolete entry needs one.
    po_message_set_msgid(entry, (unit.HasSource ? unit.Source : unit.Target).toUtf8().constData());
    po_message_set_msgstr(entry, unit.Target.toUtf8().constData());
    if (!unit.Note.isEmpty())
        po_message_set_extracted_comments(entry, unit.Note.toUtf8().constData());
    // A unit without source is written obsolete, and ReadPoFile reads obsolete entries back with
    // HasSource false.
    po_message_set_obsolete(entry, unit.HasSource ? 0 : 1);
    return entry;
}

// An entry without context keeps its key where translate-toolkit's xliff2po puts a unit's ID: as its one
// source position ("#: 12").
QString keyFromPosition(po_message_t entry, QStringDecoder& decoder) {
    const po_filepos_t position = po_message_filepos(entry, 0);
    // No position, or more than one, gives an empty key; only a lone "#: 12" yields "12".
    if (!position || po_message_filepos(entry, 1))
        return QString();
    return decoder.decode(po_filepos_file(position));
}

// The character set the header names; UTF-8 when it names none.
QByteArray headerCharset(po_file_t file) {
    const char* header = po_file_domain_header(file, nullptr);
    if (!header)
        return "UTF-8";
    char* contentType = po_header_field(header, "Content-Type");
    QByteArray charset = "UTF-8";
    if (contentType) {
        const QByteArray field(contentType);
        free(contentType);
        // From "text/plain; charset=ISO-8859-1" this takes "ISO-8859-1"; a field without
        // "charset=" keeps UTF-8.
        if (const qsizetype at = field.indexOf("charset="); at >= 0)
            charset = field.mid(at + 8).trimmed();
    }
    return charset;
}

} // namespace

bool PoFilesSupported() {
    return true;
}

TkvFileResult PoText(const TkvTranslationHeader& header, const QList<TkvTranslationUnit>& units,
                     QByteArray& text) {
    // The library writes files only: a file in a folder of its own, read back whole.
    QTemporaryDir folder;
    // The folder and its file are removed when folder goes out of scope, after ReadWholeFile has
    // run.
    if (!folder.isValid())
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, folder.errorString());
    const QByteArray fileName = QFile::encodeName(folder.filePath(QStringLiteral("out.po")));
    Reported report;
    reported = &report;
    po_file_t file = po_file_create();
    // setjmp gives 0 on the way in; a fatal report comes back here with 1 and the rest of the
    // block is skipped.
    if (setjmp(report.Back) == 0) {
        po_message_iterator_t iterator = po_message_iterator(file, nullptr);
        // The first message has an empty msgid and no context, which makes it the PO header;
        // ReadPoFile skips it by the same test.
        po_message_t head = po_message_create();
        po_message_set_msgid(head, "");
        po_message_set_msgstr(head, headerText(header).toUtf8().constData());
        po_message_insert(iterator, head);
        for (const TkvTranslationUnit& unit : units)
            po_message_insert(iterator, message(unit));
        po_message_iterator_free(iterator);
        po_file_write(file, fileName.constData(), &handler);
    }
    // Cleared before any further library call, so errors from po_file_free are not recorded into
    // this report.
    reported = nullptr;
    po_file_free(file);
    if (!report.First.isEmpty())
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, report.First);
    return ReadWholeFile(QFile::decodeName(fileName), text);
}

TkvFileResult ReadPoFile(const QString& fileName, QList<TkvTranslationUnit>& units) {
    const QByteArray name = QFile::encodeName(fileName);
    Reported report;
    reported = &report;
    po_file_t file = nullptr;
    if (setjmp(report.Back) == 0)
        file = po_file_read(name.constData(), &handler);
    reported = nullptr;
    // A recorded error counts as failure even when the library returned a file; on every failure
    // path units keeps its old contents, since it is replaced only at the end.
    if (!file || !report.First.isEmpty()) {
        if (file)
            po_file_free(file);
        return TkvFileResult::Failure(TkvFileStatus::Damaged, report.First.isEmpty()
                                                                  ? QStringLiteral("it is no PO file")
                                                                  : report.First);
    }
    QStringDecoder decoder(headerCharset(file).constData());
    if (!decoder.isValid()) {
        po_file_free(file);
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, QStringLiteral("unknown character set"));
    }
    QList<TkvTranslationUnit> read;
    po_message_iterator_t iterator = po_message_iterator(file, nullptr);
    while (po_message_t entry = po_next_message(iterator)) {
        const char* context = po_message_msgctxt(entry);
        const char* msgid = po_message_msgid(entry);
        // msgid is read without a null check; the header alone is skipped and every other entry
        // becomes one unit.
        if (!context && msgid[0] == '\0')
            continue; // the header
        TkvTranslationUnit unit;
        unit.Key = context ? decoder.decode(context) : keyFromPosition(entry, decoder);
        unit.Source = decoder.decode(msgid);
        unit.Target = decoder.decode(po_message_msgstr(entry));
        unit.HasSource = !po_message_is_obsolete(entry);
        unit.HasTarget = !unit.Target.isEmpty();
        // Fuzzy entries come back unfinished; for a plural entry only the msgid and the string
        // from po_message_msgstr are read.
        unit.Unfinished = po_message_is_fuzzy(entry) != 0;
        unit.Plural = po_message_msgid_plural(entry) != nullptr;
        read.append(std::move(unit));
    }
    po_message_iterator_free(iterator);
    po_file_free(file);
    units = std::move(read);
    return TkvFileResult::Success();
}

#endif
