# cmake -DEMXX=<em++> -DNODE=<node> -DSOURCE_DIR=<tree> -DWEB_BUILD=<web build>
#       -DNATIVE=<text_answers> -DWORK_DIR=<scratch> -P check_web_text.cmake
# The text functions as the web build has them, utf8proc compiled from
# Debian's source package, answer as the native build's do, on Debian's
# libutf8proc: the same program linked against the web build's libraries and
# run under node prints what the native one prints.
file(MAKE_DIRECTORY ${WORK_DIR})
set(script ${WORK_DIR}/text_answers.js)
execute_process(COMMAND ${EMXX} -std=c++20 -fexceptions -sENVIRONMENT=node -sSINGLE_FILE
                        -I${SOURCE_DIR}/include ${SOURCE_DIR}/tests/screen/text_answers_main.cpp
                        ${WEB_BUILD}/lib/libtui_console.a ${WEB_BUILD}/lib/libtui_utf8proc.a
                        -o ${script}
                RESULT_VARIABLE failed ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(failed)
    message(FATAL_ERROR "linking the answers for the web failed:\n${output}")
endif()
execute_process(COMMAND ${NODE} ${script} OUTPUT_VARIABLE web RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the answers for the web failed under node")
endif()
execute_process(COMMAND ${NATIVE} OUTPUT_VARIABLE native COMMAND_ERROR_IS_FATAL ANY)
if(NOT web STREQUAL native)
    message(FATAL_ERROR "the web build answers\n${web}\nthe native one\n${native}")
endif()
