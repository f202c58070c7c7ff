# shellcheck shell=bash
# A notification area on the test's display (DISPLAY), ready once trayer owns the system-tray
# selection, so that no client starts before its icon can dock (see tray_host.py).
#
#   source tests/support/tray_host.sh
#   start_tray_host || exit 1
#
# Sets tray_pid, for the caller to end. When trayer ends or takes no selection within two
# minutes, says why and returns 1.
tray_host_helper="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/tray_host.py"
start_tray_host() {
  trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 &
  tray_pid=$!
  if ! python3 "$tray_host_helper" wait "$tray_pid"; then
    kill "$tray_pid" 2>/dev/null || true
    unset tray_pid
    return 1
  fi
}
