#!/bin/sh
# Ten levels recorded with one build replay identically with another build of the same commit
# (release and asan): the same level lines, the same saves, and on every frame the same bodies
# (the replay checks each frame's body hash against the recording).
# Usage: ReplayAcrossBuilds.sh RECORDING_BINARY REPLAYING_BINARY
set -u
recorder="$1"
replayer="$2"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$recorder" --headless --autoplay 10 --seed 5 --data-dir "$d/rec" --record "$d/ten.rec" \
  >"$d/rec.out" 2>/dev/null || fail "recording exited $?"
"$replayer" --headless --replay "$d/ten.rec" --data-dir "$d/rep" >"$d/rep.out" 2>"$d/rep.err" ||
  fail "replay exited $?: $(cat "$d/rep.err")"
grep '^level ' "$d/rec.out" >"$d/rec.lines"
grep '^level ' "$d/rep.out" >"$d/rep.lines"
[ "$(wc -l <"$d/rec.lines")" = 10 ] || fail "ten level lines expected: $(cat "$d/rec.out")"
cmp -s "$d/rec.lines" "$d/rep.lines" || fail "level lines differ: $(diff "$d/rec.lines" "$d/rep.lines")"
diff -r -x log.txt -x '*.jsonl' "$d/rec" "$d/rep" >/dev/null || fail "saves differ"
grep -q '^replay: .* the same bodies, lines and saves' "$d/rep.out" || fail "no replay verdict"
echo "replay across builds: ten levels, the same lines, saves and bodies at every frame"
