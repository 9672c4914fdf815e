# Cross-compiling for 64-bit ARM Linux with Debian's cross compiler. MPFR,
# GMP and Qt come from Debian's arm64 packages (multiarch), Qt's build tools
# (moc, rcc) from the build machine's own Qt. The tests run under qemu-user
# with the arm64 packages' C and C++ libraries, whose loader and libc agree
# (the cross compiler's loader with the packages' libc can hang in
# pthread_create).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(QT_HOST_PATH /usr CACHE PATH "Where Qt's build tools for the build machine live")
