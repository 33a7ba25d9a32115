# cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory> -DCXX=<compiler>
#       -DGENERATOR=<generator> -P check_subproject.cmake
# Taken in by another project with add_subdirectory, the project gives that
# project the library and nothing else unless asked: none of our -Wall -Wextra
# -Werror reaches any compile command, no test or benchmark is configured (so
# neither GoogleTest nor Google Benchmark is needed), none of our programs is
# built, no CPack configuration is written over the consumer's, and the
# consumer's install holds only its own files. Asked with MAZEWALK_INSTALL, the
# install adds the library's files; with MAZEWALK_PROGRAMS, the programs are
# built and installed too.
file(REMOVE_RECURSE ${WORK_DIR})
set(BUILD ${WORK_DIR}/build)
include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

function(configure)
    run("configuring ${ARGN}" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/native/subproject
        -B ${BUILD} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
        -DMAZEWALK_SOURCE_DIR=${SOURCE_DIR} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON ${ARGN})
    run("building" ${CMAKE_COMMAND} --build ${BUILD} --parallel 4)
endfunction()

# The files an install into a fresh prefix holds, relative to it, sorted.
function(install_into prefix variable)
    file(REMOVE_RECURSE ${prefix})
    run("installing" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
    file(GLOB_RECURSE files RELATIVE ${prefix} ${prefix}/*)
    list(SORT files)
    set(${variable} "${files}" PARENT_SCOPE)
endfunction()

function(expect_files what files expected)
    list(SORT expected)
    if(NOT files STREQUAL expected)
        message(FATAL_ERROR "${what} holds \"${files}\",\nexpected \"${expected}\"")
    endif()
endfunction()

set(programs mazewalk/maze/mazewalk mazewalk/demos/numprompt mazewalk/demos/menudemo
    mazewalk/demos/buttondemo mazewalk/tools/screenshot/screenshot)

# --- By default: the library alone ------------------------------------------------

configure()
file(READ ${BUILD}/compile_commands.json commands)
foreach(flag -Werror -Wall -Wextra)
    string(FIND "${commands}" " ${flag} " at)
    if(at GREATER_EQUAL 0)
        message(FATAL_ERROR "a compile command carries ${flag}")
    endif()
endforeach()
foreach(file lib/console.cpp lib/classic/window.cpp examples/hello.cpp)
    string(FIND "${commands}" "${SOURCE_DIR}/${file}" at)
    if(at LESS 0)
        message(FATAL_ERROR "no compile command for ${file}: the check would see nothing")
    endif()
endforeach()
foreach(directory maze demos tools tests bench)
    string(FIND "${commands}" "${SOURCE_DIR}/${directory}/" at)
    if(at GREATER_EQUAL 0)
        message(FATAL_ERROR "${directory}/ is compiled inside another project")
    endif()
endforeach()
foreach(path mazewalk/tests mazewalk/bench CPackConfig.cmake CPackSourceConfig.cmake
             mazewalk/CPackConfig.cmake ${programs})
    if(EXISTS ${BUILD}/${path})
        message(FATAL_ERROR "${path} is made inside another project")
    endif()
endforeach()

run("hello --version" ${BUILD}/hello --version)
if(NOT output STREQUAL "hello 1.0\n")
    message(FATAL_ERROR "hello --version printed \"${output}\"")
endif()
install_into(${WORK_DIR}/consumer-only files)
expect_files("the consumer's install" "${files}" bin/hello)

# --- Asked for the library's install rules -----------------------------------------

configure(-DMAZEWALK_INSTALL=ON)
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/include/tui/*)
set(library_files lib/libtui.a lib/libtui-demo.a lib/libtui-console.a lib/libtui-terminal.a
    lib/libtui-ui.a lib/libtui-vt.a
    lib/cmake/tui/tuiConfig.cmake lib/cmake/tui/tuiConfigVersion.cmake
    lib/cmake/tui/tuiTargets.cmake lib/cmake/tui/tuiTargets-noconfig.cmake
    lib/pkgconfig/tui.pc lib/pkgconfig/tui-demo.pc lib/pkgconfig/tui-ui.pc
    share/doc/libtui-dev/copyright)
install_into(${WORK_DIR}/with-library files)
expect_files("the install with MAZEWALK_INSTALL" "${files}" "bin/hello;${headers};${library_files}")
if(EXISTS ${BUILD}/CPackConfig.cmake)
    message(FATAL_ERROR "MAZEWALK_INSTALL wrote a CPack configuration into the consumer's build")
endif()

# --- Asked for the programs too ------------------------------------------------------

configure(-DMAZEWALK_INSTALL=ON -DMAZEWALK_PROGRAMS=ON)
foreach(program IN LISTS programs)
    if(NOT EXISTS ${BUILD}/${program})
        message(FATAL_ERROR "MAZEWALK_PROGRAMS=ON did not build ${program}")
    endif()
endforeach()
install_into(${WORK_DIR}/with-programs files)
foreach(file bin/mazewalk bin/numprompt bin/menudemo bin/buttondemo)
    list(FIND files ${file} at)
    if(at LESS 0)
        message(FATAL_ERROR "MAZEWALK_PROGRAMS=ON did not install ${file}: \"${files}\"")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
