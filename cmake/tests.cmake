# Unit tests: one CTest entry per GoogleTest case, named from the case.
include(GoogleTest)

# NO_PRETTY_VALUES: a parameterized case is named by its suite's name generator
# (".../1920x1080_at_96_dpi"), never by the printed parameter, which for a
# struct is its raw bytes, addresses included, and so changes from run to run.
# In the web build every case runs under node and carries the label web.
function(tavrel_discover_tests target)
  if(TAVREL_WEB AND NOT "PROPERTIES" IN_LIST ARGN)
    gtest_discover_tests(${target} NO_PRETTY_VALUES ${ARGN} PROPERTIES LABELS web)
  else()
    gtest_discover_tests(${target} NO_PRETTY_VALUES ${ARGN})
  endif()
endfunction()
