# Shared by the scripts beside it, which source it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    printf '%s: %s\n' "$(basename "$0")" "$*" >&2
    exit 1
}

# build PRESET [TARGET...]: sets up, configures and builds. Standard output stays the caller's own.
build() {
    local preset=$1 werror=OFF
    shift
    [[ ${CI:-} == true ]] && werror=ON
    {
        "$root/scripts/setup"
        if ! grep -qs "^LAYERDESK_WERROR:BOOL=$werror" "$root/build/$preset/CMakeCache.txt" ||
            [[ ! -f $root/build/$preset/build.ninja ]]; then
            cmake -S "$root" --preset "$preset" -DLAYERDESK_WERROR=$werror
        fi
        ninja -C "$root/build/$preset" -j "$(nproc)" "$@"
    } >&2
}
