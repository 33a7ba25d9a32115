# Installing the four programs as ordinary Linux software (the binaries on
# PATH, their manual pages where man(1) looks, the README beside them) and the
# interface library as a package other programs build on (headers, static
# libraries, a CMake package and pkg-config files). Two install components,
# programs and development, become two Debian packages (cmake/Package.cmake).

# Debian keeps libraries in lib/<triplet> (multiarch); GNUInstallDirs chooses
# it only for the prefix /usr, but one build makes both the packages, which
# install into /usr, and `cmake --install` into any prefix, so here it is the
# libraries' place under every prefix. CMake's find_package looks in
# <prefix>/lib/<triplet>/cmake, and pkg-config's default path has
# /usr/lib/<triplet>/pkgconfig and /usr/local/lib/<triplet>/pkgconfig. A
# project that takes this one in keeps its own choice.
if(PROJECT_IS_TOP_LEVEL AND NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE
   AND EXISTS /etc/debian_version)
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH
        "Object code libraries (lib/${CMAKE_LIBRARY_ARCHITECTURE})")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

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
# headers stay in lib/terminal and are never installed.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tui DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT development)
install(TARGETS tui_console tui_terminal tui_maze tui_demo tui_ui EXPORT tuiTargets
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
# The libraries are static, so what the terminal backend links (TUI_PC_LIBS)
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
