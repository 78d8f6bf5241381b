#!/usr/bin/env bash
# Sets up, builds and runs the benchmarks. Installs the two readers the reading benchmark
# compares with (GLPK and CoinUtils) when they are missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_BENCH_DIR:-$root/build-bench}"
"$root/scripts/setup.sh"
missing=()
for p in libglpk-dev coinor-libcoinutils-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target bench
"$build/bin/bench_lpmodel_build"
"$build/bin/bench_mps_read" "$root/../shared/data"
"$build/bin/bench_mps_write"
"$build/bin/bench_mps_load"
"$build/bin/bench_ampl"
"$build/bin/bench_analyze_all"
"$build/bin/bench_mpl"
"$build/bin/bench_constraints_workshop"
"$build/bin/bench_shrink_box"
"$build/bin/bench_consensus"
"$build/bin/bench_region_analysis"
"$build/bin/bench_region_workshop"
"$build/bin/bench_model_window"
"$build/bin/bench_variables_workshop"
"$build/bin/bench_profiler"
"$build/bin/bench_points"
"$build/bin/bench_point_sampling"
"$build/bin/bench_points_workshop"
"$build/bin/bench_profiler_points"
