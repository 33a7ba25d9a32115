# cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory> -P check_readme_install.cmake
# The README's own lines, as a new user runs them in a fresh copy of the tree:
# its first command (with --version for the program it starts), then the lines
# of its "Installing" section in order, with HOME in the scratch directory.
# Between the two, an install run too early must copy nothing and say what to
# build, and cpack in the release build must refuse with the line that makes
# the packages. After them the prefix of one's own holds the library in plain
# lib/, where the README's PKG_CONFIG_PATH finds it, and the packages the
# README names are there; native.debian_package and native.lintian check them.
set(CLONE ${WORK_DIR}/clone)
set(HOME ${WORK_DIR}/home)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${CLONE} ${HOME})
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

# --- A fresh copy: the files a clone has, as they are in the working tree ------

find_program(GIT git)
if(GIT)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard
                    RESULT_VARIABLE not_a_checkout OUTPUT_VARIABLE tracked ERROR_QUIET)
endif()
if(GIT AND NOT not_a_checkout)
    string(REPLACE "\n" ";" tracked "${tracked}")
    set(present "")
    foreach(file IN LISTS tracked)
        if(EXISTS ${SOURCE_DIR}/${file} AND NOT IS_DIRECTORY ${SOURCE_DIR}/${file})
            string(APPEND present "${file}\n")
        endif()
    endforeach()
    file(WRITE ${WORK_DIR}/files ${present})
    run("copying the tree" tar -C ${SOURCE_DIR} -cf ${WORK_DIR}/tree.tar -T ${WORK_DIR}/files)
else()
    run("copying the tree" tar -C ${SOURCE_DIR} --exclude=./build -cf ${WORK_DIR}/tree.tar .)
endif()
run("unpacking the copy" tar -C ${CLONE} -xf ${WORK_DIR}/tree.tar)
file(REMOVE ${WORK_DIR}/tree.tar)
if(EXISTS ${CLONE}/build)
    message(FATAL_ERROR "the copy of the tree already holds a build directory")
endif()

# --- The README's lines ------------------------------------------------------------

file(READ ${CLONE}/README.md readme)
string(REGEX MATCH "\n    ([^\n]+)\n" first "${readme}")
set(first "${CMAKE_MATCH_1}")
string(FIND "${readme}" "\n## Installing\n" start)
string(SUBSTRING "${readme}" ${start} -1 section)
string(SUBSTRING "${section}" 1 -1 section)
string(FIND "${section}" "\n## " end)
string(SUBSTRING "${section}" 0 ${end} section)
string(REGEX MATCHALL "\n    [^\n]+" lines "${section}")
list(TRANSFORM lines REPLACE "^\n    " "")
# A line of comment alone continues the comment of the line before.
list(FILTER lines EXCLUDE REGEX "^ *#")
set(install_line "")
foreach(line IN LISTS lines)
    if(line MATCHES "^cmake --install ")
        set(install_line "${line}")
    endif()
endforeach()
if(NOT first MATCHES "&& build/release/maze/mazewalk$" OR NOT install_line)
    message(FATAL_ERROR "README: no first command starting mazewalk (\"${first}\") or no "
                        "install line in \"Installing\": ${lines}")
endif()

set(ENV{HOME} ${HOME})
# The machine is shared: no build takes every core.
set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} 4)
function(readme_line line)
    run("README: ${line}" bash -euo pipefail -c "${line}" WORKING_DIRECTORY ${CLONE})
    set(output "${output}" PARENT_SCOPE)
endfunction()

readme_line("${first} --version")
if(NOT output MATCHES "mazewalk [0-9.]+\n$")
    message(FATAL_ERROR "the first command's mazewalk --version printed:\n${output}")
endif()

# --- Too early: nothing installed, nothing packaged, and the way on said -----------

execute_process(COMMAND bash -c "${install_line}" WORKING_DIRECTORY ${CLONE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX REPLACE "[ \n]+" " " said "${out}")
if(status EQUAL 0 OR NOT said MATCHES "Nothing was installed"
   OR NOT said MATCHES " demos/numprompt "
   OR NOT said MATCHES "cmake --build ${CLONE}/build/release --target installable")
    message(FATAL_ERROR "after the first command \"${install_line}\" gave (${status}):\n${out}")
endif()
if(EXISTS ${HOME}/.local)
    file(GLOB_RECURSE left RELATIVE ${HOME}/.local ${HOME}/.local/*)
    message(FATAL_ERROR "the refused install left files in ~/.local: ${left}")
endif()
execute_process(COMMAND cpack -G DEB WORKING_DIRECTORY ${CLONE}/build/release
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX REPLACE "[ \n]+" " " said "${out}")
file(GLOB made ${CLONE}/build/release/*.deb)
if(status EQUAL 0 OR made OR NOT said MATCHES "cmake --workflow --preset deb")
    message(FATAL_ERROR "cpack in build/release made \"${made}\" (${status}):\n${out}")
endif()

# --- Every line of "Installing" -----------------------------------------------------

foreach(line IN LISTS lines)
    if(line MATCHES "^sudo apt-get install ./([^ ]+)")
        # Not run: it changes the system. What it installs must be there.
        if(NOT EXISTS ${CLONE}/${CMAKE_MATCH_1})
            message(FATAL_ERROR "README installs ${CMAKE_MATCH_1}, which the lines before "
                                "did not make")
        endif()
        continue()
    endif()
    readme_line("${line}")
    if(line MATCHES "^PKG_CONFIG_PATH=")
        set(pkg_config_output "${output}")
    endif()
endforeach()

# The library in plain lib/ of the prefix, found where the README says.
set(prefix ${HOME}/.local)
foreach(file lib/libtui.a lib/libtui-demo.a lib/pkgconfig/tui.pc lib/cmake/tui/tuiConfig.cmake
             bin/mazewalk bin/numprompt bin/menudemo bin/buttondemo)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "~/.local/${file} is not installed")
    endif()
endforeach()
file(GLOB lib_entries RELATIVE ${prefix}/lib ${prefix}/lib/*-linux-gnu*)
if(lib_entries)
    message(FATAL_ERROR "~/.local/lib holds a multiarch directory: ${lib_entries}")
endif()
if(NOT pkg_config_output MATCHES "-L([^ \n]+) ")
    message(FATAL_ERROR "the README's pkg-config line printed no -L: \"${pkg_config_output}\"")
endif()
get_filename_component(libdir "${CMAKE_MATCH_1}" REALPATH)
get_filename_component(expected_libdir ${prefix}/lib REALPATH)
if(NOT libdir STREQUAL expected_libdir OR NOT pkg_config_output MATCHES " -ltui ")
    message(FATAL_ERROR "pkg-config points to ${libdir}, not ${expected_libdir}: "
                        "\"${pkg_config_output}\"")
endif()

file(GLOB packages RELATIVE ${CLONE}/build/deb ${CLONE}/build/deb/*.deb)
list(SORT packages)
if(NOT packages MATCHES "^libtui-dev_[^;]+_amd64\\.deb;mazewalk_[^;]+_amd64\\.deb$")
    message(FATAL_ERROR "build/deb holds the packages \"${packages}\"")
endif()
