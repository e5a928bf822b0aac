#!/usr/bin/env python3
"""Writes an address book of real addresses written the ways people write them.

Every record takes a row of Japan Post's KEN_ALL.CSV (read from ken_all.zip at
run time) and writes its address with one of the variants that tolerant
matching forgives, applied where the row allows it:

    gun      the district (郡) left out of the city
    digits   kanji numerals before 条, 丁, 番, 線, 号 or 地割 in Arabic digits
    ke       ケ, ヶ, が and ガ used for one another
    no       の, ノ and 之 used for one another
    aza      大字 or 字 written before the town
    banchi   "…の次に番地がくる場合": the city followed by a house number
    ichien   "<村>一円": the village followed by any place and number
    kanji    an old or variant form of a kanji (髙, 﨑, 澤, 邊, 齋, 濱 ...)

Column 1 says what became of the record's code: "true" keeps it, "typo" has
one digit changed at random (the code may exist or not), "near" has one
digit changed to another code that exists. Column 2 names the variant; then
come the code, the address as people write it, a building, and the same
address as Japan Post writes it, for comparison. The same seed gives the
same file. The file is derived from the official data: keep it out of the
repository.

    python3 bench/make_variant_book.py --records 100000 --out /tmp/variants.csv
"""

import csv
import io
import random
import re
import zipfile

from make_address_books import BUILDINGS, parse_book_arguments

UNSPECIFIED_TOWN = "以下に掲載がない場合"
NUMBER_FOLLOWS = "の次に番地がくる場合"
DISTRICT = re.compile(r"^(.+?郡)(.+[町村])$")
NUMERALS = "〇一二三四五六七八九十百千"
NUMERAL_BEFORE_COUNTER = re.compile("([" + NUMERALS + "]+)(?=条|丁|番|線|号|地割)")
KE_FORMS = "ケヶがガ"
KE_JOIN = re.compile("(?<=.)([" + KE_FORMS + "])(?=[\u4e00-\u9fff])")
NO_FORMS = "のノ之"
NO_JOIN = re.compile("([" + NO_FORMS + "])")
# The form Japan Post uses and the old or variant forms people write for it.
OLD_FORMS = {
    "高": "髙", "崎": "﨑嵜", "沢": "澤", "辺": "邊邉", "斎": "齋", "浜": "濱濵",
    "桜": "櫻", "広": "廣", "国": "國", "島": "嶋嶌", "峰": "峯", "富": "冨",
    "条": "條", "関": "關", "竜": "龍", "館": "舘", "瀬": "瀨", "恵": "惠",
    "真": "眞", "黒": "黑", "青": "靑", "塩": "鹽", "滝": "瀧", "渕": "淵",
}


class Row:
    def __init__(self, fields, town):
        self.code = fields[2]
        self.prefecture = fields[6]
        self.city = fields[7]
        self.town = town
        self.head = town if town == UNSPECIFIED_TOWN else town.lstrip("（").split("（")[0]

    def number_follows(self):
        return self.town.endswith(NUMBER_FOLLOWS)

    def whole_city(self):
        match = DISTRICT.match(self.city)
        village = match.group(2) if match else self.city
        return self.town == village + "一円"

    def ordinary(self):
        return (bool(self.head) and self.town != UNSPECIFIED_TOWN and not self.number_follows()
                and not self.whole_city())


def numeral_value(run):
    digits = "〇一二三四五六七八九"
    if not any(c in "十百千" for c in run):
        return "".join(str(digits.index(c)) for c in run)
    value, pending = 0, None
    for c in run:
        if c in "十百千":
            value += (1 if pending is None else pending) * {"十": 10, "百": 100, "千": 1000}[c]
            pending = None
        else:
            pending = (0 if pending is None else pending * 10) + digits.index(c)
    return str(value + (pending or 0))


def reference_rows(ken_all_zip):
    """The rows of the file, a town too long for one row joined from the rows it spans."""
    with zipfile.ZipFile(ken_all_zip) as archive:
        text = archive.read("KEN_ALL.CSV").decode("cp932")
    rows = []
    pending = None
    for fields in csv.reader(io.StringIO(text)):
        if pending:
            pending[1] += fields[8]
            if "）" in fields[8]:
                rows.append(Row(*pending))
                pending = None
        elif fields[8].count("（") > fields[8].count("）"):
            pending = [fields, fields[8]]
        else:
            rows.append(Row(fields, fields[8]))
    return rows


def house_number(rng):
    return f"{rng.randint(1, 9)}-{rng.randint(1, 30)}-{rng.randint(1, 20)}"


# Each variant: the city and town as people write them, when the row allows
# the variant; a house number follows.
def gun(row, rng):
    match = DISTRICT.match(row.city)
    if not match:
        return None
    return match.group(2) + ("" if row.town == UNSPECIFIED_TOWN else row.head)


def digits(row, rng):
    if not row.ordinary() or not NUMERAL_BEFORE_COUNTER.search(row.head):
        return None
    return row.city + NUMERAL_BEFORE_COUNTER.sub(lambda m: numeral_value(m.group(1)), row.head)


def swap_forms(text, pattern, forms, rng):
    spots = list(pattern.finditer(text))
    if not spots:
        return None
    spot = rng.choice(spots)
    other = rng.choice([f for f in forms if f != spot.group(1)])
    return text[:spot.start(1)] + other + text[spot.end(1):]


def ke(row, rng):
    return row.ordinary() and swap_forms(row.city + row.head, KE_JOIN, KE_FORMS + "ヵ", rng)


def no(row, rng):
    return row.ordinary() and swap_forms(row.city + row.head, NO_JOIN, NO_FORMS, rng)


def aza(row, rng):
    return row.ordinary() and row.city + rng.choice(["大字", "字"]) + row.head


def banchi(row, rng):
    if not row.number_follows():
        return None
    place = row.town[:-len(NUMBER_FOLLOWS)]
    match = DISTRICT.match(row.city)
    village = match.group(2) if match else row.city
    return rng.choice([row.city, village]) if place == village else row.city + place


def ichien(row, rng):
    return row.whole_city() and row.city + rng.choice(["", "本郷", "中央", "東"])


def kanji(row, rng):
    if not row.ordinary():
        return None
    place = row.city + row.head
    spots = [i for i, c in enumerate(place) if c in OLD_FORMS]
    if not spots:
        return None
    at = rng.choice(spots)
    return place[:at] + rng.choice(OLD_FORMS[place[at]]) + place[at + 1:]


VARIANTS = {"gun": gun, "digits": digits, "ke": ke, "no": no, "aza": aza, "banchi": banchi,
            "ichien": ichien, "kanji": kanji}


def typo(code, rng):
    """The code with one digit changed at random."""
    at = rng.randrange(7)
    return code[:at] + rng.choice([d for d in "0123456789" if d != code[at]]) + code[at + 1:]


def near(code, codes, rng):
    """Another existing code that differs from `code` in one digit, or None."""
    others = [code[:i] + d + code[i + 1:] for i in range(7) for d in "0123456789" if d != code[i]]
    others = [c for c in others if c in codes]
    return rng.choice(others) if others else None


def number(name, rng):
    if name in ("banchi", "ichien"):
        return str(rng.randint(1, 3999)) + rng.choice(["", "番地", "-2"])
    return house_number(rng)


def main():
    args = parse_book_arguments(__doc__.splitlines()[0])

    rows = reference_rows(args.ken_all)
    codes = {row.code for row in rows}
    rng = random.Random(args.seed)
    trial = random.Random(0)
    fitting = {name: [row for row in rows if variant(row, trial)] for name, variant in VARIANTS.items()}

    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["符号", "表記", "郵便番号", "住所", "建物名", "住所（日本郵便の表記）"])
    names = list(VARIANTS)
    written = 0
    while written < args.records:
        name = names[written % len(names)]
        row = rng.choice(fitting[name])
        place = VARIANTS[name](row, rng)
        kind = rng.choice(["true", "true", "typo", "near"])
        code = {"true": row.code, "typo": typo(row.code, rng), "near": near(row.code, codes, rng)}[kind]
        if code is None:
            continue
        house = number(name, rng)
        as_written = row.prefecture + place + house
        town = "" if row.town == UNSPECIFIED_TOWN else row.head
        as_japan_post = row.prefecture + row.city + town + house
        building = ""
        if rng.random() < 0.3:
            building = f"{rng.choice(BUILDINGS)} {rng.randint(1, 9)}0{rng.randint(1, 9)}"
        writer.writerow([kind, name, code[:3] + "-" + code[3:], as_written, building, as_japan_post])
        written += 1
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_bytes(out.getvalue().encode("cp932"))


if __name__ == "__main__":
    main()
