# Sourced by the scripts' helpers (xvfb.sh, headless-sway.sh): on_exit COMMAND
# adds a command to the EXIT trap, after what the script has put there, so
# that a helper ends what it started without taking the script's own trap.
on_exit() {
  local command=$1 current
  current=$(trap -p EXIT)
  if [ -n "$current" ]; then
    # trap -p prints: trap -- 'COMMANDS' EXIT, quoted for the shell.
    eval "set -- $current"
    trap -- "$3; $command" EXIT
  else
    trap -- "$command" EXIT
  fi
}
