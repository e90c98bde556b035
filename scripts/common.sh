# Shared by the scripts beside it, which source it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    printf '%s: %s\n' "$(basename "$0")" "$*" >&2
    exit 1
}

# has_program NAME: whether this tree holds the program yet. A folder is built once it has a
# CMakeLists.txt.
has_program() {
    [[ -f $root/src/Applications/$1/CMakeLists.txt ]]
}

# The programs of build/PRESET/bin that this tree holds, one a line.
programs() {
    local name
    for name in Layerdesk VeldtServer hyprocd; do
        if has_program "$name"; then
            echo "$name"
        fi
    done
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
