#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer) and runs each
# for SECONDS (default 30), seeded from fuzz/corpus/<target> and the game's own content. A crash input is kept
# under build-fuzz/artifacts/<target>/; copy it into fuzz/corpus/<target>/ so the test run replays it for good.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
bash scripts/setup.sh --packages-only clang libclang-rt-14-dev

# AddressSanitizer only: clang 14 fails on coroutines built with coverage and UndefinedBehaviorSanitizer
# together; the sanitizer test run covers undefined behaviour.
flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G "$(command -v ninja >/dev/null && echo Ninja || echo 'Unix Makefiles')" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORIA_FUZZ=ON -DLUMORIA_TESTS=OFF -DLUMORIA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
targets=$(cd fuzz && ls *Fuzz.cpp | sed 's/\.cpp$//')
cmake --build build-fuzz -j"$(nproc)" --target $targets

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1" LSAN_OPTIONS="suppressions=$(pwd)/tools/sanitizers/lsan.supp"
failed=0
for t in $targets; do
  work=build-fuzz/corpus/$t art=build-fuzz/artifacts/$t
  mkdir -p "$work" "$art"
  seeds=(fuzz/corpus/$t)
  [ "$t" = StageFileFuzz ] && seeds+=(res/MapData)
  echo "fuzzing $t for ${seconds}s"
  if ! build-fuzz/fuzz/$t -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$art/" "$work" "${seeds[@]}" >"build-fuzz/$t.log" 2>&1; then
    echo "$t found a failure (inputs in $art):"; tail -40 "build-fuzz/$t.log"; failed=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$t.log" | sed "s/^/  $t /"
  fi
done
exit $failed
