# A program compiled for the mazewalk build and linked with the demo build's
# library must fail to link, naming the build it looked for, instead of running
# one build's code on the other's objects; compiled for the demo build, the
# same program links.
#
# Variables: CXX, SOURCE, INCLUDE_DIR, LIBRARIES (the demo build's library and
# what it needs), WORK_DIR, FLAGS (the sanitizer flags of the build, if any).

file(MAKE_DIRECTORY ${WORK_DIR})

function(link_program output_variable result_variable)
    execute_process(
        COMMAND ${CXX} -std=c++20 ${FLAGS} ${ARGN} -I${INCLUDE_DIR} ${SOURCE} ${LIBRARIES}
                -o ${WORK_DIR}/program
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    set(${output_variable} "${output}${errors}" PARENT_SCOPE)
    set(${result_variable} ${result} PARENT_SCOPE)
endfunction()

link_program(errors result)
if(result EQUAL 0)
    message(FATAL_ERROR "compiled for the mazewalk build, the program linked with the demo build")
endif()
if(NOT errors MATCHES "undefined reference to `tui::maze_build::MessageBox")
    message(FATAL_ERROR "the link failed, but not for the build's symbols:\n${errors}")
endif()

link_program(errors result -DTUI_DEMO_BUILD)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "compiled for the demo build, the program did not link:\n${errors}")
endif()
