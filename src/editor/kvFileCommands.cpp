/*
 * Carries out the file commands of the language document: new, open, recent files, save, save as,
 * save as default, Pascal and text export, and text import. New, Open and recent files first ask
 * whether to save unsaved changes. It also writes a recovery copy once word edits pause, offers to
 * restore a copy, and compares the file on disk with what was opened or saved, on window
 * activation and before saving over it. F.UnsavedChanges combines the undo stack's clean state
 * with FChangedBesidesHistory, the changes made outside the history.
 */
#include "kvFileCommands.h"

#include "kvEncodings.h"
#include "kvFileRoutines.h"
#include "kvLanguage.h"
#include "kvPascalUnit.h"
#include "kvRecentFiles.h"
#include "kvWordDocument.h"
#include "kvWordText.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>
#include <QUndoStack>
#include <QWidget>

namespace {

const QString DefaultFileName = QStringLiteral("Default.kvlg");

} // namespace

TkvFileCommands::TkvFileCommands(Parts parts, QWidget* window, QMenu* recentMenu)
    : QObject(window), F(std::move(parts)), FWindow(window),
      FRecovery(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                QStringLiteral("/recovery")) {
    FRecoveryTimer.setSingleShot(true);
    FRecoveryTimer.setInterval(RecoveryDelayMilliseconds);
    connect(&FRecoveryTimer, &QTimer::timeout, this, &TkvFileCommands::WriteRecoveryNow);
    // Every word change or whole-table change restarts the single-shot timer, so a copy is written
    // only after RecoveryDelayMilliseconds pass with no edit.
    connect(&F.Document, &TkvWordDocument::WordChanged, &FRecoveryTimer, qOverload<>(&QTimer::start));
    connect(&F.Document, &TkvWordDocument::AllWordsChanged, &FRecoveryTimer, qOverload<>(&QTimer::start));
    // The modified mark follows the history: undoing back to what was saved (or opened) clears it, redoing
    // past it sets it again.
    connect(&F.Document.Stack(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { F.UnsavedChanges = !clean || FChangedBesidesHistory; });
    // The three save dialogs differ only in extension and proposed name; each asks before
    // overwriting and needs an existing folder.
    const auto saveDialog = [](const QString& extension, const QString& name) {
        TkvFileDialog dialog;
        dialog.DialogKind = TkvFileDialog::Save;
        dialog.DefaultExtension = extension;
        dialog.FileName = name;
        dialog.OverwritePrompt = true;
        dialog.PathMustExist = true;
        return dialog;
    };
    OD.DefaultExtension = QStringLiteral(".kvlg");
    OD.FileMustExist = true;
    SD = saveDialog(QStringLiteral("*.kvlg"), QStringLiteral("MyLanguage"));
    SDP = saveDialog(QStringLiteral("*.pas"), QStringLiteral("kvLangConstants"));
    SDtxt = saveDialog(QStringLiteral("*.txt"), QStringLiteral("MyLanguage.txt"));
    RecentFiles = new TkvRecentFiles(recentMenu);
    // A recent entry is opened like any file asked for, so an entry that no longer opens is
    // dropped from the list.
    RecentFiles->OnOpen = [this](const QString& fileName) { OpenFileAsked(fileName); };
    // This comes after the dialogs and RecentFiles exist, since it writes their filters and texts.
    UpdateProgramTexts();
    window->installEventFilter(this);
}

bool TkvFileCommands::eventFilter(QObject* watched, QEvent* event) {
    // Each activation checks outside a save, so a changed version already asked about is not asked
    // about again.
    if (watched == FWindow && event->type() == QEvent::WindowActivate)
        CheckChangedOnDisk(false);
    return QObject::eventFilter(watched, event);
}

void TkvFileCommands::WriteRecoveryNow() {
    FRecoveryTimer.stop();
    // No copy is written while nothing is unsaved or while the table has no words.
    if (!F.UnsavedChanges || F.Language.Count() == 0)
        return;
    // When the document's file name differs from the one the last copy was made under, that older
    // copy is removed first.
    if (FRecoveryOf && *FRecoveryOf != F.Language.FileName)
        FRecovery.Remove(*FRecoveryOf);
    FRecovery.Write(F.Language);
    FRecoveryOf = F.Language.FileName; // removed after a save even while it is being written
}

void TkvFileCommands::FinishRecovery() {
    FRecovery.Finish();
}

void TkvFileCommands::RemoveRecovery() {
    FRecoveryTimer.stop();
    if (FRecoveryOf)
        FRecovery.Remove(*FRecoveryOf);
    FRecoveryOf.reset();
}

bool TkvFileCommands::OfferRecovery() {
    const QList<TkvRecoveryCopy> offered = FRecovery.Copies().Offered();
    if (offered.isEmpty())
        return false;
    const TkvRecoveryCopy& newest = offered.first();
    const QString name =
        newest.DocumentFile.isEmpty() ? F.Text(TkvText::Untitled) : FileNamePart(newest.DocumentFile);
    const auto choice =
        F.Platform.AskChoice(FWindow, ApplicationTitle,
                             F.Text(TkvText::RestoreQuestion)
                                 .arg(name, QLocale().toString(newest.Written.time(), QLocale::ShortFormat)),
                             {F.Text(TkvText::Restore), F.Text(TkvText::Discard)});
    // Choice 0 restores and 1 discards the copy; any other value keeps the copy and restores
    // nothing.
    if (choice == 1)
        FRecovery.Copies().Discard(newest);
    if (choice != 0)
        return false;
    if (const auto result = F.Language.LoadFromFile(newest.CopyFile, TkvRefusal::ChangeNothing);
        !result.Ok()) {
        ShowFileError(TkvText::CannotOpenFile, newest.CopyFile, result);
        return false;
    }
    // The words are the copy's; the file, its reference and its state on disk are the document's.
    F.Language.FileName = newest.DocumentFile;
    // An untitled copy has no file to look beside for a default table, so none is loaded.
    if (!newest.DocumentFile.isEmpty())
        F.Language.LoadDefaultTable(TkvLanguage::DefaultFileBeside(newest.DocumentFile));
    // The disk identity is taken from the document's file, not the copy, so an outside change to
    // the document is still noticed.
    RememberOnDisk();
    // The copy stays tied to the document's name, so the next write or a save removes or replaces
    // it.
    FRecoveryOf = newest.DocumentFile;
    emit DocumentReplaced(TkvReplacedBy::Open);
    MarkChanged(); // the restored words are no step of the history
    return true;
}

void TkvFileCommands::LeaveDocument() {
    RemoveRecovery(); // the document was saved, or its changes given up
    FChangedBesidesHistory = false;
    F.UnsavedChanges = false; // the next document starts unmodified
}

QString TkvFileCommands::UnstorableLinesText(const TkvUtf8WordText& converted, const QString& charset) const {
    // The text takes the count of unstorable lines and the character set; the skipped ids, when
    // any, follow as a sentence of their own.
    QString said = F.Text(TkvText::UnstorableLines).arg(converted.UnstorableLines).arg(charset);
    if (!converted.UnstorableIds.isEmpty())
        said += u' ' + F.Text(TkvText::SkippedIds)
                           .arg(SkippedIdsText(converted.UnstorableIds, converted.UnstorableLines,
                                               F.Text(TkvText::AndMore)));
    return said;
}

void TkvFileCommands::MarkChanged() {
    // Changes with no undo step must keep the modified mark: with this flag set, the cleanChanged
    // handler keeps UnsavedChanges true even when undoing reaches the clean state.
    FChangedBesidesHistory = true;
    F.UnsavedChanges = true;
}

void TkvFileCommands::RememberOnDisk() {
    // An untitled document has no identity on disk, and CheckChangedOnDisk then returns true
    // without asking.
    FOnDisk = F.Language.FileName.isEmpty() ? std::nullopt : FileIdentityOf(F.Language.FileName);
    // A new identity forgets which changed version was already asked about.
    FAskedAbout.reset();
}

bool TkvFileCommands::CheckChangedOnDisk(bool beforeSave) {
    if (!FOnDisk)
        return true;
    const QString fileName = F.Language.FileName;
    const auto now = FileIdentityOf(fileName);
    if (!now || now->IsUnchangedFrom(*FOnDisk))
        return true; // unchanged, or deleted: a save writes it again
    // Outside a save, a version already asked about is not asked about again; before a save the
    // user is always asked, since the save would write over it.
    if (!beforeSave && FAskedAbout && now->IsUnchangedFrom(*FAskedAbout))
        return true;
    FAskedAbout = now;
    const auto choice = F.Platform.AskChoice(FWindow, ApplicationTitle,
                                             F.Text(TkvText::ChangedOnDisk).arg(FileNamePart(fileName)),
                                             {F.Text(TkvText::Reload), F.Text(TkvText::Overwrite)});
    if (choice == 0) {
        OpenDocument(fileName); // a new document: the history stays with the old one
        return false;
    }
    if (choice == 1) {
        FOnDisk = now; // the user's words win over the other program's
        return true;
    }
    // Any answer besides the two buttons returns false, which stops a save that asked.
    return false;
}

void TkvFileCommands::UpdateProgramTexts() {
    // Each filter is a text and a pattern joined by a bar, the pattern ending in a semicolon; the
    // open-text filter also repeats its pattern in the text.
    const QString languageFilter = F.Text(TkvText::LanguageFilesFilter) + QStringLiteral("|*.kvlg;");
    const QString textFilter = F.Text(TkvText::TextFilesFilter);
    OD.Filter = languageFilter;
    SD.Filter = languageFilter;
    SDP.Filter = F.Text(TkvText::PascalFilesFilter) + QStringLiteral("|*.pas;");
    SDtxt.Filter = textFilter + QStringLiteral("|*.txt;");
    ODtxt.Filter = textFilter + QStringLiteral(" (*.txt)|*.txt;");
    RecentFiles->SetTexts(F.Text(TkvText::OpenRecent), F.Text(TkvText::ClearList));
}

void TkvFileCommands::ShowFileError(TkvText message, const QString& fileName, const TkvFileResult& result) {
    F.Platform.ShowError(FWindow, ApplicationTitle, FileErrorText(F.Text, message, fileName, result));
}

bool TkvFileCommands::AskToSaveChanges(const QString& fallback) {
    if (!F.UnsavedChanges)
        return true;
    QString question = fallback;
    if (const TkvLanguage* interfaceLanguage = F.InterfaceLanguage()) {
        // The language's own word 121 (even an empty one), else the fallback; with a fallback given, the
        // default table is not asked.
        TkvLaguageWord word;
        interfaceLanguage->Translate(SaveQuestionWord, fallback.toUtf8(), word);
        question = TkvTextCodec(interfaceLanguage->Encoding).Decode(word.Text);
    }
    switch (F.Platform.AskYesNoCancel(FWindow, ApplicationTitle, question)) {
    case TkvAnswer::Yes:
        Save();
        return !F.UnsavedChanges; // a save that was cancelled or failed stops the command
    case TkvAnswer::No:
        return true;
    case TkvAnswer::Cancel:
        break;
    }
    // Cancel, or any answer not handled above, stops the command.
    return false;
}

void TkvFileCommands::New() {
    if (!AskToSaveChanges(SaveQuestionBeforeCommand))
        return;
    LeaveDocument();
    F.Language.Clear();
    F.Language.FileName.clear(); // the first save of a new language goes through Save as
    // The file name was cleared first, so RememberOnDisk drops the identity on disk.
    RememberOnDisk();
    emit DocumentReplaced(TkvReplacedBy::New);
}

void TkvFileCommands::Open() {
    if (!AskToSaveChanges(SaveQuestionBeforeCommand))
        return;
    // The dialog starts at the folder and file remembered from the last open or save.
    OD.InitialDir = LastOpenFilePath;
    OD.FileName = LastOpenFile;
    if (F.Platform.ExecuteFileDialog(FWindow, OD))
        OpenDocument(OD.FileName);
}

void TkvFileCommands::OpenFileAsked(const QString& fileName) {
    if (!AskToSaveChanges(SaveQuestionBeforeCommand))
        return;
    if (!OpenDocument(fileName))
        RecentFiles->Remove(fileName);
}

bool TkvFileCommands::OpenDocument(const QString& fileName) {
    // The file is loaded before LeaveDocument runs, so a failed open leaves the recovery copy and
    // the modified mark untouched.
    if (const auto result = F.Language.LoadFromFile(fileName, TkvRefusal::ChangeNothing); !result.Ok()) {
        ShowFileError(TkvText::CannotOpenFile, fileName, result);
        return false;
    }
    LeaveDocument();
    Remember(fileName);
    RememberOnDisk();
    emit DocumentReplaced(TkvReplacedBy::Open);
    return true;
}

void TkvFileCommands::Remember(const QString& fileName) {
    // Whole paths: a name given relative to the folder the program started in means nothing later.
    const QFileInfo file(fileName);
    // canonicalFilePath resolves links and dots but is empty for a file that does not exist; the
    // absolute path is used then.
    const QString whole = QDir::toNativeSeparators(
        file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath());
    LastOpenFilePath = FolderPart(whole).left(RememberedPathLength);
    LastOpenFile = whole.left(RememberedPathLength);
    RecentFiles->Add(whole);
}

bool TkvFileCommands::SaveDocument(const QString& fileName, bool hexadecimalLangId) {
    // An empty table is never written: the save counts as not done, so UnsavedChanges stays and
    // AskToSaveChanges stops its command.
    if (F.Language.Count() == 0) {
        F.Platform.ShowInformation(FWindow, ApplicationTitle, F.Text(TkvText::NoWordsNothingSaved));
        return false;
    }
    // The disk check applies only when writing over the document's own file; a save under another
    // name does not ask.
    if (IsSameFile(fileName, F.Language.FileName) && !CheckChangedOnDisk(true))
        return false;
    // hexadecimalLangId is true from Save and false from Save as.
    F.GatherHeader(hexadecimalLangId);
    if (const auto result = F.Language.SaveToFile(fileName); !result.Ok()) {
        ShowFileError(TkvText::CannotCreateFile, fileName, result);
        return false;
    }
    Remember(F.Language.FileName);
    RememberOnDisk();
    FChangedBesidesHistory = false;
    // The flag was cleared before setClean, so the cleanChanged handler, if it runs, computes
    // unmodified; UnsavedChanges is then set false in any case.
    F.Document.Stack().setClean();
    F.UnsavedChanges = false;
    // The document is now on disk, so its recovery copy is removed.
    RemoveRecovery();
    emit Saved();
    return true;
}

void TkvFileCommands::Save() {
    const QString fileName = F.Language.FileName;
    // Save goes through Save as for an untitled document, and also while SD proposes the default
    // file name (set by SaveAsDefault) unless the document already is that file: saving
    // MyWords.kvlg as default opens the dialog proposing Default.kvlg.
    if (fileName.isEmpty() || (SD.FileName == DefaultFileName && FileNamePart(fileName) != DefaultFileName)) {
        SaveAs();
        return;
    }
    if (SaveDocument(fileName, true) && FileNamePart(fileName) == DefaultFileName)
        emit ReferenceReloaded();
}

void TkvFileCommands::SaveAs() {
    // A cancelled dialog saves nothing, so UnsavedChanges stays set and a pending save question
    // stops its command.
    if (F.Platform.ExecuteFileDialog(FWindow, SD))
        SaveDocument(SD.FileName, false);
}

void TkvFileCommands::SaveAsDefault() {
    // SD's proposed name is put back afterwards, so the next Save as proposes what it did before.
    const QString remembered = SD.FileName;
    SD.FileName = DefaultFileName;
    Save();
    SD.FileName = remembered;
}

void TkvFileCommands::ExportPascalUnit() {
    // With no words nothing is exported and no dialog is shown.
    if (F.Language.Count() == 0 || !F.Platform.ExecuteFileDialog(FWindow, SDP))
        return;
    TkvPascalReport report;
    if (const auto result = ExportPascalUnitFile(F.Language, SDP.FileName, &report); !result.Ok()) {
        ShowFileError(TkvText::CannotCreateFile, SDP.FileName, result);
        return;
    }
    QStringList said{F.Text(TkvText::PascalReport)
                         .arg(F.Language.Count() - report.LeftOut - quint32(report.RepeatedIds.size()))};
    if (report.LeftOut > 0)
        said << F.Text(TkvText::PascalLeftOut).arg(report.LeftOut);
    if (const QList<quint32>& ids = report.RepeatedIds; !ids.isEmpty())
        said << F.Text(TkvText::PascalRepeated)
                    .arg(ids.size())
                    .arg(SkippedIdsText(ids.first(qMin(ids.size(), ShownSkippedIds)), quint32(ids.size()),
                                        F.Text(TkvText::AndMore)));
    if (!report.ProposedUnitName.isEmpty())
        said
            << F.Text(TkvText::PascalUnitName).arg(FileNameWithoutExt(SDP.FileName), report.ProposedUnitName);
    emit Report(said.join(QStringLiteral(". ")));
}

void TkvFileCommands::ExportText(bool utf8) {
    if (!F.Platform.ExecuteFileDialog(FWindow, SDtxt))
        return;
    // Only a UTF-8 export passes the document's codec; otherwise a null codec is passed.
    if (const auto result = ExportWordTextFile(F.Language, SDtxt.FileName, utf8 ? &F.Codec() : nullptr);
        !result.Ok()) {
        ShowFileError(TkvText::CannotCreateFile, SDtxt.FileName, result);
        return;
    }
    emit Report(F.Text(TkvText::ExportReport).arg(F.Language.Count()));
}

// An import is one step of the undo history: the table before it is kept whole (its texts are shared, not
// copied).
void TkvFileCommands::ImportText(bool utf8) {
    if (!F.Platform.ExecuteFileDialog(FWindow, ODtxt))
        return;
    const QString fileName = ODtxt.FileName;
    QByteArray text;
    if (const auto result = ReadWholeFile(fileName, text);
        !result.Ok() && result.Status != TkvFileStatus::Empty) {
        ShowFileError(TkvText::CannotOpenFile, fileName, result);
        return;
    }
    QStringList said;
    const QString charset = CharacterSetName(F.Codec().Encoding());
    if (utf8) {
        // UTF-8 text is converted into the document's character set first; the lines it cannot
        // store are counted and reported after the import.
        auto converted = WordTextFromUtf8(std::move(text), F.Codec());
        if (!converted) {
            F.Platform.ShowError(FWindow, ApplicationTitle,
                                 F.Text(TkvText::CannotOpenFile)
                                     .arg(QDir::toNativeSeparators(fileName), F.Text(TkvText::NotUtf8)));
            return;
        }
        text = std::move(converted->Text);
        if (converted->UnstorableLines > 0)
            said << UnstorableLinesText(*converted, charset);
    } else if (IsNonAsciiUtf8(text)) { // no encoding of the list is UTF-8
        said << F.Text(TkvText::LooksLikeUtf8).arg(charset);
    }
    // Taken before the import so the history step can restore it; a failed import returns before
    // WordsReplaced, so no step is recorded.
    TkvWordTable before = F.Language.Words();
    TkvTextImportResult imported;
    if (const auto result = ImportWordText(F.Language, text, imported); !result.Ok()) {
        ShowFileError(TkvText::CannotOpenFile, fileName, result);
        return;
    }
    F.Document.WordsReplaced(std::move(before));
    // The counts of taken and skipped lines come first, before any warning about unstorable lines
    // or UTF-8.
    said.prepend(F.Text(TkvText::ImportReport).arg(imported.Taken).arg(imported.Skipped));
    emit Report(said.join(u' '));
}
