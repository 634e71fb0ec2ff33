# Sourced by scripts: a private headless sway (pixman renderer, no input
# devices) run as user nobody, as sway refuses root, with a runtime folder of
# its own. After `start_headless_sway WxH`, a command prefixed with
# "${as_sway_client[@]}" runs as nobody as its client (setpriv and env exec
# the program: $! of such a command in the background is the program's own
# process); `sway_pid` is the compositor's.
#   start_headless_sway 1920x1080                 # needs root; exits the script on failure
#   "${as_sway_client[@]}" PROGRAM [ARGS...] &
#   stop_headless_sway                            # or when the script exits
. "$(dirname "${BASH_SOURCE[0]}")/on-exit.sh"
sway_dir="" sway_pid="" as_sway_client=()

start_headless_sway() {
  local mode=$1
  [ "$(id -u)" = 0 ] || { echo "headless sway: needs root to run sway as nobody" >&2; exit 1; }
  command -v sway >/dev/null || { echo "headless sway: sway is not installed (scripts/setup)" >&2; exit 1; }
  sway_dir=$(mktemp -d /tmp/tavrel-sway-XXXXXX)
  chown nobody "$sway_dir" && chmod 700 "$sway_dir"
  printf 'xwayland disable\noutput HEADLESS-1 resolution %s\n' "$mode" >"$sway_dir/config"
  chmod 644 "$sway_dir/config"
  setpriv --reuid=nobody --regid=nogroup --clear-groups env -u DISPLAY -u WAYLAND_DISPLAY -u SWAYSOCK \
    XDG_RUNTIME_DIR="$sway_dir" HOME="$sway_dir" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$sway_dir/config" >"$sway_dir.log" 2>&1 &
  sway_pid=$!
  on_exit stop_headless_sway
  local display="" sock=""
  for _ in $(seq 200); do
    display=$(cd "$sway_dir" && ls wayland-* 2>/dev/null | grep -v '\.lock$' | head -1 || true)
    sock=$(ls "$sway_dir"/sway-ipc.*.sock 2>/dev/null | head -1 || true)
    if [ -n "$display" ] && [ -n "$sock" ]; then
      as_sway_client=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -u DISPLAY
        XDG_RUNTIME_DIR="$sway_dir" WAYLAND_DISPLAY="$display" SWAYSOCK="$sock" HOME="$sway_dir")
      "${as_sway_client[@]}" swaymsg -t get_version >/dev/null 2>&1 && return 0
    fi
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "headless sway: did not start:" >&2
  cat "$sway_dir.log" >&2
  exit 1
}

stop_headless_sway() {
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null || true
  [ -n "$sway_dir" ] && rm -rf "$sway_dir" "$sway_dir.log"
  sway_pid="" sway_dir=""
}
