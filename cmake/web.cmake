# The web build (the web preset, Debian's emscripten): the program and its
# tests become WebAssembly. The tests run under node on the real file system;
# the page (a target marked TAVREL_WEB_PAGE) runs in a browser on a memory
# file system of its own. The libraries come from scripts/setup-web, in .deps/web.
set(TAVREL_WEB_DEPS ${CMAKE_SOURCE_DIR}/.deps/web)
if(NOT EXISTS ${TAVREL_WEB_DEPS}/lib/libfreetype.a)
  message(FATAL_ERROR "the web build needs the libraries scripts/setup-web builds into ${TAVREL_WEB_DEPS}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TAVREL_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${TAVREL_WEB_DEPS})

# Emscripten turns C++ exceptions off unless asked; the program reports its
# errors by them.
add_compile_options(-fexceptions)
# The tests check the run-time error box, which names the address an error
# came from (a page tells its errors in words and needs no address).
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1
  "$<IF:$<BOOL:$<TARGET_PROPERTY:TAVREL_WEB_PAGE>>,,-sNODERAWFS=1;-sEXIT_RUNTIME=1;-sUSE_OFFSET_CONVERTER=1>")

# The page's font: IPAPGothic cut down to what the scene draws, under a name
# of its own as its licence asks (screensaver/web/font/).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/screensaver/web/font/characters.txt)
set(TAVREL_WEB_FONT_SOURCE /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
# The characters: screensaver/web/font/characters.txt (web_font_tests checks
# them against what the scene draws).
file(READ ${CMAKE_SOURCE_DIR}/screensaver/web/font/characters.txt TAVREL_WEB_FONT_CHARACTERS)
find_program(TAVREL_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# tavrel_web_font(TARGET): the subset font built into TARGET as tavrel_ui_font_ttf.
function(tavrel_web_font target)
  set(font ${CMAKE_CURRENT_BINARY_DIR}/web-font/tavrel-pgothic-subset.ttf)
  add_custom_command(OUTPUT ${font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/web-font
    COMMAND ${TAVREL_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/screensaver/web/font/subset_font.py
            ${TAVREL_WEB_FONT_SOURCE} ${font} ${TAVREL_WEB_FONT_CHARACTERS}
    DEPENDS ${CMAKE_SOURCE_DIR}/screensaver/web/font/subset_font.py ${TAVREL_WEB_FONT_SOURCE}
            ${CMAKE_SOURCE_DIR}/screensaver/web/font/characters.txt
    VERBATIM)
  tavrel_embed(${target} tavrel_ui_font_ttf ${font})
endfunction()

# tavrel_web_page(TARGET SHELL): TARGET becomes one HTML file (TARGET's
# OUTPUT_NAME + .html) with the wasm inside, so that it opens from disk as
# well as from a server, on the page's own memory file system. SHELL is the
# page around it (Emscripten's --shell-file, with {{{ SCRIPT }}}).
function(tavrel_web_page target shell)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" TAVREL_WEB_PAGE ON LINK_DEPENDS ${shell})
  # Debian's emcc cannot minify HTML (its htmlmin is called wrongly).
  # -Os: binaryen optimizes the linked code for size (a page is downloaded).
  target_link_options(${target} PRIVATE -Os --shell-file ${shell} -sSINGLE_FILE=1 -sMINIFY_HTML=0 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']")
endfunction()
