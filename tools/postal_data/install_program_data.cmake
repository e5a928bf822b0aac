# Run at every build (cmake -P). Puts the derived KEN_ALL.CSV and
# JIGYOSYO.CSV into the program folder unless a file that this step did not
# put there is in its place, and writes help/about.dat for whichever files
# are there. CHANGED is touched when a file's content changes.
#
# DERIVED and DERIVED_BUSINESS are empty when their packages are missing.
# STAMP and BUSINESS_STAMP hold the hash of the file this step last
# installed: a file with another hash was installed by the setup or the user
# and is never replaced. Its edition is its date, which unzip takes from the
# zip entry.

# Installs `derived` as data/`name` unless a file placed by hand is there,
# and sets `edition_var` to the edition of the file in place: empty when
# there is none.
function(install_data_file name derived derived_edition stamp edition_var)
    set(target "${PROGRAM_DIR}/data/${name}")
    set(ours FALSE)
    if(EXISTS "${target}" AND EXISTS "${stamp}")
        file(READ "${stamp}" installed_hash)
        file(SHA256 "${target}" target_hash)
        if(target_hash STREQUAL installed_hash)
            set(ours TRUE)
        endif()
    endif()

    set(edition "")
    if(EXISTS "${target}" AND NOT ours)
        file(TIMESTAMP "${target}" edition "%Y-%m-%d")
    elseif(derived)
        file(SHA256 "${derived}" derived_hash)
        if(NOT ours OR NOT derived_hash STREQUAL target_hash)
            file(MAKE_DIRECTORY "${PROGRAM_DIR}/data")
            file(COPY_FILE "${derived}" "${target}.partial")
            file(RENAME "${target}.partial" "${target}")
            file(WRITE "${stamp}" "${derived_hash}")
        endif()
        set(edition "${derived_edition}")
    elseif(EXISTS "${target}")
        set(edition "${derived_edition}")
    endif()
    set(${edition_var} "${edition}" PARENT_SCOPE)
endfunction()

install_data_file(KEN_ALL.CSV "${DERIVED}" "${DERIVED_EDITION}" "${STAMP}" edition)
if(NOT edition)
    message(WARNING "${PROGRAM_DIR}/data/KEN_ALL.CSV is missing and no derived file was built: "
                    "run scripts/setup.sh")
    return()
endif()
install_data_file(JIGYOSYO.CSV "${DERIVED_BUSINESS}" "${DERIVED_BUSINESS_EDITION}"
                  "${BUSINESS_STAMP}" business_edition)

execute_process(
    COMMAND "${WRITE_ABOUT}" "${VERSION}" "${edition}" ${business_edition}
            "${PROGRAM_DIR}/help/about.dat"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "Could not write ${PROGRAM_DIR}/help/about.dat")
endif()

# A file whose date changes only when the data or the about box's text do,
# for what is made from them.
set(hashes "")
foreach(file "data/KEN_ALL.CSV" "data/JIGYOSYO.CSV" "help/about.dat")
    if(EXISTS "${PROGRAM_DIR}/${file}")
        file(SHA256 "${PROGRAM_DIR}/${file}" hash)
        string(APPEND hashes "${hash} ")
    endif()
endforeach()
file(WRITE "${CHANGED}.new" "${hashes}\n")
file(COPY_FILE "${CHANGED}.new" "${CHANGED}" ONLY_IF_DIFFERENT)
file(REMOVE "${CHANGED}.new")
