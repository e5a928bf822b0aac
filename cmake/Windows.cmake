# The Windows build (cmake/mingw-w64-x86_64.cmake): programs that need
# nothing beside them but data/, and tests that run under Wine.

# The wide forms of the system's calls, which keep every character of a path.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# The C++ runtime and the thread library go into each program.
add_link_options(-static)

if(BUILD_TESTING)
    # GoogleTest from Debian's sources, built by the cross compiler; they
    # name their targets GTest::gtest and GTest::gtest_main themselves.
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

    # Tests run under Wine, in a Wine folder of this build's own that is set
    # up once by the build, without a display.
    set(VELKORIA_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
    set(wine_environment "WINEPREFIX=${VELKORIA_WINE_PREFIX}" WINEDEBUG=-all
        "WINEDLLOVERRIDES=mscoree,mshtml=")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;--unset=DISPLAY;--unset=WAYLAND_DISPLAY;${wine_environment};wine")
    add_custom_command(OUTPUT "${VELKORIA_WINE_PREFIX}/system.reg"
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                ${wine_environment}
                sh -c "{ wineboot --init && wineserver --wait; } >'${CMAKE_BINARY_DIR}/wine-prefix.log' 2>&1"
        COMMENT "Setting up Wine for the tests (its report in wine-prefix.log)"
        VERBATIM)
    add_custom_target(wine_prefix ALL DEPENDS "${VELKORIA_WINE_PREFIX}/system.reg")
    # One Wine server for all the tests, instead of one started anew, for
    # seconds, whenever none has run for a while. Wine's own background
    # programs start with the first program and live as long as the server;
    # started here by a program of no account, they hold none of a test's
    # output, which CTest would otherwise wait on until the server ends.
    add_test(NAME WineServerStart COMMAND sh -c
        "{ wineserver --persistent && wine cmd.exe /c exit; } </dev/null >/dev/null 2>&1")
    set_tests_properties(WineServerStart PROPERTIES ENVIRONMENT "${wine_environment}")
    add_test(NAME WineServerStop COMMAND "${CMAKE_COMMAND}" -E env ${wine_environment}
                                         wineserver --kill)
    set_tests_properties(WineServerStart PROPERTIES FIXTURES_SETUP wine_server)
    set_tests_properties(WineServerStop PROPERTIES FIXTURES_CLEANUP wine_server)
    # Wine's drive for the Linux file system, through which a test reaches
    # the build's and the source's files.
    set(VELKORIA_TEST_DRIVE "Z:")
endif()
