# libjpeg-turbo for the Windows targets: built by scripts/build-libjpeg-mingw
# from Debian's source package into .deps/libjpeg-<arch>.
set(_jpeg_root "${CMAKE_SOURCE_DIR}/.deps/libjpeg-${TAVREL_MINGW_ARCH}")
if(NOT EXISTS "${_jpeg_root}/lib/libjpeg.a")
  message(FATAL_ERROR "libjpeg for ${TAVREL_MINGW_ARCH} is missing: run scripts/setup")
endif()
add_library(JPEG::JPEG STATIC IMPORTED)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION "${_jpeg_root}/lib/libjpeg.a"
  INTERFACE_INCLUDE_DIRECTORIES "${_jpeg_root}/include")
