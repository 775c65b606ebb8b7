#!/usr/bin/env bash
# Time of montavo-print writing a large sheet to /dev/null: a 16 MB sheet of
# text boxes as the window writes them (about 100 000 boxes), and beside it the
# same run on a sheet of one box, the program's start alone, and cat reading the
# big sheet to /dev/null, the floor that reading the file sets. Each is run RUNS
# times (default 5); the best and the median of the wall time and of the CPU time
# (user and system: the figure to go by on a busy machine) are printed.
# Usage: bench/sheet_load_speed.sh [BUILD_DIR] [SHEET_TO_KEEP]
#   SHEET_TO_KEEP: also leave the big sheet there (for timing the window on it).
# With BASELINE=PROGRAM (an earlier montavo-print, copied aside) the big sheet is
# also printed by it, each of its runs right after one of the build's, so that
# both see the same load, and the job files of the two are compared (their
# %%CreationDate lines aside).
set -euo pipefail

build=${1:-build}
keep=${2:-}
runs=${RUNS:-5}
prog="$build/src/print/montavo-print"
[ -x "$prog" ] || { echo "montavo-print not found in $build (build the target first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"

# $1 file, $2 bytes at most: text boxes in the window's spelling, a few hundred
# distinct labels in several fonts and sizes, spread over an A0 sheet.
python3 - "$work/big.mzb" $((16 * 1024 * 1024 - 4096)) <<'PY'
import sys
path, limit = sys.argv[1], int(sys.argv[2])
head = "[Global]\nCount=COUNT\nLandscape=1\nPaperSize=0\nFootLine=0\nGridWidth=2\n"
out, size, n = [head], len(head), 0
while True:
    k = n + 1
    s = ("[Frame%02d]\nName=Messpunkt %d am Rand\nBBox=2\nXOrigin=%.1f\nYOrigin=%.1f\nXOffset=0.0\nYOffset=0.0\n"
         "XSize=3.4\nYSize=0.7\nFontType=%d\nFontSize=%d\nFontStyle=%d\nFontColor=0\n") % (
        k, k % 500, 1.0 + (k * 7) % 110, 1.0 + (k * 13) % 80, k % 3, 8 + k % 4 * 2, k % 2)
    if size + len(s) > limit:
        break
    out.append(s)
    size += len(s)
    n = k
open(path, "w").write("".join(out).replace("COUNT", str(n), 1))
print(n, file=open(path + ".count", "w"))
PY
printf '[Global]\nCount=1\nPaperSize=0\n[Frame01]\nName=Ein Text\nBBox=2\n' > "$work/small.mzb"

baseline=${BASELINE:-}
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "BASELINE $baseline is no program" >&2; exit 2; }

# $1 sheet [$2 program [$3 montavo-print instead of the build's]]: "wall cpu"
# seconds of one run (cpu: user and system)
run() {
    if [ -n "${2:-}" ]; then
        /usr/bin/time -f '%e %U %S' -o "$work/time" "$2" "$1" >/dev/null 2>&1 || true
    else
        HOME="$work" XDG_CONFIG_HOME="$work/config" /usr/bin/time -f '%e %U %S' -o "$work/time" \
            "${3:-$prog}" -o /dev/null "$1" >/dev/null 2>&1 || true
    fi
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/time"
}

summary() { # $1 file of "wall cpu" lines: best and median of each
    printf '%s %s %s %s\n' \
        "$(cut -d' ' -f1 "$1" | sort -n | head -1)" "$(cut -d' ' -f1 "$1" | sort -n | sed -n "$(((runs + 1) / 2))p")" \
        "$(cut -d' ' -f2 "$1" | sort -n | head -1)" "$(cut -d' ' -f2 "$1" | sort -n | sed -n "$(((runs + 1) / 2))p")"
}

stats() { # $1 sheet [$2 program]: best and median of wall and cpu time over RUNS runs
    for _ in $(seq "$runs"); do run "$1" "${2:-}"; done > "$work/runs"
    summary "$work/runs"
}

line() { # $1 label, then best and median of wall and cpu time
    printf '%-36s wall best %.3f s median %.3f s   cpu best %.3f s median %.3f s\n' "$@"
}

read -r swb swm scb scm < <(stats "$work/small.mzb")
: > "$work/runs"
: > "$work/baseline.runs"
for _ in $(seq "$runs"); do
    run "$work/big.mzb" >> "$work/runs"
    [ -z "$baseline" ] || run "$work/big.mzb" "" "$baseline" >> "$work/baseline.runs"
done
read -r bwb bwm bcb bcm < <(summary "$work/runs")
read -r cwb cwm ccb ccm < <(stats "$work/big.mzb" cat)
line "one box:" "$swb" "$swm" "$scb" "$scm"
line "$(cat "$work/big.mzb.count") boxes, $(stat -c %s "$work/big.mzb") bytes:" "$bwb" "$bwm" "$bcb" "$bcm"
if [ -n "$baseline" ]; then
    read -r owb owm ocb ocm < <(summary "$work/baseline.runs")
    line "the same by BASELINE:" "$owb" "$owm" "$ocb" "$ocm"
    # One name in two folders: the name is the job's title.
    mkdir -p "$work/build" "$work/baseline"
    HOME="$work" XDG_CONFIG_HOME="$work/config" "$prog" -o "$work/build/big.ps" "$work/big.mzb" >/dev/null 2>&1 || true
    HOME="$work" XDG_CONFIG_HOME="$work/config" "$baseline" -o "$work/baseline/big.ps" "$work/big.mzb" >/dev/null 2>&1 || true
    if [ -s "$work/build/big.ps" ] && cmp -s <(grep -av '^%%CreationDate: ' "$work/build/big.ps") \
        <(grep -av '^%%CreationDate: ' "$work/baseline/big.ps"); then
        echo "jobs of the build and of BASELINE: the same bytes"
    else
        echo "jobs of the build and of BASELINE: DIFFERENT"
    fi
fi
line "cat of the same file:" "$cwb" "$cwm" "$ccb" "$ccm"
[ -z "$keep" ] || cp "$work/big.mzb" "$keep"
