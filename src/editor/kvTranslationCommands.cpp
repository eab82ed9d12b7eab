/*
 * Exports the open language beside its reference as PO or XLIFF and imports translations back,
 * choosing the format by the file's extension. Export builds units and a header from the language,
 * turns them into bytes, refuses the language's own file and writes. Import reads and parses the
 * file, lets ImportUnits collect the changed texts and hands them to the document in one call. A
 * failure ends in an error box naming the file, and a success ends in a Report sentence.
 */
#include "kvTranslationCommands.h"

#include "kvLanguage.h"
#include "kvTranslationFiles.h"
#include "kvWordDocument.h"
#include "kvWordText.h"

#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QWidget>

namespace {

// The test ignores case, so 'Words.XLF' is XLIFF; any other name, with any extension or none, is
// taken as PO.
bool isXliff(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"xlf" || suffix == u"xliff";
}

} // namespace

TkvTranslationCommands::TkvTranslationCommands(TkvLanguage& language, TkvWordDocument& document,
                                               std::function<TkvCodecs()> codecs,
                                               TkvPlatformServices& platform, TkvTextOf text, QWidget* window)
    : QObject(window), FLanguage(language), FDocument(document), FCodecs(std::move(codecs)),
      FPlatform(platform), FText(std::move(text)), FWindow(window) {
    // The save dialog starts on PO with a suggested name, asks before overwriting and needs an
    // existing folder.
    SDtr.DialogKind = TkvFileDialog::Save;
    SDtr.DefaultExtension = QStringLiteral("*.po");
    SDtr.FileName = QStringLiteral("MyLanguage.po");
    SDtr.OverwritePrompt = true;
    SDtr.PathMustExist = true;
    ODtr.FileMustExist = true;
    UpdateProgramTexts();
}

void TkvTranslationCommands::UpdateProgramTexts() {
    // Each filter is a 'description (patterns)|patterns' pair, and pairs are joined by '|'. The
    // open dialog lists all three extensions first, then PO and XLIFF alone.
    const QString po = FText(TkvText::PoFilesFilter) + QStringLiteral(" (*.po)|*.po");
    const QString xliff = FText(TkvText::XliffFilesFilter) + QStringLiteral(" (*.xlf *.xliff)|*.xlf;*.xliff");
    SDtr.Filter = po + u'|' + xliff;
    ODtr.Filter = FText(TkvText::TranslationFilesFilter) +
                  QStringLiteral(" (*.po *.xlf *.xliff)|*.po;*.xlf;*.xliff|") + po + u'|' + xliff;
}

void TkvTranslationCommands::ShowFileError(TkvText message, const QString& fileName,
                                           const TkvFileResult& result) {
    QString text = FileErrorText(FText, message, fileName, result);
    // Where the reader stopped and why, in the reader's words ("line 12: end-of-line within string").
    if (result.Status == TkvFileStatus::Damaged && !result.Reason.isEmpty())
        text += u' ' + result.Reason;
    FPlatform.ShowError(FWindow, ApplicationTitle, text);
}

void TkvTranslationCommands::Export() {
    if (!FPlatform.ExecuteFileDialog(FWindow, SDtr))
        return;
    const QString fileName = SDtr.FileName;
    const QList<TkvTranslationUnit> units = TranslationUnits(FLanguage, FCodecs());
    const TkvTranslationHeader header = TranslationHeader(FLanguage);
    QByteArray text;
    TkvFileResult result;
    // XliffText gives bytes and no result, so result keeps its constructed value; PoText writes
    // its own outcome into result.
    if (isXliff(fileName))
        text = XliffText(header, units);
    else
        result = PoText(header, units, text);
    // Each step runs only after the previous one succeeded, so the language's own file is refused
    // before anything is written.
    if (result.Ok())
        result = RefuseSameFile(fileName, FLanguage.FileName);
    if (result.Ok())
        result = WriteFileSafely(fileName, text, TkvWriteTarget::Export);
    if (!result.Ok()) {
        ShowFileError(TkvText::CannotCreateFile, fileName, result);
        return;
    }
    emit Report(FText(TkvText::ExportReport).arg(units.size()));
}

void TkvTranslationCommands::Import() {
    if (!FPlatform.ExecuteFileDialog(FWindow, ODtr))
        return;
    const QString fileName = ODtr.FileName;
    QList<TkvTranslationUnit> units;
    TkvFileResult result;
    // XLIFF is read whole and then parsed from memory, while PO goes to its own reader straight
    // from the file.
    if (isXliff(fileName)) {
        QByteArray text;
        result = ReadWholeFile(fileName, text);
        if (result.Ok())
            result = ReadXliff(text, units);
    } else {
        result = ReadPoFile(fileName, units);
    }
    if (!result.Ok()) {
        ShowFileError(TkvText::CannotOpenFile, fileName, result);
        return;
    }
    TkvWordTable changed;
    const TkvUnitImport imported = ImportUnits(FLanguage, FCodecs(), units, false, changed);
    // Only an import that changed something reaches the document, so a file with nothing new adds
    // no step to the history. The report is sent either way.
    if (imported.Changed > 0)
        FDocument.SetTexts(std::move(changed));
    emit Report(ImportReport(imported));
}

QString TkvTranslationCommands::ImportReport(const TkvUnitImport& imported) const {
    // The first sentence counts the changed words. One sentence for each skip reason follows, then
    // one for older sources when there are any, all joined with '. '.
    QStringList said{FText(TkvText::TranslationImportReport).arg(imported.Changed)};
    for (auto it = imported.SkippedCount.cbegin(); it != imported.SkippedCount.cend(); ++it) {
        static const QMap<TkvUnitSkip, TkvText> reasons{
            {TkvUnitSkip::NoId, TkvText::SkippedNoId},
            {TkvUnitSkip::Plural, TkvText::SkippedPlural},
            {TkvUnitSkip::LineBreak, TkvText::SkippedLineBreak},
            {TkvUnitSkip::Unstorable, TkvText::SkippedUnstorable},
            {TkvUnitSkip::Unfinished, TkvText::SkippedUnfinished}};
        QString reason = FText(reasons.value(it.key())).arg(it.value());
        // The sentence for unstorable texts has a second placeholder, filled with the name of the
        // words' character set.
        if (it.key() == TkvUnitSkip::Unstorable)
            reason = reason.arg(CharacterSetName(FCodecs().Words.Encoding()));
        // IDs are listed only when the import recorded some for this reason; SkippedIdsText also
        // gets the full count and the 'and more' text.
        if (const QList<quint32> ids = imported.Skipped.value(it.key()); !ids.isEmpty())
            reason +=
                u' ' +
                FText(TkvText::SkippedIds).arg(SkippedIdsText(ids, it.value(), FText(TkvText::AndMore)));
        said << reason;
    }
    if (imported.OlderSource > 0)
        said << FText(TkvText::OlderSources).arg(imported.OlderSource);
    return said.join(QStringLiteral(". "));
}
