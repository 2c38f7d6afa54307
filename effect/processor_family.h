// The family of processors a file is compiled for. A path's file compiles
// its kernels only for the family whose instructions they use, and the path
// table has rows only for those: on a processor of no family known here the
// plug-in still builds, with the portable row alone.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define TREMBIX_X86 1
#else
#define TREMBIX_X86 0
#endif

#if defined(__aarch64__)
#define TREMBIX_AARCH64 1
#else
#define TREMBIX_AARCH64 0
#endif
