# Cross build for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686).
# The posix-thread variant gives the whole C++20 library (std::thread, mutex);
# everything is linked statically so the .exe runs without DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(KOLT_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${KOLT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KOLT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KOLT_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KOLT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
