#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
# Usage: scripts/test.sh [--sanitize | --help]
#   (default)   Release-with-debug-info build in build/: every test through
#               ctest, then every test program whole and shuffled with a
#               fixed seed and a fresh one that is printed (VORN_SEME=N
#               replays it), then each benchmark once briefly so that none rots.
#   --sanitize  Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
#               in build-asan/: every test program whole, and the fuzz drivers.
#   --help      prints this text and does nothing else.
# On fewer than four cores each test runs once, in the pass shuffled with
# the fresh seed, and the sanitizer pass builds the Qt-free core only, so
# that both passes stay within 20 minutes.
set -euo pipefail

# The comment above, without its marks.
uso() { sed -n '2,/^[^#]/{/^#/{s/^# \{0,1\}//;p}}' "$0"; }
case "${1:-}" in
  "" | --sanitize) ;;
  -h | --help) uso; exit 0 ;;
  *) echo "test.sh: unknown option $1" >&2; uso >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
./scripts/setup.sh
# ccache keys on paths relative to the checkout, so that every clone and
# work tree of the project shares one warm cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

BUILD=build
EXTRA=(-DVORN_WARNINGS_AS_ERRORS=ON)
SANITIZE=0
JOBS=$(nproc)
# On a small machine (fewer than four cores) the whole command must still end
# within its time budget: there the sanitizer pass covers the Qt-free core
# (its tests and fuzz drivers) and the pass shuffled with the fresh seed
# stands for ctest's and the fixed seed's passes.
PICCOLA=0
if [ "$JOBS" -lt 4 ]; then PICCOLA=1; fi
if [ "${1:-}" = "--sanitize" ]; then
  BUILD=build-asan
  SANITIZE=1
  EXTRA+=(-DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BUILD_BENCH=OFF)
  if [ "$PICCOLA" = 1 ]; then
    EXTRA+=(-DVORN_BUILD_GUI=OFF)
    echo "sanitizers: $JOBS cores, the Qt-free core only"
  else
    EXTRA+=(-DVORN_BUILD_GUI=ON)
  fi
fi

cmake -S . -B "$BUILD" -G Ninja "${EXTRA[@]}" >/dev/null
cmake --build "$BUILD" --parallel "$JOBS"
export QT_QPA_PLATFORM=offscreen

# Orders the programs read on the input longest first, by the longest of
# their earlier runs logged in either build folder (the normal build's passes
# run before the sanitizer pass), then by name: a long program started last
# would keep the pass waiting on it alone. Without logs the order is by name.
ordina_per_durata() {
  local t nome d
  while read -r t; do
    nome=$(basename "$t")
    d=$(cat "build/tests/$nome".*.log "$BUILD/tests/$nome".*.log 2>/dev/null |
      grep -oE '\([0-9]+ ms total\)' | grep -oE '[0-9]+' | sort -n | tail -1 || true)
    echo "${d:-0} $t"
  done | sort -k1,1nr -k2,2 | cut -d' ' -f2-
}

# Runs every test program of the build folder whole with the arguments given
# (and, when the second argument is 1, the fuzz drivers as they are), JOBS
# at a time; prints the failures and a closing count.
esegui_programmi() {
  local etichetta=$1 fuzz=$2; shift 2
  local esiti
  esiti=$(mktemp -d)
  esegui_uno() {
    local t esiti=$2 nome log
    t=$(realpath "$1"); shift 2
    nome=$(basename "$t")
    log="$t.$etichetta.log"
    # The hour is patience for a program that hangs, never a measure: under
    # the sanitizers on a busy machine a program may take a quarter of it.
    if (cd "$(dirname "$t")" && timeout 3600 "./$nome" "$@" >"$log" 2>&1); then
      touch "$esiti/ok.$nome"
    else
      touch "$esiti/ko.$nome"
      echo "FAILED: $t $*"
      tail -40 "$log" || true
    fi
    return 0
  }
  export -f esegui_uno
  export etichetta
  find "$BUILD/tests" -maxdepth 1 -type f -executable | ordina_per_durata |
    xargs -P "$JOBS" -I{} bash -c 'esegui_uno "$@"' _ {} "$esiti" "${@}"
  if [ "$fuzz" = 1 ] && [ -d "$BUILD/tests/fuzz" ]; then
    find "$BUILD/tests/fuzz" -maxdepth 1 -type f -executable | sort |
      xargs -P "$JOBS" -I{} bash -c 'esegui_uno "$@"' _ {} "$esiti"
  fi
  local ok ko
  ok=$(find "$esiti" -name 'ok.*' | wc -l)
  ko=$(find "$esiti" -name 'ko.*' | wc -l)
  rm -rf "$esiti"
  echo "$etichetta: $ok passed, $ko failed"
  [ "$ko" -eq 0 ]
}

if [ "$SANITIZE" = 1 ]; then
  # Under the sanitizers each test program runs whole (one process each
  # instead of one per test): the same tests in a fraction of the time.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
  esegui_programmi sanitizers 1
  exit $?
fi

# Each test in a process of its own. On a small machine the tests of the
# test programs run once, in the shuffled pass below, and ctest runs only
# what it alone knows (the fuzz drivers, a program run again on another
# screen).
SOLO_CTEST=()
if [ "$PICCOLA" = 1 ]; then SOLO_CTEST=(-LE gtest); fi
ctest --test-dir "$BUILD" --output-on-failure --parallel "$JOBS" --timeout 300 --no-tests=error "${SOLO_CTEST[@]}"

# Each test program whole, shuffled, with a fixed seed and one fresh
# seed (VORN_SEME, when set, replays a run): a test that leans on what an
# earlier one left behind fails here. The fresh seed is printed, so that a
# failure can be replayed with <program> --gtest_shuffle --gtest_random_seed=N.
SEMI=(1)
if [ "$PICCOLA" = 1 ]; then SEMI=(); fi
NUOVO=${VORN_SEME:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}
echo "fresh shuffle seed: $NUOVO (replay all with VORN_SEME=$NUOVO scripts/test.sh)"
for seed in "${SEMI[@]}" "$NUOVO"; do
  esegui_programmi "shuffle$seed" 0 --gtest_shuffle --gtest_random_seed=$seed
done

# Each benchmark once, briefly.
if [ -d "$BUILD/bench" ]; then
  for b in $(find "$BUILD/bench" -maxdepth 1 -type f -executable -name 'bench_*' | sort); do
    "$b" --benchmark_min_time=0.01 >"$b.log" 2>&1 || { echo "FAILED: $b"; tail -20 "$b.log"; exit 1; }
  done
  echo "Benchmarks ran briefly."
fi
