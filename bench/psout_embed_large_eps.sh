#!/usr/bin/env bash
# Embeds one generated raster EPS through montavo-print and copies the same
# file with cp; prints both times, their ratio and the peak memory of
# montavo-print for an 8 MB and an 80 MB file.
# Usage: bench/psout_embed_large_eps.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
prog="$build/src/print/montavo-print"
[ -x "$prog" ] || { echo "montavo-print not found in $build (build the target first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/eps"

# A raster image of 128 four-bit pixels per row, one row per hex line of 128
# characters (the usual shape of such files).
make_eps() { # $1 file, $2 megabytes
    local rows=$(( $2 * 1024 * 1024 / 129 / 1024 * 1024 ))
    local row=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef
    local chunk="$work/chunk"
    : > "$chunk"
    for _ in $(seq 1024); do echo "$row" >> "$chunk"; done
    {
        printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 400 400\n'
        printf 'gsave 400 400 scale\n/line 64 string def\n'
        printf '128 %d 4 [128 0 0 %d 0 0] {currentfile line readhexstring pop} image\n' "$rows" "$rows"
        for _ in $(seq $(( rows / 1024 ))); do cat "$chunk"; done
        printf 'grestore\nshowpage\n%%%%EOF\n'
    } > "$1"
}

sheet_for() { # $1 eps file, $2 sheet file
    printf '[Global]\nCount=1\nLandscape=0\nPaperSize=1\nFootLine=0\n[Frame01]\nName=%s\nBBox=1\nXOrigin=2.0\nYOrigin=2.0\nXSize=14.1\nYSize=14.1\n' "$1" > "$2"
}

seconds() { # wall time of a command, best of three runs, warm cache
    local best=""
    for _ in 1 2 3; do
        local t0 t1
        t0=$(date +%s.%N)
        "$@" > /dev/null
        t1=$(date +%s.%N)
        best=$(awk -v a="$t0" -v b="$t1" -v best="$best" 'BEGIN { d = b - a; if (best == "" || d < best) best = d; print best }')
    done
    printf '%.4f' "$best"
}

peak_kb() { # maximum resident set size of montavo-print in kB
    HOME="$work" XDG_CONFIG_HOME="$work/config" /usr/bin/time -v "$prog" -o "$work/job.ps" "$1" 2>&1 >/dev/null \
        | awk -F': ' '/Maximum resident set size/ {print $2}'
}

run_print() { HOME="$work" XDG_CONFIG_HOME="$work/config" "$prog" -o "$work/job.ps" "$1"; }

declare -A peak
for mb in 8 80; do
    eps="$work/eps/raster$mb.eps"
    make_eps "$eps" "$mb"
    sheet_for "$eps" "$work/s$mb.mzb"
    cat "$eps" > /dev/null # warm the page cache for both programs
    tp=$(seconds run_print "$work/s$mb.mzb")
    tc=$(seconds cp "$eps" "$work/copy.eps")
    peak[$mb]=$(peak_kb "$work/s$mb.mzb")
    size=$(stat -c %s "$eps")
    printf '%3d MB EPS (%d bytes): montavo-print %ss, cp %ss, ratio %.2f, peak memory %d kB\n' \
        "$mb" "$size" "$tp" "$tc" "$(awk -v a="$tp" -v b="$tc" 'BEGIN { print a / b }')" "${peak[$mb]}"
done
printf 'memory of the 80 MB run above the 8 MB run: %d kB\n' $(( peak[80] - peak[8] ))
