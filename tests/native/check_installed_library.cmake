# cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory>
#       -DLIBDIR=<lib> -DCXX=<compiler> -DGENERATOR=<generator> "-DFLAGS=<extra flags>"
#       -P check_installed_library.cmake
# The library as a program outside the tree sees it: installed into an empty
# prefix, found by find_package (with its version checked) and by pkg-config,
# the example in examples/ and the program that links both builds are built
# out of the tree against that prefix alone, and their tests run; a target
# or a source file that takes both builds is refused.
set(PREFIX ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

include(${CMAKE_CURRENT_LIST_DIR}/run_step.cmake)

run("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

# The version file: any 1.x request is met, another major version is not.
foreach(request_and_found 1.0:found 1:found 1.0.0:found 0.9:refused 2.0:refused)
    string(REPLACE ":" ";" request_and_found ${request_and_found})
    list(GET request_and_found 0 request)
    list(GET request_and_found 1 expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/native/find_tui
                            -B ${WORK_DIR}/find-${request} -DTUI_REQUEST=${request}
                            -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_CXX_COMPILER=${CXX}
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(status EQUAL 0)
        set(found found)
    else()
        set(found refused)
    endif()
    if(NOT found STREQUAL expected)
        message(FATAL_ERROR "find_package(tui ${request}) was ${found}, expected ${expected}:\n${out}")
    endif()
endforeach()

# With CMake: configure, build and test out of the tree, against the prefix.
set(project_options -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${PREFIX}
                    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
foreach(project examples tests/both_builds)
    string(MAKE_C_IDENTIFIER ${project} name)
    set(build ${WORK_DIR}/cmake-${name})
    run("configuring ${project}" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/${project} -B ${build}
        ${project_options})
    run("building ${project}" ${CMAKE_COMMAND} --build ${build} --parallel 4)
    run("testing ${project}" ${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure
        --no-tests=error)
endforeach()
run("hello --version" ${WORK_DIR}/cmake-examples/hello --version)
if(NOT output STREQUAL "hello 1.0\n")
    message(FATAL_ERROR "hello --version printed \"${output}\"")
endif()

# With pkg-config: the same sources compiled with nothing but its flags; each
# side of the two-build program with its own build's flags.
find_program(PKG_CONFIG pkg-config)
if(NOT PKG_CONFIG)
    message(FATAL_ERROR "pkg-config is not installed")
endif()
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
function(pkg_flags variable)
    run("pkg-config ${ARGN}" ${PKG_CONFIG} ${ARGN})
    string(STRIP "${output}" output)
    separate_arguments(output UNIX_COMMAND "${output}")
    set(${variable} ${output} PARENT_SCOPE)
endfunction()
pkg_flags(tui_cflags --cflags tui)
pkg_flags(demo_cflags --cflags tui-demo)
pkg_flags(tui_libs --libs tui)
pkg_flags(both_libs --libs tui tui-demo)
pkg_flags(gtest_flags --cflags --libs gtest_main)
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
set(out ${WORK_DIR}/pkg-config)
file(MAKE_DIRECTORY ${out})
set(examples ${SOURCE_DIR}/examples)
set(both ${SOURCE_DIR}/tests/both_builds)
set(compile ${CXX} -std=c++20 ${flags})
run("pkg-config build of hello" ${compile} ${tui_cflags} ${examples}/main.cpp
    ${examples}/hello.cpp ${tui_libs} -o ${out}/hello)
run("pkg-config build of hello_test" ${compile} ${tui_cflags} -I${examples}
    ${examples}/hello_test.cpp ${examples}/hello.cpp ${tui_libs} ${gtest_flags} -o ${out}/hello_test)
run("pkg-config build of the maze side" ${compile} ${tui_cflags} -c ${both}/maze_side.cpp
    -o ${out}/maze_side.o)
run("pkg-config build of the demo side" ${compile} ${demo_cflags} -c ${both}/demo_side.cpp
    -o ${out}/demo_side.o)
run("pkg-config build of both_builds_test" ${compile} ${tui_cflags} ${both}/both_builds_test.cpp
    ${out}/maze_side.o ${out}/demo_side.o ${both_libs} ${gtest_flags} -o ${out}/both_builds_test)
execute_process(COMMAND ${compile} ${tui_cflags} ${demo_cflags} -fsyntax-only ${both}/maze_side.cpp
                RESULT_VARIABLE status OUTPUT_VARIABLE errors ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "compiled for both builds of tui")
    message(FATAL_ERROR "compiled with both builds' pkg-config flags, the maze side was not "
                        "refused for it (${status}):\n${errors}")
endif()
run("one build per target" ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}
    -DWORK_DIR=${WORK_DIR}/one-build-per-target -DCXX=${CXX} -DGENERATOR=${GENERATOR}
    -DPREFIX=${PREFIX} -P ${CMAKE_CURRENT_LIST_DIR}/check_one_build_per_target.cmake)
run("hello --version" ${out}/hello --version)
if(NOT output STREQUAL "hello 1.0\n")
    message(FATAL_ERROR "hello --version printed \"${output}\"")
endif()
run("hello_test" ${out}/hello_test)
run("both_builds_test" ${out}/both_builds_test)
file(REMOVE_RECURSE ${WORK_DIR})
