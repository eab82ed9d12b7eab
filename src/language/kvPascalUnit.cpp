#include "kvPascalUnit.h"

#include "kvGuid.h"
#include "kvLanguage.h"

#include <QSet>

namespace {

bool keepsInIdentifier(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

QByteArray TextToIdentifier(QByteArrayView text) {
    QByteArray identifier;
    identifier.reserve(text.size());
    for (const char c : text) {
        if (c == ' ')
            identifier += '_';
        else if (keepsInIdentifier(c))
            identifier += c;
    }
    return identifier;
}

QByteArray PascalUnitText(const TkvLanguage& language, const QString& unitName, TkvPascalReport* report) {
    TkvPascalReport counted;
    QSet<QByteArray> names;
    QByteArray unit;
    const auto line = [&unit](QByteArrayView text) {
        unit += text;
        unit += "\r\n";
    };
    line("unit " + unitName.toLocal8Bit() + ";");
    line("interface");
    line("uses");
    line("  SysUtils;");
    line("");
    line("Const");
    for (quint32 i = 0; i < language.Count(); ++i) {
        const TkvWordView word = *language.WordAt(i);
        if (word.Text.size() > PascalIdentifierTextLimit) {
            ++counted.LeftOut;
            continue;
        }
        const QByteArray name = "kvl_" + TextToIdentifier(word.Text);
        if (names.contains(name))
            ++counted.RepeatedNames;
        names.insert(name);
        line("    " + name + "=" + QByteArray::number(word.ID) + ";");
    }
    line("    //");
    line("Var");
    line("    LanguageAppGUID :TGUID='" + GuidToText(language.AppGUID).toLatin1() + "';");
    line("");
    line("implementation");
    line("");
    line("end.");
    if (report)
        *report = counted;
    return unit;
}

TkvFileResult ExportPascalUnitFile(const TkvLanguage& language, const QString& fileName,
                                   TkvPascalReport* report) {
    if (auto same = RefuseSameFile(fileName, language.FileName); !same.Ok())
        return same;
    return WithEnoughMemory([&] {
        return WriteFileSafely(fileName, PascalUnitText(language, FileNameWithoutExt(fileName), report),
                               TkvWriteTarget::Export);
    });
}
