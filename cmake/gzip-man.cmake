# CPack pre-build script: compress the manual pages of the staged package
# the way Debian packages carry them (gzip -9n: best, and no name or time
# stamp inside, so that the package is reproducible).
file(GLOB_RECURSE pages
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]")
find_program(GZIP gzip REQUIRED)
foreach(page IN LISTS pages)
  execute_process(COMMAND ${GZIP} -9nf ${page} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${page} failed")
  endif()
endforeach()
