#pragma once

#include "kvPlatformServices.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Types characters of any script into a widget, one key press each (QTest's own typing knows only the
// characters of a Latin keyboard).
void typeText(QWidget* widget, const QString& text);

// Answers the windows' dialogs from a script and records what they showed.
class TkvScriptedPlatform : public TkvPlatformServices {
public:
    // One answer per file dialog, in order: the chosen path, or none for Cancel; a dialog past the last
    // answer is cancelled.
    QList<std::optional<QString>> FileAnswers;
    // The file dialogs as the windows configured them, before each ran.
    QList<TkvFileDialog> FileDialogsShown;
    // One answer per question, in order; a question without an answer is answered No.
    QList<TkvAnswer> Answers;
    QStringList Questions;
    // One answer per question with choices, in order: the choice's index, or none for Cancel; a question
    // without an answer is cancelled.
    QList<std::optional<int>> Choices;
    QStringList Errors;
    QStringList Informations;
    // Acts on a modal dialog of the program while it is shown; the dialog is closed afterwards if the
    // script left it open.
    std::function<void(QDialog&)> DialogScript;
    int DialogsShown = 0;
    int Beeps = 0;
    QString Clipboard;

    bool ExecuteFileDialog(QWidget* parent, TkvFileDialog& dialog) override;
    TkvAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<int> AskChoice(QWidget* parent, const QString& caption, const QString& text,
                                 const QStringList& choices) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& caption, const QString& text) override;
    int ExecDialog(QDialog& dialog) override;
    void Beep() override { ++Beeps; }
    void SetClipboardText(const QString& text) override { Clipboard = text; }
};
