// Interrupts as POSIX signals, and a watching process for the ends no
// handler sees.
#include "tools/plxhost/files/interrupt_cleanup.h"

#include "tools/plxhost/files/interrupt_slots.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {
// Signals whose default is to end the program (the real-time ones are
// added as the system numbers them): the files go, then the program ends
// with the shell's status for the signal. SIGPIPE is ignored instead, so
// that a closed standard output is an error said in words.
const int endingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGALRM, SIGUSR1,
                             SIGUSR2, SIGXCPU, SIGXFSZ,   SIGVTALRM, SIGPROF, SIGIO,
                             SIGPWR,  SIGSTKFLT};
// Faults, and the signals a debugger or a sandbox (seccomp) sends, end the
// program as they would have, after the files go. Under AddressSanitizer
// its own handler reports the memory faults, which matters more in a build
// made to find them; the watcher removes the files then.
#if defined(__SANITIZE_ADDRESS__)
const int faultSignals[] = {SIGABRT, SIGTRAP, SIGSYS};
#else
const int faultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
#endif

sigset_t handledSignals;
sigset_t heldBefore;
int holdDepth = 0;
// Whether the names are in memory a watching process shares.
bool slotsShared = false;

void removeRegistered() {
  for (int i = 0; i < removalSlotCount; ++i)
    if (removalSlots[i].used) ::unlink(removalSlots[i].path);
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

void handle(int signal, void (*handler)(int), int flags) {
  struct sigaction current;
  // A signal the program was started ignoring (nohup) stays ignored.
  if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  action.sa_mask = handledSignals;
  ::sigaction(signal, &action, nullptr);
}

std::vector<int> everyEndingSignal() {
  std::vector<int> signals(std::begin(endingSignals), std::end(endingSignals));
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
  return signals;
}

extern "C" void onExit() { removeRegistered(); }

void closeAllBut(int kept) {
  // Nothing of the program's stays open in the watcher: no pipe waits for
  // it, no file stays allocated.
#ifdef SYS_close_range
  if (kept > 0) ::syscall(SYS_close_range, 0u, static_cast<unsigned>(kept - 1), 0u);
  if (::syscall(SYS_close_range, static_cast<unsigned>(kept + 1), ~0u, 0u) == 0) return;
#endif
  struct rlimit limit;
  const int last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                       ? static_cast<int>(limit.rlim_cur)
                       : 65536;
  for (int fd = 0; fd < last; ++fd)
    if (fd != kept) ::close(fd);
}
}  // namespace

void installInterruptCleanup() {
  // The names where a watcher sees them as they change.
  void* shared = ::mmap(nullptr, sizeof(RemovalSlot) * removalSlotCount, PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared != MAP_FAILED) {
    std::memcpy(shared, removalSlots, sizeof(RemovalSlot) * removalSlotCount);
    removalSlots = static_cast<RemovalSlot*>(shared);
    slotsShared = true;
  }
  // A plug-in may end the program itself, by exit() from inside its code.
  std::atexit(onExit);
  std::at_quick_exit(onExit);
  const std::vector<int> ending = everyEndingSignal();
  sigemptyset(&handledSignals);
  for (int s : ending) sigaddset(&handledSignals, s);
  // Of the faults only these can wait; the others cannot be held.
  for (int s : {SIGABRT, SIGTRAP, SIGSYS}) sigaddset(&handledSignals, s);
  std::signal(SIGPIPE, SIG_IGN);
  for (int s : ending) handle(s, onEndingSignal, 0);
  for (int s : faultSignals) handle(s, onFault, SA_RESETHAND | SA_NODEFER);
}

void watchForRemoval() {
  // _exit() inside the plug-in, SIGKILL and the memory faults a sanitizer
  // reports end the program without any of its handlers: a process of its
  // own waits for its end (its pipe's last writer gone) and removes what
  // is still registered. Started once, with the first named file.
  static bool started = false;
  if (started || !slotsShared) return;
  started = true;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t watcher = ::fork();
  if (watcher == 0) {
    // Out of the terminal's process group, deaf to every signal it can
    // be spared: it ends when the program does, not before.
    ::setsid();
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    closeAllBut(ends[0]);
    char byte;
    while (::read(ends[0], &byte, 1) != 0 && errno == EINTR) {
    }
    removeRegistered();
    ::_exit(0);
  }
  ::close(ends[0]);
  // The write end stays open for the program's life; without a watcher
  // the handlers alone remain.
  if (watcher < 0) ::close(ends[1]);
}

HeldInterrupts::HeldInterrupts() {
  if (holdDepth++ > 0) return;
  ::sigprocmask(SIG_BLOCK, &handledSignals, &heldBefore);
}

HeldInterrupts::~HeldInterrupts() {
  if (--holdDepth > 0) return;
  ::sigprocmask(SIG_SETMASK, &heldBefore, nullptr);
}
