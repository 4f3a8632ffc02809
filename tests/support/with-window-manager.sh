#!/usr/bin/env bash
# Runs a command on a virtual screen of 1024x768 with a window manager (openbox), as the
# program stands on the smallest screen it is drawn for, then stops both.
# Usage: with-window-manager.sh COMMAND [ARGS...]
# VB_WM_TITLE_POINTS: the size of the title bars' font, for a frame taller than usual.
set -euo pipefail

for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "with-window-manager.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to |$1| tenths of a second for the command that follows to succeed.
within() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb picks a free display and writes its number on the descriptor it is given; the
# screen is ready once a client can read its root window. A loaded machine may take
# seconds, and a server that did not come up is tried once more.
start_screen() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  within 300 grep -q '^[0-9][0-9]*$' "$work/display" || return 1
  export DISPLAY=":$(head -n 1 "$work/display")"
  within 300 xprop -root _NET_SUPPORTED >/dev/null 2>&1
}
if ! start_screen; then
  kill "$xvfb" 2>/dev/null || true
  start_screen || { echo "with-window-manager.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
fi

# openbox with its own settings folder, so that a user's settings never change the test;
# it is ready once it has said so on the root window.
mkdir -p "$work/openbox"
if [ -n "${VB_WM_TITLE_POINTS:-}" ] && [ -f /etc/xdg/openbox/rc.xml ]; then
  sed "s|<size>[0-9]*</size>|<size>$VB_WM_TITLE_POINTS</size>|" /etc/xdg/openbox/rc.xml >"$work/openbox/rc.xml"
fi
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
  XDG_CONFIG_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  within 300 wm_ready
}
if ! start_wm; then
  kill "$wm" 2>/dev/null || true
  start_wm || { echo "with-window-manager.sh: openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }
fi

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "with-window-manager.sh: the window manager said:" >&2
  cat "$work/openbox.log" >&2
  kill -0 "$wm" 2>/dev/null || echo "with-window-manager.sh: openbox is no longer running" >&2
fi
exit "$status"
