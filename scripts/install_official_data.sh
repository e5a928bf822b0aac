#!/usr/bin/env bash
# Installs one of Japan Post's files into a program folder, in place of the
# file derived from the npm packages; later builds keep it.
#
#   install_official_data.sh PROGRAM_FOLDER FILE [YYYY-MM-DD]
#
# FILE is ken_all.zip or KEN_ALL.CSV, utf_ken_all.zip or utf_ken_all.csv
# (the same rows in UTF-8, installed as KEN_ALL.CSV, which Velkoria reads in
# either encoding), or jigyosyo.zip or JIGYOSYO.CSV (the codes of businesses
# and PO boxes). The files are told apart by their first row, not by their
# names. The file's date is the data's edition that the about box shows: a
# zip gives its entry's date, a CSV keeps its own, and YYYY-MM-DD replaces
# both.
set -euo pipefail

die() {
    echo "error: $*" >&2
    exit 1
}

(($# == 2 || $# == 3)) || die "usage: $0 PROGRAM_FOLDER FILE [YYYY-MM-DD]"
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
    entry=$(unzip -Z1 "$source" | grep -i -m 1 -E '\.csv$') ||
        die "$source holds no CSV file"
    mkdir "$work/zip"
    unzip -q -j "$source" "$entry" -d "$work/zip"
    mv "$work/zip/${entry##*/}" "$work/file.csv"
    ;;
*)
    cp -p "$source" "$work/file.csv"
    ;;
esac

# The first row in the published layouts: KEN_ALL.CSV begins with the local
# government code, the old code and the postal code; JIGYOSYO.CSV has the
# postal code in its eighth column.
first=$(LC_ALL=C head -n 1 "$work/file.csv")
if LC_ALL=C grep -q -E '^[0-9]{5},"[0-9 ]{5}","[0-9]{7}",' <<<"$first"; then
    name=KEN_ALL.CSV
    what="KEN_ALL.CSV"
    if iconv -f UTF-8 -t UTF-8 "$work/file.csv" >/dev/null 2>&1 &&
        LC_ALL=C grep -q -P '[\x80-\xFF]' <<<"$first"; then
        what="KEN_ALL.CSV (UTF-8)"
    fi
elif LC_ALL=C grep -q -E '^[0-9]{0,5},("[^"]*",){6}"[0-9]{7}",' <<<"$first"; then
    name=JIGYOSYO.CSV
    what="JIGYOSYO.CSV"
else
    die "$source holds neither KEN_ALL.CSV nor JIGYOSYO.CSV in Japan Post's published layout"
fi

[[ -z $edition ]] || touch -d "$edition 12:00" "$work/file.csv"
mv -f "$work/file.csv" "$data/$name"
echo "Installed the official $what of $(date -r "$data/$name" +%F) in $data"
