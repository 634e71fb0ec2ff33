# Sanitizer builds: TAVREL_SANITIZERS is the list given to -fsanitize (the
# native-asan and fuzz presets set it). Every finding stops the program, so a
# test that trips one fails instead of printing a report nobody reads.
set(TAVREL_SANITIZERS "" CACHE STRING "Sanitizers for every target, as given to -fsanitize (empty: none)")
if(TAVREL_SANITIZERS)
  add_compile_options(-fsanitize=${TAVREL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # fuzzer-no-link only instruments; the fuzz targets link libFuzzer themselves.
  string(REPLACE "fuzzer-no-link," "" _link_sanitizers "${TAVREL_SANITIZERS}")
  add_link_options(-fsanitize=${_link_sanitizers})
endif()
