#!/usr/bin/env bash
# Builds the test suite with sanitizers in a folder of its own and runs it.
#   address (default): AddressSanitizer with LeakSanitizer, and UndefinedBehaviorSanitizer
#   thread:            ThreadSanitizer
# Built with clang++, so a run also proves the project builds with both compilers.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-address}
case "$mode" in
  address) flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined"; dir=build-asan ;;
  thread) flags="-fsanitize=thread"; dir=build-tsan ;;
  *) echo "usage: scripts/test-sanitizers.sh [address|thread]" >&2; exit 2 ;;
esac

bash scripts/setup.sh --packages-only clang libclang-rt-14-dev

export CC=clang CXX=clang++
cmake -S . -B "$dir" -G "$(command -v ninja >/dev/null && echo Ninja || echo 'Unix Makefiles')" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORIA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$dir" -j"$(nproc)"

sup="$(pwd)/tools/sanitizers"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$sup/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sup/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$sup/tsan.supp"
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 1200
