#pragma once

#include "kvlgOutput.h"

// kvlg memory import / export / query and pretranslate: the translation memory from the command line.

// The memory's file for this run: --memory PATH before the command (or among a memory command's options);
// the editor's own memory otherwise.
void setMemoryPath(const QString& path);

int memoryCommand(const Arguments& args);
// kvlg pretranslate: fills the missing words of a language from itself and the memory.
int pretranslateCommand(const Arguments& args);
