#!/usr/bin/env bash
# build.sh [BUILD_DIR] [extra cmake args...]: configure and build one tree (FERROX_TARGETS: only
# these targets and what they link; FERROX_JOBS: parallel jobs, all cores by default).
# ccache and mold are used where installed (install-deps.sh installs both); the build needs
# neither. No debug information by default: no debugger reads CI's objects, and the sanitizer
# stages ask for line tables themselves.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$here/build/release}; shift || true
args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
if command -v ccache >/dev/null 2>&1; then
  args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout count relative, so another clone of the tree hits the same entries.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
  # Builds with line tables would otherwise hash the build folder too and miss in another clone;
  # the paths inside those tables are relative already.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
if command -v mold >/dev/null 2>&1; then
  args+=("-DCMAKE_EXE_LINKER_FLAGS_INIT=-fuse-ld=mold" "-DCMAKE_SHARED_LINKER_FLAGS_INIT=-fuse-ld=mold" "-DCMAKE_MODULE_LINKER_FLAGS_INIT=-fuse-ld=mold")
fi
cmake -S "$here" -B "$dir" "${args[@]}" "$@" >/dev/null
targets=()
if [ -n "${FERROX_TARGETS:-}" ]; then read -r -a names <<<"$FERROX_TARGETS"; targets=(--target "${names[@]}"); fi
cmake --build "$dir" --parallel "${FERROX_JOBS:-$(nproc)}" "${targets[@]}"
