# Prints FOLDER/manual.html to OUTPUT with headless Chromium (cmake -P).
# SOURCES are copied beside the page first. Chromium runs with a fresh profile
# and nothing that would reach the network; the PDF takes its place only once
# it is whole.

foreach(source IN LISTS SOURCES)
    file(COPY "${source}" DESTINATION "${FOLDER}")
endforeach()

set(profile "${FOLDER}/chromium-profile")
file(REMOVE_RECURSE "${profile}")
get_filename_component(output_folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_folder}")
set(partial "${OUTPUT}.partial")
file(REMOVE "${partial}")

execute_process(
    COMMAND "${CHROMIUM}" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run
        --disable-background-networking --disable-component-update --disable-sync
        --disable-extensions --user-data-dir=${profile}
        --no-pdf-header-footer --generate-pdf-document-outline
        --print-to-pdf=${partial} "${FOLDER}/manual.html"
    RESULT_VARIABLE failed
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    TIMEOUT 180)
file(REMOVE_RECURSE "${profile}")
if(failed OR NOT EXISTS "${partial}")
    message(FATAL_ERROR "Chromium did not print the manual (${failed}):\n${output}")
endif()
file(SIZE "${partial}" size)
if(size LESS 10000)
    message(FATAL_ERROR "Chromium printed a manual of only ${size} bytes")
endif()
file(RENAME "${partial}" "${OUTPUT}")
