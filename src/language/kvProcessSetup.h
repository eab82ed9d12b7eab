#pragma once

// What the system does to a process by default that the programs here must not have done to them. This is
// the one file for those calls; where a system has nothing of the kind, each does nothing.

// A write past the file-size limit (`ulimit -f`) ends the process with SIGXFSZ on POSIX systems, before
// any message can say why. Ignored, the write fails with "File too large" and the program reports it.
void IgnoreFileSizeSignal();

// Standard output passes bytes unchanged: on Windows it would otherwise turn every LF into CR LF, so a
// text of CR LF lines would come out as CR CR LF.
void SetStandardOutputBinary();
