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
same-at-any-fps)
    # One hand-written file (every band early and late, misses, wrong taps, holds let go
    # early) at 30, 60 and 240 fps: the judged notes, misses, max combo, accuracy, score and
    # health come out the same, and the play is what the file asks for. One seed for the three:
    # a health loss may drop a lucky star, which takes a tap that reaches it.
    fixture=$(dirname "$0")/../app/fixtures/finale-mixed.touches
    for fps in 30 60 240; do
        run "$fourlane" --headless --song finale --difficulty normal --fps $fps --json --seed 1 \
            --data-dir "$dir/data$fps" --touches "$fixture"
        [ "$rc" -eq 0 ] || exit 1
        json=$(tail -n 1 "$dir/out")
        for key in notes miss maxCombo accuracy score health perfect good cool bad; do
            case $key in
            notes) printf '%s\n' "$json" | grep -o '"notes":\[[^]]*\]' ;;
            *) printf '%s\n' "$json" | grep -o "\"$key\":[^,}]*" ;;
            esac
        done >"$dir/play$fps"
        [ "$(wc -l <"$dir/play$fps")" -eq 10 ] || exit 1
        printf '%s\n' "$json" | grep -q '"gameOver":false' || exit 1
    done
    cmp "$dir/play30" "$dir/play60" && cmp "$dir/play30" "$dir/play240" || exit 1
    # Every event reached the play; the first eight notes are each band early then late; some
    # notes were missed, and the wrong taps count as misses beside them; the health moved.
    grep -Eq '"touchEvents":([0-9]+),"touchEventsDelivered":\1[,}]' "$dir/out" || exit 1
    bands=$(grep -o '"judgement":"[A-Z]*"' "$dir/play30" | head -n 8 | sed 's/.*:"//; s/"//' | tr '\n' ' ')
    [ "$bands" = "PERFECT PERFECT GOOD GOOD COOL COOL BAD BAD " ] || exit 1
    missed=$(grep -o '"judgement":"MISS"' "$dir/play30" | wc -l)
    misses=$(sed -n 's/^"miss"://p' "$dir/play30")
    [ "$missed" -gt 0 ] && [ "$misses" -gt "$missed" ] || exit 1
    health=$(sed -n 's/^"health"://p' "$dir/play30")
    full=$(tail -n 1 "$dir/out" | grep -o '"maxHealth":[^,}]*' | sed 's/.*://')
    awk -v h="$health" -v f="$full" 'BEGIN { exit !(h > 0 && h < f) }'
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 1
    ;;
esac
