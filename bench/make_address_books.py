#!/usr/bin/env python3
"""Writes a fictional address book for timing velkoria-check.

Every record takes a real code and town from Japan Post's KEN_ALL.CSV (read
from ken_all.zip at run time) and a made-up name, block number and phone
number, with the slips people make: "〒", full-width digits, kanji numerals,
missing hyphens, a left-out prefecture, spaces between the parts, a building
field with a comma, wrong or short codes, and towns that moved. The same seed
gives the same file. The file is derived from the official data: keep it out
of the repository.

    python3 bench/make_address_books.py --records 100000 --out /tmp/book.csv
"""

import argparse
import csv
import io
import pathlib
import random
import zipfile

SURNAMES = "佐藤 鈴木 高橋 田中 伊藤 渡辺 山本 中村 小林 加藤 吉田 山田 佐々木 山口 松本 井上 木村 林 清水 山崎".split()
GIVEN_NAMES = "翔太 美咲 大輔 さくら 健一 由美 拓也 陽子 誠 彩 亮 恵 直樹 舞 悠斗 千尋 和也 優子 健 葵".split()
BUILDINGS = ["ハイツ", "コーポ", "マンション", "ビル", "レジデンス"]
UNSPECIFIED_TOWN = "以下に掲載がない場合"
TO_FULL_WIDTH = str.maketrans("0123456789-", "０１２３４５６７８９－")
TO_KANJI = str.maketrans("0123456789-", "〇一二三四五六七八九－")


def ken_all_fields(ken_all_zip):
    """The fields of every row of KEN_ALL.CSV in the archive."""
    with zipfile.ZipFile(ken_all_zip) as archive:
        text = archive.read("KEN_ALL.CSV").decode("cp932")
    return csv.reader(io.StringIO(text))


def reference_rows(ken_all_zip):
    rows = []
    for fields in ken_all_fields(ken_all_zip):
        town = fields[8]
        if town != UNSPECIFIED_TOWN and "（" in town:
            town = town.split("（")[0]
        rows.append((fields[2], fields[6], fields[7], town))
    return rows


def written_code(code, rng):
    dashed = code[:3] + "-" + code[3:]
    roll = rng.random()
    if roll < 0.55:
        return dashed
    if roll < 0.70:
        return code
    if roll < 0.80:
        return "〒" + dashed
    if roll < 0.92:
        return dashed.translate(TO_FULL_WIDTH)
    if roll < 0.95:
        return dashed.translate(TO_KANJI)
    return dashed + " "


def block_number(rng):
    number = f"{rng.randint(1, 9)}-{rng.randint(1, 30)}-{rng.randint(1, 20)}"
    return number.translate(TO_FULL_WIDTH) if rng.random() < 0.3 else number


def record(rows, unspecified_rows, rng):
    roll = rng.random()
    if roll < 0.06:
        code, prefecture, city, _ = rng.choice(unspecified_rows)
        town = rng.choice(["本町", "中央", "栄町", "旭町"])
    else:
        code, prefecture, city, town = rng.choice(rows)
    if 0.06 <= roll < 0.14:
        # Moved elsewhere, the code left as it was.
        _, prefecture, city, town = rng.choice(rows)
    written = written_code(code, rng)
    if 0.14 <= roll < 0.18:
        written = str(rng.randint(0, 9999999)).zfill(7)
    elif 0.18 <= roll < 0.20:
        written = written[:-1]
    address_parts = [prefecture, city, town + block_number(rng)]
    if rng.random() < 0.05:
        address_parts = address_parts[1:]
    address = (" " if rng.random() < 0.1 else "").join(address_parts)
    building = ""
    if rng.random() < 0.3:
        building = f"{rng.choice(BUILDINGS)}{rng.choice(GIVEN_NAMES)} {rng.randint(1, 9)}0{rng.randint(1, 9)}"
        if rng.random() < 0.2:
            building = f"{rng.choice(BUILDINGS)} {rng.randint(2, 9)}F, {rng.randint(201, 909)}号室"
    name = f"{rng.choice(SURNAMES)} {rng.choice(GIVEN_NAMES)}"
    phone = f"090-{rng.randint(0, 9999):04d}-{rng.randint(0, 9999):04d}"
    return [name, written, address, building, phone]


def book_argument_parser(description):
    """The command line every book generator here takes."""
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--records", type=int, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ken-all", type=pathlib.Path,
                        default=root.parent / "shared" / "data" / "ken_all.zip")
    return parser


def main():
    args = book_argument_parser(__doc__.splitlines()[0]).parse_args()
    rng = random.Random(args.seed)
    rows = reference_rows(args.ken_all)
    unspecified_rows = [row for row in rows if row[3] == UNSPECIFIED_TOWN]
    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["氏名", "郵便番号", "住所", "建物名", "電話番号"])
    for _ in range(args.records):
        writer.writerow(record(rows, unspecified_rows, rng))
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_bytes(out.getvalue().encode("cp932", errors="replace"))


if __name__ == "__main__":
    main()
