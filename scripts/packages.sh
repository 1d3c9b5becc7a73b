# Debian packages the builds and tests use; sourced by scripts/test and scripts/demo.
ORVANE_PACKAGES="cmake ninja-build g++ pkg-config
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
  wine wine32:i386 xvfb xauth imagemagick
  libmediainfo-dev mediainfo ffmpeg fonts-wqy-microhei fonts-dejavu-core locales
  googletest libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
  clang zip unzip dpkg-dev bsdutils make"

# Installs what is missing; says nothing when everything is there.
orvane_install_packages() {
  local missing="" p
  for p in $ORVANE_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# A Wine prefix of the cross build's own, with its server kept up while tests run (scripts/test
# ends it). A server started by a program ends with the last program, and a program starting just
# then is refused ("recvmsg: Connection reset by peer"); so the one that made the prefix, or one left
# by an earlier run, goes first, and the lasting one must start.
orvane_wine_prefix() {
  export WINEPREFIX="$1/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
  wineserver -k 2>/dev/null
  wineserver -w
  orvane_without_caller_files wineserver -p >/dev/null 2>&1 ||
    { echo "Cannot start the Wine server of $WINEPREFIX" >&2; return 1; }
  # The prefix's services start here, away from the caller's output: started by the first
  # test, they would hold ctest's output pipe open and its test discovery would time out.
  orvane_without_caller_files wineboot >/dev/null 2>&1
}

# Runs a command with only the standard input and outputs of the caller's files: a lasting process
# (the Wine server, its services) must not keep open what the caller holds, such as a lock taken
# around the tests, which would then never be released.
orvane_without_caller_files() (
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    [ "$fd" -gt 2 ] && eval "exec $fd>&-"
  done 2>/dev/null
  exec "$@"
)
