# shellcheck shell=bash
# A display of a test's own. Xvfb picks a free number itself (-displayfd) and writes it once it
# accepts clients, so tests run side by side never draw on one display, as probing for a free
# number could.
#
#   source tests/support/xvfb_display.sh
#   start_xvfb WORK_FOLDER [WIDTHxHEIGHTxDEPTH] || exit 1
#
# Exports DISPLAY and sets xvfb_pid, for the caller to end. Xvfb's own messages go to
# WORK_FOLDER/xvfb.log. When Xvfb ends or names no display in time, says why and returns 1.
start_xvfb() {
  local work=$1 screen=${2:-1280x800x24}
  local number_file="$work/xvfb-display" log="$work/xvfb.log" number='' tries
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number_file" >"$log" 2>&1 &
  xvfb_pid=$!
  # A minute, for a loaded two-core machine; an Xvfb that ends stops the wait at once.
  for ((tries = 0; tries < 1200; tries++)); do
    read -r number <"$number_file" && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    if kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb named no display within a minute; its messages:" >&2
      kill "$xvfb_pid" 2>/dev/null || true
    else
      echo "Xvfb did not start; its messages:" >&2
    fi
    sed 's/^/  /' "$log" >&2
    unset xvfb_pid
    return 1
  fi
  export DISPLAY=:$number
}
