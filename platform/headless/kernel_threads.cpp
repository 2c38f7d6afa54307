// Thread identities, as the kernel numbers its threads. Asked of the kernel
// on every call rather than kept per thread: a thread-local variable of a
// library that a host loads late is allocated on its first use, and the
// caller may be a host's audio thread, which must not wait for memory.
#include "platform/win32.h"

#include <sys/syscall.h>
#include <unistd.h>

DWORD GetCurrentThreadId(void) { return static_cast<DWORD>(syscall(SYS_gettid)); }
