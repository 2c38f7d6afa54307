// Interrupts on Windows: Ctrl+C and Ctrl+Break, and the console window
// closed or the session ending, arrive on a thread the system starts for
// them. Files are made, renamed and removed under one lock, so the handler
// never races a rename.
#include "tools/plxhost/files/interrupt_cleanup.h"

#include "tools/plxhost/files/interrupt_slots.h"

#include <cstdlib>
#include <windows.h>

namespace {
// Ready before first use, also in programs that never install the handler.
CRITICAL_SECTION& fileLock() {
  static struct Lock {
    Lock() { InitializeCriticalSection(&section); }
    CRITICAL_SECTION section;
  } lock;
  return lock.section;
}

// The names are UTF-8; converted on the stack, as nothing may be allocated.
void removeRegistered() {
  for (int i = 0; i < removalSlotCount; ++i) {
    const RemovalSlot& slot = removalSlots[i];
    if (!slot.used) continue;
    wchar_t name[removalPathLimit];
    if (MultiByteToWideChar(CP_UTF8, 0, slot.path, -1, name, static_cast<int>(removalPathLimit)))
      DeleteFileW(name);
  }
}

// The statuses a POSIX shell gives the matching signals: SIGINT for the
// keys, SIGHUP for a console or session that goes away.
BOOL WINAPI onConsoleEvent(DWORD event) {
  const UINT status = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? 130 : 129;
  EnterCriticalSection(&fileLock());
  removeRegistered();
  // Ends at once, without the runtime's exit work that the main thread,
  // still running, may be in the middle of; its open files close with it.
  TerminateProcess(GetCurrentProcess(), status);
  return TRUE;
}

LONG WINAPI onFault(EXCEPTION_POINTERS*) {
  removeRegistered();
  return EXCEPTION_CONTINUE_SEARCH;
}

void onExit() { removeRegistered(); }
}  // namespace

// A process ended by TerminateProcess, or ExitProcess inside the plug-in,
// runs nothing of its own; but Windows removes the files it marked for
// deletion, and only where it refuses the mark are files registered.
void watchForRemoval() {}

void installInterruptCleanup() {
  fileLock();
  // A plug-in may end the program itself, by exit() from inside its code.
  std::atexit(onExit);
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  SetUnhandledExceptionFilter(onFault);
}

HeldInterrupts::HeldInterrupts() { EnterCriticalSection(&fileLock()); }

HeldInterrupts::~HeldInterrupts() { LeaveCriticalSection(&fileLock()); }
