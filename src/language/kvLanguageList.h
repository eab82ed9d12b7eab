#pragma once

#include "kvFileRoutines.h"
#include "kvIcon.h"
#include "kvLanguageFormat.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// The header of one language file, with its full path and its flag icon.
struct TkvLanguageInfo : TkvHeaderFields {
    QString FileName;
    bool HasIcon = false;
    TkvIcon Icon;
};

using TKVLanguages = std::vector<TkvLanguageInfo>;

// True when the flag can be shown (the library reads icons, it does not draw them).
using TkvIconDecodes = std::function<bool(const TkvIcon& icon)>;

// The language files of one folder, read header and icon only, in order of their upper-cased English
// names (entries with equal names stand in the reverse of the order in which they were added).
class TkvLanguageList {
public:
    TkvLanguageList() = default;
    // An empty list, then ScanFolder of the folder. With iconDecodes, a file whose flag does not decode is
    // left out as one with an invalid icon.
    explicit TkvLanguageList(const QString& folder, TkvIconDecodes iconDecodes = nullptr);

    void Clear();
    // Adds every language file (*.kvlg) of the folder; the list is not cleared first.
    void ScanFolder(const QString& folder);
    // Reads the file's header and inserts an entry in name order, or leaves the file out and says why.
    TkvFileResult AddFile(const QString& fileName);
    void Delete(qint32 index);

    qint32 Count() const { return qint32(Items.size()); }
    void GetItem(qint32 index, TkvLanguageInfo& info) const;
    // The first entry whose file name (without folder) equals the argument's, ignoring case; 0 when none.
    qint32 IndexOfFile(const QString& fileName) const;
    qint32 CurrentIndex() const { return FCurrentIndex; }
    void SetCurrentIndex(qint32 index);
    void GetCurrent(TkvLanguageInfo& info) const;

private:
    qint32 InsertPosition(const QByteArray& englishName) const;

    TKVLanguages Items;
    qint32 FCurrentIndex = 0;
    TkvIconDecodes FIconDecodes;
};

// Upper-cases 8-bit text as Windows-1252 does: ASCII letters and the accented letters of that code page.
QByteArray UpperCase1252(const QByteArray& text);
