#!/bin/sh
# Command-line checks of the main job (one song played headless), one case a run:
#   main-job-cli.sh CASE FOURLANE FOLDER
# The folder is emptied first; the program's output is printed for the test log.
set -u
case_name=$1 fourlane=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir" || exit 1
# run NAME ARGS...: output in $dir/NAME.out, errors in $dir/NAME.err, exit code in $rc.
run() {
    name=$1
    shift
    "$@" >"$dir/$name.out" 2>"$dir/$name.err"
    rc=$?
    cat "$dir/$name.out" "$dir/$name.err"
}
# A refused run: exit code 2, the message, and no play (no song chosen, nothing played).
refused() {
    [ "$rc" -eq 2 ] && grep -q "$1" "$dir/refused.err" && grep -q "Try 'fourlane --help'" "$dir/refused.err" &&
        ! grep -Eq '^(song|chart|music|play|end):' "$dir/refused.out" "$dir/refused.err"
}
case $case_name in
json-seed)
    # Two runs of one seed, each in a fresh data folder: one JSON object each, equal but for
    # the wall-time keys.
    for n in 1 2; do
        run "run$n" "$fourlane" --headless --song tutorial --bot --seed 5 --json --data-dir "$dir/data$n"
        [ "$rc" -eq 0 ] || exit 1
        [ "$(wc -l <"$dir/run$n.out")" -eq 1 ] && grep -q '^{.*"songEnded":true.*}$' "$dir/run$n.out" || exit 1
        grep -q '"wallTimeSeconds":' "$dir/run$n.out" && grep -q '"timesFasterThanRealTime":' "$dir/run$n.out" || exit 1
        sed -E 's/"(timesFasterThanRealTime|wallTimeSeconds)":[^,}]*//g' "$dir/run$n.out" >"$dir/run$n.play"
    done
    cmp "$dir/run1.play" "$dir/run2.play"
    ;;
dies-without-touches)
    # Nobody touches and the health runs out: the run stops at the game-over screen and the
    # analytics file holds one failure of the song, named by the mode and the song's index in
    # the catalogue (sunrise is its second song: index 1), with the score.
    run dies "$fourlane" --headless --song sunrise --json --data-dir "$dir/data"
    [ "$rc" -eq 0 ] || exit 1
    grep -q '"gameOver":true' "$dir/dies.out" && grep -q '"input":"none"' "$dir/dies.out" &&
        grep -q '"outcome":"LOSE"' "$dir/dies.out" || exit 1
    [ "$(grep -c '"status":"Fail"' "$dir/data/analytics.jsonl")" -eq 1 ] || exit 1
    grep -q '^{"progression":"FreePlay_song_index_1","score":0,"status":"Fail","type":"progression"}$' \
        "$dir/data/analytics.jsonl"
    ;;
unknown-song)
    run refused "$fourlane" --headless --song no-such-song --bot --data-dir "$dir/data"
    refused "unknown song 'no-such-song'"
    ;;
unknown-mode)
    run refused "$fourlane" --headless --song tutorial --mode Marathon --data-dir "$dir/data"
    refused "unknown mode 'Marathon'"
    ;;
unknown-difficulty)
    run refused "$fourlane" --headless --song tutorial --difficulty extreme --data-dir "$dir/data"
    refused "unknown difficulty 'extreme'"
    ;;
fps-out-of-range)
    run refused "$fourlane" --headless --song tutorial --fps 1001 --data-dir "$dir/data"
    refused "fps: needs a whole number of frames per second from 1 to 1000" || exit 1
    run refused "$fourlane" --headless --song tutorial --fps 0 --data-dir "$dir/data"
    refused "fps: needs a whole number of frames per second from 1 to 1000"
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 1
    ;;
esac
