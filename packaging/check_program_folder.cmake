# Runs first at install time: stops the install, before anything is copied,
# when the build's program folder lacks a file that the installed program
# needs.

foreach(file IN LISTS VELKORIA_BUILT_FILES)
    if(NOT EXISTS "${file}")
        if(file MATCHES "manual\\.pdf$")
            message(FATAL_ERROR "${file} has not been built: the manual needs chromium and xvfb, "
                                "which scripts/setup.sh installs. Build again once they are there.")
        endif()
        message(FATAL_ERROR "${file} is missing: run scripts/setup.sh, which builds it.")
    endif()
endforeach()
