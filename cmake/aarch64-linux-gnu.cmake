# Cross build for aarch64 Linux with Debian's cross compilers
# (g++-aarch64-linux-gnu); CTest runs the tests under qemu-aarch64
# (qemu-user), with the target's libraries from /usr/aarch64-linux-gnu.
#
#   cmake -S . -B build-aarch64 \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's C library is the cross toolchain's.  The guest's loader
# would otherwise take the host's library cache and, where the machine has
# arm64 packages of its own (ERFA's, for the link), a libc.so.6 of another
# build from /lib/aarch64-linux-gnu beside the toolchain's ld.so, which
# hangs in fork; the search path, inside the -L prefix, comes first.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/lib)
