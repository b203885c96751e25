#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, and nothing else.
# Safe to run again: packages already present are left alone, and on a machine that has
# everything it installs nothing.
set -euo pipefail

packages=(
    cmake g++ make ninja-build git clang-format         # build tools
    ccache                                              # compiler cache (the build uses it where found)
    clang libclang-rt-14-dev clang-tidy                 # fuzz targets (libFuzzer) and clang-tidy
    libglm-dev nlohmann-json3-dev libfmt-dev            # header-only libraries
    libcli11-dev                                        # the game's command line
    python3                                             # the content tools (the content check)
    libsqlite3-dev                                      # the native save store
    libgtest-dev libgmock-dev libbenchmark-dev          # tests and benchmarks
    emscripten nodejs npm                               # the browser build and its runs
    chromium fonts-noto-cjk                             # the web page's browser tests (Chinese too)
)

# True when the package is installed. npm counts as present when the command exists: some
# Node.js packages carry their own npm and conflict with Debian's.
present() {
    if [[ "$1" == npm ]] && command -v npm >/dev/null 2>&1; then
        return 0
    fi
    [[ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" == "install ok installed" ]]
}

missing=()
for p in "${packages[@]}"; do
    present "$p" || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
    echo "setup: all ${#packages[@]} packages present, nothing to install"
    exit 0
fi

if [[ "$(id -u)" -ne 0 ]]; then
    echo "setup: missing packages: ${missing[*]}" >&2
    echo "setup: installing them needs root; run 'sudo bash scripts/setup.sh' (or install them with apt-get)" >&2
    exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt_options=(-o DPkg::Lock::Timeout=300)
apt-get "${apt_options[@]}" update -q
apt-get "${apt_options[@]}" install -y -q --no-install-recommends "${missing[@]}"

still_missing=()
for p in "${missing[@]}"; do
    present "$p" || still_missing+=("$p")
done
if [[ ${#still_missing[@]} -ne 0 ]]; then
    echo "setup: still missing after apt-get install: ${still_missing[*]}" >&2
    exit 1
fi
echo "setup: done"
