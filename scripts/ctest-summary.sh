# Reading ctest's results from its output; sourced by scripts/test and scripts/test-windows.
#   ctest_counts LOG...   prints "passed failed skipped", summed over every ctest
#                         summary in the logs; fails when a log holds none
# ctest counts a skipped test as passed and lists it as "(Skipped)" afterwards.
ctest_counts() {
    local log lines line total bad passed=0 failed=0 skipped=0 skips
    for log in "$@"; do
        lines=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log") || return 1
        while read -r line; do
            bad=$(sed -E 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
            total=$(sed -E 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
            passed=$((passed + total - bad))
            failed=$((failed + bad))
        done <<<"$lines"
        skips=$(grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$log")
        passed=$((passed - skips))
        skipped=$((skipped + skips))
    done
    echo "$passed $failed $skipped"
}
