#!/usr/bin/env bash
# Builds the Debian package from a clean Release build in build-package/ and leaves
# korvelin_<version>_<arch>.deb in the repository's folder. Install it with
#   sudo apt install ./korvelin_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps works out the package's Depends from the program's shared libraries.
KORVELIN_PACKAGE_DEPS=1 bash scripts/install-deps.sh

rm -rf build-package
# Only what the package holds is built: no tests, no benchmarks.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVELIN_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build build-package -j2 --target korvelin korvelin_icons
(cd build-package && cpack -G DEB)

deb="$(ls build-package/korvelin_*.deb)"
mv "$deb" .
echo "package: $(basename "$deb")"
# An error of Debian's policy stops here; warnings are shown and let pass.
lintian --fail-on error "$(basename "$deb")"
dpkg-deb --info "$(basename "$deb")" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\|Recommends\|Section\|Maintainer\):/&/p'
