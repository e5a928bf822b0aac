#!/usr/bin/env bash
# Installs the build into a fresh prefix (with a space and Japanese in its
# path) and uses it from there: the edition's folder and the link "current"
# to it, the links and the desktop entry through "current", the batch command
# on the sample, Velkoria starting from its installed folder, and a second
# install that keeps a KEN_ALL.CSV and a JIGYOSYO.CSV put in by hand. Then installs in place of
# another edition and of the earlier layout, which carries the user's files
# over, refuses to go back from a newer edition unless asked to, and refuses
# a "current" that is no link.
#
#   install_test.sh BUILD_DIR PROGRAM_DIR ADDRESS_BOOK EDITIONS_UNDER_PREFIX EDITION_FOLDER
set -euo pipefail
build=$1
program=$2
book=$3
under=$4
edition=$5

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
xvfb_pid=
cleanup() {
    [[ -z $velkoria_pid ]] || kill "$velkoria_pid" 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
install_into() {
    cmake --install "$build" --prefix "$1" >"$scratch/install.log" 2>&1
}
prefix="$scratch/prefix with space/ホーム"
editions="$prefix/$under"
folder="$editions/$edition"
entry="$editions/current"

install_into "$prefix" || fail "the install failed: $(cat "$scratch/install.log")"
[[ -L $entry && $(readlink "$entry") == "$edition" ]] || fail "$entry does not lead to $edition"

expected=(velkoria-check data/KEN_ALL.CSV help/about.dat velkoria.svg)
if [[ -x $program/velkoria ]]; then
    expected+=(velkoria help/manual.pdf)
fi
[[ ! -e $program/launcher ]] || expected+=(launcher)
[[ ! -e $program/data/JIGYOSYO.CSV ]] || expected+=(data/JIGYOSYO.CSV)
[[ ! -e $program/sub_program/tidewatch ]] || expected+=(sub_program/tidewatch)
for file in "${expected[@]}"; do
    [[ -s $folder/$file ]] || fail "$folder/$file was not installed"
    cmp -s "$program/$file" "$folder/$file" || [[ -x $folder/$file ]] ||
        fail "$folder/$file differs from the build's"
done
[[ ! -e $folder/work && ! -e $folder/data/setup.dat && ! -e $folder/data/tolerance.dat ]] ||
    fail "the install carries run-time files"

# The links go through "current", which an update moves.
through_current() {
    [[ $(readlink "$prefix/bin/$1") == "../$under/current/$1" ]] ||
        fail "bin/$1 leads to $(readlink "$prefix/bin/$1"), not through current"
    [[ $(readlink -f "$prefix/bin/$1") == $(readlink -f "$folder/$1") ]] ||
        fail "bin/$1 does not lead to the program folder"
}
through_current velkoria-check

# The batch command, from bin/, reads the data of the folder it was installed to.
"$prefix/bin/velkoria-check" --name 1 --postal 2 --address 3 --address2 4 --header \
    --encoding utf-8 "$book" >"$scratch/out.csv" 2>"$scratch/err.txt" ||
    fail "velkoria-check failed: $(cat "$scratch/err.txt")"
[[ $(wc -l <"$scratch/out.csv") -eq 32 ]] || fail "velkoria-check wrote $(wc -l <"$scratch/out.csv") lines"
head -n 1 "$scratch/out.csv" | grep -q '^氏名,氏名（２）,郵便番号,住所,' || fail "no header line"
grep -q '計 31件' "$scratch/err.txt" || fail "no count of 31 records: $(cat "$scratch/err.txt")"

if [[ -x $program/velkoria ]]; then
    desktop="$prefix/share/applications/velkoria.desktop"
    grep -qxF "Exec=\"$entry/velkoria\" %f" "$desktop" || fail "Exec of $desktop: $(grep ^Exec= "$desktop")"
    grep -qxF "TryExec=$entry/velkoria" "$desktop" || fail "TryExec of $desktop"
    grep -qxF "Icon=$entry/velkoria.svg" "$desktop" || fail "Icon of $desktop"
    grep -qx 'MimeType=text/csv;' "$desktop" || fail "$desktop opens no CSV files"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "$desktop is not valid"
    fi
    through_current velkoria

    # Velkoria starts from bin/ as from the build: it builds its postal index
    # in the installed folder's work/ and then shows its window, here on a
    # screen of the test's own. A hand-off folder left in its own temporary
    # folder makes it skip the version check.
    mkfifo "$scratch/display"
    Xvfb -displayfd 3 -noreset -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 30 display <"$scratch/display" || fail "Xvfb did not start"
    mkdir -p "$scratch/tmp/velkoria"
    DISPLAY=":$display" TMPDIR="$scratch/tmp" "$prefix/bin/velkoria" >"$scratch/velkoria.log" 2>&1 &
    velkoria_pid=$!
    DISPLAY=":$display" timeout 90 xdotool search --sync --onlyvisible --pid "$velkoria_pid" \
        --name '^Velkoria$' >/dev/null ||
        fail "Velkoria showed no window: $(cat "$scratch/velkoria.log")"
    [[ -n $(ls -A "$folder/work" 2>/dev/null) ]] ||
        fail "Velkoria built no postal index in $folder/work: $(cat "$scratch/velkoria.log")"
    kill "$velkoria_pid"
    wait "$velkoria_pid" 2>/dev/null || true
    velkoria_pid=
fi

# Postal data put in by hand survives the next install; data that an install
# put there is replaced as usual.
for data in KEN_ALL.CSV JIGYOSYO.CSV; do
    printf 'by hand\r\n' >>"$folder/data/$data"
    cp "$folder/data/$data" "$scratch/by-hand-$data"
done
install_into "$prefix" || fail "the second install failed: $(cat "$scratch/install.log")"
for data in KEN_ALL.CSV JIGYOSYO.CSV; do
    cmp -s "$scratch/by-hand-$data" "$folder/data/$data" || fail "the hand-placed $data was replaced"
    grep -q "Keeping: .*$data" "$scratch/install.log" || fail "the install did not say it kept $data"
done
[[ $(readlink "$entry") == "$edition" ]] || fail "the second install moved current"
[[ $(ls -A "$editions") == $'current\n'"$edition" ]] || fail "the second install left $(ls -A "$editions")"
for link in "$prefix/bin/velkoria-check" "$entry"; do
    grep -qxF "$link" "$build/install_manifest.txt" || fail "$link is not in the manifest"
done

# The tree of a folder: every path with its kind, its link target or its sum.
tree_of() {
    (cd "$1" && find . -printf '%p %y %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
user_files() {
    mkdir -p "$1/data" "$1/sub_program"
    printf 'level\r\n' >"$1/data/setup.dat"
    printf 'on\r\n' >"$1/data/tolerance.dat"
    printf 'off\r\n' >"$1/data/business_codes.dat"
    printf 'utf-8\r\n' >"$1/data/export_encoding.dat"
    printf 'source=/mnt/updates\n' >"$1/sub_program/tidewatch.ini"
}

# An install in place of another edition in use: "current" leads to the new
# one, which takes over the options, the checker's settings and the postal
# data put in by hand; the other edition stays as it was.
other="$scratch/other/$under"
user_files "$other/velkoria-0.9.0"
printf 'Japan Post, by hand\r\n' >"$other/velkoria-0.9.0/data/KEN_ALL.CSV"
printf 'Japan Post, by hand\r\n' >"$other/velkoria-0.9.0/data/JIGYOSYO.CSV"
ln -s velkoria-0.9.0 "$other/current"
before=$(tree_of "$other/velkoria-0.9.0")
install_into "$scratch/other" || fail "the install over 0.9.0 failed: $(cat "$scratch/install.log")"
[[ $(readlink "$other/current") == "$edition" ]] || fail "current still leads to $(readlink "$other/current")"
for file in data/setup.dat data/tolerance.dat data/business_codes.dat data/export_encoding.dat \
    sub_program/tidewatch.ini data/KEN_ALL.CSV data/JIGYOSYO.CSV; do
    cmp -s "$other/velkoria-0.9.0/$file" "$other/$edition/$file" || fail "$file was not carried over"
done
[[ $(tree_of "$other/velkoria-0.9.0") == "$before" ]] || fail "the install changed velkoria-0.9.0"
# The carried data counts as put in by hand from then on.
install_into "$scratch/other" || fail "the reinstall over 0.9.0 failed"
cmp -s "$other/velkoria-0.9.0/data/KEN_ALL.CSV" "$other/$edition/data/KEN_ALL.CSV" ||
    fail "the reinstall replaced the carried KEN_ALL.CSV"

# An install over the earlier layout, whose programs sat in the editions'
# folder itself: the options go along, the build's data replaces data that an
# install put there, and the earlier files stay where they were.
earlier="$scratch/earlier/$under"
user_files "$earlier"
cp "$program/velkoria-check" "$earlier/"
{ cat "$program/data/KEN_ALL.CSV" && printf 'an earlier build\r\n'; } >"$earlier/data/KEN_ALL.CSV"
sha256sum "$earlier/data/KEN_ALL.CSV" | cut -d ' ' -f 1 | tr -d '\n' >"$earlier/data/.KEN_ALL.CSV.installed"
install_into "$scratch/earlier" || fail "the install over the earlier layout failed: $(cat "$scratch/install.log")"
[[ $(readlink "$earlier/current") == "$edition" ]] || fail "no current over the earlier layout"
cmp -s "$earlier/data/setup.dat" "$earlier/$edition/data/setup.dat" || fail "the options were not carried over"
cmp -s "$program/data/KEN_ALL.CSV" "$earlier/$edition/data/KEN_ALL.CSV" || fail "the build's data was not installed"
[[ -f $earlier/velkoria-check ]] || fail "the earlier program was removed"

# An install of this edition where "current" leads to a newer one (here as
# the version checker numbers a second folder of an edition) stops before it
# copies anything, unless VELKORIA_OLDER=1 asks to go back.
newer="$scratch/newer/$under"
mkdir -p "$newer/velkoria-99.0.0-2"
ln -s velkoria-99.0.0-2 "$newer/current"
! install_into "$scratch/newer" || fail "the install went back from 99.0.0 without a word"
# CMake wraps the message's lines.
reason=$(tr -s ' \n' ' ' <"$scratch/install.log")
[[ $reason == *"leads to Velkoria 99.0.0, which is newer than this build's"* ]] ||
    fail "no reason given: $reason"
[[ $reason == *"VELKORIA_OLDER=1 cmake --install"* ]] || fail "no way back told: $reason"
[[ $(readlink "$newer/current") == velkoria-99.0.0-2 && ! -e $newer/$edition && ! -e $scratch/newer/bin ]] ||
    fail "the refused install changed something"
VELKORIA_OLDER=1 install_into "$scratch/newer" ||
    fail "the install asked to go back failed: $(cat "$scratch/install.log")"
[[ $(readlink "$newer/current") == "$edition" ]] || fail "VELKORIA_OLDER=1 did not move current back"

# Something that is no link in the place of "current" stops the install
# before it copies anything.
refused="$scratch/refused"
mkdir -p "$refused/$under/current"
! install_into "$refused" || fail "the install replaced a folder named current"
grep -q 'current is not a link' "$scratch/install.log" || fail "no reason given: $(cat "$scratch/install.log")"
[[ ! -e $refused/$under/$edition && ! -e $refused/bin && -d $refused/$under/current ]] ||
    fail "the refused install copied something"

echo "installed and ran from $folder"
