#!/usr/bin/env bash
# Runs each fuzz target for SECONDS seconds, starting from its seeds and its
# regression inputs; new inputs collect in BUILD/corpus/TARGET. A finding stops
# the run; its input lands in BUILD/findings/TARGET and belongs, once the fault
# is mended, into fuzz/regressions/TARGET.
# Usage: fuzz/run.sh BUILD SECONDS [TARGET...]
set -euo pipefail
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(line_reader eps_probe ini_file sheet_file sheet_job picture_kind raster_header svg_size pdf_info sheet_fragment)
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  findings=$build/findings/$t
  mkdir -p "$corpus" "$findings"
  dirs=("$corpus" "$here/seeds/$t")
  [ -d "$here/regressions/$t" ] && dirs+=("$here/regressions/$t")
  echo "fuzz: $t for $seconds s"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${dirs[@]}"
done
