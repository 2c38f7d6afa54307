// Interrupts as POSIX signals.
#include "tools/plxhost/files/interrupt_cleanup.h"

#include "tools/plxhost/files/interrupt_slots.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {
// Signals whose default is to end the program: the files go, then the
// program ends with the shell's status for the signal.
const int endingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,   SIGALRM,
                             SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
// Faults end the program as they would have, after the files go. Under
// AddressSanitizer its own handler reports them, which matters more in a
// build made to find them.
#if defined(__SANITIZE_ADDRESS__)
const int faultSignals[] = {SIGABRT};
#else
const int faultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif

sigset_t heldBefore;
int holdDepth = 0;

void removeRegistered() {
  for (RemovalSlot& slot : removalSlots)
    if (slot.used) ::unlink(slot.path);
}

extern "C" void onEndingSignal(int signal) {
  removeRegistered();
  ::_exit(128 + signal);
}

extern "C" void onFault(int signal) {
  removeRegistered();
  // The handler was reset on entry: the signal, raised again, ends the
  // program as the fault would have.
  ::raise(signal);
}

sigset_t everyHandledSignal() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : endingSignals) sigaddset(&set, s);
  // Of the faults only an abort can wait; the others cannot be held.
  sigaddset(&set, SIGABRT);
  return set;
}

void handle(int signal, void (*handler)(int), int flags) {
  struct sigaction current;
  // A signal the program was started ignoring (nohup) stays ignored.
  if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  action.sa_mask = everyHandledSignal();
  ::sigaction(signal, &action, nullptr);
}

extern "C" void onExit() { removeRegistered(); }
}  // namespace

void installInterruptCleanup() {
  // A plug-in may end the program itself, by exit() from inside its code.
  std::atexit(onExit);
  std::at_quick_exit(onExit);
  for (int s : endingSignals) handle(s, onEndingSignal, 0);
  for (int s : faultSignals) handle(s, onFault, SA_RESETHAND | SA_NODEFER);
}

HeldInterrupts::HeldInterrupts() {
  if (holdDepth++ > 0) return;
  sigset_t all = everyHandledSignal();
  ::sigprocmask(SIG_BLOCK, &all, &heldBefore);
}

HeldInterrupts::~HeldInterrupts() {
  if (--holdDepth > 0) return;
  ::sigprocmask(SIG_SETMASK, &heldBefore, nullptr);
}
