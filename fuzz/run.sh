#!/usr/bin/env bash
# A bounded libFuzzer run of every target, SECONDS each (default 20), from the seeds and
# the kept inputs. It fails on a crash, a timeout, a sanitizer report or a broken
# expectation, and leaves the input in BUILD/fuzz-artifacts; once the fault is mended,
# keep that input in fuzz/regressions/<target>/, where every test build replays it.
#   fuzz/run.sh BUILD [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A seeds=(
  [icru_reader]=$root/physics-data/ICRU.dat
  [filter_reader]=$root/physics-data/Mus_Vumo.dat
  [numeric_text]=$root/fuzz/seeds/numeric_text
  [plausibility]="$root/physics-data/ICRU.dat $root/physics-data/Mus_Vumo.dat"
)
mkdir -p "$build/fuzz-artifacts"
targets=(icru_reader filter_reader numeric_text plausibility)
# The targets side by side, each in its own process, each with its own log.
declare -A running=()
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus"
  for seed in ${seeds[$target]}; do  # a list of files or folders, split at blanks
    if [ -f "$seed" ]; then cp "$seed" "$corpus/"; else cp "$seed"/* "$corpus/"; fi
  done
  echo "fuzz: $target for $seconds s"
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=40000 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$target-" \
    "$corpus" "$root/fuzz/regressions/$target" > "$build/fuzz-$target.log" 2>&1 &
  running[$target]=$!
done
failed=()
for target in "${targets[@]}"; do
  if wait "${running[$target]}"; then
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz-$target.log" | sed "s/^/fuzz: $target /"
  else
    tail -n 40 "$build/fuzz-$target.log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${failed[*]} failed; the inputs are in $build/fuzz-artifacts/" >&2
  exit 1
fi
