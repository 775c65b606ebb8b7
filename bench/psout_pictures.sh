#!/usr/bin/env bash
# What pictures of other kinds cost a job, timed through montavo-print (program
# start included) against the plain tools measured in the same moment:
#  - a 20 MB JPEG: the job with it minus the job without it, the first print
#    (empty conversion cache) and the next ones (cached), against cp of the JPEG;
#  - a PDF figure: the first print minus the job without it, against
#    pdftops -eps of that page alone; the second (cached) print against a sheet
#    that places an EPS of the same size (the converted EPS itself).
# Each figure is the median of RUNS (default 9) paired runs, one after the
# other, so that both sides meet the same machine.
# Usage: bench/psout_pictures.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
runs=${RUNS:-9}
prog="${PROG:-$build/src/print/montavo-print}"
[ -x "$prog" ] || { echo "montavo-print not found in $build (build the target first)" >&2; exit 2; }
for t in convert gs pdftops; do
    command -v $t > /dev/null || { echo "$t is missing (tools/bootstrap.sh installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/cache"

# A photo-like JPEG of about 20 MB: noise over a gradient, quality 95.
jpeg="$work/photo.jpg"
convert -size 3800x3200 gradient:navy-orange -attenuate 2 +noise Gaussian -quality 95 "$jpeg"

# A plot-like PDF page: a few thousand lines, marks and labels in a font of its own.
pdf="$work/figure.pdf"
{
    printf '%%!PS\n<< /PageSize [500 400] >> setpagedevice\n/Helvetica findfont 9 scalefont setfont\n'
    printf '0.4 setlinewidth 1 1 60 { /k exch def k 0.016 mul 0 1 k 0.016 mul sub setrgbcolor\n'
    printf '  40 200 moveto 1 1 440 { /i exch def 40 i add 200 i k add 0.05 mul sin 150 mul add k 2 mul sub lineto } for stroke\n'
    printf '  0 20 460 { /x exch def x 40 add k 6 mul 20 add moveto (%%) show } for } for\n'
    printf '0 setgray 1 1 40 { /i exch def 40 i 10 mul 10 add moveto (label) show i 10 string cvs show } for showpage\n'
} > "$work/figure.ps"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$pdf" "$work/figure.ps"

tiny="$work/tiny.eps"
printf '%%!PS-Adobe-3.0 EPSF-3.0\n%%%%BoundingBox: 0 0 10 10\n0 0 10 10 rectfill\n%%%%EOF\n' > "$tiny"

frame() { # $1 number, $2 file, $3 width cm, $4 height cm
    printf '[Frame%02d]\nName=%s\nBBox=1\nXOrigin=1.0\nYOrigin=1.0\nXOffset=0\nYOffset=0\nXSize=%s\nYSize=%s\n' "$@"
}
sheet() { # $1 sheet, then pairs of file and size
    local out=$1 n=1
    shift
    { printf '[Global]\nCount=%d\nLandscape=0\nPaperSize=1\nFootLine=0\n' $(( $# / 3 + 1 ))
      frame 1 "$tiny" 0.3528 0.3528
      while [ $# -gt 0 ]; do n=$((n + 1)); frame $n "$1" "$2" "$3"; shift 3; done
    } > "$out"
}
sheet "$work/base.mzb"
sheet "$work/jpeg.mzb" "$jpeg" 10 8
sheet "$work/pdf.mzb" "$pdf" 17.6389 14.1111

now() { date +%s%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 1e6 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
run_print() { # $1 sheet; the time in ms
    local t0 t1
    t0=$(now)
    HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" "$prog" -o "$work/job.ps" "$1" > /dev/null
    t1=$(now)
    ms "$t0" "$t1"
}
run_tool() { local t0 t1; t0=$(now); "$@" > /dev/null; t1=$(now); ms "$t0" "$t1"; }
cold() { rm -rf "$work/cache"; mkdir -p "$work/cache"; run_print "$1"; }

# Warm up the page cache and the programs.
run_print "$work/base.mzb" > /dev/null; run_print "$work/jpeg.mzb" > /dev/null; run_print "$work/pdf.mzb" > /dev/null
cp "$jpeg" "$work/copy.jpg"
converted=$(ls "$work"/cache/montavo/conversions/*-p1.eps | while read -r f; do head -c 200 "$f" | grep -q Creator:\ montavo && continue; echo "$f"; done | head -1)
[ -n "$converted" ] || { echo "the PDF was not converted" >&2; exit 1; }
cp "$converted" "$work/same-size.eps"
sheet "$work/eps.mzb" "$work/same-size.eps" 17.6389 14.1111

declare -a base jfirst jnext cpj pfirst pnext peps tops
for _ in $(seq "$runs"); do
    base+=("$(run_print "$work/base.mzb")")
    cpj+=("$(run_tool cp "$jpeg" "$work/copy.jpg")")
    jfirst+=("$(cold "$work/jpeg.mzb")")
    jnext+=("$(run_print "$work/jpeg.mzb")")
    tops+=("$(run_tool pdftops -eps -f 1 -l 1 "$pdf" "$work/tops.eps")")
    pfirst+=("$(cold "$work/pdf.mzb")")
    pnext+=("$(run_print "$work/pdf.mzb")")
    peps+=("$(run_print "$work/eps.mzb")")
done
m() { printf '%s\n' "$@" | median; }
b=$(m "${base[@]}"); c=$(m "${cpj[@]}"); jf=$(m "${jfirst[@]}"); jn=$(m "${jnext[@]}")
t=$(m "${tops[@]}"); pf=$(m "${pfirst[@]}"); pn=$(m "${pnext[@]}"); pe=$(m "${peps[@]}")
r() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
d() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a - b }'; }
printf 'medians of %d runs, ms; the job without pictures: %s\n' "$runs" "$b"
printf 'JPEG %d bytes: cp %s; added to the job: first print %s (%sx cp), cached %s (%sx cp)\n' \
    "$(stat -c %s "$jpeg")" "$c" "$(d "$jf" "$b")" "$(r "$(d "$jf" "$b")" "$c")" "$(d "$jn" "$b")" "$(r "$(d "$jn" "$b")" "$c")"
printf 'PDF %d bytes: pdftops -eps %s; added to the job: first print %s (%sx pdftops)\n' \
    "$(stat -c %s "$pdf")" "$t" "$(d "$pf" "$b")" "$(r "$(d "$pf" "$b")" "$t")"
printf 'PDF cached print %s, EPS of the same size (%d bytes) %s: %s more\n' \
    "$pn" "$(stat -c %s "$work/same-size.eps")" "$pe" "$(d "$pn" "$pe")"
