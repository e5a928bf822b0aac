#!/usr/bin/env bash
# Installs Japan Post's KEN_ALL.CSV into a program folder, in place of the
# file derived from the npm packages; later builds keep it.
#
#   install_official_data.sh PROGRAM_FOLDER ken_all.zip|KEN_ALL.CSV [YYYY-MM-DD]
#
# The file's date is the data's edition that the about box shows: a zip
# gives its entry's date, a CSV keeps its own, and YYYY-MM-DD replaces both.
set -euo pipefail

die() {
    echo "error: $*" >&2
    exit 1
}

(($# == 2 || $# == 3)) || die "usage: $0 PROGRAM_FOLDER ken_all.zip|KEN_ALL.CSV [YYYY-MM-DD]"
program=$1
source=$2
edition=${3:-}

[[ -f $source ]] || die "no such file: $source"
if [[ -n $edition ]]; then
    [[ $edition =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] && date -d "$edition" >/dev/null 2>&1 ||
        die "not a date of the form YYYY-MM-DD: $edition"
fi

data=$program/data
mkdir -p "$data"
work=$(mktemp -d "$data/.official-XXXXXX")
trap 'rm -rf "$work"' EXIT

case ${source,,} in
*.zip)
    entry=$(unzip -Z1 "$source" | grep -i -m 1 -E '(^|/)ken_all\.csv$') ||
        die "$source holds no KEN_ALL.CSV"
    mkdir "$work/zip"
    unzip -q -j "$source" "$entry" -d "$work/zip"
    mv "$work/zip/${entry##*/}" "$work/KEN_ALL.CSV"
    ;;
*)
    cp -p "$source" "$work/KEN_ALL.CSV"
    ;;
esac

# The first row in the published layout: local government code, old code, postal code.
LC_ALL=C head -n 1 "$work/KEN_ALL.CSV" | grep -q -E '^[0-9]{5},"[0-9 ]{5}","[0-9]{7}",' ||
    die "$source does not hold Japan Post's KEN_ALL.CSV in its published layout"

[[ -z $edition ]] || touch -d "$edition 12:00" "$work/KEN_ALL.CSV"
mv -f "$work/KEN_ALL.CSV" "$data/KEN_ALL.CSV"
echo "Installed the official KEN_ALL.CSV of $(date -r "$data/KEN_ALL.CSV" +%F) in $data"
