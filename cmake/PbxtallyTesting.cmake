# PBXTALLY_SANITIZE: sanitizers every target is built with, as -fsanitize
# takes them ("address", "address,undefined"); empty for none. The preset
# "asan" (CMakePresets.json) builds the windows' tests with AddressSanitizer.
set(PBXTALLY_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(PBXTALLY_SANITIZE)
    target_compile_options(pbxtally_options INTERFACE
        -fsanitize=${PBXTALLY_SANITIZE} -fno-omit-frame-pointer)
    target_link_options(pbxtally_options INTERFACE -fsanitize=${PBXTALLY_SANITIZE})
endif()

# pbxtally_add_test(NAME SOURCES... LIBRARIES...)
# Adds one Qt Test executable and registers it with CTest. Widgets run on
# the offscreen platform so tests need no display. Under CI (the variable CI
# set when the build is configured) a skipped case fails its test: CI has
# every package a test needs, so a skip there hides a check that never ran.
function(pbxtally_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE pbxtally_options Qt6::Test ${ARG_LIBRARIES})
    # Test tables are easier to read with plain string literals.
    target_compile_options(${name} PRIVATE -UQT_NO_CAST_FROM_ASCII -UQT_NO_CAST_TO_ASCII)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 600)
    if(DEFINED ENV{CI})
        set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "SKIP   : ")
    endif()
endfunction()
