# cmake -DCTEST=<ctest> -DBUILD_DIR=<build tree> -P check_test_names.cmake
# Every test's name, as CTest lists it, is under 100 characters and names its
# case in words: no value printed as its bytes, which change between builds.
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N
                OUTPUT_FILE ${BUILD_DIR}/test_names.txt RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
file(STRINGS ${BUILD_DIR}/test_names.txt lines REGEX "^ *Test +#[0-9]+: ")

set(faults "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^ *Test +#[0-9]+: " "" name "${line}")
    string(LENGTH "${name}" length)
    if(length GREATER_EQUAL 100)
        string(APPEND faults "\n  ${length} characters: ${name}")
    elseif(name MATCHES "-byte object <|GetParam\\(\\)|TypeParam")
        string(APPEND faults "\n  a value's bytes in the name: ${name}")
    endif()
endforeach()
list(LENGTH lines listed)
if(listed EQUAL 0)
    message(FATAL_ERROR "ctest -N listed no tests in ${BUILD_DIR}")
endif()
if(faults)
    message(FATAL_ERROR "test names to shorten or to name in words:${faults}")
endif()
