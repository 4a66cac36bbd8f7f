# cmake -DBUILD=<build folder> -DPREFIX=<folder> -P InstallIntoPrefix.cmake
# A fresh install: whatever an earlier run left in PREFIX goes first.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed: ${result}")
endif()
