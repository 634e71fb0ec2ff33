# MinGW-w64 cross compilers (the win32 thread model: no winpthread DLL).
set(_p ${TAVREL_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${_p}-gcc-win32)
set(CMAKE_CXX_COMPILER ${_p}-g++-win32)
set(CMAKE_RC_COMPILER ${_p}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${_p})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Unicode (W) API everywhere; programs stand alone, without MinGW's runtime DLLs.
add_compile_definitions(UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
