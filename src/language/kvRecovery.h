#pragma once

#include "kvFileRoutines.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TkvLanguage;

// A recovery copy of a modified document: the language as Save would write it, kept in a folder of the
// program's own until the document is saved or closed cleanly, so that a crash, a kill or a lost session
// loses none of the user's words.
struct TkvRecoveryCopy {
    QString CopyFile;     // the copy itself, a language file
    QString DocumentFile; // the file it is a copy of; empty for a language never saved
    QDateTime Written;
};

// The recovery copies of one folder: one for each document file (and one for a language never saved).
class TkvRecovery {
public:
    explicit TkvRecovery(QString folder);

    // Writes the copy of the language, keyed by its file name.
    TkvFileResult Write(const TkvLanguage& language) const;
    // Removes the copy of the document, if there is one.
    void Remove(const QString& documentFile) const;
    // The copies that hold what their files do not: newer than their file, or of a file that is gone or
    // was never saved; the newest first.
    QList<TkvRecoveryCopy> Offered() const;
    void Discard(const TkvRecoveryCopy& copy) const;

private:
    QString CopyFileOf(const QString& documentFile) const;

    QString FFolder;
};
