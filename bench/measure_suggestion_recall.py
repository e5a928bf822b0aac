#!/usr/bin/env python3
"""Measures how often velkoria-check --suggest finds the true postal code.

Every row of Japan Post's KEN_ALL.CSV (read from ken_all.zip at run time)
becomes one record: its prefecture, city and town head with a block number
that belongs to the row (one its 丁目, block or floor range holds when the
town text names such ranges, otherwise one that no other row of the town
names), or, for a row that stands for the rest of a city
("以下に掲載がない場合"), a town name the city does not list. One digit of
the code is then changed. The second set also leaves out the prefecture.

Both books go through velkoria-check --suggest; for the records it judges
住所変換エラー！ or 住所アンマッチ！ the script counts how often the true code
is the first candidate, how often it is among the three, and how many get no
candidate at all. Books and outputs stay in BUILD_DIR/bench-data: they are
derived from the official data and must never be committed.

    python3 bench/measure_suggestion_recall.py [--build build] [--misses 20]
"""

import argparse
import collections
import csv
import io
import pathlib
import random
import re
import subprocess
import sys
import zipfile

REST_OF_CITY = "以下に掲載がない場合"
MADE_UP_TOWNS = ["架空町", "仮名台", "未記載", "字無名", "番外地", "空白台"]
RANGE = re.compile(r"^([０-９]+)(～([０-９]*))?")
FULL_TO_ASCII = str.maketrans("０１２３４５６７８９", "0123456789")


def reference_rows(ken_all_zip):
    """The rows as the postal index holds them: a town text that Japan Post
    cuts over several rows of one code is joined while its parentheses are
    open."""
    with zipfile.ZipFile(ken_all_zip) as archive:
        text = archive.read("KEN_ALL.CSV").decode("cp932")
    rows = []
    open_count = 0
    for fields in csv.reader(io.StringIO(text)):
        code, prefecture, city, town = fields[2], fields[6], fields[7], fields[8]
        if rows and open_count > 0 and rows[-1][0] == code and rows[-1][2] == city:
            rows[-1][3] += town
            open_count += town.count("（") - town.count("）")
            continue
        rows.append([code, prefecture, city, town])
        open_count = town.count("（") - town.count("）")
    return rows


def town_head(town):
    return town.lstrip("（").split("（")[0]


def named_ranges(town):
    """The 丁目, block or floor ranges the town's annotations name, each
    with the item that names it."""
    rest = town[len(town) - len(town.lstrip("（")) + len(town_head(town)):]
    ranges = []
    for item in re.split("[（）、]", rest):
        match = RANGE.match(item)
        if match:
            low = int(match.group(1).translate(FULL_TO_ASCII))
            high = low
            if match.group(2):
                high = int(match.group(3).translate(FULL_TO_ASCII)) if match.group(3) else low + 50
            ranges.append((low, high, item))
    return ranges


def block_number(town, sibling_ranges, rng):
    """A number written after the town that belongs to this row."""
    ranges = named_ranges(town)
    if ranges:
        low, high, item = ranges[0]
        number = rng.randint(low, min(high, low + 30))
        if "丁目" in item:
            return f"{number}丁目{rng.randint(1, 30)}-{rng.randint(1, 20)}"
        if "階" in item:
            return f"{number}階"
        return f"{number}-{rng.randint(1, 20)}"
    for _ in range(50):
        number = rng.randint(1, 30)
        if not any(low <= number <= high for low, high, _ in sibling_ranges):
            return f"{number}-{rng.randint(1, 30)}-{rng.randint(1, 20)}"
    return ""


def make_records(rows, rng):
    heads = collections.defaultdict(set)
    ranges = collections.defaultdict(list)
    for code, prefecture, city, town in rows:
        if town != REST_OF_CITY:
            heads[(prefecture, city)].add(town_head(town))
            ranges[(prefecture, city, town_head(town))] += named_ranges(town)
    records = []
    skipped = 0
    for code, prefecture, city, town in rows:
        if town == REST_OF_CITY or not town_head(town):
            towns = [t for t in MADE_UP_TOWNS
                     if not any(h and h in t for h in heads[(prefecture, city)])]
            if not towns:
                skipped += 1
                continue
            place = rng.choice(towns) + f"{rng.randint(1, 999)}"
        else:
            head = town_head(town)
            place = head + block_number(town, ranges[(prefecture, city, head)], rng)
        position = rng.randrange(len(code))
        digit = rng.choice([d for d in "0123456789" if d != code[position]])
        wrong = code[:position] + digit + code[position + 1:]
        records.append((code, wrong, prefecture, city + place))
    return records, skipped


def dashed(code):
    return code[:3] + "-" + code[3:]


def measure(name, records, with_prefecture, checker, program, work, misses):
    book = work / f"recall_{name}.csv"
    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["正解", "郵便番号", "住所"])
    for code, wrong, prefecture, rest in records:
        writer.writerow([code, wrong, (prefecture if with_prefecture else "") + rest])
    book.write_bytes(out.getvalue().encode("cp932"))
    result = subprocess.run(
        [checker, "--name", "1", "--postal", "2", "--address", "3", "--header", "--level", "all",
         "--suggest", "--encoding", "utf-8", "--quiet", "--program-folder", program, book],
        check=True, capture_output=True, timeout=600)
    counts = collections.Counter()
    missed = []
    for fields in csv.reader(io.StringIO(result.stdout.decode("utf-8"))):
        if fields[0] == "氏名":
            continue
        if fields[8] not in ("住所変換エラー！", "住所アンマッチ！"):
            counts["accepted"] += 1
            continue
        counts["asked"] += 1
        codes = [c.split(" ")[0] for c in fields[9].split("／")] if fields[9] else []
        truth = dashed(fields[0])
        if not codes:
            counts["empty"] += 1
        if codes[:1] == [truth]:
            counts["first"] += 1
        elif truth in codes:
            counts["three"] += 1
        if codes[:1] != [truth] and len(missed) < misses:
            missed.append(f"  {truth} {fields[3]} -> {fields[9] or '(none)'}")
    asked = counts["asked"]
    print(f"{name}: {len(records)} records, {counts['accepted']} still accepted with the changed "
          f"code, {asked} asked")
    print(f"  true code first:        {counts['first']:7d}  {100 * counts['first'] / asked:6.2f}%")
    among = counts["first"] + counts["three"]
    print(f"  true code among three:  {among:7d}  {100 * among / asked:6.2f}%")
    print(f"  no candidate:           {counts['empty']:7d}  {100 * counts['empty'] / asked:6.2f}%")
    print("\n".join(missed))


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=pathlib.Path, default=root / "build")
    parser.add_argument("--ken-all", type=pathlib.Path,
                        default=root.parent / "shared" / "data" / "ken_all.zip")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--misses", type=int, default=0,
                        help="show this many records whose true code was not first")
    args = parser.parse_args()

    work = args.build.resolve() / "bench-data"
    program = work / "program"
    (program / "data").mkdir(parents=True, exist_ok=True)
    if not (program / "data" / "KEN_ALL.CSV").exists():
        with zipfile.ZipFile(args.ken_all) as archive:
            archive.extract("KEN_ALL.CSV", program / "data")
    checker = args.build.resolve() / "program" / "velkoria-check"

    rng = random.Random(args.seed)
    records, skipped = make_records(reference_rows(args.ken_all), rng)
    print(f"{skipped} rows of a whole city skipped: every made-up town holds one of its town names")
    measure("with-prefecture", records, True, checker, program, work, args.misses)
    measure("without-prefecture", records, False, checker, program, work, args.misses)
    return 0


if __name__ == "__main__":
    sys.exit(main())
