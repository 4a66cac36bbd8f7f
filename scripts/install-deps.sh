#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quick when they are all there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  fonts-liberation hershey-fonts-data
  desktop-file-utils groff-base
  clang-format-14
  qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev
  libpolyclipping-dev
)
# scripts/package.sh: dpkg-shlibdeps (dpkg-dev) and file, which CPack uses to find the programs,
# and lintian, which checks the package.
if [[ "${KORVELIN_PACKAGE_DEPS:-0}" == 1 ]]; then
  packages+=(dpkg-dev file lintian)
fi
# The benchmarks run by hand (bench/*.sh) compare against hp2xx and gerbv, references only.
if [[ "${KORVELIN_BENCH_DEPS:-0}" == 1 ]]; then
  packages+=(hp2xx gerbv)
fi
# The short fuzz runs of the test command need clang's libFuzzer.
if [[ "${KORVELIN_WITH_FUZZ:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
