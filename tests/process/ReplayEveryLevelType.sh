#!/bin/sh
# A recorded bot run replays bit for bit on each level type: the same level lines, the same
# saves, the same bodies at every frame; a replay without --data-dir leaves the player's own
# data directory alone.
# Usage: ReplayEveryLevelType.sh RAGSHOT_BINARY
set -u
game="$1"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
same_saves() { diff -r -x log.txt -x '*.jsonl' "$1" "$2" >/dev/null; }

# The city's standard, bonus, bomb and boss levels. The replay checks each frame's body hash
# itself; the first level also compares full traces of every body at every frame.
for level in 0 4 10 12; do
  trace=""
  [ $level = 0 ] && trace="--trace-bodies"
  "$game" --headless --level "city:$level" --autoplay 1 --seed 3 --data-dir "$d/rec$level" \
    --record "$d/$level.rec" ${trace:+$trace "$d/rec.trace"} >"$d/$level.rec.out" ||
    fail "recording city:$level exited $?"
  "$game" --headless --replay "$d/$level.rec" --data-dir "$d/rep$level" \
    ${trace:+$trace "$d/rep.trace"} >"$d/$level.rep.out" 2>"$d/$level.rep.err" ||
    fail "replay of city:$level exited $?: $(cat "$d/$level.rep.err")"
  grep '^level ' "$d/$level.rec.out" >"$d/$level.rec.lines"
  grep '^level ' "$d/$level.rep.out" >"$d/$level.rep.lines"
  [ -s "$d/$level.rec.lines" ] || fail "city:$level printed no level line"
  cmp -s "$d/$level.rec.lines" "$d/$level.rep.lines" ||
    fail "city:$level level lines differ: $(cat "$d/$level.rec.lines") / $(cat "$d/$level.rep.lines")"
  same_saves "$d/rec$level" "$d/rep$level" || fail "city:$level saves differ"
  [ -z "$trace" ] || cmp -s "$d/rec.trace" "$d/rep.trace" ||
    fail "city:$level bodies differ: $(cmp "$d/rec.trace" "$d/rep.trace")"
  grep -q '^replay: .* the same bodies, lines and saves' "$d/$level.rep.out" ||
    fail "city:$level: no replay verdict"
done
types=$(cat "$d"/*.rec.lines | awk '{print $4}' | sort -u | tr '\n' ' ')
[ "$types" = "bomb bonus boss standard " ] || fail "level types played: $types"

# A pointer played as a person plays it (no bot) gets its level line too, and replays alike.
src=$(cd "$(dirname "$0")/../.." && pwd)
"$game" --headless --level city:2 --input "$src/docs/feedback/shoot_hostage.txt" --frames 500 \
  --data-dir "$d/recp" --record "$d/p.rec" >"$d/p.rec.out" || fail "pointer recording exited $?"
grep -q '^level 1 .* lost shots=1 ' "$d/p.rec.out" || fail "pointer run: $(cat "$d/p.rec.out")"
"$game" --headless --replay "$d/p.rec" --data-dir "$d/repp" >"$d/p.rep.out" 2>&1 ||
  fail "pointer replay exited $?: $(cat "$d/p.rep.out")"
[ "$(grep '^level ' "$d/p.rec.out")" = "$(grep '^level ' "$d/p.rep.out")" ] ||
  fail "pointer run level lines differ"
same_saves "$d/recp" "$d/repp" || fail "pointer run saves differ"

# Without --data-dir the replay runs on a scratch directory: the default one is not touched.
mkdir -p "$d/home/ragshot"
cp -r "$d/rec0/data" "$d/home/ragshot/"
before=$(cd "$d/home" && find . -type f -exec md5sum {} + | sort)
XDG_DATA_HOME="$d/home" "$game" --headless --replay "$d/0.rec" >"$d/out" 2>&1 ||
  fail "replay on a scratch directory exited $?: $(cat "$d/out")"
after=$(cd "$d/home" && find . -type f -exec md5sum {} + | sort)
[ "$before" = "$after" ] || fail "the default data directory changed"
echo ok
