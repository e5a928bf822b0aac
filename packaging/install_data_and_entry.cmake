# Runs at install time, after the programs are in place: the postal data, the
# user's files of the edition that was in use, the link "current" to this
# edition, the links in bin/ and the desktop entry. Everything it writes but
# the user's own files goes into install_manifest.txt.

set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
# The folder of the editions as the installed system sees it, and where it
# and this edition's program folder are now.
set(editions "${CMAKE_INSTALL_PREFIX}/${VELKORIA_INSTALL_FOLDER}")
set(staged_editions "${root}/${VELKORIA_INSTALL_FOLDER}")
set(staged "${staged_editions}/${VELKORIA_EDITION_FOLDER}")
set(current "${staged_editions}/current")
# The stable way in: bin/ and the desktop entry start Velkoria through it, so
# they start whichever edition it leads to.
set(entry "${editions}/current")

# The program folder in use before this install: the one "current" leads to,
# or one of the earlier layout, which had the programs in the editions' folder
# itself. Nothing when that is this edition's folder.
set(previous "")
if(IS_SYMLINK "${current}")
    file(READ_SYMLINK "${current}" target)
    if(NOT IS_ABSOLUTE "${target}")
        set(target "${staged_editions}/${target}")
    endif()
    if(IS_DIRECTORY "${target}")
        set(previous "${target}")
    endif()
elseif(EXISTS "${staged_editions}/velkoria-check" AND NOT IS_DIRECTORY "${staged_editions}/velkoria-check")
    set(previous "${staged_editions}")
endif()
if(previous)
    file(REAL_PATH "${previous}" previous)
    file(REAL_PATH "${staged}" this_edition)
    if(previous STREQUAL this_edition)
        set(previous "")
    endif()
endif()

# The user's options and the version checker's settings go with the user, as
# they do when the version checker installs an edition.
if(previous)
    foreach(file IN ITEMS data/setup.dat data/tolerance.dat data/business_codes.dat
                          data/export_encoding.dat sub_program/tidewatch.ini)
        if(EXISTS "${previous}/${file}" AND NOT IS_DIRECTORY "${previous}/${file}")
            get_filename_component(parent "${staged}/${file}" DIRECTORY)
            file(MAKE_DIRECTORY "${parent}")
            file(COPY_FILE "${previous}/${file}" "${staged}/${file}")
            message(STATUS "Carrying over: ${previous}/${file}")
        endif()
    endforeach()
endif()

# Whether `folder` holds data/`name` by hand: neither the build's file
# (whose hash is `built_hash`) nor the one an install put there.
function(postal_data_by_hand folder name built_hash out)
    set(result FALSE)
    if(EXISTS "${folder}/data/${name}")
        file(SHA256 "${folder}/data/${name}" present_hash)
        set(installed_hash "")
        if(EXISTS "${folder}/data/.${name}.installed")
            file(READ "${folder}/data/.${name}.installed" installed_hash)
        endif()
        if(NOT present_hash STREQUAL built_hash AND NOT present_hash STREQUAL installed_hash)
            set(result TRUE)
        endif()
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()
# The postal data, KEN_ALL.CSV and JIGYOSYO.CSV. A file that an install did
# not put there (Japan Post's file, copied in by hand) is kept, and one in
# the folder that was in use is carried over; otherwise the build's is
# installed, when the build has one.
function(install_postal_data name built)
    set(hash "")
    if(EXISTS "${built}")
        file(SHA256 "${built}" hash)
    endif()
    set(data "${staged}/data")
    set(stamp "${data}/.${name}.installed")
    postal_data_by_hand("${staged}" "${name}" "${hash}" keep)
    set(carry FALSE)
    if(previous AND NOT keep)
        postal_data_by_hand("${previous}" "${name}" "${hash}" carry)
    endif()
    if(keep)
        message(STATUS "Keeping: ${data}/${name} (not put there by an install)")
    elseif(carry)
        file(MAKE_DIRECTORY "${data}")
        file(COPY_FILE "${previous}/data/${name}" "${data}/${name}")
        message(STATUS "Carrying over: ${previous}/data/${name} (not put there by an install)")
    elseif(EXISTS "${built}")
        file(INSTALL "${built}" DESTINATION "${data}")
        file(WRITE "${stamp}" "${hash}")
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${stamp}")
        set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
    endif()
endfunction()
list(GET VELKORIA_BUILT_FILES 0 built_data)
install_postal_data(KEN_ALL.CSV "${built_data}")
get_filename_component(built_data_folder "${built_data}" DIRECTORY)
install_postal_data(JIGYOSYO.CSV "${built_data_folder}/JIGYOSYO.CSV")

# "current" leads to this edition from now on. A new link made beside it
# takes its place in one step: the link is never missing, and the folder it
# led to stays as it was.
set(fresh "${staged_editions}/.current-new")
file(REMOVE "${fresh}")
file(CREATE_LINK "${VELKORIA_EDITION_FOLDER}" "${fresh}" SYMBOLIC)
file(RENAME "${fresh}" "${current}")
message(STATUS "Linking: ${current} -> ${VELKORIA_EDITION_FOLDER}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${current}")

# Links to the commands, relative so that the tree may move as a whole.
set(commands velkoria-check)
if(VELKORIA_HAS_WINDOWS)
    list(APPEND commands velkoria)
endif()
file(MAKE_DIRECTORY "${root}/bin")
foreach(command IN LISTS commands)
    file(RELATIVE_PATH target "${CMAKE_INSTALL_PREFIX}/bin" "${entry}/${command}")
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
set(exec "${entry}/velkoria")
foreach(reserved "\\" "\"" "`" "$")
    string(REPLACE "${reserved}" "\\${reserved}" exec "${exec}")
endforeach()
string(REPLACE "%" "%%" exec "\"${exec}\"")
desktop_string("${exec}" EXEC)
desktop_string("${entry}/velkoria" TRY_EXEC)
desktop_string("${entry}/velkoria.svg" ICON)
set(WM_CLASS "velkoria")
set(desktop_entry "${root}/share/applications/velkoria.desktop")
configure_file("${VELKORIA_DESKTOP_TEMPLATE}" "${desktop_entry}" @ONLY)
message(STATUS "Installing: ${desktop_entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktop_entry}")

# The desktop learns that the entry opens CSV files; a staged install leaves
# that to the system it lands on.
find_program(update_desktop_database update-desktop-database)
if(update_desktop_database AND "$ENV{DESTDIR}" STREQUAL "")
    execute_process(COMMAND "${update_desktop_database}" -q "${root}/share/applications")
endif()
