// Shows the real main window with the language file named on the command line opened through the Open
// command (the open dialog answered with that file), so that a script can capture the screen.
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvQtPlatformServices.h"

#include <QApplication>
#include <QTimer>

namespace {

// The Qt services, except that the open dialog answers with the given file.
class OpenOneFile : public TkvQtPlatformServices {
public:
    explicit OpenOneFile(QString fileName) : FFileName(std::move(fileName)) {}
    bool ExecuteFileDialog(QWidget* parent, TkvFileDialog& dialog) override {
        if (dialog.DialogKind != TkvFileDialog::Open || FFileName.isEmpty())
            return TkvQtPlatformServices::ExecuteFileDialog(parent, dialog);
        dialog.FileName = std::exchange(FFileName, QString());
        return true;
    }

private:
    QString FFileName;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OpenOneFile platform(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    TkvLangEdtMnFrm mainWindow(platform);
    mainWindow.move(0, 0);
    mainWindow.show();
    mainWindow.OpenLanguageFile1->trigger();
    if (argc > 2)
        mainWindow.LangLB->SetItemIndex(QString::fromLocal8Bit(argv[2]).toInt());
    return app.exec();
}
