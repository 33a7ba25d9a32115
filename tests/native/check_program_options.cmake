# cmake -DPROGRAM=<path> -DNAME=<name> -DVERSION=<x.y.z>
#       -DCASE=help|version|unknown|no_mouse|help_full|version_closed
#       -P check_program_options.cmake
# The command line of a program: --help and --version answer on standard output
# and succeed; --no-mouse runs the program, which here, without a terminal,
# says so in one line on standard error with status 1; anything else is
# refused in one line on standard error with status 2. Nothing reaches
# standard output but the answers. An answer that cannot be written (standard
# output on a full disk, or closed) fails with one line on standard error and
# status 1.
set(arguments_help --help)
set(arguments_version --version)
set(arguments_unknown --frobnicate)
set(arguments_no_mouse --no-mouse)
set(arguments_help_full --help)
set(arguments_version_closed --version)
set(argument ${arguments_${CASE}})
if(NOT argument)
    message(FATAL_ERROR "unknown case ${CASE}")
endif()

function(fail problem)
    message(FATAL_ERROR "${NAME} ${argument}: ${problem}\n"
                        "status: ${status}\nstdout:\n${out}\nstderr:\n${err}")
endfunction()

if(CASE STREQUAL "help_full" OR CASE STREQUAL "version_closed")
    if(CASE STREQUAL "help_full")
        execute_process(COMMAND ${PROGRAM} ${argument}
                        INPUT_FILE /dev/null OUTPUT_FILE /dev/full
                        RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 20)
    else()
        execute_process(COMMAND sh -c "exec \"$0\" \"$1\" >&-" ${PROGRAM} ${argument}
                        INPUT_FILE /dev/null
                        RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 20)
    endif()
    if(NOT status EQUAL 1)
        fail("exit status is not 1")
    endif()
    if(NOT err MATCHES "^${NAME}: write error: [^\n]+\n$")
        fail("standard error is not one line saying the write failed")
    endif()
    return()
endif()

execute_process(COMMAND ${PROGRAM} ${argument}
                INPUT_FILE /dev/null
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 20)

if(CASE STREQUAL "unknown" OR CASE STREQUAL "no_mouse")
    if(CASE STREQUAL "unknown" AND NOT status EQUAL 2)
        fail("exit status is not 2")
    endif()
    if(CASE STREQUAL "no_mouse" AND NOT (status EQUAL 1 AND err MATCHES "not a terminal"))
        fail("the program did not run and find no terminal")
    endif()
    if(NOT out STREQUAL "")
        fail("standard output is not empty")
    endif()
    string(REGEX MATCHALL "\n" newlines "${err}")
    list(LENGTH newlines line_count)
    if(NOT line_count EQUAL 1 OR NOT err MATCHES ".\n$")
        fail("standard error is not exactly one line")
    endif()
    return()
endif()

if(NOT status EQUAL 0)
    fail("exit status is not 0")
endif()
if(NOT err STREQUAL "")
    fail("standard error is not empty")
endif()
if(CASE STREQUAL "help")
    # The usage is the program's own short text about itself, its keys and
    # its mouse.
    string(TOLOWER "${out}" lower)
    if(NOT out MATCHES "^Usage: ${NAME} \\[--no-mouse \\| --help \\| --version\\]\n"
       OR NOT lower MATCHES "keys?[ :]" OR NOT lower MATCHES "\nmouse:"
       OR NOT out MATCHES "\n$")
        fail("standard output is not a usage text naming the keys and the mouse")
    endif()
elseif(NOT out STREQUAL "${NAME} ${VERSION}\n")
    fail("standard output is not \"${NAME} ${VERSION}\"")
endif()
