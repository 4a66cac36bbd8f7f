# The Debian package: `cpack -G DEB` in the build folder writes korvelin_<version>_<arch>.deb,
# installing into /usr; scripts/package.sh builds it from a clean Release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Korvelin project")
set(CPACK_PACKAGE_CONTACT ${KORVELIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lifts the plotter pen wherever masks cover a PCB plot")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's face; without it Qt falls back to a font whose captions overflow their controls.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
# The long description; CPack puts the summary above it and indents its lines as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A PCB CAD program's HPGL output fills the solder pads, drill centres included.
Korvelin loads such a plot, lays masks over it (the board's Excellon drill
file drawn as holes, a second HPGL file drawn with a line width, a BMP
picture) and writes a new HPGL file in which the pen is lifted wherever the
path crosses a mask.

It is a Qt desktop program with a Czech interface, plus the batch command
'korvelin subtract' for scripts.")

include(CPack)
