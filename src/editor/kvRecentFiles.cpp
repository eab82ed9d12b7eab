/*
 * Keeps the recent-file list and rebuilds the menu from it after every change. SetFiles is the one
 * place that filters the list, and Add, Remove and Clear all go through it. Each item carries its
 * path and passes that path to OnOpen when it is chosen.
 */
#include "kvRecentFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

// The object is parented to the menu, so it is deleted with the menu. The Clear action is owned by
// this object rather than the menu, which lets Rebuild take it out and put it back.
TkvRecentFiles::TkvRecentFiles(QMenu* menu) : QObject(menu), FMenu(menu) {
    FClear = new QAction(QStringLiteral("Clear list"), this);
    connect(FClear, &QAction::triggered, this, [this] { SetFiles({}); });
    Rebuild();
}

void TkvRecentFiles::SetFiles(const QStringList& files) {
    FFiles.clear();
    for (const QString& file : files) {
        // Skips empty names and repeats, and stops at MostRecentFiles while keeping the earliest
        // entries. For example, when Add prepends a ninth file, the last one is dropped.
        if (!file.isEmpty() && !FFiles.contains(file) && FFiles.size() < MostRecentFiles)
            FFiles.append(file);
    }
    Rebuild();
}

void TkvRecentFiles::Add(const QString& fileName) {
    QStringList files = FFiles;
    files.removeAll(fileName);
    files.prepend(fileName);
    SetFiles(files);
}

void TkvRecentFiles::Remove(const QString& fileName) {
    QStringList files = FFiles;
    files.removeAll(fileName);
    SetFiles(files);
}

void TkvRecentFiles::SetTexts(const QString& menuTitle, const QString& clearList) {
    FMenu->setTitle(menuTitle);
    FClear->setText(clearList);
}

void TkvRecentFiles::Rebuild() {
    for (QAction* action : FMenu->actions()) {
        FMenu->removeAction(action);
        // Items are deleted later because one of them may be the action whose triggered signal is
        // still running, since OnOpen can lead to Add.
        if (action != FClear)
            action->deleteLater();
    }
    for (qsizetype i = 0; i < FFiles.size(); ++i) {
        const QString file = FFiles[i];
        // "&1 de.kvlg  (/home/me/langs)": a mnemonic digit, the name, then where it lies.
        const QFileInfo info(file);
        auto* item = new QAction(QStringLiteral("&%1 %2  (%3)")
                                     .arg(i + 1)
                                     .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath())),
                                 FMenu);
        item->setData(file);
        // Captures the path by value, so the item keeps opening its own file even after FFiles
        // changes.
        connect(item, &QAction::triggered, this, [this, file] {
            if (OnOpen)
                OnOpen(file);
        });
        FMenu->addAction(item);
    }
    FMenu->addSeparator();
    FMenu->addAction(FClear);
    FClear->setEnabled(!FFiles.isEmpty());
}
