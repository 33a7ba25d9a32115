# The Debian packages, made by CPack from the install components of
# cmake/Install.cmake: mazewalk (the programs) and libtui-dev (the library).
# Only this project's own build makes them.

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Without the programs (MAZEWALK_PROGRAMS=OFF) only libtui-dev is made.
if(MAZEWALK_PROGRAMS)
    set(CPACK_COMPONENTS_ALL programs development)
else()
    set(CPACK_COMPONENTS_ALL development)
endif()
set(CPACK_PACKAGE_NAME mazewalk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MAZEWALK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${MAZEWALK_DEBIAN_REVISION})
# Both come from one source package, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE mazewalk)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

# The packages install into /usr, and their library directory is the one the
# build was configured with: only a build configured for /usr (the deb preset)
# has Debian's multiarch one, so cpack refuses any other.
set(CPACK_MAZEWALK_CONFIGURED_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_MAZEWALK_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageLayout.cmake)

# The programs: mazewalk, in section misc. The first line of a description is
# the package's summary.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME mazewalk)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION misc)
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
# are what a program built on it needs besides: the C++ standard library's
# development files, named by the package that holds the compiler's
# libstdc++.so (libstdc++-12-dev, say: the name libstdc++-dev is only
# virtual), and TUI_DEB_DEPENDS, the development files of what the terminal
# backend links.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
cmake_path(SET libstdcxx NORMALIZE "${libstdcxx}")
execute_process(COMMAND dpkg-query --search ${libstdcxx} OUTPUT_VARIABLE libstdcxx_owner
                RESULT_VARIABLE not_owned ERROR_QUIET)
if(NOT not_owned AND libstdcxx_owner MATCHES "^(libstdc\\+\\+-[0-9]+-dev)[:,]")
    set(TUI_DEB_LIBSTDCXX ${CMAKE_MATCH_1})
else()
    set(TUI_DEB_LIBSTDCXX libstdc++-dev)
endif()
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtui-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "text-mode interface library of mazewalk: development files\n"
    "Framed windows with drop shadows, push buttons, message boxes, input boxes,\n"
    "a menu bar and pull-down menus on an 80 by 25 screen of coloured character\n"
    "cells, shown on the terminal or on a headless console for tests. Two builds:\n"
    "tui (CMake target tui::tui, pkg-config tui) and the demo build (tui::demo,\n"
    "tui-demo). Static libraries, headers, CMake package and pkg-config files.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${TUI_DEB_LIBSTDCXX}${TUI_DEB_DEPENDS}")

foreach(component PROGRAMS DEVELOPMENT)
    string(REPLACE ";" "" CPACK_DEBIAN_${component}_DESCRIPTION
                   "${CPACK_DEBIAN_${component}_DESCRIPTION}")
endforeach()

include(CPack)
