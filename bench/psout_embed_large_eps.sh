#!/usr/bin/env bash
# Embeds one generated raster EPS through montavo-print and copies the same
# file with cp; prints the median of seven paired runs of each (program start
# included), their ratio and the peak memory of montavo-print, for an 8 MB and
# an 80 MB text (hex) EPS and an 80 MB binary EPS (copied byte for byte).
# Usage: bench/psout_embed_large_eps.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
prog="${PROG:-$build/src/print/montavo-print}"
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

# The same raster as binary samples read with readstring: every byte value.
make_binary_eps() { # $1 file, $2 megabytes
    local bytes=$(( $2 * 1024 * 1024 ))
    local rows=$(( bytes / 64 ))
    {
        printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 400 400\n'
        printf 'gsave 400 400 scale\n/line 64 string def\n'
        printf '128 %d 4 [128 0 0 %d 0 0] {currentfile line readstring pop} image\n' "$rows" "$rows"
        head -c $(( rows * 64 )) /dev/urandom
        printf '\ngrestore\nshowpage\n%%%%EOF\n'
    } > "$1"
}

sheet_for() { # $1 eps file, $2 sheet file
    printf '[Global]\nCount=1\nLandscape=0\nPaperSize=1\nFootLine=0\n[Frame01]\nName=%s\nBBox=1\nXOrigin=2.0\nYOrigin=2.0\nXSize=14.1\nYSize=14.1\n' "$1" > "$2"
}

wall() { # wall time of one run of a command, in seconds
    local t0 t1
    t0=$(date +%s.%N)
    "$@" > /dev/null
    t1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", b - a }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Seven paired runs, warm cache: montavo-print and cp one after the other, so
# both meet the same machine. Prints "print cp" medians.
paired() { # $1 sheet, $2 eps
    local tp=() tc=()
    run_print "$1" > /dev/null; cp "$2" "$work/copy.eps" # warm up both
    for _ in 1 2 3 4 5 6 7; do
        tp+=("$(wall run_print "$1")")
        tc+=("$(wall cp "$2" "$work/copy.eps")")
    done
    printf '%s %s\n' "$(printf '%s\n' "${tp[@]}" | median)" "$(printf '%s\n' "${tc[@]}" | median)"
}

peak_kb() { # maximum resident set size of montavo-print in kB
    HOME="$work" XDG_CONFIG_HOME="$work/config" /usr/bin/time -v "$prog" -o "$work/job.ps" "$1" 2>&1 >/dev/null \
        | awk -F': ' '/Maximum resident set size/ {print $2}'
}

run_print() { HOME="$work" XDG_CONFIG_HOME="$work/config" "$prog" -o "$work/job.ps" "$1"; }

declare -A peak
for kind in 8 80 80b; do
    mb=${kind%b}
    eps="$work/eps/raster$kind.eps"
    if [ "$kind" = "${kind%b}" ]; then make_eps "$eps" "$mb"; else make_binary_eps "$eps" "$mb"; fi
    sheet_for "$eps" "$work/s$kind.mzb"
    read -r tp tc < <(paired "$work/s$kind.mzb" "$eps")
    peak[$kind]=$(peak_kb "$work/s$kind.mzb")
    size=$(stat -c %s "$eps")
    label="text"; [ "$kind" != "$mb" ] && label="binary"
    printf '%3d MB %-6s EPS (%d bytes): montavo-print %ss, cp %ss, ratio %.2f, peak memory %d kB\n' \
        "$mb" "$label" "$size" "$tp" "$tc" "$(awk -v a="$tp" -v b="$tc" 'BEGIN { print a / b }')" "${peak[$kind]}"
done
printf 'memory of the 80 MB run above the 8 MB run: %d kB (binary: %d kB)\n' $(( peak[80] - peak[8] )) $(( peak[80b] - peak[8] ))
