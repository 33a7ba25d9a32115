# cmake -DDEB_DIR=<directory with the two packages> -DWORK_DIR=<scratch directory>
#       -DPROGRAMS=<a;b;...> -DPAGES=<a.1.gz;b.1.gz;...> -DREADME=<share/doc/mazewalk/README.md.gz>
#       -DHEADERS=<include directory> -DTRIPLET=<x86_64-linux-gnu> -DVERSION=<x.y.z>
#       -DLICENSE=<LICENSE>
#       -DSOURCE_DIR=<source tree> -DCXX=<compiler> "-DMAINTAINER=<name <address>>"
#       -P check_package.cmake
# Reads the two Debian packages back with dpkg-deb: mazewalk with every
# program in usr/bin, every manual page in usr/share/man/man1 and the README in
# usr/share/doc/mazewalk, libtui-dev with the public headers, and the
# libraries, the CMake package and the pkg-config files in Debian's multiarch
# usr/lib/<triplet>, and each its copyright file (LICENSE in Debian's form),
# changelog and lintian overrides; their control fields; no file in both, so
# that they install together and apart. libtui-dev is then unpacked, and its CMake
# package and pkg-config files must lead to its own files: the package is
# found, and the example links with pkg-config alone.
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
    message("dpkg-deb is not installed: no Debian package to check")
    return()
endif()

set(OUTPUT_DIR ${WORK_DIR})
file(REMOVE_RECURSE ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${OUTPUT_DIR})
set(programs_deb ${DEB_DIR}/mazewalk_${VERSION}-1_amd64.deb)
set(development_deb ${DEB_DIR}/libtui-dev_${VERSION}-1_amd64.deb)
foreach(package ${programs_deb} ${development_deb})
    if(NOT EXISTS ${package})
        message(FATAL_ERROR "${package} was not made")
    endif()
endforeach()

# --- What each package holds ---------------------------------------------------

set(programs_files ${PROGRAMS})
list(TRANSFORM programs_files PREPEND "./usr/bin/")
set(page_entries ${PAGES})
list(TRANSFORM page_entries PREPEND "./usr/share/man/man1/")
list(APPEND programs_files ${page_entries} ./usr/${README})
# Each package's copyright file and changelog in its own directory, and its
# lintian overrides.
foreach(kind_and_package programs:mazewalk development:libtui-dev)
    string(REPLACE ":" ";" kind_and_package ${kind_and_package})
    list(GET kind_and_package 0 kind)
    list(GET kind_and_package 1 package)
    list(APPEND ${kind}_docs ./usr/share/doc/${package}/copyright
         ./usr/share/doc/${package}/changelog.Debian.gz ./usr/share/lintian/overrides/${package})
endforeach()
list(APPEND programs_files ${programs_docs})

# The libraries go where Debian keeps them for this architecture, as
# dpkg-architecture names it.
set(LIBDIR lib/${TRIPLET})
find_program(DPKG_ARCHITECTURE dpkg-architecture)
if(DPKG_ARCHITECTURE)
    execute_process(COMMAND ${DPKG_ARCHITECTURE} -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE triplet
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT TRIPLET STREQUAL triplet)
        message(FATAL_ERROR "the compiler's library architecture ${TRIPLET} is not Debian's "
                            "${triplet}")
    endif()
endif()
file(GLOB_RECURSE development_files RELATIVE ${HEADERS} ${HEADERS}/tui/*)
list(TRANSFORM development_files PREPEND "./usr/include/")
set(library_files libtui.a libtui-demo.a libtui-console.a libtui-terminal.a libtui-ui.a libtui-vt.a
    cmake/tui/tuiConfig.cmake cmake/tui/tuiConfigVersion.cmake cmake/tui/tuiTargets.cmake
    cmake/tui/tuiTargets-build-type.cmake pkgconfig/tui.pc pkgconfig/tui-demo.pc
    pkgconfig/tui-ui.pc)
list(TRANSFORM library_files PREPEND "./usr/${LIBDIR}/")
list(APPEND development_files ${library_files} ${development_docs})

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

set(programs_fields "Package: mazewalk\n" "Section: misc\n"
    "Description: maze workbench for the text terminal, with three interface demos\n"
    "Depends: [^\n]*libc6[^\n]*libstdc\\+\\+6")
set(development_fields "Package: libtui-dev\n" "Section: libdevel\n"
    "Description: text-mode interface library of mazewalk: development files\n"
    "Depends: libstdc\\+\\+-[0-9]+-dev, libncurses-dev, libutf8proc-dev\n")
foreach(kind programs development)
    execute_process(COMMAND ${DPKG_DEB} -f ${${kind}_deb} Package Source Version Section
                            Maintainer Depends Description
                    OUTPUT_VARIABLE fields)
    foreach(field ${${kind}_fields} "Source: mazewalk\n" "Version: ${VERSION}-1\n"
                  "Maintainer: ${MAINTAINER}\n")
        if(NOT fields MATCHES "${field}")
            message(FATAL_ERROR "${${kind}_deb}: control fields lack \"${field}\":\n${fields}")
        endif()
    endforeach()
endforeach()

# The README's contact section gives the Maintainer's address.
file(READ ${SOURCE_DIR}/README.md readme)
string(REGEX MATCH "<[^>]+>$" address "${MAINTAINER}")
string(REGEX MATCH "\n## Reporting a problem[^\n]*\n([^#]|#[^#])*" section "${readme}")
string(FIND "${section}" "${address}" address_at)
if(NOT address OR address_at LESS 0)
    message(FATAL_ERROR "the README's \"Reporting a problem\" section does not give the "
                        "Maintainer's address ${address}")
endif()

# --- Both carry the licence, and the changelog of this version ----------------

# The copyright file is LICENSE in Debian's form: its terms one space in, an
# empty line as " .".
file(READ ${LICENSE} licence)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$" terms "${licence}")
set(holders "${CMAKE_MATCH_1}")
set(terms "${CMAKE_MATCH_2}")
foreach(kind programs development)
    set(root ${OUTPUT_DIR}/${kind})
    execute_process(COMMAND ${DPKG_DEB} -x ${${kind}_deb} ${root} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB docdir ${root}/usr/share/doc/*)
    file(READ ${docdir}/copyright copyright)
    if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: ${holders}\nLicense: Expat\n(.*)$")
        message(FATAL_ERROR "${${kind}_deb}: copyright file not in Debian's form:\n${copyright}")
    endif()
    string(REGEX REPLACE "\n \\.\n" "\n\n" stated "\n${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\n " "\n" stated "${stated}")
    string(SUBSTRING "${stated}" 1 -1 stated)
    if(NOT stated STREQUAL terms)
        message(FATAL_ERROR "${${kind}_deb}: the copyright file's terms are not LICENSE's:\n"
                            "${stated}")
    endif()
    execute_process(COMMAND gzip -dc ${docdir}/changelog.Debian.gz OUTPUT_VARIABLE changelog
                    COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changelog MATCHES "^mazewalk \\(${VERSION}-1\\) [a-z]+; urgency=[a-z]+\n"
       OR NOT changelog MATCHES "\n -- ${MAINTAINER}  [A-Z][a-z][a-z], [0-9]+ ")
        message(FATAL_ERROR "${${kind}_deb}: changelog.Debian.gz does not start this "
                            "version's entry:\n${changelog}")
    endif()
endforeach()

# --- The programs are hardened -----------------------------------------------------

# lintian checks the fortified calls, the read-only relocations, BIND_NOW and
# PIE; it has no tag for the stack protector, whose failure handler every
# program then calls.
foreach(program IN LISTS PROGRAMS)
    execute_process(COMMAND readelf --dyn-syms --wide ${OUTPUT_DIR}/programs/usr/bin/${program}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    if(NOT symbols MATCHES " __stack_chk_fail")
        message(FATAL_ERROR "usr/bin/${program} is built without the stack protector")
    endif()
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
execute_process(COMMAND ${CXX} -std=c++20 ${SOURCE_DIR}/examples/main.cpp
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
file(MAKE_DIRECTORY ${OUTPUT_DIR})
