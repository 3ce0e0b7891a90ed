# CPack pre-build script: make the staged tree of the Debian package what
# Debian packages carry.  The licence, followed by ERFA's notice (the
# program carries ERFA's code, and its licence asks for the notice with
# it) and the notices of the catalogue's lists (LICENSE-DATA: the Messier
# list's licence asks for its notice with the program too), becomes the
# package's copyright file, and the manual pages are compressed (gzip -9n: best, and no name or time
# stamp inside, so that the package is reproducible).
set(doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(READ "${CPACK_SKYFIX_LICENSE}" licence)
file(READ "${CPACK_SKYFIX_LICENSE_ERFA}" erfa)
file(READ "${CPACK_SKYFIX_LICENSE_DATA}" data)
file(WRITE "${doc}/copyright" "${licence}\n${erfa}\n${data}")

file(GLOB_RECURSE pages
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]")
find_program(GZIP gzip REQUIRED)
foreach(page IN LISTS pages)
  execute_process(COMMAND ${GZIP} -9nf ${page} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${page} failed")
  endif()
endforeach()
