# CPack pre-build script: make the staged tree of the Debian package what
# Debian packages carry.  The licence becomes the package's copyright file,
# and the manual pages are compressed (gzip -9n: best, and no name or time
# stamp inside, so that the package is reproducible).
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
configure_file("${CPACK_SKYFIX_LICENSE}" "${doc}/copyright" COPYONLY)

file(GLOB_RECURSE pages
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]")
find_program(GZIP gzip REQUIRED)
foreach(page IN LISTS pages)
  execute_process(COMMAND ${GZIP} -9nf ${page} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${page} failed")
  endif()
endforeach()
