# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu and
# the arm64 libraries of the same archive (multiarch: headers in
# /usr/include, libraries in /usr/lib/aarch64-linux-gnu). Test programs run
# under qemu-user on the archive's arm64 C library (libc6:arm64), whose
# loader and libraries are of one build: with -L /usr/aarch64-linux-gnu the
# cross C library's loader would load the multiarch libc.so.6 of another
# build beside it, and pthread_create then spins.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Only the arm64 libraries: the build machine's x86-64 ones would link and
# fail, or be found by pkg-config instead.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
