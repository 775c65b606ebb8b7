#!/usr/bin/env bash
# Peak memory of montavo-print loading a large sheet file: one made of boxes and
# one made of sections the program does not know (kept, never used), each at
# 1 MB and at 16 MB (the largest sheet file the program takes). Prints the peak
# of each run and the growth per byte of file between the two sizes.
# Usage: bench/sheet_load_memory.sh [BUILD_DIR]   (default: build)
set -euo pipefail

build=${1:-build}
prog="$build/src/print/montavo-print"
[ -x "$prog" ] || { echo "montavo-print not found in $build (build the target first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"

boxes() { # $1 file, $2 megabytes: text boxes as the window writes them
    python3 - "$1" "$2" <<'PY'
import sys
path, mb = sys.argv[1], int(sys.argv[2])
limit = mb * 1024 * 1024 - 4096
out = ["[Global]\nCount=COUNT\nLandscape=1\nPaperSize=1\nFootLine=0\n"]
size, n = len(out[0]), 0
while size < limit:
    n += 1
    s = ("[Frame%02d]\nName=Messpunkt %d am Rand\nBBox=2\nXOrigin=3.0\nYOrigin=4.5\nXOffset=0.0\nYOffset=0.0\n"
         "XSize=3.4\nYSize=0.7\nFontType=1\nFontSize=18\nFontStyle=0\nFontColor=0\n") % (n, n)
    out.append(s)
    size += len(s)
text = "".join(out).replace("COUNT", str(n), 1)
open(path, "w").write(text)
PY
}

foreign() { # $1 file, $2 megabytes: one box and sections of another program
    python3 - "$1" "$2" <<'PY'
import sys
path, mb = sys.argv[1], int(sys.argv[2])
limit = mb * 1024 * 1024 - 4096
out = ["[Global]\nCount=1\nPaperSize=1\n[Frame01]\nName=Text\nBBox=2\n"]
size, n = len(out[0]), 0
while size < limit:
    n += 1
    s = "[Fremd%d]\nNotiz=eine Zeile, die ein anderes Programm hier abgelegt hat\nWert=%d\n" % (n, n)
    out.append(s)
    size += len(s)
open(path, "w").write("".join(out))
PY
}

peak_kb() { # maximum resident set size of montavo-print in kB
    HOME="$work" XDG_CONFIG_HOME="$work/config" /usr/bin/time -v "$prog" -o "$work/job.ps" "$1" 2>&1 >/dev/null \
        | awk -F': ' '/Maximum resident set size/ {print $2}'
}

for kind in boxes foreign; do
    declare -A peak size
    for mb in 1 16; do
        f="$work/$kind$mb.mzb"
        "$kind" "$f" "$mb"
        size[$mb]=$(stat -c %s "$f")
        peak[$mb]=$(peak_kb "$f")
        printf '%-8s %2d MB sheet (%d bytes): peak memory %d kB\n' "$kind" "$mb" "${size[$mb]}" "${peak[$mb]}"
    done
    printf '%-8s growth: %.2f bytes of memory per byte of file\n' "$kind" \
        "$(awk -v p1="${peak[1]}" -v p16="${peak[16]}" -v s1="${size[1]}" -v s16="${size[16]}" \
            'BEGIN { print (p16 - p1) * 1024 / (s16 - s1) }')"
    unset peak size
done
