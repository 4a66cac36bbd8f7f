# cmake -DBUILD=<build folder> -DPREFIX=<folder> -DICONS=<the build's icon folder> -P InstallAfterPartialBuild.cmake
# A build of the program alone (scripts/run-demo.sh) has drawn no icons: the install draws them
# and installs every one instead of stopping half done.
file(REMOVE_RECURSE ${PREFIX} ${ICONS})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} failed (${result}) after a build without the icons")
endif()
foreach(size IN ITEMS 16 22 24 32 48 64 128 256)
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/korvelin.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "not installed: ${icon}")
  endif()
endforeach()
