# Unit tests: one CTest entry per GoogleTest case, named from the case.
include(GoogleTest)

# NO_PRETTY_VALUES: a parameterized case is named by its suite's name generator
# (".../1920x1080_at_96_dpi"), never by the printed parameter, which for a
# struct is its raw bytes, addresses included, and so changes from run to run.
function(tavrel_discover_tests target)
  gtest_discover_tests(${target} NO_PRETTY_VALUES ${ARGN})
endfunction()
