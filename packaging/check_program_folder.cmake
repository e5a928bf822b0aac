# Runs first at install time: stops the install, before anything is copied,
# when the build's program folder lacks a file that the installed program
# needs, or when the install could not end by moving the link "current".

foreach(file IN LISTS VELKORIA_BUILT_FILES)
    if(NOT EXISTS "${file}")
        if(file MATCHES "manual\\.pdf$")
            message(FATAL_ERROR "${file} has not been built: the manual needs chromium and xvfb, "
                                "which scripts/setup.sh installs. Build again once they are there.")
        endif()
        message(FATAL_ERROR "${file} is missing: run scripts/setup.sh, which builds it.")
    endif()
endforeach()

# The install ends by moving the link "current" to this edition: a file in
# its place would be lost, and a folder would stop the install halfway.
set(current "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VELKORIA_INSTALL_FOLDER}/current")
if(EXISTS "${current}" AND NOT IS_SYMLINK "${current}")
    message(FATAL_ERROR "${current} is not a link to an edition of Velkoria, which the install "
                        "puts there. Move it elsewhere and install again.")
endif()
