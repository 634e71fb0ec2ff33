# Runs tavrel-sim with ARGS (a ;-list) and checks its exit code and output:
# cmake -DSIM=<path> -DARGS=<list> -DRC=<code> -DOUT=<regex> -P run_check.cmake
execute_process(COMMAND ${SIM} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT "${out}${err}" MATCHES "${OUT}")
  message(FATAL_ERROR "output does not match ${OUT}\nstdout: ${out}\nstderr: ${err}")
endif()
