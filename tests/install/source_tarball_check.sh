#!/bin/sh
# The source tarball (CPack's package_source): it unpacks into one folder, holds no build
# folder and no Git data, and configures and generates as it stands (CMake stops at generation
# when a listed source file is missing), the Python module and the tests included.
# Usage: source_tarball_check.sh TARBALL
set -eu
tarball=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

top=$(basename "$tarball" .tar.gz)
tar -tzf "$tarball" >"$work/list"
if grep -v "^$top/" "$work/list"; then fail "entries outside $top/"; fi
if grep -E "^$top/(build[^/]*|\.git)(/|$)" "$work/list" | head -3 | grep .; then fail "build folders or Git data in the tarball"; fi
for f in CMakeLists.txt CMakePresets.json CHANGELOG.md docs/qalt2morv.1.in python/setup.py examples/aes_crude_preheat.deck; do
  grep -qx "$top/$f" "$work/list" || fail "$f is missing"
done
tar -xzf "$tarball" -C "$work"
cmake -S "$work/$top" -B "$work/build" -DQALT2MORV_BUILD_PYTHON=ON >"$work/configure.log" 2>&1 ||
  { tail -20 "$work/configure.log"; fail "the unpacked sources do not configure"; }
echo "ok: $top.tar.gz: $(wc -l <"$work/list") entries, configures and generates"
