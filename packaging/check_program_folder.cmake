# Runs first at install time: stops the install, before anything is copied,
# when the build's program folder lacks a file that the installed program
# needs, when the install could not end by moving the link "current", or
# when it would move "current" back from a newer edition without being told
# to (the environment variable VELKORIA_OLDER=1).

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

# An edition's folder is "velkoria-<edition>", numbered on ("-2") by the
# version checker when that name was taken. A newer edition in use is left
# in use unless the user asks to go back.
if(IS_SYMLINK "${current}" AND NOT "$ENV{VELKORIA_OLDER}" STREQUAL "1")
    file(READ_SYMLINK "${current}" in_use)
    get_filename_component(in_use "${in_use}" NAME)
    if(in_use MATCHES "^velkoria-([0-9]+(\\.[0-9]+)*)(-[0-9]+)?$")
        set(edition_in_use "${CMAKE_MATCH_1}")
        if(edition_in_use VERSION_GREATER VELKORIA_EDITION)
            message(FATAL_ERROR "${current} leads to Velkoria ${edition_in_use}, which is newer "
                                "than this build's ${VELKORIA_EDITION}: nothing was installed. "
                                "To go back to ${VELKORIA_EDITION} all the same, install with "
                                "VELKORIA_OLDER=1 cmake --install <build folder>")
        endif()
    endif()
endif()
