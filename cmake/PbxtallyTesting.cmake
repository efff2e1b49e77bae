# pbxtally_add_test(NAME SOURCES... LIBRARIES...)
# Adds one Qt Test executable and registers it with CTest. Widgets run on
# the offscreen platform so tests need no display.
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
endfunction()
