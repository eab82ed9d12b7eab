/*
 * Builds the source of a Pascal constants unit from a language's words and writes it to a file.
 * Every word becomes a constant named "kvl_" plus the identifier TextToIdentifier derives from its
 * text, checked case-insensitively against the names already emitted. The unit name is checked
 * with isIdentifier, and when it fails, a replacement from ValidUnitName goes into the report
 * rather than into the text. The reserved-word set is built once, on first use.
 */
#include "kvPascalUnit.h"

#include "kvGuid.h"
#include "kvLanguage.h"

#include <QSet>

namespace {

// ASCII letters, digits and underscore only; any byte of 0x80 or above falls outside.
bool keepsInIdentifier(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The words Pascal (Free Pascal's modes included) keeps for itself, upper-cased.
const QSet<QByteArray>& reservedWords() {
    static const QSet<QByteArray> words{"ABSOLUTE",
                                        "AND",
                                        "ARRAY",
                                        "ASM",
                                        "BEGIN",
                                        "CASE",
                                        "CONST",
                                        "CONSTRUCTOR",
                                        "DESTRUCTOR",
                                        "DIV",
                                        "DO",
                                        "DOWNTO",
                                        "ELSE",
                                        "END",
                                        "FILE",
                                        "FOR",
                                        "FUNCTION",
                                        "GOTO",
                                        "IF",
                                        "IMPLEMENTATION",
                                        "IN",
                                        "INHERITED",
                                        "INLINE",
                                        "INTERFACE",
                                        "LABEL",
                                        "MOD",
                                        "NIL",
                                        "NOT",
                                        "OBJECT",
                                        "OF",
                                        "OPERATOR",
                                        "OR",
                                        "PACKED",
                                        "PROCEDURE",
                                        "PROGRAM",
                                        "RECORD",
                                        "REINTRODUCE",
                                        "REPEAT",
                                        "SELF",
                                        "SET",
                                        "SHL",
                                        "SHR",
                                        "STRING",
                                        "THEN",
                                        "TO",
                                        "TYPE",
                                        "UNIT",
                                        "UNTIL",
                                        "USES",
                                        "VAR",
                                        "WHILE",
                                        "WITH",
                                        "XOR",
                                        "AS",
                                        "CLASS",
                                        "DISPINTERFACE",
                                        "EXCEPT",
                                        "EXPORTS",
                                        "FINALIZATION",
                                        "FINALLY",
                                        "INITIALIZATION",
                                        "IS",
                                        "LIBRARY",
                                        "ON",
                                        "OUT",
                                        "PROPERTY",
                                        "RAISE",
                                        "RESOURCESTRING",
                                        "THREADVAR",
                                        "TRY"};
    return words;
}

// Refused when empty, when it starts with a digit, when any character is not an ASCII identifier
// character, or when its upper-cased form is a reserved word, so "begin" and "Begin" both fail.
bool isIdentifier(const QString& name) {
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (const QChar c : name) {
        if (c.unicode() > 0x7F || !keepsInIdentifier(char(c.unicode())))
            return false;
    }
    return !reservedWords().contains(name.toLatin1().toUpper());
}

} // namespace

QString ValidUnitName(const QString& unitName) {
    if (isIdentifier(unitName))
        return unitName;
    QString name;
    // Each unusable character becomes one "_", so the name keeps its length; after this only an
    // empty name, a leading digit or a reserved word can still fail.
    for (const QChar c : unitName)
        name += c.unicode() <= 0x7F && keepsInIdentifier(char(c.unicode())) ? c : QChar(u'_');
    if (name.isEmpty())
        return QStringLiteral("kvLangConstants");
    if (name.front().isDigit())
        name.prepend(QStringLiteral("unit_"));
    // Only a reserved word reaches here: "Begin" becomes "Begin_unit", while "3d-tool" has already
    // become "unit_3d_tool" above.
    if (!isIdentifier(name))
        name += QStringLiteral("_unit"); // a reserved word
    return name;
}

QByteArray TextToIdentifier(QByteArrayView text) {
    QByteArray identifier;
    identifier.reserve(text.size());
    // A blank keeps a "_", so "Save as..." gives "Save_as"; distinct texts can give one
    // identifier, which PascalUnitText then treats as a repeat.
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
    // The name is written as given, even when it is no valid identifier; the report then carries
    // the proposal.
    line("unit " + unitName.toLocal8Bit() + ";");
    line("interface");
    line("uses");
    line("  SysUtils;");
    line("");
    line("Const");
    for (quint32 i = 0; i < language.Count(); ++i) {
        const TkvWordView word = *language.WordAt(i);
        // The limit is on the byte length of the text before anything is dropped: a 31-byte text
        // goes to LeftOut even if its identifier would be shorter.
        if (word.Text.size() > PascalIdentifierTextLimit) {
            ++counted.LeftOut;
            continue;
        }
        // Upper-cased for the check, so "Open" and "OPEN" share one key and only the first one's
        // ID is declared; texts with no identifier characters all give "kvl_" and repeat after the
        // first.
        const QByteArray name = "kvl_" + TextToIdentifier(word.Text);
        // Pascal tells no case apart: the first word of a name keeps it.
        if (const QByteArray key = name.toUpper(); names.contains(key)) {
            counted.RepeatedIds.append(word.ID);
            continue;
        } else {
            names.insert(key);
        }
        line("    " + name + "=" + QByteArray::number(word.ID) + ";");
    }
    line("    //");
    line("Var");
    line("    LanguageAppGUID :TGUID='" + GuidToText(language.AppGUID).toLatin1() + "';");
    line("");
    line("implementation");
    line("");
    line("end.");
    // counted is filled whether or not a report was asked for and is copied out only when report
    // is not null.
    if (const QString valid = ValidUnitName(unitName); valid != unitName)
        counted.ProposedUnitName = valid;
    if (report)
        *report = counted;
    return unit;
}

TkvFileResult ExportPascalUnitFile(const TkvLanguage& language, const QString& fileName,
                                   TkvPascalReport* report) {
    // A non-Ok result from RefuseSameFile against the language's own file name is returned before
    // any text is built.
    if (auto same = RefuseSameFile(fileName, language.FileName); !same.Ok())
        return same;
    return WithEnoughMemory([&] {
        // The unit name is what FileNameWithoutExt gives for the target; if that is "My Words",
        // the report proposes "My_Words".
        return WriteFileSafely(fileName, PascalUnitText(language, FileNameWithoutExt(fileName), report),
                               TkvWriteTarget::Export);
    });
}
