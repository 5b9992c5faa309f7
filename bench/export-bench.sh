#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The pictures of a web site through the program's own generators: a framed
# site and a photo-by-photo site of 12-megapixel photos (580x360 web photos,
# 100x75 thumbnails, JPEG quality 80), each on every core and on one thread.
# For each: the wall time, the CPU time (user and system, the process's
# threads and children together) and the peak memory (largest resident set
# of one process), against two references measured in the same run:
#   - two vipsthumbnail passes making the same two sizes, the photos shared
#     out over one process per core (xargs -P);
#   - djpeg -scale 1/8 of every photo over xargs -P, the least any exporter
#     must do: an eighth still covers the 480x360 web photos these are.
#
#   bench/export-bench.sh               # 40 photos, best of 3
#   PHOTOS=20 ROUNDS=5 bench/export-bench.sh
#
# Goals, on an 8-core machine, for each site on every core: wall at most 0.5x
# the vipsthumbnail passes, CPU at most 1.6x the djpeg decode, peak memory at
# most 150 MiB. Each figure is the best of ROUNDS runs. BUILD names the build
# folder (default build/); it is configured and built when the programs are
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build}
PHOTOS=${PHOTOS:-40}
ROUNDS=${ROUNDS:-3}
JOBS=$(nproc)

. bench/lib.sh
need_command vipsthumbnail libvips-tools
need_command djpeg libjpeg-turbo-progs
[ -x /usr/bin/time ] || need_command /usr/bin/time time

maker="$BUILD/bench/tavri_thumbnail_bench"
bench="$BUILD/bench/tavri_export_bench"
build_targets "$BUILD" tavri_export_bench tavri_thumbnail_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Making $PHOTOS JPEGs of 4000x3000 in $work ..."
"$maker" generate "$work/photos" "$PHOTOS" 0
photos=("$work"/photos/*.jpg)
cat "${photos[@]}" >/dev/null # every side reads from the page cache
per_job=$(((${#photos[@]} + JOBS - 1) / JOBS))

# "wall cpu peak" (seconds, seconds, KiB) of one command and all it starts.
measure() {
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >/dev/null 2>"$work/errors" || {
    cat "$work/errors" >&2
    return 1
  }
  awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$work/time"
}

# The least of each figure over ROUNDS runs of a function printing "wall cpu peak".
best_of() {
  local runs="" r
  for _ in $(seq "$ROUNDS"); do
    r=$("$@")
    runs+="$r"$'\n'
  done
  printf '%s' "$runs" | awk 'NR == 1 || $1 < w { w = $1 } NR == 1 || $2 < c { c = $2 }
    NR == 1 || $3 < m { m = $3 } END { printf "%.3f %.3f %d\n", w, c, m }'
}

site() { measure "$bench" "$1" "$2" "$work/ours" "${photos[@]}"; }
framed_all() { site framed 0; }
framed_one() { site framed 1; }
simple_all() { site simple 0; }
simple_one() { site simple 1; }

over_xargs() {
  printf '%s\0' "${photos[@]}" >"$work/list"
  measure xargs -0 -a "$work/list" -P "$JOBS" "$@"
}
mkdir -p "$work/vips-photos" "$work/vips-thumbs"
vips() {
  local a b
  a=$(over_xargs -n "$per_job" vipsthumbnail --size 580x360 -o "$work/vips-photos/%s.jpg[Q=80]")
  b=$(over_xargs -n "$per_job" vipsthumbnail --size 100x75 --smartcrop centre -o "$work/vips-thumbs/%s.jpg[Q=80]")
  echo "$a $b" | awk '{ printf "%.3f %.3f %d\n", $1 + $4, $2 + $5, ($3 > $6 ? $3 : $6) }'
}
djpeg_eighth() { over_xargs -n 1 djpeg -scale 1/8 -outfile /dev/null; }

echo "load average before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
r_vips=$(best_of vips)
r_djpeg=$(best_of djpeg_eighth)
r_framed_all=$(best_of framed_all)
r_simple_all=$(best_of simple_all)
r_framed_one=$(best_of framed_one)
r_simple_one=$(best_of simple_one)
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"

{
  echo "vips $r_vips"
  echo "djpeg $r_djpeg"
  echo "framed-all $r_framed_all"
  echo "simple-all $r_simple_all"
  echo "framed-one $r_framed_one"
  echo "simple-one $r_simple_one"
} | awk -v n="${#photos[@]}" -v c="$JOBS" '
  { wall[$1] = $2; cpu[$1] = $3; peak[$1] = $4 / 1024 }
  function row(key, name, goals) {
    printf "  %-34s %7.3f s %7.3f s %6.1f MiB   wall %.2fx vips, CPU %.2fx djpeg%s\n",
      name, wall[key], cpu[key], peak[key], wall[key] / wall["vips"], cpu[key] / cpu["djpeg"], goals
  }
  END {
    printf "Web sites of %d photos of 4000x3000, %d cores (best of each figure):\n", n, c
    printf "  %-34s %9s %9s %10s\n", "", "wall", "CPU", "peak"
    printf "  %-34s %7.3f s %7.3f s %6.1f MiB   (largest process)\n", "two vipsthumbnail passes, xargs -P",
      wall["vips"], cpu["vips"], peak["vips"]
    printf "  %-34s %7.3f s %7.3f s %6.1f MiB   (largest process)\n", "djpeg -scale 1/8, xargs -P",
      wall["djpeg"], cpu["djpeg"], peak["djpeg"]
    goals = " (goals <= 0.50, <= 1.60, <= 150 MiB)"
    row("framed-all", "framed site, every core", goals)
    row("simple-all", "photo-by-photo site, every core", goals)
    row("framed-one", "framed site, one thread", "")
    row("simple-one", "photo-by-photo site, one thread", "")
  }'
