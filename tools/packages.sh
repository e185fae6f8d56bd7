# The Debian 12 packages that KOVRA needs. Sourced by ./run, ./test and .ci/run.

build_packages=(g++ cmake ninja-build ccache libfmt-dev libgtest-dev libgmock-dev
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core)
test_packages=(python3 locales-all git)
# fonts-urw-base35: the second set of fonts under which .ci/run runs the window tests.
ci_packages=(clang-format xvfb xauth x11-utils clang-16 libclang-rt-16-dev fonts-urw-base35)
# For the benchmarks in tools/bench, which nothing installs by itself: source this file, then
#     install_packages "${bench_packages[@]}"
bench_packages=(libbenchmark-dev libopenblas-dev)

# install_packages NAME...: installs those that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    if ! command -v apt-get >/dev/null; then
        echo "No apt here; make sure that your system's versions of these are installed: ${missing[*]}"
        return 0
    fi
    echo "Installing ${missing[*]}"
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
