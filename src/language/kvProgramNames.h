#pragma once

#include <QCoreApplication>

// The names the editor's settings and data folders are found under. kvlg sets them too, so that both find
// the same translation memory.
inline void SetProgramNames() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrilo"));
    QCoreApplication::setApplicationName(QStringLiteral("kvLanguageEditor"));
}
