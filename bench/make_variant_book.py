#!/usr/bin/env python3
"""Writes an address book of real addresses written the ways people write them.

Every record takes a row of Japan Post's KEN_ALL.CSV (read from ken_all.zip at
run time) and writes its address with the variants that tolerant matching
forgives, where the row allows them: each, half of the time (Japan Post's
instructions, which nobody writes, always). With --each-variant, every
record has one variant, the variants in turn, on rows that allow it.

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
digit changed to another code that exists. Column 2 names the variants
applied, joined by "+", or "none". Then come the code, the address as people
write it, a building, and the same address as Japan Post writes it, for
comparison. The same seed gives the same file. The file is derived from the
official data: keep it out of the repository.

    python3 bench/make_variant_book.py --records 100000 --out /tmp/variants.csv
"""

import csv
import io
import random
import re
import zipfile

from make_address_books import BUILDINGS, block_number, book_argument_parser

UNSPECIFIED_TOWN = "以下に掲載がない場合"
NUMBER_FOLLOWS = "の次に番地がくる場合"
DISTRICT = re.compile(r"^(.+?郡)(.+[町村])$")
NUMERALS = "〇一二三四五六七八九十百千"
NUMERAL_BEFORE_COUNTER = re.compile("([" + NUMERALS + "]+)(?=条|丁|番|線|号|地割)")
KE_FORMS = "ケヶがガ"
KE_JOIN = re.compile("(?<=.)([" + KE_FORMS + "])(?=[\u4e00-\u9fff])")
NO_FORMS = "のノ之"
NO_JOIN = re.compile("([" + NO_FORMS + "])")
TOWNS_FOR_THE_REST = ["本町", "中央", "栄町", "旭町"]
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


class Written:
    """An address as it is being written: city, town, and whether a bare
    house number follows (after an instruction) or a block number."""

    def __init__(self, row, rng):
        self.city = row.city
        self.town = rng.choice(TOWNS_FOR_THE_REST) if row.town == UNSPECIFIED_TOWN else row.head
        self.bare_number = False


def swap_one(written, pattern, forms, rng):
    """Writes another of the forms in one of the pattern's places, in the city
    or the town; False when an earlier variant left no such place."""
    spots = [(piece, spot) for piece in ("city", "town")
             for spot in pattern.finditer(getattr(written, piece))]
    if not spots:
        return False
    piece, spot = rng.choice(spots)
    text = getattr(written, piece)
    other = rng.choice([f for f in forms if f != spot.group(1)])
    setattr(written, piece, text[:spot.start(1)] + other + text[spot.end(1):])
    return True


# Each variant: whether a row allows it, and how it changes what is written
# (False when the variants before it left nothing to change).
def gun_fits(row):
    # Japan Post's instructions are no town anybody writes; banchi and ichien
    # leave out the district of theirs.
    return bool(DISTRICT.match(row.city)) and (row.ordinary() or row.town == UNSPECIFIED_TOWN)


def gun(written, row, rng):
    written.city = DISTRICT.match(row.city).group(2)
    return True


def digits(written, row, rng):
    town = NUMERAL_BEFORE_COUNTER.sub(lambda m: numeral_value(m.group(1)), written.town)
    changed, written.town = town != written.town, town
    return changed


def ke(written, row, rng):
    return swap_one(written, KE_JOIN, KE_FORMS + "ヵ", rng)


def no(written, row, rng):
    return swap_one(written, NO_JOIN, NO_FORMS, rng)


def kanji(written, row, rng):
    spots = [(piece, i) for piece in ("city", "town")
             for i, c in enumerate(getattr(written, piece)) if c in OLD_FORMS]
    if not spots:
        return False
    piece, at = rng.choice(spots)
    text = getattr(written, piece)
    setattr(written, piece, text[:at] + rng.choice(OLD_FORMS[text[at]]) + text[at + 1:])
    return True


def aza(written, row, rng):
    written.town = rng.choice(["大字", "字"]) + written.town
    return True


def banchi(written, row, rng):
    place = row.town[:-len(NUMBER_FOLLOWS)]
    match = DISTRICT.match(row.city)
    village = match.group(2) if match else row.city
    written.town = "" if place == village else place
    if place == village and match and rng.random() < 0.5:
        written.city = village
    written.bare_number = True
    return True


def ichien(written, row, rng):
    written.town = rng.choice(["", "本郷", "中央", "東"])
    written.bare_number = True
    return True


def holds(pattern):
    return lambda row: row.ordinary() and bool(pattern.search(row.city + row.head))


VARIANTS = {
    "gun": (gun_fits, gun),
    "digits": (lambda row: row.ordinary() and bool(NUMERAL_BEFORE_COUNTER.search(row.head)),
               digits),
    "ke": (holds(KE_JOIN), ke),
    "no": (holds(NO_JOIN), no),
    "kanji": (holds(re.compile("[" + "".join(OLD_FORMS) + "]")), kanji),
    "aza": (Row.ordinary, aza),
    "banchi": (Row.number_follows, banchi),
    "ichien": (Row.whole_city, ichien),
}
# Nobody writes Japan Post's instructions: where they stand, their variant is
# always applied; any other that fits, half of the time.
ALWAYS = ("banchi", "ichien")


def write(row, names, rng):
    """The address as people write it with the named variants, as Japan Post
    writes it, and the variants that changed it."""
    written = Written(row, rng)
    as_japan_post = row.prefecture + row.city + written.town
    applied = [name for name in names if VARIANTS[name][1](written, row, rng)]
    if written.bare_number:
        house = str(rng.randint(1, 3999)) + rng.choice(["", "番地", "-2"])
        as_japan_post = row.prefecture + row.city + row.town
    else:
        house = block_number(rng)
    return row.prefecture + written.city + written.town + house, as_japan_post + house, applied


def typo(code, rng):
    """The code with one digit changed at random."""
    at = rng.randrange(7)
    return code[:at] + rng.choice([d for d in "0123456789" if d != code[at]]) + code[at + 1:]


def near(code, codes, rng):
    """Another existing code that differs from `code` in one digit, or None."""
    others = [code[:i] + d + code[i + 1:] for i in range(7) for d in "0123456789" if d != code[i]]
    others = [c for c in others if c in codes]
    return rng.choice(others) if others else None


def main():
    parser = book_argument_parser(__doc__.splitlines()[0])
    parser.add_argument("--each-variant", action="store_true",
                        help="one variant a record, the variants in turn")
    args = parser.parse_args()

    rows = reference_rows(args.ken_all)
    codes = {row.code for row in rows}
    rng = random.Random(args.seed)
    fitting = {name: [row for row in rows if fits(row)] for name, (fits, _) in VARIANTS.items()}
    names = list(VARIANTS)

    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["符号", "表記", "郵便番号", "住所", "建物名", "住所（日本郵便の表記）"])
    written = 0
    while written < args.records:
        if args.each_variant:
            applied = [names[written % len(names)]]
            row = rng.choice(fitting[applied[0]])
        else:
            row = rng.choice(rows)
            applied = [name for name, (fits, _) in VARIANTS.items()
                       if fits(row) and (name in ALWAYS or rng.random() < 0.5)]
        address, as_japan_post, applied = write(row, applied, rng)
        kind = rng.choice(["true", "true", "typo", "near"])
        code = {"true": row.code, "typo": typo(row.code, rng), "near": near(row.code, codes, rng)}[kind]
        if code is None:
            continue
        building = ""
        if rng.random() < 0.3:
            building = f"{rng.choice(BUILDINGS)} {rng.randint(1, 9)}0{rng.randint(1, 9)}"
        writer.writerow([kind, "+".join(applied) or "none", code[:3] + "-" + code[3:], address,
                         building, as_japan_post])
        written += 1
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_bytes(out.getvalue().encode("cp932"))


if __name__ == "__main__":
    main()
