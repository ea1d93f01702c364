#!/bin/sh
# Command-line checks of the main job's touch files, one case a run:
#   touch-file-cli.sh CASE FOURLANE TOUCH_FILE FOLDER
# The folder is emptied first; the program's output is printed for the test log.
set -u
case_name=$1 fourlane=$2 touch_file=$3 dir=$4
rm -rf "$dir" && mkdir -p "$dir" || exit 1
run() {
    "$@" >"$dir/out" 2>&1
    rc=$?
    cat "$dir/out"
    return 0
}
case $case_name in
malformed)
    # A finger that goes down twice: refused with its file and line, before anything plays.
    printf '# two downs\n1.0 0 down 1\n1.5 0 down 2\n' >"$dir/twice.touches"
    run "$fourlane" --headless --song tutorial --data-dir "$dir/data" --touches "$dir/twice.touches"
    [ "$rc" -eq 2 ] && grep -q "twice.touches:3: finger 0 goes down" "$dir/out" && ! grep -q '^boot:' "$dir/out"
    ;;
unreadable)
    run "$fourlane" --headless --song tutorial --data-dir "$dir/data" --touches "$dir/missing.touches"
    [ "$rc" -eq 2 ] && grep -q "missing.touches: cannot be read" "$dir/out" && ! grep -q '^boot:' "$dir/out"
    ;;
with-bot)
    printf '1.0 0 down 1\n' >"$dir/one.touches"
    run "$fourlane" --headless --song tutorial --bot --data-dir "$dir/data" --touches "$dir/one.touches"
    [ "$rc" -eq 2 ] && grep -q "cannot be combined" "$dir/out" && ! grep -q '^boot:' "$dir/out"
    ;;
generated)
    # The generator's file for the chart plays whole: every event reaches the play.
    run "$touch_file" --song tutorial --offset-ms -20 --out "$dir/tutorial.touches"
    [ "$rc" -eq 0 ] || exit 1
    run "$fourlane" --headless --song tutorial --fps 90 --data-dir "$dir/data" --touches "$dir/tutorial.touches"
    [ "$rc" -eq 0 ] && grep -Eq 'input: touches \(([1-9][0-9]*) of \1 events delivered\), 90 fps' "$dir/out"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 1
    ;;
esac
