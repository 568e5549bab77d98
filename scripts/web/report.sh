# Sourced by scripts/web.sh for its --report option.
# web_report PACKAGE_DIR: what the built package weighs, its first-frame times and its frame
# rate with 1,000 runners, in Debian's headless Chromium (scripts/web/report.js).
web_report() {
    local package=$1 root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    local tools=(chromium)
    command -v node > /dev/null || tools+=(nodejs)
    command -v npm > /dev/null || tools+=(npm)
    "$root/scripts/setup.sh" "${tools[@]}"
    (cd "$root/tests/browser" && npm ci --no-audit --no-fund --loglevel=error)
    node "$root/scripts/web/report.js" "$package"
}
