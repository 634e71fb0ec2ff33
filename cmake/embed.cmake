# tavrel_embed(TARGET SYMBOL FILE): compiles FILE's bytes into TARGET as
#   extern const unsigned char SYMBOL[]; extern const unsigned long SYMBOL_size;
# Used for the pictures built into the windows, on every platform alike.
function(tavrel_embed target symbol file)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.c")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol}
            -P "${CMAKE_SOURCE_DIR}/cmake/embed-file.cmake"
    DEPENDS "${file}" "${CMAKE_SOURCE_DIR}/cmake/embed-file.cmake"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
