#!/bin/sh
# Recordings a replay cannot play: truncated, from another build, for levels this build lacks,
# garbled; and a --data-dir that holds files. Each is one line naming the problem, exit 2, and
# the data directory is left as it was.
# Usage: ReplayBadInput.sh RAGSHOT_BINARY
set -u
game="$1"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --level city:0 --autoplay 1 --seed 2 --data-dir "$d/rec" --record "$d/good.rec" \
  >/dev/null || fail "recording exited $?"
lines=$(wc -l <"$d/good.rec")
head -n $((lines / 2)) "$d/good.rec" >"$d/cut-at-line.rec"
head -c $(($(wc -c <"$d/good.rec") - 3)) "$d/good.rec" >"$d/cut-in-line.rec"
sed 's/^version .*/version 000000000000/' "$d/good.rec" >"$d/other-build.rec"
sed 's|^\(asset [0-9a-f]* levels/city/\)01.json|\199.json|' "$d/good.rec" >"$d/missing-level.rec"
sed 's/^\([0-9]*\) down .*/\1 down here/' "$d/good.rec" >"$d/garbled.rec"

# case file | what the one line says
while IFS='|' read -r file says; do
  mkdir -p "$d/data" && echo keep >"$d/data/mine.json"
  "$game" --headless --replay "$d/$file" --data-dir "$d/data/new" >"$d/out" 2>"$d/err"
  rc=$?
  [ $rc = 2 ] || fail "$file: exit $rc, not 2"
  [ "$(wc -l <"$d/err")" = 1 ] || fail "$file: not one line: $(cat "$d/err")"
  grep -q "$says" "$d/err" || fail "$file: '$(cat "$d/err")' does not say '$says'"
  [ "$(cd "$d/data" && find . | sort | tr '\n' ' ')" = ". ./mine.json " ] ||
    fail "$file: the data directory changed"
done <<CASES
cut-at-line.rec|is truncated
cut-in-line.rec|is truncated
other-build.rec|was recorded with build 000000000000
missing-level.rec|needs assets/levels/city/99.json
garbled.rec|has a bad line
CASES

"$game" --headless --replay "$d/good.rec" --data-dir "$d/data" >"$d/out" 2>"$d/err"
[ $? = 2 ] || fail "a data directory with files was taken"
grep -q "is not empty" "$d/err" || fail "the full data directory: $(cat "$d/err")"
[ "$(cat "$d/data/mine.json")" = keep ] || fail "the full data directory changed"
echo ok
