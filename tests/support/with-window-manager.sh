#!/usr/bin/env bash
# Runs a command on a virtual screen of 1024x768 with a window manager (openbox), as the
# program stands on the smallest screen it is drawn for, then stops both.
# Usage: with-window-manager.sh COMMAND [ARGS...]
set -euo pipefail

for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "with-window-manager.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number on the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "with-window-manager.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox with its own settings folder, so that a user's settings never change the test.
XDG_CONFIG_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager is ready once it has said so on the root window; a loaded machine may
# take seconds.
ready=""
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { ready=1; break; }
  kill -0 "$wm" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$ready" ]; then
  echo "with-window-manager.sh: openbox did not start" >&2
  cat "$work/openbox.log" >&2
  exit 1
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
