# Installing the four programs as ordinary Linux software (the binaries on
# PATH, their manual pages where man(1) looks) and the interface library as a
# package other programs build on (headers, static libraries, a CMake package
# and pkg-config files). Two install components, programs and development,
# become two Debian packages: mazewalk and libtui-dev.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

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
install(FILES ${MAZEWALK_INSTALLED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT programs)

install(TARGETS ${MAZEWALK_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT programs)

# --- The library ---------------------------------------------------------------

# The public headers are include/tui as a whole; the terminal backend's own
# headers stay in lib/terminal and are never installed.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tui DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)
install(TARGETS tui_console tui_terminal tui_maze tui_demo EXPORT tuiTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# find_package(tui 1.0 CONFIG REQUIRED) gives tui::tui and tui::demo; the
# version file accepts any 1.x request.
set(TUI_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tui)
install(EXPORT tuiTargets NAMESPACE tui:: DESTINATION ${TUI_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tuiConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/tuiConfig.cmake
                              INSTALL_DESTINATION ${TUI_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/tuiConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tuiConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/tuiConfigVersion.cmake
        DESTINATION ${TUI_CMAKE_DIR} COMPONENT development)

# pkg-config files for both builds. The prefix is found from the file's own
# place, so the same file serves any install prefix and the Debian package.
# The libraries are static, so what the terminal backend links (TUI_PC_LIBS)
# goes into Libs: a program links with `pkg-config --libs` alone.
set(TUI_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TUI_PC_PREFIX_FROM_PCFILEDIR /root/${TUI_PKGCONFIG_DIR} /root)
string(REGEX REPLACE "/$" "" TUI_PC_PREFIX_FROM_PCFILEDIR "${TUI_PC_PREFIX_FROM_PCFILEDIR}")
foreach(variant tui tui-demo)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${variant}.pc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${variant}.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${variant}.pc DESTINATION ${TUI_PKGCONFIG_DIR}
            COMPONENT development)
endforeach()

# --- The Debian packages ---------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs development)
set(CPACK_PACKAGE_NAME mazewalk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "mazewalk developers <mazewalk@localhost>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# The programs: mazewalk, in section games. The first line of a description is
# the package's summary.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME mazewalk)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION
    "maze workbench for the text terminal, with three interface demos\n"
    "mazewalk defines a maze of up to 30 by 20 cells, lets the user draw its walls\n"
    "with the arrow keys, saves and loads it as a small file, and shows a\n"
    "depth-first search walking it and painting the way. numprompt, menudemo and\n"
    "buttondemo show the input box, the menu bar and the push button of the\n"
    "text-mode interface library the workbench is built on.")
find_program(MAZEWALK_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(MAZEWALK_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "libc6, libstdc++6")
endif()

# The library for building programs: static libraries, headers, the CMake
# package and the pkg-config files. It holds no program, so its dependencies
# are what a program built on it needs besides: a C++ standard library and
# TUI_DEB_DEPENDS, the development files of what the terminal backend links.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtui-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "text-mode interface library of mazewalk: development files\n"
    "Framed windows with drop shadows, push buttons, message boxes, input boxes,\n"
    "a menu bar and pull-down menus on an 80 by 25 screen of coloured character\n"
    "cells, shown on the terminal or on a headless console for tests. Two builds:\n"
    "tui (CMake target tui::tui, pkg-config tui) and the demo build (tui::demo,\n"
    "tui-demo). Static libraries, headers, CMake package and pkg-config files.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libstdc++-dev${TUI_DEB_DEPENDS}")

foreach(component PROGRAMS DEVELOPMENT)
    string(REPLACE ";" "" CPACK_DEBIAN_${component}_DESCRIPTION
                   "${CPACK_DEBIAN_${component}_DESCRIPTION}")
endforeach()

include(CPack)
