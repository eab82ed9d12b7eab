#pragma once

#include "kvLanguageEditorMnFrmU.h"
#include "kvScriptedPlatform.h"

class TAddWordFrm;

#include <QTemporaryDir>

class QLineEdit;
#include <initializer_list>
#include <utility>

// A shown main window with its add-word dialog on a scripted platform, and an empty temporary folder, made
// anew for every test.
class TkvWindowFixture {
protected:
    // Call from the test's init() and cleanup().
    void StartWindow();
    void StopWindow();

    QString path(const QString& name) const { return dir.filePath(name); }
    // Where the window keeps the recovery copies of modified documents.
    static QString recoveryFolder();
    // Runs Open with the open dialog answered by the file of that name in the folder.
    void open(const QString& name);
    // Replaces the box's text by typing, one key press a character.
    void typeInto(QLineEdit* edit, const QString& text);
    // A key pressed in the widget, which has the focus.
    void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The text of the edited language's word of this ID; empty when it has none.
    QByteArray wordText(quint32 id) const;
    // Saves a language into the folder under that name.
    void writeLanguage(const QString& name, const TkvLanguage& language);
    // A language of these words, in that encoding, with the icon (when not empty), named after its file.
    void writeLanguage(const QString& name, std::initializer_list<std::pair<quint32, QByteArray>> words,
                       qint32 encoding = 0, const QByteArray& icon = {});

    QTemporaryDir dir;
    TkvScriptedPlatform* platform = nullptr;
    TkvLangEdtMnFrm* window = nullptr;
    TAddWordFrm* addWordDialog = nullptr;
};
