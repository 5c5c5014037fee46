#!/bin/sh
# The console shows warnings and errors unless asked for more, the log file keeps every line,
# and the autoplay's level lines and summary reach standard output at every log level.
# Usage: ConsoleAndLogFile.sh RAGSHOT_BINARY
set -u
game="$1"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --autoplay 2 --seed 1 --data-dir "$d/a" >"$d/out" 2>"$d/err" || fail "exit $?"
[ "$(grep -c '^level ' "$d/out")" = 2 ] || fail "two level lines expected on stdout: $(cat "$d/out")"
grep -q '^autoplay: 2 levels' "$d/out" || fail "no summary on stdout"
if grep -q '^\[info\]' "$d/err"; then fail "info lines on the console by default"; fi
grep -q '\[info\] _levelData.idLevel: 0' "$d/a/log.txt" || fail "log.txt lacks the info lines"

"$game" --headless --autoplay 1 --seed 1 --log-level off --data-dir "$d/b" >"$d/out" 2>"$d/err" ||
  fail "exit $? with --log-level off"
[ -s "$d/err" ] && fail "console not quiet with --log-level off: $(head -3 "$d/err")"
[ "$(grep -c '^level ' "$d/out")" = 1 ] || fail "the level line is missing with --log-level off"
grep -q '\[info\] _levelData.idLevel: 0' "$d/b/log.txt" || fail "log.txt lacks lines with off"

"$game" --headless --autoplay 1 --seed 1 --log-level info --data-dir "$d/c" >"$d/out" 2>"$d/err" ||
  fail "exit $? with --log-level info"
grep -q '^\[info\] _levelData.idLevel: 0' "$d/err" || fail "--log-level info shows no info lines"
echo ok
