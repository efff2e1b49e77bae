#pragma once

// Raises this process's soft limit on open files to its hard limit, or says
// in the log why it cannot: every connection holds a descriptor, and the
// usual soft limit of 1024 is soon reached by a flood.
void raiseOpenFileLimit();

// This process's soft limit on open files.
int openFileLimit();
