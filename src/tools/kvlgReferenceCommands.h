#pragma once

#include "kvlgOutput.h"

// kvlg lint: one line for every word that is missing or has a problem against its reference text; exit 1
// when there is any.
int lintCommand(const Arguments& args);
// kvlg stats: the translated, missing and extra words and the problems, "Name: value" lines.
int statsCommand(const Arguments& args);
