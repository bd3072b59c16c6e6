#!/bin/sh
# The Debian package as a user gets it: installed with apt-get, then the command line (its
# version, its man page, a conversion of an example deck) and outside projects built against
# the installed library through CMake and pkg-config with no path given; then removed again,
# whatever happened, and purged (no "rc" entry left in dpkg), so that the machine is as
# before. Needs root (or sudo).
# Usage: deb_check.sh FILE.deb SOURCE_DIR
set -eu
deb=$(realpath "$1") source=$(realpath "$2")
here=$source/tests/install
deck=$source/examples/aes_crude_preheat.deck
golden=$source/tests/data/golden/aes_crude_preheat.kw
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  echo "FAIL: $package is installed already; this check installs and removes it itself"; exit 1
fi
work=$(mktemp -d)
cleanup() {
  $sudo apt-get purge -y -qq "$package" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

$sudo apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
echo "ok: $package $version installed with apt-get"

fail() { echo "FAIL: $*"; exit 1; }
[ "$(command -v qalt2morv)" = /usr/bin/qalt2morv ] || fail "qalt2morv is not /usr/bin/qalt2morv on the PATH"
[ "$(qalt2morv --version)" = "qalt2morv $version" ] || fail "qalt2morv --version says '$(qalt2morv --version)', the package $version"
[ "$(pkg-config --modversion qalt2morv)" = "$version" ] || fail "pkg-config says $(pkg-config --modversion qalt2morv)"
echo "ok: qalt2morv --version, pkg-config --modversion: $version"

man -w qalt2morv >/dev/null || fail "man qalt2morv finds no page"
MANWIDTH=80 man qalt2morv 2>/dev/null | grep -q "qalt2morv $version" || fail "man qalt2morv does not show version $version"
echo "ok: man qalt2morv"

# The library under its soname, known to the dynamic linker.
ldconfig -p | grep -q "libqalt2morv.so.${version%%.*} " || fail "libqalt2morv.so.${version%%.*} is not in the linker cache"

(cd "$work" && qalt2morv convert "$deck" -o E-101.kw)
cmp -s "$golden" "$work/E-101.kw" || fail "the installed command's keyword file differs from the golden one"
echo "ok: qalt2morv convert gives the golden keyword file"

for kind in c cpp; do
  cmake --no-warn-unused-cli -S "$here/${kind}_consumer" -B "$work/$kind" >/dev/null
  cmake --build "$work/$kind" >/dev/null
  "$work/$kind/${kind}_consumer" "$deck" "$work/$kind.kw"
  cmp -s "$golden" "$work/$kind.kw" || fail "find_package, $kind: keyword file differs"
  echo "ok: an outside project, find_package(qalt2morv), $kind"
done
cc -o "$work/pc_c" "$here/c_consumer/main.c" $(pkg-config --cflags --libs qalt2morv)
"$work/pc_c" "$deck" "$work/pc_c.kw"
cmp -s "$golden" "$work/pc_c.kw" || fail "pkg-config, c: keyword file differs"
echo "ok: pkg-config, c"

cleanup
trap - EXIT
! dpkg-query -W "$package" >/dev/null 2>&1 || fail "$package is still known to dpkg"
[ ! -e /usr/bin/qalt2morv ] || fail "/usr/bin/qalt2morv is left after the removal"
echo "ok: $package removed and purged"
