# cmake -DBUILD_DIR=<build> -DPREFIX=<empty directory> -DPROGRAMS=<a;b;...>
#       -DPAGES=<a.1.gz;b.1.gz;...> -P check_install.cmake
# An install into a fresh prefix holds every program, executable, in bin/ and
# its manual page in share/man/man1/, and nothing else in those two places.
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
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND test -x ${PREFIX}/bin/${program} RESULT_VARIABLE not_executable)
    if(not_executable)
        message(FATAL_ERROR "bin/${program} is not executable")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
