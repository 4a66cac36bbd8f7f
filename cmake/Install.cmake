# What `cmake --install` puts where: the program, its manual page, licence and examples, and
# with the window its desktop entry and icons. Paths follow GNUInstallDirs (prefix /usr/local
# by default, /usr in the Debian package).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Compressed.cmake)

# `cmake --install` copies what a build made; a build of the program alone (as the demo script
# does) makes no icons. Anything missing is built first, so an install never stops half done.
# (Building `korvelin` builds the picture codec and the window program too.)
set(KORVELIN_BUILT_FILES $<TARGET_FILE:korvelin> $<TARGET_FILE:korvelin_picture_codec>)
set(KORVELIN_INSTALL_TARGETS korvelin)
if(KORVELIN_GUI)
  list(APPEND KORVELIN_BUILT_FILES $<TARGET_FILE:korvelin-window>)
  set(KORVELIN_ICON_SIZES 16 22 24 32 48 64 128 256)
  foreach(size IN LISTS KORVELIN_ICON_SIZES)
    list(APPEND KORVELIN_BUILT_FILES ${PROJECT_BINARY_DIR}/data/icons/korvelin-${size}.png)
  endforeach()
  list(APPEND KORVELIN_INSTALL_TARGETS korvelin_icons)
endif()
list(JOIN KORVELIN_INSTALL_TARGETS " " targets_named)
install(CODE "
  foreach(built IN ITEMS ${KORVELIN_BUILT_FILES})
    if(NOT EXISTS \${built})
      message(STATUS \"Not built yet: \${built}; building ${targets_named}\")
      execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${PROJECT_BINARY_DIR}\"
                              --target ${KORVELIN_INSTALL_TARGETS} RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR \"Building ${targets_named} failed: nothing was installed\")
      endif()
      break()
    endif()
  endforeach()")

install(TARGETS korvelin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The private folder, where `korvelin` looks beside its bin/ folder: the window program and in
# plugins/ the picture codec module (loaded, never linked or run, so not executable).
install(TARGETS korvelin_picture_codec LIBRARY DESTINATION ${KORVELIN_PRIVATE_DIR}/plugins
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(KORVELIN_GUI)
  install(TARGETS korvelin-window RUNTIME DESTINATION ${KORVELIN_PRIVATE_DIR})
endif()

# The manual page carries the version and the release date of project(VERSION); man reads it
# compressed.
set(KORVELIN_MAN_DATE ${KORVELIN_RELEASE_DATE})
configure_file(${PROJECT_SOURCE_DIR}/data/korvelin.1.in ${PROJECT_BINARY_DIR}/data/korvelin.1 @ONLY)
korvelin_gzip(${PROJECT_BINARY_DIR}/data/korvelin.1 ${PROJECT_BINARY_DIR}/data/korvelin.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/data/korvelin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog, Debian's way: its entry names the version and its release date.
korvelin_changelog_date(${KORVELIN_RELEASE_DATE} KORVELIN_CHANGELOG_DATE)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${PROJECT_BINARY_DIR}/data/changelog @ONLY)
korvelin_gzip(${PROJECT_BINARY_DIR}/data/changelog ${PROJECT_BINARY_DIR}/data/changelog.gz)

set(KORVELIN_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/korvelin)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/data/copyright
              ${PROJECT_BINARY_DIR}/data/changelog.gz
        DESTINATION ${KORVELIN_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/samples/demo.plt ${PROJECT_SOURCE_DIR}/samples/demo.drl
        DESTINATION ${KORVELIN_DOCDIR}/examples)

if(KORVELIN_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/data/korvelin.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  set(KORVELIN_ICONDIR ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor)
  install(FILES ${PROJECT_SOURCE_DIR}/data/korvelin.svg DESTINATION ${KORVELIN_ICONDIR}/scalable/apps)

  # PNGs for the icon theme's fixed sizes, drawn at build time by the code that draws the
  # window's icon.
  # Qt's targets are known where Qt was found; the window library brings its translations as a
  # resource object that names them.
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(korvelin_icon_pngs ${PROJECT_SOURCE_DIR}/src/app/icons/WriteIconPngs.cpp)
  target_link_libraries(korvelin_icon_pngs PRIVATE korvelin_window)
  set(icon_folder ${PROJECT_BINARY_DIR}/data/icons)
  set(icon_files)
  foreach(size IN LISTS KORVELIN_ICON_SIZES)
    list(APPEND icon_files ${icon_folder}/korvelin-${size}.png)
    install(FILES ${icon_folder}/korvelin-${size}.png RENAME korvelin.png
            DESTINATION ${KORVELIN_ICONDIR}/${size}x${size}/apps)
  endforeach()
  add_custom_command(
    OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
    COMMAND korvelin_icon_pngs ${icon_folder} ${KORVELIN_ICON_SIZES}
    DEPENDS korvelin_icon_pngs
    COMMENT "Drawing the program's icon as PNG files")
  add_custom_target(korvelin_icons ALL DEPENDS ${icon_files})
endif()

add_subdirectory(tests/install)
