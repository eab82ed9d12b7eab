/*
 * Keeps the spell checker for the document's language and answers the word box's questions about
 * it. LoadDictionary settles on a dictionary name, loads the speller and reads the user's list for
 * that name. Misspelled and CommandsAt then use that speller together with two word sets: the
 * personal list, kept on disk, and the words ignored for this document, which Accepts checks.
 * SpellingChanged is emitted wherever the underlines may change, so the box asks Misspelled again.
 * A chosen correction reaches the document as the word's whole text, encoded in the document's
 * character set.
 */
#include "kvSpellingCommands.h"

#include "kvLanguage.h"
#include "kvLanguageIds.h"
#include "kvShownText.h"
#include "kvSpelling.h"
#include "kvWordDocument.h"
#include "kvWordStatus.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

TkvSpellingCommands::TkvSpellingCommands(TkvLanguage& language, TkvWordDocument& document,
                                         std::function<TkvCodecs()> codecs, TkvTextOf text, QObject* parent)
    : QObject(parent), FLanguage(language), FDocument(document), FCodecs(std::move(codecs)),
      FText(std::move(text)) {}

QStringList TkvSpellingCommands::ProgramDictionaryFolders() {
    const QString program = QCoreApplication::applicationDirPath();
#if defined(Q_OS_WIN)
    // On Windows the dictionaries are looked for only beside the executable.
    return {program + QStringLiteral("/dictionaries")};
#elif defined(Q_OS_MACOS)
    // In a macOS bundle the executable sits in Contents/MacOS, so ../Resources is the bundle's
    // resource folder.
    return {program + QStringLiteral("/dictionaries"),
            program + QStringLiteral("/../Resources/dictionaries")};
#else
    Q_UNUSED(program);
    return {}; // the system's folders hold the distribution's dictionaries
#endif
}

void TkvSpellingCommands::LoadDictionary(const QString& chosen) {
    QString name = chosen;
    if (name.isEmpty()) {
        // With no choice made, the name is the locale name of the document's language ID.
        if (const auto locale = LanguageIdLocale(FLanguage.LangID))
            name = locale->name();
    }
    if (name == FName && FSpeller.IsLoaded()) {
        emit SpellingChanged(); // the same dictionary: reading it again would hold the window for nothing
        return;
    }
    // The old speller goes before the new one is looked for, so a failure below leaves spelling
    // off rather than on with the wrong dictionary; the signal that follows clears the underlines
    // at once.
    FSpeller = TkvSpeller();
    FName = name;
    emit SpellingChanged();
    if (FName.isEmpty())
        return; // a language ID the table does not know names no dictionary to look for
    if (!TkvSpeller::Supported()) {
        // The flag makes the message appear once a run, however many documents are opened.
        if (!FToldNotBuilt)
            emit Report(FText(TkvText::SpellingNotBuilt));
        FToldNotBuilt = true;
        return;
    }
    const QString aff = TkvSpeller::FindDictionary(FName, ProgramDictionaryFolders());
    QString reason;
    // A missing .aff file and a load that fails get the same report, which names the folders that
    // were searched.
    if (aff.isEmpty() || !FSpeller.Load(aff, reason)) {
        const QStringList folders = TkvSpeller::DictionaryFolders(ProgramDictionaryFolders());
        emit Report(FText(TkvText::NoDictionary)
                        .arg(FName, QDir::toNativeSeparators(folders.join(QStringLiteral(", ")))));
        return;
    }
    // The personal list is read again on each load, because its file is named after the
    // dictionary.
    FPersonal.clear();
    QFile personal(PersonalListFile());
    // A list that does not exist yet simply fails to open: it leaves the set empty and gives no
    // report.
    if (personal.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream lines(&personal);
        // One word a line; surrounding spaces are trimmed and blank lines are skipped.
        while (!lines.atEnd())
            if (const QString word = lines.readLine().trimmed(); !word.isEmpty())
                FPersonal.insert(word);
    }
    // The second signal makes the box underline with the speller that has now loaded.
    emit SpellingChanged();
}

void TkvSpellingCommands::DocumentReplaced() {
    FIgnored.clear(); // the dictionary's load that follows redraws and rechecks
}

QList<TkvUnderlinedEdit::Span> TkvSpellingCommands::Misspelled(quint32 id, const QString& text) const {
    QList<TkvUnderlinedEdit::Span> spans;
    // With no dictionary loaded there is nothing to underline.
    if (!FSpeller.IsLoaded())
        return spans;
    for (const TkvMisspelling& misspelling :
         MisspelledWords(text, ReferenceTextOf(FLanguage, FCodecs(), id).value_or(QString()), FSpeller)) {
        if (Accepts(misspelling.Word))
            continue;
        // The speller's positions are turned into a span of the text the box holds, which is what
        // the box underlines.
        const TkvTextSpan stored = StoredSpanOfShown(text, misspelling.From, misspelling.Word.size());
        spans.append({stored.From, stored.Length});
    }
    return spans;
}

QList<QAction*> TkvSpellingCommands::CommandsAt(quint32 id, const QString& text, qsizetype position,
                                                QObject* parent) {
    QList<QAction*> commands;
    for (const TkvUnderlinedEdit::Span& span : Misspelled(id, text)) {
        // Both ends count. With From 4 and Length 5, positions 4 to 9 hit the word, so the cursor
        // just after its last letter still finds it.
        if (position < span.From || position > span.From + span.Length)
            continue;
        const QString word = WithoutMarkers(QStringView(text).mid(span.From, span.Length));
        for (const QString& suggestion : FSpeller.Suggest(word)) {
            auto* take = new QAction(suggestion, parent);
            QFont bold = take->font();
            bold.setBold(true);
            take->setFont(bold);
            // The text and the span are captured by value, so the correction is built from the
            // text as it was when the menu opened.
            connect(take, &QAction::triggered, this, [this, id, text, span, suggestion] {
                const QString corrected =
                    text.left(span.From) + suggestion + text.mid(span.From + span.Length);
                if (const auto bytes = FCodecs().Words.Encode(corrected)) {
                    FDocument.SetText(id, *bytes);
                    emit WordCorrected(id);
                } else {
                    emit Report(CannotBeStoredText(FText, suggestion, FLanguage.Encoding));
                }
            });
            commands << take;
        }
        auto* add = new QAction(FText(TkvText::AddToDictionary), parent);
        connect(add, &QAction::triggered, this, [this, word] { AddToPersonalList(word); });
        auto* ignore = new QAction(FText(TkvText::IgnoreInFile), parent);
        connect(ignore, &QAction::triggered, this, [this, word] {
            FIgnored.insert(word);
            emit SpellingChanged();
        });
        commands << add << ignore;
        // Only the first span that holds the position gives commands.
        break;
    }
    return commands;
}

QString TkvSpellingCommands::PersonalListFile() const {
    // Each dictionary name has its own list under the program's data folder, for example
    // dictionaries/de_DE.txt.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/dictionaries/") + FName + QStringLiteral(".txt");
}

void TkvSpellingCommands::AddToPersonalList(const QString& word) {
    // The word is accepted and the underlines are redrawn before the file is written, so a failed
    // write still accepts it for this run.
    FPersonal.insert(word);
    emit SpellingChanged();
    // The folder is made on first use; mkpath succeeds when it is already there.
    QDir().mkpath(QFileInfo(PersonalListFile()).absolutePath());
    QFile personal(PersonalListFile());
    if (!personal.open(QIODevice::Append | QIODevice::Text) || personal.write((word + u'\n').toUtf8()) < 0)
        emit Report(FileErrorText(FText, TkvText::CannotCreateFile, PersonalListFile(),
                                  TkvFileResult::Failure(TkvFileStatus::Unwritable, personal.errorString())));
}
