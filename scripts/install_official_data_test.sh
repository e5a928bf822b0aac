#!/usr/bin/env bash
# Installs hand-made files in Japan Post's layouts, plain and zipped, with
# install_official_data.sh: each is told apart by its content, whatever its
# name, and goes where Velkoria reads it, with its edition's date.
#
#   install_official_data_test.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
program="$scratch/program"

# One row of each file, in code page 932 where Japan Post writes it so.
ken_all_row='01101,"060  ","0600000","ﾎｯｶｲﾄﾞｳ","ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ","ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ","北海道","札幌市中央区","以下に掲載がない場合",0,0,0,0,0,0'
utf_ken_all_row='01101,"060  ","0600042","ホッカイドウ","サッポロシチュウオウク","オオドオリニシ","北海道","札幌市中央区","大通西（１〜１９丁目）",0,0,1,0,0,0'
jigyosyo_row='01101,"ﾆﾎﾝｹｲｻﾞｲｼﾝﾌﾞﾝｼﾔ","株式会社　日本経済新聞社","北海道","札幌市中央区","北一条西","６丁目","0608621","060  ","札幌中央",0,0,0'
printf '%s\r\n' "$ken_all_row" | iconv -f UTF-8 -t CP932 >"$scratch/KEN_ALL.CSV"
printf '%s\r\n' "$utf_ken_all_row" >"$scratch/utf_ken_all.csv"
printf '%s\r\n' "$jigyosyo_row" | iconv -f UTF-8 -t CP932 >"$scratch/JIGYOSYO.CSV"
touch -d '2026-05-26 09:56' "$scratch/KEN_ALL.CSV" "$scratch/JIGYOSYO.CSV"
touch -d '2026-05-22 13:46' "$scratch/utf_ken_all.csv"
zip() {
    python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.write(sys.argv[2], sys.argv[2].rsplit("/", 1)[-1])' "$scratch/$1" "$scratch/$2"
}
zip ken_all.zip KEN_ALL.CSV
zip utf_ken_all.zip utf_ken_all.csv
zip jigyosyo.zip JIGYOSYO.CSV
# A name that says nothing.
cp -p "$scratch/JIGYOSYO.CSV" "$scratch/download.csv"

install() {
    bash "$here/install_official_data.sh" "$program" "$@" 2>&1
}

# FILE, the file it must become, what the script names it, and its date.
while read -r file target named date; do
    said=$(install "$scratch/$file") || fail "$file was refused: $said"
    cmp -s "$program/data/$target" <(cd "$scratch" && unzip -p "$file" 2>/dev/null || cat "$file") ||
        fail "$file did not become data/$target"
    [[ $said == "Installed the official ${named//+/ } of $date in $program/data" ]] ||
        fail "$file: $said"
    [[ $(date -r "$program/data/$target" +%F) == "$date" ]] || fail "$file lost its date"
done <<'LIST'
ken_all.zip KEN_ALL.CSV KEN_ALL.CSV 2026-05-26
utf_ken_all.zip KEN_ALL.CSV KEN_ALL.CSV+(UTF-8) 2026-05-22
jigyosyo.zip JIGYOSYO.CSV JIGYOSYO.CSV 2026-05-26
KEN_ALL.CSV KEN_ALL.CSV KEN_ALL.CSV 2026-05-26
utf_ken_all.csv KEN_ALL.CSV KEN_ALL.CSV+(UTF-8) 2026-05-22
download.csv JIGYOSYO.CSV JIGYOSYO.CSV 2026-05-26
LIST

install "$scratch/jigyosyo.zip" 2025-09-30 >/dev/null || fail "a date was refused"
[[ $(date -r "$program/data/JIGYOSYO.CSV" +%F) == 2025-09-30 ]] || fail "the date given was not taken"

# Anything else changes nothing.
before=$(ls -l --time-style=full-iso "$program/data")
printf 'name,code\r\n' >"$scratch/book.csv"
zip other.zip book.csv
for other in book.csv other.zip; do
    ! said=$(install "$scratch/$other") || fail "$other was installed: $said"
    [[ $said == *"holds neither KEN_ALL.CSV nor JIGYOSYO.CSV"* ]] || fail "$other: $said"
done
[[ $(ls -l --time-style=full-iso "$program/data") == "$before" ]] || fail "a refused file changed data/"
echo "installed each file where it belongs"
