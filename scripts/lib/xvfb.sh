# A private X server for the scripts, sourced: start_xvfb WIDTHxHEIGHT, and
# screenshots_for to save what it shows.
#
# Xvfb picks a free display itself and writes its number to -displayfd once it
# accepts clients, so two runs never collide; -noreset keeps it from starting
# afresh whenever its last client leaves (a program connecting in that moment
# would be refused); -nolisten tcp keeps it off the network. start_xvfb waits
# for the number (at most XVFB_START_SECONDS, 20 by default), exports DISPLAY,
# leaves the server's process id in xvfb_pid, and ends the server when the
# script exits, after whatever the script's own EXIT trap does. When the
# server does not come up it says why, with the server's own messages, and
# ends the script with 1.

. "$(dirname "${BASH_SOURCE[0]}")/on-exit.sh"

start_xvfb() {
  local size=$1 folder waited=0 limit=$((${XVFB_START_SECONDS:-20} * 10))
  folder=$(mktemp -d /tmp/tavrel-xvfb-XXXXXX)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$folder/display" >"$folder/log" 2>&1 &
  xvfb_pid=$!
  _xvfb_folder=$folder
  on_exit stop_xvfb
  # The number comes in one write, with its newline.
  until grep -q '^[0-9][0-9]*$' "$folder/display"; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      _xvfb_fail "Xvfb ended before it reported a display (scripts/setup installs it)"
    fi
    if [ "$waited" -ge "$limit" ]; then
      _xvfb_fail "Xvfb reported no display within ${XVFB_START_SECONDS:-20} s"
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=":$(head -1 "$folder/display")"
}

# Ends the server (at most 5 s after SIGTERM, then SIGKILL) and removes its folder.
stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    local waited=0
    while kill -0 "$xvfb_pid" 2>/dev/null && [ "$waited" -lt 50 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
  [ -n "${_xvfb_folder:-}" ] && rm -rf "$_xvfb_folder"
  _xvfb_folder=""
}

_xvfb_fail() {
  echo "$(basename "$0"): $1" >&2
  [ -s "$_xvfb_folder/log" ] && sed 's/^/  Xvfb: /' "$_xvfb_folder/log" >&2
  exit 1
}


# screenshots_for SECONDS PATH: waits SECONDS, saving the display's screen as
# PATH-<t>s.png at 3, 6, 9, 12, 20 and 30 seconds (those within SECONDS), and
# says each file's name.
screenshots_for() {
  local seconds=$1 path=$2 t
  mkdir -p "$(dirname "$path")"
  for t in $(seq 1 "$seconds"); do
    sleep 1
    case $t in
      3 | 6 | 9 | 12 | 20 | 30) import -window root "$path-${t}s.png" && echo "$(basename "$0"): $path-${t}s.png" ;;
    esac
  done
}
