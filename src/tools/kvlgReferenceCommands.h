#pragma once

#include "kvlgOutput.h"

// kvlg lint: one line for every word that is missing or has a problem against its reference text; exit 1
// when there is any.
int lintCommand(const Arguments& args);
// kvlg stats: the translated, missing and extra words and the problems, "Name: value" lines.
int statsCommand(const Arguments& args);
// kvlg export-po and export-xliff: the language beside its reference, one unit a word, for translation
// tools; import-po and import-xliff take the translations back (kvTranslationUnits' rules).
int exportPoCommand(const Arguments& args);
int importPoCommand(const Arguments& args);
int exportXliffCommand(const Arguments& args);
int importXliffCommand(const Arguments& args);
