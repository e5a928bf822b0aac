# Run at every build (cmake -P). Puts the derived KEN_ALL.CSV into the
# program folder unless a file that this step did not put there is in its
# place, and writes help/about.dat for whichever file is there. CHANGED is
# touched when either file's content changes.
#
# DERIVED is empty when the packages are missing. STAMP holds the hash of
# the file this step last installed: a file with another hash was installed
# by the setup or the user and is never replaced. Its edition is its date,
# which unzip takes from the zip entry.

set(target "${PROGRAM_DIR}/data/KEN_ALL.CSV")

set(ours FALSE)
if(EXISTS "${target}" AND EXISTS "${STAMP}")
    file(READ "${STAMP}" installed_hash)
    file(SHA256 "${target}" target_hash)
    if(target_hash STREQUAL installed_hash)
        set(ours TRUE)
    endif()
endif()

if(EXISTS "${target}" AND NOT ours)
    file(TIMESTAMP "${target}" edition "%Y-%m-%d")
elseif(DERIVED)
    file(SHA256 "${DERIVED}" derived_hash)
    if(NOT ours OR NOT derived_hash STREQUAL target_hash)
        file(MAKE_DIRECTORY "${PROGRAM_DIR}/data")
        file(COPY_FILE "${DERIVED}" "${target}.partial")
        file(RENAME "${target}.partial" "${target}")
        file(WRITE "${STAMP}" "${derived_hash}")
    endif()
    set(edition "${DERIVED_EDITION}")
elseif(EXISTS "${target}")
    set(edition "${DERIVED_EDITION}")
else()
    message(WARNING "${target} is missing and no derived file was built: run scripts/setup.sh")
    return()
endif()

execute_process(
    COMMAND "${WRITE_ABOUT}" "${VERSION}" "${edition}" "${PROGRAM_DIR}/help/about.dat"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "Could not write ${PROGRAM_DIR}/help/about.dat")
endif()

# A file whose date changes only when the data or the about box's text do,
# for what is made from them.
file(SHA256 "${target}" data_hash)
file(SHA256 "${PROGRAM_DIR}/help/about.dat" about_hash)
file(WRITE "${CHANGED}.new" "${data_hash} ${about_hash}\n")
file(COPY_FILE "${CHANGED}.new" "${CHANGED}" ONLY_IF_DIFFERENT)
file(REMOVE "${CHANGED}.new")
