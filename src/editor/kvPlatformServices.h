#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

// A file dialog as the windows configure it: what it shows before it runs, and the chosen file after.
struct TkvFileDialog {
    enum Kind { Open, Save };

    Kind DialogKind = Open;
    QString Filter;           // "description|pattern;pattern|description|pattern"
    QString DefaultExtension; // with or without its dot, for example "*.kvlg" or ".ico"
    QString InitialDir;
    QString FileName; // proposed before running; the chosen full path after a confirmed run
    bool OverwritePrompt = false;
    bool PathMustExist = false;
    bool FileMustExist = false;
};

// The answers to a question that can be cancelled.
enum class TkvAnswer { Yes, No, Cancel };

// The services of the desktop that the windows use. The program implements them with Qt's dialogs,
// message boxes, beep and clipboard; the tests answer them from a script.
class TkvPlatformServices {
public:
    virtual ~TkvPlatformServices() = default;

    // Runs the dialog; true when the user chose a file (then dialog.FileName holds it).
    virtual bool ExecuteFileDialog(QWidget* parent, TkvFileDialog& dialog) = 0;
    // A Yes/No/Cancel question with a question icon; Esc and closing the box answer Cancel.
    virtual TkvAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A question whose answers are the choices and Cancel; the chosen one's index, none for Cancel (also
    // Esc and closing the box).
    virtual std::optional<int> AskChoice(QWidget* parent, const QString& caption, const QString& text,
                                         const QStringList& choices) = 0;
    virtual void ShowError(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void ShowInformation(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Shows one of the program's own modal dialogs and returns its result.
    virtual int ExecDialog(QDialog& dialog) = 0;
    virtual void Beep() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
};
