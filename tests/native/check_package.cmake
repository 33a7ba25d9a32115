# cmake -DBUILD_DIR=<build> -DOUTPUT_DIR=<scratch directory> -DPROGRAMS=<a;b;...>
#       -DPAGES=<a.1.gz;b.1.gz;...> -DVERSION=<x.y.z> -P check_package.cmake
# Builds the Debian package with CPack into a scratch directory and reads it
# back with dpkg-deb: its control fields and a file list with every program in
# usr/bin and every manual page in usr/share/man/man1.
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
    message("dpkg-deb is not installed: no Debian package to check")
    return()
endif()

file(REMOVE_RECURSE ${OUTPUT_DIR})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake
                        -G DEB -B ${OUTPUT_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB packages ${OUTPUT_DIR}/*.deb)
list(LENGTH packages package_count)
if(NOT status EQUAL 0 OR NOT package_count EQUAL 1)
    message(FATAL_ERROR "cpack made ${package_count} packages (status ${status}):\n${out}${err}")
endif()

execute_process(COMMAND ${DPKG_DEB} -c ${packages} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
set(entries ${PROGRAMS})
list(TRANSFORM entries PREPEND "./usr/bin/")
set(page_entries ${PAGES})
list(TRANSFORM page_entries PREPEND "./usr/share/man/man1/")
foreach(entry IN LISTS entries page_entries)
    string(FIND "${listing}" " ${entry}\n" at)
    if(at LESS 0)
        message(FATAL_ERROR "${packages} lacks ${entry}:\n${listing}")
    endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -f ${packages} Package Version Section Maintainer Depends
                OUTPUT_VARIABLE fields)
foreach(field "Package: mazewalk\n" "Version: ${VERSION}-1\n" "Section: games\n"
              "Maintainer: mazewalk developers <mazewalk@localhost>\n"
              "Depends: [^\n]*libc6[^\n]*libstdc\\+\\+6")
    if(NOT fields MATCHES "${field}")
        message(FATAL_ERROR "control fields lack \"${field}\":\n${fields}")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUTPUT_DIR})
