#!/usr/bin/env bash
# Installs the build into a fresh prefix (with a space and Japanese in its
# path) and uses it from there: the layout, the links, the desktop entry, the
# batch command on the sample, Velkoria starting from its installed folder,
# and a second install that keeps a KEN_ALL.CSV put in by hand.
#
#   install_test.sh BUILD_DIR PROGRAM_DIR ADDRESS_BOOK PROGRAM_FOLDER_UNDER_PREFIX
set -euo pipefail
build=$1
program=$2
book=$3
under=$4

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [[ -x $program/velkoria && ! -f $program/help/manual.pdf ]]; then
    echo "SKIP: the build has no help/manual.pdf (chromium and xvfb are needed), so it cannot be installed"
    exit 77
fi

scratch=$(mktemp -d)
velkoria_pid=
cleanup() {
    [[ -z $velkoria_pid ]] || kill "$velkoria_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
prefix="$scratch/prefix with space/ホーム"
folder="$prefix/$under"

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    fail "the install failed: $(cat "$scratch/install.log")"

expected=(velkoria-check data/KEN_ALL.CSV help/about.dat velkoria.svg)
if [[ -x $program/velkoria ]]; then
    expected+=(velkoria help/manual.pdf)
fi
[[ ! -e $program/launcher ]] || expected+=(launcher)
[[ ! -e $program/sub_program/tidewatch ]] || expected+=(sub_program/tidewatch)
for file in "${expected[@]}"; do
    [[ -s $folder/$file ]] || fail "$folder/$file was not installed"
    cmp -s "$program/$file" "$folder/$file" || [[ -x $folder/$file ]] ||
        fail "$folder/$file differs from the build's"
done
[[ ! -e $folder/work && ! -e $folder/data/setup.dat ]] || fail "the install carries run-time files"

[[ $(readlink -f "$prefix/bin/velkoria-check") == $(readlink -f "$folder/velkoria-check") ]] ||
    fail "bin/velkoria-check does not lead to the program folder"

# The batch command, from bin/, reads the data of the folder it was installed to.
"$prefix/bin/velkoria-check" --name 1 --postal 2 --address 3 --address2 4 --header \
    --encoding utf-8 "$book" >"$scratch/out.csv" 2>"$scratch/err.txt" ||
    fail "velkoria-check failed: $(cat "$scratch/err.txt")"
[[ $(wc -l <"$scratch/out.csv") -eq 32 ]] || fail "velkoria-check wrote $(wc -l <"$scratch/out.csv") lines"
head -n 1 "$scratch/out.csv" | grep -q '^氏名,氏名（２）,郵便番号,住所,' || fail "no header line"
grep -q '計 31件' "$scratch/err.txt" || fail "no count of 31 records: $(cat "$scratch/err.txt")"

if [[ -x $program/velkoria ]]; then
    entry="$prefix/share/applications/velkoria.desktop"
    grep -qxF "Exec=\"$folder/velkoria\" %f" "$entry" || fail "Exec of $entry: $(grep ^Exec= "$entry")"
    grep -qxF "Icon=$folder/velkoria.svg" "$entry" || fail "Icon of $entry"
    grep -qx 'MimeType=text/csv;' "$entry" || fail "$entry opens no CSV files"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "$entry is not valid"
    fi
    [[ $(readlink -f "$prefix/bin/velkoria") == $(readlink -f "$folder/velkoria") ]] ||
        fail "bin/velkoria does not lead to the program folder"

    # Velkoria starts from bin/ as from the build: it builds its postal index
    # in the installed folder's work/ and shows its window. A hand-off folder
    # left in its own temporary folder makes it skip the version check.
    mkdir -p "$scratch/tmp/velkoria"
    TMPDIR="$scratch/tmp" QT_QPA_PLATFORM=offscreen "$prefix/bin/velkoria" \
        >"$scratch/velkoria.log" 2>&1 &
    velkoria_pid=$!
    for _ in $(seq 100); do
        [[ -z $(ls -A "$folder/work" 2>/dev/null) ]] || break
        sleep 0.2
    done
    [[ -n $(ls -A "$folder/work" 2>/dev/null) ]] ||
        fail "Velkoria built no postal index in $folder/work: $(cat "$scratch/velkoria.log")"
    sleep 1
    kill -0 "$velkoria_pid" 2>/dev/null || fail "Velkoria ended: $(cat "$scratch/velkoria.log")"
    kill "$velkoria_pid"
    wait "$velkoria_pid" 2>/dev/null || true
    velkoria_pid=
fi

# A KEN_ALL.CSV put in by hand survives the next install; one that an install
# put there is replaced as usual.
printf 'by hand\r\n' >>"$folder/data/KEN_ALL.CSV"
cp "$folder/data/KEN_ALL.CSV" "$scratch/by-hand.csv"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || fail "the second install failed"
cmp -s "$scratch/by-hand.csv" "$folder/data/KEN_ALL.CSV" || fail "the hand-placed KEN_ALL.CSV was replaced"
grep -q 'Keeping: .*KEN_ALL.CSV' "$scratch/install.log" || fail "the install did not say it kept the data"
grep -qF "$prefix/bin/velkoria-check" "$build/install_manifest.txt" || fail "the links are not in the manifest"

echo "installed and ran from $folder"
