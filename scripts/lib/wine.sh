# The Wine the scripts run the Windows programs on, sourced (scripts/run,
# scripts/bench). `use_wine x64|x86 PREFIX` exports WINEPREFIX, a UTF-8 locale
# (the program's file name is Japanese) and the settings of wine.env, which the
# end-to-end harness reads too, and sets three commands as arrays:
#   "${wine[@]}" PROGRAM [ARGS]   the loader of the architecture's programs
#   "${wine_tools[@]}" TOOL       Wine's own programs (wineboot, regedit): 64-bit
#                                 for both architectures
#   "${wineserver[@]}" -w|-k      the prefix's server
# x64 runs on the machine's Wine; x86 on 32-bit Wine in the environment that
# scripts/setup-wine32 prepares, entered through scripts/wine32, where only the
# 32-bit processes are emulated.
# `prepare_wine_prefix` makes the prefix when it is not there yet and loads
# tests/e2e/wine-prefix.reg into it (the fonts the programs ask for by name
# map to the IPA Gothic fonts); `end_wine` ends the prefix's processes.
_wine_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wine=() wine_tools=() wineserver=()

use_wine() {
  local architecture=$1 enter=() loader=wine64
  case "$architecture" in
    x64) ;;
    # The loader of the program's own architecture: wine64 would start a
    # 32-bit program as a child of start.exe, and $! would not be the program's.
    x86) enter=("$_wine_top/scripts/wine32") loader=wine ;;
    *) echo "$(basename "$0"): unknown Windows architecture '$architecture' (x64 or x86)" >&2; exit 2 ;;
  esac
  wine=("${enter[@]}" "/usr/lib/wine/$loader")
  wine_tools=("${enter[@]}" /usr/lib/wine/wine64)
  wineserver=("${enter[@]}" /usr/lib/wine/wineserver64)
  export WINEPREFIX=$2 LC_ALL=C.UTF-8
  local line
  while IFS= read -r line; do
    case "$line" in '' | '#'*) continue ;; esac
    export "${line?}"
  done <"$_wine_top/scripts/lib/wine.env"
}

prepare_wine_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] || "${wine_tools[@]}" wineboot -i >/dev/null 2>&1
  # Every time: a prefix made before the font settings changed gets them too.
  "${wine_tools[@]}" regedit "$_wine_top/tests/e2e/wine-prefix.reg" >/dev/null 2>&1
  "${wineserver[@]}" -w
}

end_wine() { "${wineserver[@]}" -k || true; }
