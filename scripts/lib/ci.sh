# What a CI run changes in a build, sourced (scripts/build, scripts/test):
# with CI=true, ci_flags holds the configure flags that make warnings errors.
ci_flags=()
if [ "${CI:-}" = true ]; then ci_flags+=(-DTAVREL_WERROR=ON); fi
