#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What a user waits for on albums of 10,000 and 100,000 photos, through the
# program's own main window on the offscreen platform: each figure at both
# sizes, the ratio of the two (10 means it grows as the album does) and the
# goal at the larger size. Exits non-zero when a goal is missed.
#
#   bench/scale-bench.sh                        # 10,000 and 100,000 photos
#   SMALL=2000 LARGE=20000 ROUNDS=3 bench/scale-bench.sh
#
# Start-up runs ROUNDS times (best kept); the actions run once per size in
# one process each, the repeatable ones best of several. BUILD names the
# build folder (default build/); WORK keeps the generated albums there.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}
SMALL=${SMALL:-10000}
LARGE=${LARGE:-100000}
ROUNDS=${ROUNDS:-5}

. bench/lib.sh
build_targets "$BUILD" tavri_scale_bench
bench=$(realpath "$BUILD/bench/tavri_scale_bench")

if [ -n "${WORK:-}" ]; then
  work=$WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
export QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config" XDG_RUNTIME_DIR="$work/xdg/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

for n in "$SMALL" "$LARGE"; do
  program="$work/program$n"
  mkdir -p "$program"
  # A program started before, in English, with its help file.
  printf '[Languange]\r\nSelected=1\r\nLanguageID=0\r\n' >"$program/tavrimolex.Ini"
  cp resources/help.rtf "$program/"
  rm -rf "$work/$n"
  echo "Making an album of $n photos and its thumbnails in $work/$n ..." >&2
  "$bench" generate "$work/$n" "$n"
  # The cache as a user finds it, not written a moment ago: times that
  # recent make the program read the index again rather than trust it.
  sleep 3

  for _ in $(seq "$ROUNDS"); do
    "$bench" bare "$program" | sed 's/^idle_ms/bare_ms/'
    "$bench" start "$program" | sed 's/^idle_ms/start_ms/'
    "$bench" start "$program" "$work/$n/plain.tvx" | sed 's/^idle_ms/start_album_ms/'
  done 2>/dev/null | sed "s/^/$n /" >>"$work/figures"
  echo "Timing the actions on $n photos ..." >&2
  "$bench" actions "$program" "$work/$n" 2>/dev/null | sed "s/^/$n /" >>"$work/figures"
  # The renamed album is not measured again.
  rm -rf "$work/$n"
done
[ -z "${VERBOSE:-}" ] || cat "$work/figures"

awk -v small="$SMALL" -v large="$LARGE" '
  # Start-up figures come ROUNDS times: the best is kept.
  { key = $1 SUBSEP $2
    if (!(key in v) || ($2 ~ /^(bare|start|start_album)_ms$/ && $3 < v[key])) v[key] = $3 }
  function row(name, label, goal, unit,   a, b) {
    a = v[small, name]; b = v[large, name]
    printf "%-46s %10.1f %10.1f %7.1f   %s\n", label, a, b, (a > 0 ? b / a : 0), goal
    if (unit != "" && b > unit) missed = missed "\n  " label
  }
  END {
    printf "%-46s %10s %10s %7s   %s\n", "figure (ms unless said)", small, large, "ratio", "goal at " large
    row("rename_1000_ms", "batch rename of 1,000 selected photos", "under 3000", 3000)
    row("edit_description_ms", "one key typed in a description", "", "")
    row("edit_then_show_thumbnails_ms", "edit one description, then Show thumbnails", "under 1000", 1000)
    row("first_show_thumbnails_click_ms", "first Show thumbnails after opening, click", "", "")
    row("first_show_thumbnails_painted_ms", "  the same, to its first page painted", "under 250", 250)
    row("first_show_thumbnails_idle_ms", "  the same, to idle (index read through)", "under 120", 120)
    row("show_thumbnails_ms", "Show thumbnails to first paint", "under 250", 250)
    row("enter_thumbnails_page_ms", "entering the Thumbnails page", "under 100", 100)
    row("open_plain_ms", "opening an album without thumbnails", "", "")
    row("open_cached_ms", "opening an album with a thumbnail cache", "under 600", 600)
    row("search_all_to_painted_result_ms", "search finding every photo, result painted", "under 300", 300)
    row("description_search_ms", "description-word search (engine alone)", "under 20", 20)
    row("description_search_hits", "  its hits", "", "")
    row("key_near_top_ms", "Up or Down near the top of the album list", "under 25", 25)
    row("key_near_end_ms", "Up or Down near the end of the album list", "under 25", 25)
    row("bare_ms", "plain Qt window with seven tabs, painted", "", "")
    row("start_ms", "main window start-up, painted", "", "")
    row("start_album_ms", "start-up with the album on the command line", "", "")
    for (i = 1; i <= 2; i++) {
      n = i == 1 ? small : large
      s = v[n, "start_ms"] / v[n, "bare_ms"]; a = v[n, "start_album_ms"] - v[n, "start_ms"]
      printf "%-46s %10.2f  (goal under 2.5)\n", "start-up / plain window at " n, s
      printf "%-46s %10.1f  (goal under 400 ms)\n", "album on the command line adds at " n, a
      if (n == large && s >= 2.5) missed = missed "\n  start-up against the plain window"
      if (n == large && a >= 400) missed = missed "\n  album on the command line"
    }
    row("album_memory_mib", "memory of the open album (MiB)", "", "")
    row("memory_kept_after_close_mib", "memory kept after closing it (MiB)", "", "")
    row("memory_given_back_mib", "memory given back at the last close (MiB)", "", "")
    if (missed != "") { printf "\nGoals missed:%s\n", missed; exit 1 }
  }' "$work/figures"
