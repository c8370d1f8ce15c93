#!/usr/bin/env bash
# Regenerates every derived file, the one command after a change to a
# declaration or to what the programs print:
#   the tables' files         tools/tablegen/gen_tables.py (database/schema.sql,
#                             database/version_indexes.sql, database/tables.inc,
#                             database/older_layout.inc, core/release.inc and
#                             each section's core/records_SECTION_stored.h;
#                             "gen_tables.py --list" names them)
#   the expression parser's   evaluator/parse_tables.inc
#   the language reference    docs/ndl-reference.md, printed by ndlref
#   the writers' statements   tests/data/database/writer_statements.txt
#   cfgload's load file       tests/data/cli/small.sql, from small.ndl
#
#   scripts/regen.sh [BUILD]          rewrites those that changed
#   scripts/regen.sh --check [BUILD]  rewrites nothing; fails, naming each stale file
#
# The last three are the output of programs of the build folder BUILD
# (build-plain by default; made as test.sh makes it when it is missing),
# built first from the tree as it stands. Every file is made in a scratch
# folder first: unless all of them could be made, none is rewritten and the
# ones that could not are named. The build compiles the new tables' files,
# so they stand in the tree while it runs and are put back when anything
# fails.
set -uo pipefail
cd "$(dirname "$0")/.."
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
build=${1:-build-plain}
out=$(mktemp -d /tmp/ndl-regen-XXXXXX)
# The tree's files that the build reads new versions of: "saved" (the old
# one is in $out/saved) or "new" (there was none).
declare -A swapped=()
done_ok=0
# Puts the tree back as it was unless every file was made. A copy, not a
# move: its time is new, so the next build compiles it again.
finish() {
  if ((!done_ok)); then
    for f in "${!swapped[@]}"; do
      if [[ ${swapped[$f]} == saved ]]; then cp "$out/saved/$f" "$f"; else rm -f "$f"; fi
    done
  fi
  rm -rf "$out"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

not_made=()
# FILE could not be made, for WHY.
missed() { not_made+=("$1 ($2)"); }
give_up() {
  echo "scripts/regen.sh: not made:" >&2
  printf '  %s\n' "${not_made[@]}" >&2
  echo "scripts/regen.sh: nothing rewritten" >&2
  exit 1
}

mkdir -p "$out/evaluator"
if ! python3 tools/tablegen/gen_tables.py "$out" ||
  ! mapfile -t generated < <(python3 tools/tablegen/gen_tables.py --list) || ((${#generated[@]} == 0)); then
  missed "the tables' files" "tools/tablegen/gen_tables.py failed"
  generated=()
fi
python3 evaluator/gen_parse_tables.py "$out/evaluator/parse_tables.inc" ||
  missed evaluator/parse_tables.inc "evaluator/gen_parse_tables.py failed"
generated+=(evaluator/parse_tables.inc)
((${#not_made[@]} == 0)) || give_up
for f in "${generated[@]}"; do
  [[ -s $out/$f ]] || missed "$f" "made empty"
done
((${#not_made[@]} == 0)) || give_up

# The build compiles the generated files: in place before it, unless checking.
if ((!check)); then
  for f in "${generated[@]}"; do
    cmp -s "$out/$f" "$f" && continue
    if [[ -e $f ]]; then
      mkdir -p "$out/saved/$(dirname "$f")"
      cp "$f" "$out/saved/$f"
      swapped[$f]=saved
    else
      swapped[$f]=new
    fi
    cp "$out/$f" "$f"
  done
fi

made=(docs/ndl-reference.md tests/data/database/writer_statements.txt tests/data/cli/small.sql)
if [[ ! -f $build/build.ninja ]] &&
  ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNDL_SANITIZE=OFF -DNDL_BENCH=OFF >"$out/build.log" 2>&1; then
  cat "$out/build.log" >&2
  for f in "${made[@]}"; do missed "$f" "$build could not be configured"; done
  give_up
fi
if ! cmake --build "$build" --target ndlref cfgload database_test >"$out/build.log" 2>&1; then
  cat "$out/build.log" >&2
  for f in "${made[@]}"; do missed "$f" "the build of $build failed"; done
  give_up
fi
bin=$(cd "$build/bin" && pwd)
ndlref=$(cd "$build/tools/ndlref" && pwd)/ndlref

mkdir -p "$out/docs" "$out/tests/data/database" "$out/tests/data/cli" "$out/run"
"$ndlref" >"$out/docs/ndl-reference.md" && [[ -s $out/docs/ndl-reference.md ]] ||
  missed docs/ndl-reference.md "ndlref failed"
# The test writes what the writers give before it compares: it fails when
# they changed, which is why it is run (and its status is not the file's).
NDL_WRITER_GOLDEN="$out/tests/data/database/writer_statements.txt" LD_LIBRARY_PATH="$bin/faults" \
  "$bin/database_test" --gtest_filter=Db.EveryWriterFormatsItsStatementsAsBefore >/dev/null 2>&1
[[ -s $out/tests/data/database/writer_statements.txt ]] ||
  missed tests/data/database/writer_statements.txt "database_test wrote nothing"
if (cd "$out/run" && "$bin/cfgload" "$OLDPWD/tests/data/cli/small.ndl" scott/tiger/repo.db \
  createfile "$out/run/small" >"$out/run/cfgload.log" 2>&1); then
  { echo "-- cfgload's load file of tests/data/cli/small.ndl (createfile), made by scripts/regen.sh: do not edit."
    cat "$out/run/small.sql"; } >"$out/tests/data/cli/small.sql"
else
  cat "$out/run/cfgload.log" >&2
  missed tests/data/cli/small.sql "cfgload failed"
fi
((${#not_made[@]} == 0)) || give_up

# Every file was made: the changed ones take their place.
stale=0
for f in "${generated[@]}" "${made[@]}"; do
  if [[ -n ${swapped[$f]:-} ]]; then
    echo "regenerated $f"
  elif ! cmp -s "$out/$f" "$f"; then
    if ((check)); then
      echo "$f is stale: run scripts/regen.sh" >&2
      stale=1
    else
      cp "$out/$f" "$f"
      echo "regenerated $f"
    fi
  fi
done
done_ok=1
exit "$stale"
