#!/usr/bin/env bash
# Times montavo-print's start on a small sheet (one small EPS to a new file), and
# its --help, under German and English: the median wall time of RUNS (default 201)
# runs each, in microseconds, and with perf the mean CPU time (task-clock) of as
# many runs with their instructions (user and kernel), which a loaded machine
# does not disturb. With a second build folder,
# the runs of that build's program alternate with this one's.
# Usage: bench/print_start_speed.sh [BUILD_DIR] [OTHER_BUILD_DIR]
set -euo pipefail

build=${1:-build}
other=${2:-}
runs=${RUNS:-201}
prog=$(readlink -f "$build/src/print/montavo-print")
[ -x "$prog" ] || { echo "montavo-print not found in $build (build the target first)" >&2; exit 2; }
progs=("$prog")
if [ -n "$other" ]; then
    o=$(readlink -f "$other/src/print/montavo-print")
    [ -x "$o" ] || { echo "montavo-print not found in $other" >&2; exit 2; }
    progs+=("$o")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
export HOME="$work" XDG_CONFIG_HOME="$work/config"
printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 100 100\nnewpath 0 0 moveto 100 100 lineto stroke\n%%%%EOF\n' > "$work/a.eps"
printf '[Global]\nCount=1\nLandscape=0\nPaperSize=1\nFootLine=0\n[Frame01]\nName=%s\nBBox=1\nXOrigin=2.0\nYOrigin=2.0\nXSize=1.0\nYSize=1.0\n' \
    "$work/a.eps" > "$work/s.mzb"

now() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

measure() { # label, env assignment, then the arguments
    local label=$1 lang=$2; shift 2
    local i p t0 t1
    for p in "${!progs[@]}"; do : > "$work/t$p"; done
    for i in $(seq "$runs"); do
        for p in "${!progs[@]}"; do
            t0=$(now)
            env LC_ALL= LANGUAGE= LANG="$lang" "${progs[$p]}" "$@" > /dev/null 2>&1 || true
            t1=$(now)
            echo $(( (t1 - t0) / 1000 )) >> "$work/t$p"
        done
    done
    local line cpu
    line=$(printf '%-24s wall' "$label")
    for p in "${!progs[@]}"; do line+=$(printf ' %7s us' "$(median < "$work/t$p")"); done
    if command -v perf > /dev/null; then
        for p in "${!progs[@]}"; do
            cpu=$(env LC_ALL= LANGUAGE= LANG="$lang" perf stat -x, -e task-clock,instructions -r "$runs" "${progs[$p]}" "$@" \
                  2>&1 >/dev/null | awk -F, '/task-clock/ {c = $1 * 1000} /instructions/ {i = $1 / 1000} END {printf "cpu %6.0f us %7.0fk instr", c, i}')
            line+="   $cpu"
        done
    fi
    echo "$line"
}

echo "median of $runs runs; columns: ${progs[*]}"
measure "sheet to file, German" de_DE.UTF-8 -o "$work/out.ps" "$work/s.mzb"
measure "sheet to file, English" en_US.UTF-8 -o "$work/out.ps" "$work/s.mzb"
measure "--help, German" de_DE.UTF-8 --help
measure "--help, English" en_US.UTF-8 --help
