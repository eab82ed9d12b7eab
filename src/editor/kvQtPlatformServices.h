#pragma once

#include "kvPlatformServices.h"

#include <QStringList>

// The desktop services through Qt: QFileDialog, QMessageBox, QApplication::beep and the clipboard.
class TkvQtPlatformServices : public TkvPlatformServices {
public:
    bool ExecuteFileDialog(QWidget* parent, TkvFileDialog& dialog) override;
    TkvAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<int> AskChoice(QWidget* parent, const QString& caption, const QString& text,
                                 const QStringList& choices) override;
    void ShowError(QWidget* parent, const QString& caption, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& caption, const QString& text) override;
    int ExecDialog(QDialog& dialog) override;
    void Beep() override;
    void SetClipboardText(const QString& text) override;
};

// "Text (*.txt)|*.txt;" in Qt's form: "Text (*.txt) (*.txt)".
QStringList QtNameFilters(const QString& filter);
// "*.kvlg", ".ico" or "kvlg" as a suffix without dot: "kvlg", "ico".
QString DefaultSuffix(const QString& defaultExtension);
