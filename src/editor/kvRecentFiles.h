#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

// The File menu's "Open recent": up to MostRecentFiles files, the most recent first, each an item that
// opens it, then "Clear list". The list itself is a settings value of the program.
class TkvRecentFiles : public QObject {
    Q_OBJECT

public:
    static constexpr int MostRecentFiles = 8;

    explicit TkvRecentFiles(QMenu* menu);

    const QStringList& Files() const { return FFiles; }
    void SetFiles(const QStringList& files);
    // Puts the file first (once), dropping the oldest past the limit.
    void Add(const QString& fileName);
    void Remove(const QString& fileName);
    // The texts of the menu and of "Clear list", in the interface language.
    void SetTexts(const QString& menuTitle, const QString& clearList);

    // Runs when the user chooses a file of the list.
    std::function<void(const QString& fileName)> OnOpen;

    QMenu* Menu() const { return FMenu; }
    QAction* ClearAction() const { return FClear; }

private:
    void Rebuild();

    QMenu* FMenu;
    QAction* FClear;
    QStringList FFiles;
};
