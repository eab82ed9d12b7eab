#include "kvProcessSetup.h"
#include "kvProgramNames.h"
#include "kvlgCommands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    SetStandardOutputBinary();
    const QCoreApplication app(argc, argv);
    SetProgramNames(); // the editor's data folder, where its translation memory is
    QList<KvlgArgument> arguments;
    const QStringList texts = QCoreApplication::arguments();
    for (qsizetype i = 1; i < texts.size(); ++i) {
#if defined(Q_OS_WIN)
        arguments.append({texts[i], texts[i].toLocal8Bit()});
#else
        // Texts such as header names pass as the bytes they were given, even where they are no valid text
        // in the system's character set.
        arguments.append({texts[i], i < argc ? QByteArray(argv[i]) : texts[i].toLocal8Bit()});
#endif
    }
    return RunKvlg(arguments);
}
