#pragma once

#include "kvChangeFlag.h"
#include "kvFileIdentity.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"
#include "kvRecoveryWriter.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QMenu;
struct TkvUtf8WordText;
class QWidget;
struct TkvFileResult;
class TkvLanguage;
class TkvRecentFiles;
class TkvTextCodec;
class TkvWordDocument;

// What put a new document into the window.
enum class TkvReplacedBy { New, Open };

// The File menu's commands: New, Open (also of a recent or dropped file), the saves, the Pascal unit and
// the text exports and imports, with their file dialogs and the save question. What the window shows of
// a new or opened document is its own business: the commands say DocumentReplaced.
class TkvFileCommands : public QObject {
    Q_OBJECT

public:
    struct Parts {
        TkvLanguage& Language;
        TkvWordDocument& Document;
        TkvChangeFlag& UnsavedChanges;
        std::function<const TkvTextCodec&()> Codec;
        TkvPlatformServices& Platform;
        TkvTextOf Text;
        // The interface language, whose word 121 is the save question; none until one is chosen.
        std::function<const TkvLanguage*()> InterfaceLanguage;
        // Takes the header boxes into the document before a save (hexadecimal: "$1A" and "0x1A" IDs).
        std::function<void(bool hexadecimalLangId)> GatherHeader;
    };
    // window: the parent of the dialogs; recentMenu: File > Open recent.
    TkvFileCommands(Parts parts, QWidget* window, QMenu* recentMenu);

    // The longest file path the settings keep.
    static constexpr int RememberedPathLength = 255;

    void New();
    void Open();
    // Opens the file as Open does after its dialog; a refused file shows why and leaves the document as it
    // was. False when the file was refused.
    bool OpenDocument(const QString& fileName);
    // Opens a file of the recent list (or dropped on the window) as Open does, the save question first; a
    // file that no longer opens leaves the recent list.
    void OpenFileAsked(const QString& fileName);
    void Save();
    void SaveAs();
    void SaveAsDefault();
    void ExportPascalUnit();
    void ExportText(bool utf8);
    void ImportText(bool utf8);
    // The save question when there are unsaved changes; false when the command that asks must stop
    // (Cancel, or Yes with a save that was cancelled or failed). fallback: the question's text when the
    // interface language has no word 121.
    bool AskToSaveChanges(const QString& fallback);
    // The file dialogs' filters and the recent menu's texts in the interface language.
    void UpdateProgramTexts();
    // A change that is no step of the history (a new flag, Enter in the word box): the document stays
    // modified until it is saved, whatever is undone.
    void MarkChanged();

    // The file dialogs, each set up for its kind of file; each keeps the file chosen last.
    TkvFileDialog OD, SD, SDP, SDtxt, ODtxt;
    // The folder and the file of the last Open or save, kept in the settings.
    QString LastOpenFilePath;
    QString LastOpenFile;
    // File > Open recent.
    TkvRecentFiles* RecentFiles = nullptr;

    // When the language's file was changed by another program since it was opened or saved here, asks
    // whether to reload it, overwrite it or leave it; false when a save must not go on. beforeSave: asked
    // before a save (always, while the file differs), else when the window is activated (once a change).
    bool CheckChangedOnDisk(bool beforeSave);

    // The recovery copy of the modified document, written a few seconds after the last change (off the
    // typing path, on a thread of its own) and at once when the program must end; removed when the document
    // is saved or closed.
    void WriteRecoveryNow();
    void RemoveRecovery();
    // Returns when the recovery copies asked for are written (the program is about to end).
    void FinishRecovery();
    // At start: offers the newest recovery copy that holds more than its file; Restore opens it as a
    // modified document, Discard removes it, Cancel leaves it for the next start. True when restored.
    bool OfferRecovery();
    static constexpr int RecoveryDelayMilliseconds = 3000;

signals:
    // A new or opened document is in the language; its history and findings are out of date.
    void DocumentReplaced(TkvReplacedBy by);
    // The document was written to its file (which may have brought another reference).
    void Saved();
    // A save over the folder's Default.kvlg read the reference again from that very file.
    void ReferenceReloaded();
    // A sentence for the status bar.
    void Report(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SaveDocument(const QString& fileName, bool hexadecimalLangId);
    // Before New or Open replaces the document: its recovery copy and its changes go.
    void LeaveDocument();
    // What the language's file is now, as the document knows it.
    void RememberOnDisk();
    void Remember(const QString& fileName);
    void ShowFileError(TkvText message, const QString& fileName, const TkvFileResult& result);
    // The import's report of the lines of a UTF-8 text that the character set cannot store, with their IDs.
    QString UnstorableLinesText(const TkvUtf8WordText& converted, const QString& charset) const;

    Parts F;
    QWidget* FWindow;
    // The file as it was opened or saved here, and a later state of it the user has been asked about.
    std::optional<TkvFileIdentity> FOnDisk;
    std::optional<TkvFileIdentity> FAskedAbout;
    TkvRecoveryWriter FRecovery;
    QTimer FRecoveryTimer;
    // The document file whose recovery copy was written last.
    std::optional<QString> FRecoveryOf;
    // A change since the last save that the history does not hold.
    bool FChangedBesidesHistory = false;
};
