/*
 * Builds the program's windows in the order their dependencies need and wires them together. The
 * add-word dialog reports words to the main window, and the main window's StoreSettings hook saves
 * through the shared store and config. QuitAtOnce finishes recovery and stores the settings before
 * it ends the event loop.
 */
#include "kvProgram.h"

#include "AddWordFrmU.h"
#include "kvLgEdConfig.h"

#include "kvFileCommands.h"

#include <QCoreApplication>
#include <QSettings>

TAddWordFrm* AttachAddWordDialog(TkvLangEdtMnFrm& mainWindow, TkvPlatformServices& platform) {
    // The codec is fetched through the lambda on each call, so the dialog uses whatever codec the
    // main window holds at that moment.
    auto* dialog = new TAddWordFrm(
        &mainWindow, [&mainWindow]() -> const TkvTextCodec& { return mainWindow.Codec(); }, platform);
    dialog->OnAddWord = [&mainWindow](quint32 id, const QByteArray& text) { mainWindow.AddWord(id, text); };
    mainWindow.ShowAddWordDialog = [dialog, &platform](quint32 id, const QString& proposed) {
        dialog->Prepare(id, proposed);
        platform.ExecDialog(*dialog);
    };
    return dialog;
}

TkvProgram::TkvProgram(TkvPlatformServices& platform, QSettings& store, const QString& languagesFolder)
    : MainWindow(platform), AddWordFrm(AttachAddWordDialog(MainWindow, platform)), FStore(store) {
    // Settings are loaded before the change-language dialog is built, because its constructor
    // reads FConfig for the remembered language.
    LoadSettings(store, MainWindow, *AddWordFrm, FConfig);
    ChangeLangFrm = std::make_unique<TChangeLangFrm>(MainWindow, platform, languagesFolder, FConfig);
    MainWindow.StoreSettings = [this] {
        return SaveSettings(FStore, MainWindow, *AddWordFrm, ChangeLangFrm.get(), FConfig);
    };
}

void TkvProgram::QuitAtOnce() {
    // The recovery copy is written and finished before the settings are stored and the loop exits.
    MainWindow.Files->WriteRecoveryNow();
    MainWindow.Files->FinishRecovery();
    MainWindow.StoreSettings();
    QCoreApplication::exit(0); // quit() would close the window first, which asks the save question
}
