// Files that must not outlive an interrupted run: the named temporary files
// being written, where the system cannot make them vanish by itself. When
// the user interrupts plxhost (every signal whose default ends a program;
// Ctrl+C or a closed console window on Windows) every file still
// registered is removed and the program ends with 128 + the signal's
// number (130 for Ctrl+C), or, for a fault, as the fault would have; an
// exit() from inside the plug-in removes them too. Natively the ends no
// handler sees (_exit, SIGKILL) are left to a watching process, started
// with the first file registered. The handler only removes the names
// registered beforehand, with the system's own call, so it is safe to run
// at any point of the program.
#pragma once

#include <string>

// Once, at the start of main.
void installInterruptCleanup();

// While one of these lives, an interrupt waits: a file is created and
// registered, or renamed and forgotten, as one step. They nest; files are
// made and renamed on one thread only.
class HeldInterrupts {
 public:
  HeldInterrupts();
  ~HeldInterrupts();
  HeldInterrupts(const HeldInterrupts&) = delete;
  HeldInterrupts& operator=(const HeldInterrupts&) = delete;
};

// A slot to pass to forgetForRemoval, or -1 when every slot is taken or the
// path is too long to keep (the caller then refuses to create the file).
int registerForRemoval(const std::string& path);
void forgetForRemoval(int slot);
