# Test executables beside their code. An engine test links the engine alone;
# a window test runs under Qt's offscreen platform, with a time limit because
# a box that no test answers would wait for ever.

# Tests keep what the programs cache between runs in a folder of the build's
# own, never in the user's cache folder (platform/cache_folder.h).
set(VELKORIA_TEST_CACHE_ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")

function(velkoria_engine_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE velkoria_engine velkoria_test_support GTest::gtest_main)
    if(WIN32)
        # Under Wine (cmake/Windows.cmake) every start of a program costs,
        # so each test program runs whole, as one test.
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_server)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES
            PROPERTIES ENVIRONMENT "${VELKORIA_TEST_CACHE_ENVIRONMENT}")
    endif()
endfunction()

function(velkoria_window_test name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE velkoria_windows velkoria_window_test_support Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;${VELKORIA_TEST_CACHE_ENVIRONMENT}" TIMEOUT 120)
endfunction()

# Programs run as a user runs them, each in its own process on a virtual
# screen of the test's own (tests/support/desktop_session.py); every wait in
# them is bounded, and the whole test has a time limit.
function(velkoria_desktop_test name script)
    add_test(NAME ${name}
        COMMAND Python3::Interpreter -m unittest -v ${script}
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "PYTHONPATH=${PROJECT_SOURCE_DIR}/tests/support;VELKORIA_PROGRAM_DIR=${VELKORIA_PROGRAM_DIR};${VELKORIA_TEST_CACHE_ENVIRONMENT}"
        TIMEOUT 600)
endfunction()
