/*
 * Runs the desktop services on Qt: a file dialog configured from a TkvFileDialog, message boxes
 * whose buttons map to a TkvAnswer or to a choice's index, the system beep and the clipboard. Two
 * helpers convert the program's own forms of filter and extension into what QFileDialog expects.
 * Every dialog call blocks in a modal loop until the user answers.
 */
#include "kvQtPlatformServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString shown = QStringLiteral(" (%1)").arg(patterns);
        // A description that already names its patterns ("Icons (*.ico)") keeps them once.
        filters << (parts[i].endsWith(shown) ? parts[i] : parts[i] + shown);
    }
    return filters;
}

QString DefaultSuffix(const QString& defaultExtension) {
    QString suffix = defaultExtension;
    // Strips every leading star and dot, so "*.kvlg" becomes "kvlg". An extension made only of
    // stars and dots becomes empty, and QFileDialog then adds no suffix.
    while (suffix.startsWith(u'*') || suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    return suffix;
}

bool TkvQtPlatformServices::ExecuteFileDialog(QWidget* parent, TkvFileDialog& dialog) {
    QFileDialog fileDialog(parent);
    const bool saving = dialog.DialogKind == TkvFileDialog::Save;
    fileDialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Without FileMustExist, an open dialog also accepts a name that does not exist yet.
    fileDialog.setFileMode(dialog.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fileDialog.setNameFilters(QtNameFilters(dialog.Filter));
    fileDialog.setDefaultSuffix(DefaultSuffix(dialog.DefaultExtension));
    // The option is negative, so an overwrite is confirmed only when OverwritePrompt is set.
    fileDialog.setOption(QFileDialog::DontConfirmOverwrite, !dialog.OverwritePrompt);
    if (!dialog.InitialDir.isEmpty())
        fileDialog.setDirectory(dialog.InitialDir);
    if (!dialog.FileName.isEmpty())
        fileDialog.selectFile(dialog.FileName);
    // A cancelled dialog leaves dialog.FileName as it was proposed; only an accepted dialog with a
    // selection replaces it.
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty())
        return false;
    dialog.FileName = QDir::toNativeSeparators(fileDialog.selectedFiles().constFirst());
    return true;
}

TkvAnswer TkvQtPlatformServices::AskYesNoCancel(QWidget* parent, const QString& caption,
                                                const QString& text) {
    // With a Cancel button, Esc and the title bar's close button answer Cancel.
    switch (QMessageBox::question(
        parent, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return TkvAnswer::Yes;
    case QMessageBox::No:
        return TkvAnswer::No;
    default:
        return TkvAnswer::Cancel;
    }
}

std::optional<int> TkvQtPlatformServices::AskChoice(QWidget* parent, const QString& caption,
                                                    const QString& text, const QStringList& choices) {
    // Cancel is the only standard button. Each choice is added with AcceptRole and kept in order,
    // so its position in buttons becomes the answer's index.
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Cancel, parent);
    QList<const QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // For Cancel, Esc or closing the box, the clicked button is not in buttons, so indexOf gives
    // -1 and the answer is none.
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    return chosen < 0 ? std::nullopt : std::optional<int>(int(chosen));
}

void TkvQtPlatformServices::ShowError(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, text);
}

void TkvQtPlatformServices::ShowInformation(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::information(parent, caption, text);
}

int TkvQtPlatformServices::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

void TkvQtPlatformServices::Beep() {
    QApplication::beep();
}

void TkvQtPlatformServices::SetClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}
