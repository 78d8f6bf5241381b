#!/usr/bin/env bash
# Builds the library's reader tests with the thread sanitizer (into build-tsan/, or
# $VARNIX_TSAN_DIR) and runs them: the reader's threads must share nothing unguarded.
# Extra arguments go to the test programs (e.g. --gtest_filter=ChangingFile.*).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VARNIX_TSAN_DIR:-$root/build-tsan}"
"$root/scripts/sanitized-build.sh" "$build" thread "" --target quillet_tests quillet_reader_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/tests/tsan.supp ${TSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen QT_NO_GLIB=1
for tests in quillet_tests quillet_reader_tests; do
  "$build/bin/$tests" "$@"
done
echo "The reader tests ran clean under the thread sanitizer."
