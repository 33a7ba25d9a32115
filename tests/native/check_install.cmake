# cmake -DBUILD_DIR=<build> -DPREFIX=<empty directory> -DPROGRAMS=<a;b;...>
#       -DPAGES=<a.1.gz;b.1.gz;...> -DREADME=<share/doc/mazewalk/README.md.gz>
#       -DDOCS=<share/doc/mazewalk/copyright;...>
#       -DHEADERS=<include directory> -DLIBDIR=<lib> -P check_install.cmake
# An install into a fresh prefix holds every program, executable, in bin/, its
# manual page in share/man/man1/, the README in share/doc/mazewalk/ and the
# copyright files and changelogs in share/doc/<package>/ (nothing else in share/); the public headers exactly as the source
# tree has them under include/tui (nothing of the terminal backend's own), the
# four libraries, the CMake package and the two pkg-config files; and nothing
# else in those places.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status}):\n${out}${err}")
endif()

set(expected_programs ${PROGRAMS})
set(expected_pages ${PAGES})
list(SORT expected_programs)
list(SORT expected_pages)
file(GLOB installed_programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
file(GLOB installed_pages RELATIVE ${PREFIX}/share/man/man1 ${PREFIX}/share/man/man1/*)
list(SORT installed_programs)
list(SORT installed_pages)
if(NOT installed_programs STREQUAL expected_programs)
    message(FATAL_ERROR "bin/ holds \"${installed_programs}\", expected \"${expected_programs}\"")
endif()
if(NOT installed_pages STREQUAL expected_pages)
    message(FATAL_ERROR "share/man/man1/ holds \"${installed_pages}\", expected \"${expected_pages}\"")
endif()
file(GLOB_RECURSE installed_shared_files RELATIVE ${PREFIX} ${PREFIX}/share/*)
set(expected_shared_files ${expected_pages})
list(TRANSFORM expected_shared_files PREPEND share/man/man1/)
list(APPEND expected_shared_files ${README} ${DOCS})
list(SORT expected_shared_files)
list(SORT installed_shared_files)
if(NOT installed_shared_files STREQUAL expected_shared_files)
    message(FATAL_ERROR "share/ holds \"${installed_shared_files}\", "
                        "expected \"${expected_shared_files}\"")
endif()
file(GLOB_RECURSE expected_headers RELATIVE ${HEADERS} ${HEADERS}/tui/*)
file(GLOB_RECURSE installed_headers RELATIVE ${PREFIX}/include ${PREFIX}/include/*)
list(SORT expected_headers)
list(SORT installed_headers)
if(NOT installed_headers STREQUAL expected_headers)
    message(FATAL_ERROR "include/ holds \"${installed_headers}\", expected \"${expected_headers}\"")
endif()

set(expected_library_files
    cmake/tui/tuiConfig.cmake cmake/tui/tuiConfigVersion.cmake cmake/tui/tuiTargets.cmake
    libtui-console.a libtui-demo.a libtui-terminal.a libtui-ui.a libtui-vt.a libtui.a
    pkgconfig/tui-demo.pc pkgconfig/tui-ui.pc pkgconfig/tui.pc)
file(GLOB_RECURSE installed_library_files RELATIVE ${PREFIX}/${LIBDIR} ${PREFIX}/${LIBDIR}/*)
# The exported targets of each build type come in a file of their own.
list(FILTER installed_library_files EXCLUDE REGEX "^cmake/tui/tuiTargets-[a-z]+\\.cmake$")
list(SORT installed_library_files)
if(NOT installed_library_files STREQUAL expected_library_files)
    message(FATAL_ERROR "${LIBDIR}/ holds \"${installed_library_files}\", "
                        "expected \"${expected_library_files}\"")
endif()

foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND test -x ${PREFIX}/bin/${program} RESULT_VARIABLE not_executable)
    if(not_executable)
        message(FATAL_ERROR "bin/${program} is not executable")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
