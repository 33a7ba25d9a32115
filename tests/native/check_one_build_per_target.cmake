# cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch directory> -DCXX=<compiler>
#       -DGENERATOR=<generator> [-DPREFIX=<installed package>] -P check_one_build_per_target.cmake
# A target that links both builds of the library, directly or through another
# target, is refused when the build files are generated, for the property the
# builds disagree on, instead of compiling its sources for the demo build
# alone; one build, with the modern layer or without, is taken. A source file
# given both builds' definitions (both pkg-config files' flags, say) is refused
# by the headers. Against the source tree, or with PREFIX the installed package.
file(REMOVE_RECURSE ${WORK_DIR})
set(BUILD ${WORK_DIR}/build)
if(PREFIX)
    set(source_options -DCMAKE_PREFIX_PATH=${PREFIX})
    set(include_dir ${PREFIX}/include)
else()
    set(include_dir ${SOURCE_DIR}/include)
    set(source_options -DMAZEWALK_SOURCE_DIR=${SOURCE_DIR} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                       -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
endif()

foreach(case "tui::tui,tui::demo=refused" "tui::demo,maze_user=refused" "tui::tui,tui::ui=taken"
             "tui::demo,tui::ui=taken")
    string(REPLACE "=" ";" case ${case})
    list(GET case 0 linked)
    list(GET case 1 expected)
    string(REPLACE "," ";" linked "${linked}")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/one_target -B ${BUILD}
                            -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${source_options}
                            "-DTUI_LINKED=${linked}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(status EQUAL 0)
        set(outcome taken)
    else()
        set(outcome refused)
    endif()
    if(NOT outcome STREQUAL expected)
        message(FATAL_ERROR "a target linking ${linked} was ${outcome}, expected ${expected}:\n${out}")
    endif()
    if(outcome STREQUAL "refused" AND NOT out MATCHES "INTERFACE_TUI_BUILD property of \"tui")
        message(FATAL_ERROR "a target linking ${linked} was refused, but not for its builds:\n${out}")
    endif()
endforeach()

execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -DTUI_MAZE_BUILD -DTUI_DEMO_BUILD
                        -I${include_dir} ${CMAKE_CURRENT_LIST_DIR}/wrong_build_program.cpp
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
    message(FATAL_ERROR "a source file compiled for both builds was taken")
endif()
if(NOT out MATCHES "compiled for both builds of tui")
    message(FATAL_ERROR "a source file compiled for both builds was refused, but not for that:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
