#!/bin/sh
# Pictures of every dialog at 9, 11 and 14 points and at scale 2, taken under
# Xvfb by the dialog fit test (which also checks that no text is cut).
# Usage: tools/dialog_shots.sh BUILD_FOLDER OUT_FOLDER
set -eu
build=${1:?build folder}
out=${2:?output folder}
test="$build/tests/dialogs_test_dialog_fit"
run() {
    xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb "$@" "$test"
}
for pt in 9 11 14; do
    run env KARTAVO_DIALOG_SHOTS="$out" KARTAVO_DIALOG_PT="$pt"
done
run env KARTAVO_DIALOG_SHOTS="$out/scale2" KARTAVO_DIALOG_PT=9 QT_SCALE_FACTOR=2
echo "pictures in $out"
