#pragma once

#include "kvEncodings.h"
#include "kvPlatformServices.h"
#include "kvProgramTexts.h"

#include <QObject>
#include <functional>

class QWidget;
class TkvLanguage;
class TkvWordDocument;
struct TkvUnitImport;

// File > Export for translation and Import translation: the language beside its reference as a PO or an
// XLIFF file (the format by the file's extension) for translation tools, and their translations taken
// back as one step of the history.
class TkvTranslationCommands : public QObject {
    Q_OBJECT

public:
    TkvTranslationCommands(TkvLanguage& language, TkvWordDocument& document,
                           std::function<TkvCodecs()> codecs, TkvPlatformServices& platform, TkvTextOf text,
                           QWidget* window);

    void Export();
    void Import();
    // The file dialogs' filters in the interface language.
    void UpdateProgramTexts();

    TkvFileDialog SDtr, ODtr;

signals:
    // A sentence for the status bar.
    void Report(const QString& message);

private:
    QString ImportReport(const TkvUnitImport& imported) const;
    void ShowFileError(TkvText message, const QString& fileName, const TkvFileResult& result);

    TkvLanguage& FLanguage;
    TkvWordDocument& FDocument;
    std::function<TkvCodecs()> FCodecs;
    TkvPlatformServices& FPlatform;
    TkvTextOf FText;
    QWidget* FWindow;
};
