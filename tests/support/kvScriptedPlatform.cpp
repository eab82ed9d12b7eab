/*
 * Replays scripted answers in place of the platform's dialogs: each file dialog or question first
 * appends what it showed to a record list, then takes the first answer of its queue, falling back
 * to Cancel or No once the queue is empty. Modal dialogs are really shown, handed to DialogScript
 * and rejected if still open, and their result is returned.
 */
#include "kvScriptedPlatform.h"

#include <QDialog>
#include <QtTest>

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool TkvScriptedPlatform::ExecuteFileDialog(QWidget*, TkvFileDialog& dialog) {
    FileDialogsShown.append(dialog);
    if (FileAnswers.isEmpty())
        return false; // as Cancel
    const std::optional<QString> answer = FileAnswers.takeFirst();
    // An empty optional uses up its turn and cancels; only a path answer changes dialog.FileName.
    if (!answer)
        return false;
    dialog.FileName = *answer;
    return true;
}

TkvAnswer TkvScriptedPlatform::AskYesNoCancel(QWidget*, const QString& caption, const QString& text) {
    Questions.append(caption + QStringLiteral(": ") + text);
    return Answers.isEmpty() ? TkvAnswer::No : Answers.takeFirst();
}

std::optional<int> TkvScriptedPlatform::AskChoice(QWidget*, const QString& caption, const QString& text,
                                                  const QStringList& choices) {
    Questions.append(caption + QStringLiteral(": ") + text + QStringLiteral(" [") + choices.join(u'/') +
                     QStringLiteral("/Cancel]"));
    return Choices.isEmpty() ? std::nullopt : Choices.takeFirst();
}

void TkvScriptedPlatform::ShowError(QWidget*, const QString&, const QString& text) {
    Errors.append(text);
}

void TkvScriptedPlatform::ShowInformation(QWidget*, const QString&, const QString& text) {
    Informations.append(text);
}

int TkvScriptedPlatform::ExecDialog(QDialog& dialog) {
    ++DialogsShown;
    // The result is set to 0 first, so a dialog the script never accepts reports 0.
    dialog.setResult(0);
    dialog.show();
    // If the dialog is never exposed, the script does not run and 0 is returned.
    if (!QTest::qWaitForWindowExposed(&dialog))
        return 0;
    if (DialogScript)
        DialogScript(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}
