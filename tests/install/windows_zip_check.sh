#!/bin/sh
# A Windows zip as the host integrator gets it: unpacked into a fresh folder, it holds the
# DLL, its import library, the header, the command line and the README; a C program compiled
# against the unpacked header and import library converts the example deck through the DLL
# beside it (CRLF line ends), and the unpacked command line converts it and writes its page.
# Without an emulator only the contents and the build against them are checked.
# Usage: windows_zip_check.sh ZIP SOURCE_DIR MINGW_C_COMPILER [EMULATOR]
set -eu
zip=$(realpath "$1") source=$(realpath "$2") cc=$3 wine=${4:-}
deck=$source/examples/aes_crude_preheat.deck
golden=$source/tests/data/golden/aes_crude_preheat.kw
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

name=$(basename "$zip" .zip)  # qalt2morv-VERSION-win64
version=$(echo "$name" | sed -n 's/^qalt2morv-\([0-9][0-9.]*\)-win\(32\|64\)$/\1/p')
[ -n "$version" ] || fail "$name is not named qalt2morv-VERSION-win64 or -win32"
unzip -q "$zip" -d "$work"
top=$work/$name
for f in README.txt bin/qalt2morv.dll bin/qalt2morv.exe lib/libqalt2morv.dll.a include/qalt2morv/qalt2morv.h; do
  [ -f "$top/$f" ] || fail "$name.zip lacks $f"
done
head -1 "$top/README.txt" | grep -q "^qalt2morv $version for Windows" || fail "README.txt does not name version $version"
grep -q "error 193" "$top/README.txt" || fail "README.txt does not explain error 193"
echo "ok: $name.zip holds the DLL, import library, header, command line and README"

# A program of the host integrator's, built from the zip alone.
"$cc" -static-libgcc -o "$top/bin/c_consumer.exe" "$source/tests/install/c_consumer/main.c" \
  -I"$top/include" "$top/lib/libqalt2morv.dll.a"
echo "ok: a C program compiles and links against the unpacked header and import library"
[ -n "$wine" ] || exit 0

cd "$work"
[ "$("$wine" "$top/bin/qalt2morv.exe" --version | tr -d '\r')" = "qalt2morv $version" ] ||
  fail "qalt2morv.exe --version does not say $version"
"$wine" "$top/bin/qalt2morv.exe" convert "$deck" -o exe.kw
cmp -s "$golden" exe.kw || fail "qalt2morv.exe from the zip: keyword file differs from the golden one"
echo "ok: qalt2morv.exe from the zip converts the example deck"
"$wine" "$top/bin/qalt2morv.exe" report "$deck" -o page.html
grep -q "<svg" page.html || fail "qalt2morv.exe report wrote no drawing"
echo "ok: qalt2morv.exe from the zip writes the example's page"
"$wine" "$top/bin/c_consumer.exe" "$deck" dll.kw
grep -q "$(printf '\r')\$" dll.kw || fail "the DLL's keyword file has no CRLF line ends"
tr -d '\r' <dll.kw >dll-lf.kw
cmp -s "$golden" dll-lf.kw || fail "the DLL from the zip: keyword file differs from the golden one"
echo "ok: the DLL from the zip converts the example deck (CRLF)"
