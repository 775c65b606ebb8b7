#!/usr/bin/env bash
# Times montavo-print against the floor of a job, a header, the EPS file and a
# trailer written out by cat, in paired runs (program start included): the
# median of RUNS (default 11) of each, one after the other, and their ratio.
#   80 MB text EPS and 80 MB binary EPS: to a new file (cat head FILE tail > new),
#     over an existing file (cat into a temporary file, then mv over it),
#     into a pipe (cat head FILE tail | cat > /dev/null);
#   10 000 boxes of small EPS files to a new file (cat of the same files).
# Usage: bench/psout_job_throughput.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
prog="${PROG:-$build/src/print/montavo-print}"
runs=${RUNS:-11}
[ -x "$prog" ] || { echo "montavo-print not found in $build (build the target first)" >&2; exit 2; }
prog=$(readlink -f "$prog")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/eps" "$work/small" "$work/out"
export HOME="$work" XDG_CONFIG_HOME="$work/config"

# A raster image of 128 four-bit pixels per row, one hex line of 128 characters a row.
make_text_eps() { # $1 file, $2 megabytes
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

# The same raster as binary samples: every byte value.
make_binary_eps() { # $1 file, $2 megabytes
    local rows=$(( $2 * 1024 * 1024 / 64 ))
    {
        printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 400 400\n'
        printf 'gsave 400 400 scale\n/line 64 string def\n'
        printf '128 %d 4 [128 0 0 %d 0 0] {currentfile line readstring pop} image\n' "$rows" "$rows"
        head -c $(( rows * 64 )) /dev/urandom
        printf '\ngrestore\nshowpage\n%%%%EOF\n'
    } > "$1"
}

frame() { # $1 number, $2 eps file, $3 x, $4 y
    printf '[Frame%02d]\nName=%s\nBBox=1\nXOrigin=%s\nYOrigin=%s\nXSize=1.0\nYSize=1.0\n' "$1" "$2" "$3" "$4"
}

sheet_for() { # $2 sheet file, then the EPS files
    local sheet=$1; shift
    {
        printf '[Global]\nCount=%d\nLandscape=0\nPaperSize=1\nFootLine=0\n' "$#"
        local n=1
        for f in "$@"; do frame "$n" "$f" "$(( n % 18 + 1 )).0" "$(( n / 18 % 27 + 1 )).0"; n=$(( n + 1 )); done
    } > "$sheet"
}

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Paired runs of two shell commands; prints "median-a median-b" in seconds.
paired() { # $1 program's command, $2 anchor's command, $3 set-up run before each (or :)
    local ta=() tb=() t0
    eval "$3"; eval "$1" > /dev/null; eval "$3"; eval "$2" > /dev/null # warm up both
    for _ in $(seq "$runs"); do
        eval "$3"; t0=$(now); eval "$1" > /dev/null; ta+=($(( $(now) - t0 )))
        eval "$3"; t0=$(now); eval "$2" > /dev/null; tb+=($(( $(now) - t0 )))
    done
    local a b
    a=$(printf '%s\n' "${ta[@]}" | median)
    b=$(printf '%s\n' "${tb[@]}" | median)
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f %.4f %.3f\n", a / 1e9, b / 1e9, a / b }'
}

report() { # $1 label, then "program anchor ratio"
    local label=$1; shift
    read -r tp ta ratio <<< "$*"
    printf '%-44s montavo-print %7.4fs  anchor %7.4fs  ratio %s\n' "$label" "$tp" "$ta" "$ratio"
}

text="$work/eps/text80.eps"; binary="$work/eps/binary80.eps"
make_text_eps "$text" 80
make_binary_eps "$binary" 80
# The anchor's header and trailer: those of a real job of the same sheet.
sheet_for "$work/one.mzb" "$text"
"$prog" -o "$work/ref.ps" "$work/one.mzb"
at=$(grep -abo '%!PS-Adobe-3.0 EPSF-3.0' "$work/ref.ps" | sed -n 2p | cut -d: -f1)
head -c "$at" "$work/ref.ps" > "$work/head.ps"
tail -c +$(( at + $(stat -c %s "$text") + 1 )) "$work/ref.ps" > "$work/tail.ps"

echo "median of $runs paired runs, $(nproc) cores"
for kind in text binary; do
    eps=$work/eps/${kind}80.eps
    sheet_for "$work/$kind.mzb" "$eps"
    new=$work/out/new.ps
    report "80 MB $kind EPS, new file" "$(paired "'$prog' -o '$new' '$work/$kind.mzb'" \
        "cat '$work/head.ps' '$eps' '$work/tail.ps' > '$new'" "rm -f '$new'")"
    old=$work/out/old.ps
    cp "$work/ref.ps" "$old"
    report "80 MB $kind EPS, over an existing file" "$(paired "'$prog' -o '$old' '$work/$kind.mzb'" \
        "cat '$work/head.ps' '$eps' '$work/tail.ps' > '$work/out/.old.tmp' && mv '$work/out/.old.tmp' '$old'" ":")"
    report "80 MB $kind EPS, into a pipe" "$(paired "'$prog' -o - '$work/$kind.mzb' | cat > /dev/null" \
        "cat '$work/head.ps' '$eps' '$work/tail.ps' | cat > /dev/null" ":")"
done

files=()
for i in $(seq 10000); do
    f=$work/small/s$i.eps
    printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 28 28\n%s setgray 0 0 28 28 rectfill\n%%%%EOF\n' \
        "0.$(( i % 10 ))" > "$f"
    files+=("$f")
done
sheet_for "$work/many.mzb" "${files[@]}"
printf '%s\n' "${files[@]}" > "$work/list"
new=$work/out/many.ps
report "10 000 small EPS files, new file" "$(paired "'$prog' -o '$new' '$work/many.mzb'" \
    "xargs cat < '$work/list' > '$new'" "rm -f '$new'")"
peak=$(/usr/bin/time -f %M "$prog" -o "$new" "$work/many.mzb" 2>&1 >/dev/null | tail -1)
printf 'peak memory of the 10 000 boxes: %s kB\n' "$peak"
