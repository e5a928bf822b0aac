#!/usr/bin/env bash
# Checks the printed manual as far as a program can: every chapter is in its
# text, no option is broken across lines, every picture taken is in it, and
# every font is embedded, so that it reads the same on any machine.
#
#   check_manual.sh manual.pdf pictures.txt
set -euo pipefail
pdf=$1
pictures=$2

fail() {
    echo "manual: $*" >&2
    exit 1
}

command -v pdftotext >/dev/null || fail "pdftotext is missing (poppler-utils; scripts/setup.sh installs it)"
[[ -s $pdf ]] || fail "$pdf is missing"

text=$(pdftotext -enc UTF-8 "$pdf" -)
for chapter in "Velkoria でできること" "インストールと起動・終了" "郵便番号データの入手" \
    "住所録ファイルを開く" "列の指定" "チェックの実行" "診断結果の見方と対処" "エクスポート" \
    "住所録の修正" "オプション" "コマンドでのチェック（velkoria-check）" "ヘルプ メニューとバージョン情報" \
    "困ったときは"; do
    grep -qF "$chapter" <<<"$text" || fail "no chapter \"$chapter\""
done
for verdict in "住所変換エラー！" "住所アンマッチ！" "一部を除きＯＫ！" "ＯＫ！"; do
    grep -qF "$verdict" <<<"$text" || fail "the verdict $verdict is not explained"
done

# An option (--address2, --level all|skip-prefecture|none) never breaks at
# the end of a line.
broken=$(grep -E -- '[a-z0-9-]-$' <<<"$text" || true)
[[ -z $broken ]] || fail "options broken at the end of a line: $broken"

taken=$(grep -c . "$pictures")
# pdfimages lists two header lines, then one line per image drawn.
shown=$(pdfimages -list "$pdf" | tail -n +3 | grep -c ' image ' || true)
((shown == taken)) || fail "$taken pictures were taken, but the manual shows $shown"

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
((pages >= 12)) || fail "only $pages pages"

unembedded=$(pdffonts "$pdf" | tail -n +3 | awk '$(NF-4) != "yes"')
[[ -z $unembedded ]] || fail "fonts not embedded: $unembedded"
pdffonts "$pdf" | grep -q IPAPGothic || fail "not set in IPA P Gothic"

echo "manual: $pages pages, $shown pictures, every chapter and font in place"
