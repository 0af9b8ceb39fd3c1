# shellcheck shell=bash
# Wine test environment: an Xvfb server, a Wine prefix inside the build tree that opens every
# program in Wine's virtual desktop, and a persistent wineserver. Source this file, then:
#
#   wine_env_start BUILD_DIR   starts everything; the prefix is BUILD_DIR/wineprefix, created on
#                              the first start. With KELVAR_KEEP_DISPLAY=1 an X server already
#                              named by $DISPLAY is used as it is (and left running). Exports WINEPREFIX, DISPLAY, WINEDEBUG,
#                              WINEDLLOVERRIDES, KELVAR_WINE (the loader to run programs with),
#                              KELVAR_WINE_RUNS_32BIT (1 or 0), KELVAR_WINE_STATE
#                              (BUILD_DIR/wine-env: pids and logs), KELVAR_XVFB_PID and
#                              KELVAR_WINESERVER_PID. Returns non-zero, with nothing left
#                              running, when something does not start.
#   wine_env_stop              stops what wine_env_start started, by pid; safe to call twice
#                              and from an EXIT trap. From another shell:
#                              KELVAR_WINE_STATE=BUILD_DIR/wine-env wine_env_stop
#   wine_runs_32bit            true when this machine runs 32-bit Windows programs under Wine
#                              (needs nothing started)
#
# Only the kernel's 32-bit compatibility mode lets Wine run i686 programs. Some virtual machines
# ship with it disabled; there Debian's `wine` cannot even start, and wine_env_start falls back to
# the 64-bit loader (package wine64), which runs x86_64 programs only.

_wine_env_log() { echo "wine-env: $*" >&2; }

# The one test of whether 32-bit Wine runs here: Debian's 32-bit loader answers --version only
# where the kernel executes 32-bit code at all.
wine_runs_32bit() {
  if [ -x /usr/lib/wine/wine ]; then
    /usr/lib/wine/wine --version >/dev/null 2>&1
  else
    # Not Debian's layout: trust the loader on PATH.
    wine --version >/dev/null 2>&1
  fi
}

# True while PID names a live (not zombie) process whose command line contains NAME.
_wine_env_alive() {
  local pid=$1 name=$2 state
  [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || return 1
  state=$(sed -e 's/^.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1)
  [ -n "$state" ] && [ "$state" != Z ] || return 1
  grep -qa -- "$name" "/proc/$pid/cmdline" 2>/dev/null
}

# Waits up to SECONDS for PID to end; reaps it when it is a child of this shell. Killed processes
# may stay zombies when their parent is gone and init does not reap: those count as ended.
_wine_env_wait_gone() {
  local pid=$1 name=$2 seconds=$3 i
  for ((i = 0; i < seconds * 20; i++)); do
    _wine_env_alive "$pid" "$name" || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.05
  done
  return 1
}

# Picks the Wine loader. /usr/bin/wine prefers the 32-bit loader whenever it is installed, even
# where the kernel cannot execute it, so the 64-bit one is tried explicitly.
_wine_env_pick_loader() {
  if [ -n "${KELVAR_WINE:-}" ]; then
    :
  elif wine --version >/dev/null 2>&1; then
    KELVAR_WINE=wine
  else
    local candidate
    for candidate in wine64 /usr/lib/wine/wine64 /usr/lib64/wine/wine64; do
      if "$candidate" --version >/dev/null 2>&1; then KELVAR_WINE=$candidate; break; fi
    done
  fi
  if [ -z "${KELVAR_WINE:-}" ]; then
    _wine_env_log "no working Wine loader (is wine installed?)"
    return 1
  fi
  if wine_runs_32bit; then KELVAR_WINE_RUNS_32BIT=1; else KELVAR_WINE_RUNS_32BIT=0; fi
  export KELVAR_WINE KELVAR_WINE_RUNS_32BIT
}

# Starts Xvfb on the first free display from :90 up. -displayfd is the handshake: Xvfb writes
# the display number to it once it accepts connections.
_wine_env_start_xvfb() {
  local state=$1 n i ready="$1/xvfb.ready"
  for ((n = 90; n < 190; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$ready"
    Xvfb ":$n" -nolisten tcp -screen 0 1024x768x24 -displayfd 3 3>"$ready" \
      </dev/null >"$state/xvfb.log" 2>&1 &
    KELVAR_XVFB_PID=$!
    for ((i = 0; i < 200; i++)); do # 10 s
      [ -s "$ready" ] && break
      _wine_env_alive "$KELVAR_XVFB_PID" Xvfb || break
      sleep 0.05
    done
    if [ -s "$ready" ] && _wine_env_alive "$KELVAR_XVFB_PID" Xvfb; then
      export DISPLAY=":$n" KELVAR_XVFB_PID
      echo "$KELVAR_XVFB_PID" >"$state/xvfb.pid"
      if command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; then
        _wine_env_log "Xvfb on $DISPLAY does not answer"
        return 1
      fi
      return 0
    fi
    # Lost a race for this display to another server, or Xvfb failed: try the next one.
    kill "$KELVAR_XVFB_PID" 2>/dev/null || true
    _wine_env_wait_gone "$KELVAR_XVFB_PID" Xvfb 5 || true
    KELVAR_XVFB_PID=
  done
  _wine_env_log "could not start Xvfb (see $state/xvfb.log)"
  return 1
}

# Creates the prefix once. The stamp is written last, so an interrupted creation starts over.
_wine_env_create_prefix() {
  local state=$1 stamp="$WINEPREFIX/.kelvar-prefix-ready" start
  start=$(date +%s%N)
  [ -e "$stamp" ] && return 0
  _wine_env_log "creating Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # Focus and keyboard input only behave inside Wine's virtual desktop, where Wine manages the
  # windows itself; a bare X server without a window manager never focuses a window.
  if ! "$KELVAR_WINE" wineboot -i >"$state/wineboot.log" 2>&1 ||
    ! "$KELVAR_WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f \
      >>"$state/wineboot.log" 2>&1 ||
    ! "$KELVAR_WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f \
      >>"$state/wineboot.log" 2>&1; then
    _wine_env_log "creating the prefix failed (see $state/wineboot.log)"
    return 1
  fi
  # The registry reaches the prefix's files when the server shuts down.
  wineserver -w || true
  touch "$stamp"
  local tenths=$((($(date +%s%N) - start) / 100000000))
  _wine_env_log "prefix created in $((tenths / 10)).$((tenths % 10)) s"
}

# The server's socket, whichever layout this Wine uses: Debian keeps the name of a private
# directory under /tmp in the prefix's file "wineserver", upstream uses /tmp/.wine-UID.
_wine_env_server_socket_exists() {
  local key dir
  key=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
  for dir in "/tmp/$(cat "$WINEPREFIX/wineserver" 2>/dev/null)" "/tmp/.wine-$(id -u)"; do
    [ -S "$dir/$key/socket" ] && return 0
  done
  return 1
}

_wine_env_start_server() {
  local state=$1 i
  # A server left over from an earlier run of this prefix would keep ours from starting.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  # -f keeps it in the foreground, so $! is the server itself; -p keeps it alive between
  # programs, which makes each start take a fraction of a second instead of several.
  wineserver -f -p </dev/null >"$state/wineserver.log" 2>&1 &
  KELVAR_WINESERVER_PID=$!
  export KELVAR_WINESERVER_PID
  echo "$KELVAR_WINESERVER_PID" >"$state/wineserver.pid"
  for ((i = 0; i < 200; i++)); do # 10 s
    _wine_env_server_socket_exists && break
    _wine_env_alive "$KELVAR_WINESERVER_PID" wineserver || break
    sleep 0.05
  done
  if ! _wine_env_server_socket_exists; then
    _wine_env_log "wineserver did not start (see $state/wineserver.log)"
    return 1
  fi
  # The first program of a session starts Wine's own background processes (services.exe,
  # explorer.exe with the virtual desktop, ...), which inherit its stderr and outlive it. Were
  # that a test's, ctest would wait for its output pipe until the timeout. Start them here.
  if ! "$KELVAR_WINE" wineboot </dev/null >>"$state/wineboot.log" 2>&1; then
    _wine_env_log "Wine does not start in $WINEPREFIX (see $state/wineboot.log)"
    return 1
  fi
}

wine_env_start() {
  local build_dir=${1:?usage: wine_env_start BUILD_DIR}
  wine_env_stop # a second start replaces the first
  mkdir -p "$build_dir" || return 1
  build_dir=$(cd "$build_dir" && pwd)
  export KELVAR_WINE_STATE="$build_dir/wine-env"
  mkdir -p "$KELVAR_WINE_STATE"
  export WINEPREFIX="$build_dir/wineprefix"
  export WINEDEBUG=-all
  # No sound device here (winealsa only prints noise); never offer to install Mono or Gecko;
  # no menu entries or file associations on the host.
  export WINEDLLOVERRIDES='winealsa.drv=d;mscoree=d;mshtml=d;winemenubuilder.exe=d'
  local x_server=_wine_env_start_xvfb
  [ "${KELVAR_KEEP_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ] && x_server=true
  if ! { _wine_env_pick_loader &&
    "$x_server" "$KELVAR_WINE_STATE" &&
    _wine_env_create_prefix "$KELVAR_WINE_STATE" &&
    _wine_env_start_server "$KELVAR_WINE_STATE"; }; then
    wine_env_stop
    return 1
  fi
  [ "$KELVAR_WINE_RUNS_32BIT" = 1 ] ||
    _wine_env_log "this kernel does not run 32-bit code: only x86_64 programs will run"
}

# Ends PID (named NAME) with SIGNAL, then SIGKILL if it has not gone within a few seconds.
_wine_env_end() {
  local pid=$1 name=$2 signal=$3
  if _wine_env_alive "$pid" "$name"; then
    [ "$signal" = none ] || kill "-$signal" "$pid" 2>/dev/null || true
    _wine_env_wait_gone "$pid" "$name" 10 || {
      kill -KILL "$pid" 2>/dev/null || true
      _wine_env_wait_gone "$pid" "$name" 5 || _wine_env_log "$name ($pid) does not end"
    }
  else
    wait "$pid" 2>/dev/null || true # reap it if it is a child that already ended
  fi
}

wine_env_stop() {
  local state=${KELVAR_WINE_STATE:-} server=${KELVAR_WINESERVER_PID:-} xvfb=${KELVAR_XVFB_PID:-}
  if [ -n "$state" ]; then
    [ -n "$server" ] || server=$(cat "$state/wineserver.pid" 2>/dev/null || true)
    [ -n "$xvfb" ] || xvfb=$(cat "$state/xvfb.pid" 2>/dev/null || true)
  fi
  if [ -n "$server" ]; then
    # -k also ends the prefix's Windows processes, which a timed-out test may have left.
    if _wine_env_alive "$server" wineserver; then
      WINEPREFIX=${WINEPREFIX:-$state/../wineprefix} wineserver -k >/dev/null 2>&1 || true
    fi
    _wine_env_end "$server" wineserver none
  fi
  [ -z "$xvfb" ] || _wine_env_end "$xvfb" Xvfb TERM
  [ -z "$state" ] || rm -f "$state/wineserver.pid" "$state/xvfb.pid"
  KELVAR_WINESERVER_PID=
  KELVAR_XVFB_PID=
  return 0
}
