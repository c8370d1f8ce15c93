#!/usr/bin/env bash
# scripts/regen.sh on a copy of the generators and their files, where one
# of the files cannot be made: a generator that fails, a build that fails.
# Each time it fails naming what it could not make, and the copy is left
# byte for byte as it was (a generated source it would have changed too).
#   regen_test.sh SOURCE_DIR CMAKE NINJA
set -euo pipefail
src=$1
export PATH="$(dirname "$2"):$(dirname "$3"):$PATH"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree

# The generators, what they read, the files they make and the sources of
# the built ones' build, which fails: its programs are targets that fail.
mkdir -p "$tree"
(cd "$src" && cp --parents $(printf '%s\n' scripts/regen.sh tools/tablegen/gen_tables.py tools/tablegen/tables.py \
  evaluator/gen_parse_tables.py evaluator/parse_tables.inc core/records_*.h docs/ndl-reference.md \
  tests/data/database/writer_statements.txt tests/data/cli/small.ndl tests/data/cli/small.sql \
  $(python3 tools/tablegen/gen_tables.py --list) | sort -u) "$tree")
cat >"$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(broken NONE)
foreach(target ndlref cfgload database_test)
  add_custom_target(${target} COMMAND false)
endforeach()
CMAKE
# A generated source that the build would compile anew.
echo "// stale" >>"$tree/core/release.inc"
snapshot() { (cd "$tree" && find . -path ./build-plain -prune -o -type f -print0 | sort -z | xargs -0 sha1sum); }
before=$(snapshot)

fail=0
# expect CASE LINE...: regen.sh fails, prints each LINE, and leaves the tree.
expect() {
  local name=$1 status=0 err
  shift
  err=$("$tree/scripts/regen.sh" 2>&1 >/dev/null) || status=$?
  if [[ $status != 1 ]]; then echo "$name: status $status, not 1"; fail=1; fi
  for line in "$@" "scripts/regen.sh: nothing rewritten"; do
    grep -qxF -- "$line" <<<"$err" || { echo "$name: no line '$line' in:"; echo "$err"; fail=1; }
  done
  if [[ $(snapshot) != "$before" ]]; then echo "$name: the tree changed"; fail=1; fi
}

expect "a build that fails" \
  "  docs/ndl-reference.md (the build of build-plain failed)" \
  "  tests/data/database/writer_statements.txt (the build of build-plain failed)" \
  "  tests/data/cli/small.sql (the build of build-plain failed)"

echo "table(" >>"$tree/tools/tablegen/tables.py"
before=$(snapshot)
expect "a generator that fails" "  the tables' files (tools/tablegen/gen_tables.py failed)"
exit "$fail"
