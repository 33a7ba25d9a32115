# utf8proc, where grapheme clusters and display widths come from: Debian's
# libutf8proc-dev in the native builds; in the web build (emscripten) the
# same version compiled with emcc from Debian's source package, which
# tools/fetch-debian-source unpacks when it is not there yet.
#
# Gives TUI_UTF8PROC_LINK, what tui_console links, and TUI_UTF8PROC_INCLUDE_DIR.
if(EMSCRIPTEN)
    set(TUI_UTF8PROC_SOURCE_DIR ${PROJECT_SOURCE_DIR}/build/debian-sources/utf8proc
        CACHE PATH "Debian's source package of utf8proc, unpacked, for the web build")
    if(NOT EXISTS ${TUI_UTF8PROC_SOURCE_DIR}/utf8proc.c)
        message(STATUS "Fetching Debian's source package of utf8proc")
        execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-debian-source utf8proc
                                ${TUI_UTF8PROC_SOURCE_DIR}
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "The web build needs Debian's source package of utf8proc in "
                                "${TUI_UTF8PROC_SOURCE_DIR} (tools/fetch-debian-source utf8proc "
                                "${TUI_UTF8PROC_SOURCE_DIR})")
        endif()
    endif()
    enable_language(C)
    add_library(tui_utf8proc STATIC ${TUI_UTF8PROC_SOURCE_DIR}/utf8proc.c)
    target_compile_definitions(tui_utf8proc PUBLIC UTF8PROC_STATIC)
    # Its warnings are its maintainers' business, not this build's -Werror.
    target_compile_options(tui_utf8proc PRIVATE -w)
    set(TUI_UTF8PROC_INCLUDE_DIR ${TUI_UTF8PROC_SOURCE_DIR})
    set(TUI_UTF8PROC_LINK tui_utf8proc)
else()
    find_path(TUI_UTF8PROC_INCLUDE_DIR utf8proc.h REQUIRED)
    find_library(TUI_UTF8PROC_LIBRARY NAMES utf8proc REQUIRED)
    # An installed package finds utf8proc where it is installed
    # (tuiConfig.cmake makes tui::utf8proc).
    set(TUI_UTF8PROC_LINK $<BUILD_INTERFACE:${TUI_UTF8PROC_LIBRARY}>
                          $<INSTALL_INTERFACE:tui::utf8proc>)
endif()
