#!/usr/bin/env bash
# Builds Release into build/ and runs every test suite; with CI set, also the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_packages
build_preset release
ctest --preset release
if [ -n "${CI:-}" ]; then
  build_preset asan
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan
fi
