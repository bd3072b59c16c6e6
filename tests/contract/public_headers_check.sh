#!/bin/sh
# Each public header compiles alone as C++17 (the language level the installed package
# promises its users), and the C header alone as C99 and as C++17.
# Usage: public_headers_check.sh INCLUDE_DIR CXX CC
set -eu
include_dir=$1 cxx=$2 cc=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for header in "$include_dir"/qalt2morv/*.hpp "$include_dir"/qalt2morv/*.h; do
  name=qalt2morv/$(basename "$header")
  printf '#include <%s>\n#include <%s>\nint main(void) { return 0; }\n' "$name" "$name" > "$work/alone.cpp"
  if ! "$cxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$include_dir" "$work/alone.cpp"; then
    echo "$name does not compile alone as C++17"; failed=1
  fi
done
printf '#include <qalt2morv/qalt2morv.h>\nint main(void) { return 0; }\n' > "$work/alone.c"
if ! "$cc" -std=c99 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I"$include_dir" "$work/alone.c"; then
  echo "qalt2morv/qalt2morv.h does not compile alone as C99"; failed=1
fi
[ $failed -eq 0 ] && echo "every public header compiles alone"
exit $failed
