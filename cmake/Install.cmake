# Installing the four programs as ordinary Linux software: the binaries on
# PATH, their manual pages where man(1) looks, and a Debian package of both.
include(GNUInstallDirs)

set(MAZEWALK_PROGRAMS mazewalk numprompt menudemo buttondemo)

# The pages name the project version in their title line, written out in the
# source so that `man -l docs/man/x.1` reads as the installed page does; a test
# checks it against the project version. Tests read them from
# MAZEWALK_MAN_PAGES. They are installed gzipped, as Debian wants them and man
# reads them, with no name or time stamp inside so that every build gives the
# same bytes.
find_program(MAZEWALK_GZIP gzip)
set(MAZEWALK_MAN_PAGES "")
set(MAZEWALK_INSTALLED_MAN_PAGES "")
foreach(program IN LISTS MAZEWALK_PROGRAMS)
    set(page ${PROJECT_SOURCE_DIR}/docs/man/${program}.1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
    list(APPEND MAZEWALK_MAN_PAGES ${page})
    if(MAZEWALK_GZIP)
        set(gzipped ${CMAKE_BINARY_DIR}/docs/man/${program}.1.gz)
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/docs/man)
        execute_process(COMMAND ${MAZEWALK_GZIP} -9nc ${page} OUTPUT_FILE ${gzipped}
                        COMMAND_ERROR_IS_FATAL ANY)
        set(page ${gzipped})
    endif()
    list(APPEND MAZEWALK_INSTALLED_MAN_PAGES ${page})
endforeach()
install(FILES ${MAZEWALK_INSTALLED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS ${MAZEWALK_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mazewalk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "mazewalk developers <mazewalk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "maze workbench for the text terminal, with three interface demos")
set(CPACK_PACKAGE_DESCRIPTION
    "mazewalk defines a maze of up to 30 by 20 cells, lets the user draw its walls\n"
    "with the arrow keys, saves and loads it as a small file, and shows a\n"
    "depth-first search walking it and painting the way. numprompt, menudemo and\n"
    "buttondemo show the input box, the menu bar and the push button of the\n"
    "text-mode interface library the workbench is built on.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

find_program(MAZEWALK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MAZEWALK_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()

include(CPack)
