# Runs at install time, after the programs are in place: the postal data,
# the desktop entry and the links in bin/. Everything it writes goes into
# install_manifest.txt.

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
# The program folder as the installed system sees it, and where it is now.
set(folder "${CMAKE_INSTALL_PREFIX}/${VELKORIA_INSTALL_FOLDER}")
set(staged "${root}/${VELKORIA_INSTALL_FOLDER}")

# The postal data. A KEN_ALL.CSV that an earlier install did not put there
# (Japan Post's file, copied in by hand) is kept.
list(GET VELKORIA_BUILT_FILES 0 built_data)
set(data "${staged}/data")
set(stamp "${data}/.KEN_ALL.CSV.installed")
file(SHA256 "${built_data}" built_hash)
set(keep FALSE)
if(EXISTS "${data}/KEN_ALL.CSV")
    file(SHA256 "${data}/KEN_ALL.CSV" present_hash)
    set(installed_hash "")
    if(EXISTS "${stamp}")
        file(READ "${stamp}" installed_hash)
    endif()
    if(NOT present_hash STREQUAL built_hash AND NOT present_hash STREQUAL installed_hash)
        set(keep TRUE)
    endif()
endif()
if(keep)
    message(STATUS "Keeping: ${data}/KEN_ALL.CSV (not put there by an install)")
else()
    file(INSTALL "${built_data}" DESTINATION "${data}")
    file(WRITE "${stamp}" "${built_hash}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${stamp}")
endif()

# Links to the commands, relative so that the tree may move as a whole.
set(commands velkoria-check)
if(VELKORIA_HAS_WINDOWS)
    list(APPEND commands velkoria)
endif()
file(MAKE_DIRECTORY "${root}/bin")
foreach(command IN LISTS commands)
    file(RELATIVE_PATH target "${CMAKE_INSTALL_PREFIX}/bin" "${folder}/${command}")
    set(link "${root}/bin/${command}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
    message(STATUS "Linking: ${link} -> ${target}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()

if(NOT VELKORIA_HAS_WINDOWS)
    return()
endif()

# The desktop entry. Exec takes the path quoted, with the characters that the
# quoting reserves escaped, and then every backslash doubled as any value of
# the file does; a percent sign is doubled, since %f stands for the file.
function(desktop_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
set(exec "${folder}/velkoria")
foreach(reserved "\\" "\"" "`" "$")
    string(REPLACE "${reserved}" "\\${reserved}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "\"${exec}\"")
desktop_string("${exec}" EXEC)
desktop_string("${folder}/velkoria" TRY_EXEC)
desktop_string("${folder}/velkoria.svg" ICON)
set(WM_CLASS "velkoria")
set(entry "${root}/share/applications/velkoria.desktop")
configure_file("${VELKORIA_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
message(STATUS "Installing: ${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# The desktop learns that the entry opens CSV files; a staged install leaves
# that to the system it lands on.
find_program(update_desktop_database update-desktop-database)
if(update_desktop_database AND "$ENV{DESTDIR}" STREQUAL "")
    execute_process(COMMAND "${update_desktop_database}" -q "${root}/share/applications")
endif()
