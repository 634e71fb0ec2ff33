# The leaf libraries of the widget layer: reading files, decoding pictures,
# writing PNG files and rasterizing text. Included by ui/CMakeLists.txt.
set(_ui ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(_ui_root ${_ui} DIRECTORY)  # includes are "ui/..."

# UTF-8 <-> UTF-16 at the Win32 boundary, shared by every Windows piece.
if(TAVREL_WINDOWS)
  add_library(tavrel_ui_wide_text STATIC ${_ui}/platform/win32/wide_text.cpp)
  target_include_directories(tavrel_ui_wide_text PUBLIC ${_ui_root})
endif()

# Reading a whole file by name: the platform picks the source, not the code.
if(TAVREL_WINDOWS)
  add_library(tavrel_ui_file_io STATIC ${_ui}/platform/win32/file_io_win32.cpp)
  target_link_libraries(tavrel_ui_file_io PRIVATE tavrel_ui_wide_text)
else()
  add_library(tavrel_ui_file_io STATIC ${_ui}/platform/posix/file_io_posix.cpp)
endif()
target_include_directories(tavrel_ui_file_io PUBLIC ${_ui_root})

# JPEG and Windows bitmap decoding, and loading a picture file by extension.
add_library(tavrel_ui_pictures STATIC
  ${_ui}/picture/bmp_decoder.cpp
  ${_ui}/picture/ico_decoder.cpp
  ${_ui}/picture/jpeg_decoder.cpp
  ${_ui}/picture/picture_file.cpp)
target_include_directories(tavrel_ui_pictures PUBLIC ${_ui_root})
target_link_libraries(tavrel_ui_pictures PUBLIC tavrel_ui_file_io PRIVATE JPEG::JPEG)

# Text: FreeType and fontconfig on Linux, FreeType and a built-in font in the
# web page, GDI on Windows.
if(TAVREL_WINDOWS)
  add_library(tavrel_ui_text STATIC ${_ui}/text/gdi_text.cpp)
  target_link_libraries(tavrel_ui_text PRIVATE gdi32 tavrel_ui_wide_text)
elseif(TAVREL_WEB)
  add_library(tavrel_ui_text STATIC ${_ui}/text/freetype_text.cpp ${_ui}/text/embedded_font.cpp)
  target_link_libraries(tavrel_ui_text PRIVATE Freetype::Freetype)
  tavrel_web_font(tavrel_ui_text)
else()
  add_library(tavrel_ui_text STATIC ${_ui}/text/freetype_text.cpp ${_ui}/text/fontconfig_faces.cpp)
  target_link_libraries(tavrel_ui_text PRIVATE Freetype::Freetype Fontconfig::Fontconfig)
endif()
target_include_directories(tavrel_ui_text PUBLIC ${_ui_root})

if(NOT TAVREL_WINDOWS)
  # PNG files for the headless backend, the tools and reference-image tests.
  add_library(tavrel_ui_png STATIC ${_ui}/picture/png_file.cpp)
  target_include_directories(tavrel_ui_png PUBLIC ${_ui_root})
  target_link_libraries(tavrel_ui_png PRIVATE PNG::PNG)

  add_executable(ui_picture_tests
    ${_ui}/tests/picture_bmp_test.cpp
    ${_ui}/tests/picture_ico_test.cpp
    ${_ui}/tests/picture_jpeg_test.cpp
    ${_ui}/tests/picture_file_test.cpp
    ${_ui}/tests/picture_png_test.cpp
    ${_ui}/tests/picture_allocation_probe.cpp)
  target_link_libraries(ui_picture_tests PRIVATE
    tavrel_ui_pictures tavrel_ui_png JPEG::JPEG GTest::gtest_main)
  target_compile_definitions(ui_picture_tests PRIVATE
    TAVREL_UI_FIXTURES="${_ui}/tests/fixtures")
  tavrel_discover_tests(ui_picture_tests)

  add_executable(ui_text_tests ${_ui}/tests/text_freetype_test.cpp)
  target_link_libraries(ui_text_tests PRIVATE tavrel_ui_text GTest::gtest_main)
  tavrel_discover_tests(ui_text_tests)
endif()

if(TAVREL_WINDOWS)
  # Run under Wine by hand or by a script: pictures and text of the Windows build.
  add_executable(picture_text_win32_check ${_ui}/tests/picture_text_win32_check.cpp)
  target_link_libraries(picture_text_win32_check PRIVATE tavrel_ui_pictures tavrel_ui_text JPEG::JPEG)
endif()
