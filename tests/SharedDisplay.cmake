# Tests that show windows on the shared display of scripts/test take it one at
# a time: top-level windows of two test processes on one display take each
# other's focus. Call at the end of a test folder's CMakeLists.txt; tests that
# start a display of their own are left out by name.
function(kolt_share_display)
    cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
    get_property(display_tests DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY TESTS)
    if(ARG_EXCEPT)
        list(REMOVE_ITEM display_tests ${ARG_EXCEPT})
    endif()
    if(display_tests)
        set_tests_properties(${display_tests} PROPERTIES RESOURCE_LOCK shared_display)
    endif()
endfunction()
