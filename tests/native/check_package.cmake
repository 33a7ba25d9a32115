# cmake -DBUILD_DIR=<build> -DOUTPUT_DIR=<scratch directory> -DPROGRAMS=<a;b;...>
#       -DPAGES=<a.1.gz;b.1.gz;...> -DREADME=<share/doc/mazewalk/README.md.gz>
#       -DHEADERS=<include directory> -DLIBDIR=<lib/triplet> -DVERSION=<x.y.z>
#       -DSOURCE_DIR=<source tree> -DCXX=<compiler> "-DFLAGS=<extra flags>"
#       -P check_package.cmake
# Builds the two Debian packages with CPack into a scratch directory and reads
# them back with dpkg-deb: mazewalk with every program in usr/bin, every
# manual page in usr/share/man/man1 and the README in usr/share/doc/mazewalk,
# libtui-dev with the public headers, and the libraries, the CMake package and
# the pkg-config files in usr/LIBDIR (lib/<triplet> on Debian); their control fields;
# no file in both, so that they install together and apart. libtui-dev is then
# unpacked, and its CMake package and pkg-config files must lead to its own
# files: the package is found, and the example links with pkg-config alone.
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
    message("dpkg-deb is not installed: no Debian package to check")
    return()
endif()

file(REMOVE_RECURSE ${OUTPUT_DIR})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake
                        -G DEB -B ${OUTPUT_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(programs_deb ${OUTPUT_DIR}/mazewalk_${VERSION}-1_amd64.deb)
set(development_deb ${OUTPUT_DIR}/libtui-dev_${VERSION}-1_amd64.deb)
file(GLOB packages ${OUTPUT_DIR}/*.deb)
list(SORT packages)
if(NOT status EQUAL 0 OR NOT packages STREQUAL "${development_deb};${programs_deb}")
    message(FATAL_ERROR "cpack made \"${packages}\" (status ${status}):\n${out}${err}")
endif()

# --- What each package holds ---------------------------------------------------

set(programs_files ${PROGRAMS})
list(TRANSFORM programs_files PREPEND "./usr/bin/")
set(page_entries ${PAGES})
list(TRANSFORM page_entries PREPEND "./usr/share/man/man1/")
list(APPEND programs_files ${page_entries} ./usr/${README})

# The libraries go where Debian keeps them for this architecture, as
# dpkg-architecture names it.
find_program(DPKG_ARCHITECTURE dpkg-architecture)
if(DPKG_ARCHITECTURE)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE triplet
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT LIBDIR STREQUAL "lib/${triplet}")
        message(FATAL_ERROR "libtui-dev puts its libraries in usr/${LIBDIR}, not in Debian's "
                            "usr/lib/${triplet} (a build directory configured by an older "
                            "version may hold CMAKE_INSTALL_LIBDIR=lib: configure it --fresh)")
    endif()
endif()
file(GLOB_RECURSE development_files RELATIVE ${HEADERS} ${HEADERS}/tui/*)
list(TRANSFORM development_files PREPEND "./usr/include/")
set(library_files libtui.a libtui-demo.a libtui-console.a libtui-terminal.a libtui-ui.a
    cmake/tui/tuiConfig.cmake cmake/tui/tuiConfigVersion.cmake cmake/tui/tuiTargets.cmake
    cmake/tui/tuiTargets-build-type.cmake pkgconfig/tui.pc pkgconfig/tui-demo.pc
    pkgconfig/tui-ui.pc)
list(TRANSFORM library_files PREPEND "./usr/${LIBDIR}/")
list(APPEND development_files ${library_files})

foreach(kind programs development)
    execute_process(COMMAND ${DPKG_DEB} -c ${${kind}_deb} OUTPUT_VARIABLE listing)
    # The files alone, directories left out; the name is the listing's last field.
    string(REGEX MATCHALL "[^ ]+[^/]\n" files "${listing}")
    list(TRANSFORM files STRIP)
    # The exported targets of the build type come in a file named after it.
    list(TRANSFORM files REPLACE "/tuiTargets-[a-z]+\\.cmake$" "/tuiTargets-build-type.cmake")
    list(SORT files)
    set(expected ${${kind}_files})
    list(SORT expected)
    if(NOT files STREQUAL expected)
        message(FATAL_ERROR "${${kind}_deb} holds \"${files}\",\nexpected \"${expected}\"")
    endif()
endforeach()

# --- Control fields ----------------------------------------------------------------

set(programs_fields "Package: mazewalk\n" "Section: games\n"
    "Description: maze workbench for the text terminal, with three interface demos\n"
    "Depends: [^\n]*libc6[^\n]*libstdc\\+\\+6")
set(development_fields "Package: libtui-dev\n" "Section: libdevel\n"
    "Description: text-mode interface library of mazewalk: development files\n"
    "Depends: libstdc\\+\\+-dev, libncurses-dev\n")
foreach(kind programs development)
    execute_process(COMMAND ${DPKG_DEB} -f ${${kind}_deb} Package Version Section Maintainer
                            Depends Description
                    OUTPUT_VARIABLE fields)
    foreach(field ${${kind}_fields} "Version: ${VERSION}-1\n"
                  "Maintainer: mazewalk developers <mazewalk@localhost>\n")
        if(NOT fields MATCHES "${field}")
            message(FATAL_ERROR "${${kind}_deb}: control fields lack \"${field}\":\n${fields}")
        endif()
    endforeach()
endforeach()

# --- libtui-dev's files are where its CMake and pkg-config files say ------------

set(root ${OUTPUT_DIR}/root)
execute_process(COMMAND ${DPKG_DEB} -x ${development_deb} ${root} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/native/find_tui
                        -B ${OUTPUT_DIR}/find_tui -DTUI_REQUEST=${VERSION}
                        -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "tui found in ${root}/usr/${LIBDIR}/cmake/tui\n")
    message(FATAL_ERROR "find_package(tui) in the unpacked libtui-dev failed:\n${out}")
endif()
set(ENV{PKG_CONFIG_PATH} ${root}/usr/${LIBDIR}/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} ${root}/usr/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs tui OUTPUT_VARIABLE pc_flags
                COMMAND_ERROR_IS_FATAL ANY)
string(STRIP "${pc_flags}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
execute_process(COMMAND ${CXX} -std=c++20 ${flags} ${SOURCE_DIR}/examples/main.cpp
                        ${SOURCE_DIR}/examples/hello.cpp ${pc_flags} -o ${OUTPUT_DIR}/hello
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the example does not build on the unpacked libtui-dev:\n${out}")
endif()
execute_process(COMMAND ${OUTPUT_DIR}/hello --version OUTPUT_VARIABLE out)
if(NOT out STREQUAL "hello 1.0\n")
    message(FATAL_ERROR "the example built on libtui-dev printed \"${out}\" for --version")
endif()
file(REMOVE_RECURSE ${OUTPUT_DIR})
