#pragma once

#include "kvLanguageEditorMnFrmU.h"
#include "kvScriptedPlatform.h"

class TAddWordFrm;

#include <QTemporaryDir>

// A shown main window with its add-word dialog on a scripted platform, and an empty temporary folder, made
// anew for every test.
class TkvWindowFixture {
protected:
    // Call from the test's init() and cleanup().
    void StartWindow();
    void StopWindow();

    QString path(const QString& name) const { return dir.filePath(name); }
    // Runs Open with the open dialog answered by the file of that name in the folder.
    void open(const QString& name);

    QTemporaryDir dir;
    TkvScriptedPlatform* platform = nullptr;
    TkvLangEdtMnFrm* window = nullptr;
    TAddWordFrm* addWordDialog = nullptr;
};
