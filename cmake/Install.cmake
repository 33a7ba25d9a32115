# Installing the four programs as ordinary Linux software (the binaries on
# PATH, their manual pages where man(1) looks, the README beside them) and the
# interface library as a package other programs build on (headers, static
# libraries, a CMake package and pkg-config files). Two install components,
# programs and development, become two Debian packages (cmake/Package.cmake).

# The library directory is GNUInstallDirs' own choice, made when the build is
# configured: plain lib/ for a prefix of one's own (the default /usr/local,
# or `cmake --install --prefix ~/.local` later), Debian's multiarch
# lib/<triplet> for a build configured for /usr, as the deb preset that makes
# the Debian packages is.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# What the install copies from the build: the six libraries and, where they
# are built, the programs. The target `installable` builds them all.
set(TUI_INSTALLED_LIBRARIES tui_console tui_vt tui_terminal tui_maze tui_demo tui_ui)
set(MAZEWALK_INSTALLED_TARGETS ${TUI_INSTALLED_LIBRARIES})
if(MAZEWALK_PROGRAMS)
    list(APPEND MAZEWALK_INSTALLED_TARGETS ${MAZEWALK_PROGRAM_NAMES})
endif()
if(PROJECT_IS_TOP_LEVEL)
    add_custom_target(installable)
    add_dependencies(installable ${MAZEWALK_INSTALLED_TARGETS})
    set(MAZEWALK_BUILD_FIRST "cmake --build ${CMAKE_BINARY_DIR} --target installable")
else()
    set(MAZEWALK_BUILD_FIRST "cmake --build ${CMAKE_BINARY_DIR}")
endif()

# An install, or a package, after a build of mazewalk alone would copy some
# files and stop at the first one not built, leaving a half-filled prefix: so
# before copying anything every install checks that all it copies is there,
# whichever component it installs, and names what is missing.
set(MAZEWALK_BUILT_FILES "")
foreach(target IN LISTS MAZEWALK_INSTALLED_TARGETS)
    list(APPEND MAZEWALK_BUILT_FILES "$<TARGET_FILE:${target}>")
endforeach()
string(CONFIGURE [[
set(mazewalk_built_files "@MAZEWALK_BUILT_FILES@")
set(mazewalk_missing "")
foreach(file IN LISTS mazewalk_built_files)
    if(NOT EXISTS "${file}")
        file(RELATIVE_PATH file "@CMAKE_BINARY_DIR@" "${file}")
        string(APPEND mazewalk_missing "\n    ${file}")
    endif()
endforeach()
if(mazewalk_missing)
    message(FATAL_ERROR "Nothing was installed: not built yet in @CMAKE_BINARY_DIR@:"
                        "${mazewalk_missing}\nBuild them first: @MAZEWALK_BUILD_FIRST@")
endif()
]] MAZEWALK_CHECK_BUILT @ONLY)
install(CODE "${MAZEWALK_CHECK_BUILT}" ALL_COMPONENTS)

# --- The programs ----------------------------------------------------------------

# The pages name the project version in their title line, written out in the
# source so that `man -l docs/man/x.1` reads as the installed page does; a test
# checks it against the project version. They are installed gzipped, as Debian
# wants them and man reads them, with no name or time stamp inside so that
# every build gives the same bytes; so is the README, which the About page and
# the pages send the user to.
find_program(MAZEWALK_GZIP gzip)
function(mazewalk_installed_form source directory variable)
    get_filename_component(name ${source} NAME)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    if(MAZEWALK_GZIP)
        set(gzipped ${PROJECT_BINARY_DIR}/${directory}/${name}.gz)
        file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/${directory})
        execute_process(COMMAND ${MAZEWALK_GZIP} -9nc ${source} OUTPUT_FILE ${gzipped}
                        COMMAND_ERROR_IS_FATAL ANY)
        set(source ${gzipped})
    endif()
    set(${variable} ${source} PARENT_SCOPE)
endfunction()

if(MAZEWALK_PROGRAMS)
    set(MAZEWALK_INSTALLED_MAN_PAGES "")
    foreach(program IN LISTS MAZEWALK_PROGRAM_NAMES)
        mazewalk_installed_form(${PROJECT_SOURCE_DIR}/docs/man/${program}.1 docs/man page)
        list(APPEND MAZEWALK_INSTALLED_MAN_PAGES ${page})
    endforeach()
    install(FILES ${MAZEWALK_INSTALLED_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT programs)
    mazewalk_installed_form(${PROJECT_SOURCE_DIR}/README.md docs MAZEWALK_INSTALLED_README)
    install(FILES ${MAZEWALK_INSTALLED_README} DESTINATION ${CMAKE_INSTALL_DOCDIR}
            COMPONENT programs)
    install(TARGETS ${MAZEWALK_PROGRAM_NAMES} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT programs)
endif()

# --- The library ---------------------------------------------------------------

# The public headers are include/tui as a whole; the terminal backend's own
# headers stay in lib/terminal and lib/vt and are never installed.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tui DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)
install(TARGETS ${TUI_INSTALLED_LIBRARIES} EXPORT tuiTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# find_package(tui 1.0 CONFIG REQUIRED) gives tui::tui, tui::demo and tui::ui; the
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

# pkg-config files for both builds and the modern layer. The prefix is found from the file's own
# place, so the same file serves any install prefix and the Debian package.
# The libraries are static, so what the terminal backend and the console
# layer link (TUI_PC_LIBS)
# goes into Libs: a program links with `pkg-config --libs` alone.
set(TUI_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TUI_PC_PREFIX_FROM_PCFILEDIR /root/${TUI_PKGCONFIG_DIR} /root)
string(REGEX REPLACE "/$" "" TUI_PC_PREFIX_FROM_PCFILEDIR "${TUI_PC_PREFIX_FROM_PCFILEDIR}")
foreach(variant tui tui-demo tui-ui)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${variant}.pc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${variant}.pc @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${variant}.pc DESTINATION ${TUI_PKGCONFIG_DIR}
            COMPONENT development)
endforeach()

# --- The licence and the packages' changelog -----------------------------------

# LICENSE (the MIT licence, Debian's "Expat") goes beside the programs and
# beside the library as their copyright files, in Debian's machine-readable
# form.
set(MAZEWALK_COPYRIGHT ${PROJECT_BINARY_DIR}/docs/copyright)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE: no copyright line before the licence's terms")
endif()
set(licence_holders "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" licence_terms)
string(REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REPLACE "\n" "\n " licence_terms " ${licence_terms}")
file(CONFIGURE OUTPUT ${MAZEWALK_COPYRIGHT} CONTENT [[
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: mazewalk
Upstream-Contact: @MAZEWALK_MAINTAINER@

Files: *
Copyright: @licence_holders@
License: Expat
@licence_terms@
]] @ONLY)
set(MAZEWALK_PROGRAMS_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/mazewalk)
set(TUI_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/libtui-dev)
if(MAZEWALK_PROGRAMS)
    install(FILES ${MAZEWALK_COPYRIGHT} DESTINATION ${MAZEWALK_PROGRAMS_DOCDIR}
            COMPONENT programs)
endif()
install(FILES ${MAZEWALK_COPYRIGHT} DESTINATION ${TUI_DOCDIR} COMPONENT development)

# A build configured for /usr, the one the Debian packages come from, also
# installs what only Debian reads: each package's changelog, gzipped, and
# lintian's overrides. A project that takes the library in installs neither.
set(MAZEWALK_DEBIAN_REVISION 1)
if(PROJECT_IS_TOP_LEVEL AND CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
    set(MAZEWALK_DEBIAN_FILES ON)
else()
    set(MAZEWALK_DEBIAN_FILES OFF)
endif()
function(mazewalk_debian_files package docdir component)
    set(debian ${PROJECT_BINARY_DIR}/docs/debian)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in
                   ${debian}/changelog.Debian @ONLY)
    mazewalk_installed_form(${debian}/changelog.Debian docs/debian changelog)
    install(FILES ${changelog} DESTINATION ${docdir} COMPONENT ${component})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides.in
                   ${debian}/${package}/${package} @ONLY)
    install(FILES ${debian}/${package}/${package}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT ${component})
endfunction()
if(MAZEWALK_DEBIAN_FILES)
    if(MAZEWALK_PROGRAMS)
        mazewalk_debian_files(mazewalk ${MAZEWALK_PROGRAMS_DOCDIR} programs)
    endif()
    mazewalk_debian_files(libtui-dev ${TUI_DOCDIR} development)
endif()
