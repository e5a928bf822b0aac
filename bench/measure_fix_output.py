#!/usr/bin/env python3
"""Measures what velkoria-check --fix-output does to a book made from Japan
Post's official rows: how many of the wrong or empty codes it makes right,
how many right codes it changes, how the records it changed are judged
again, and what it adds to a run with --suggest.

Every record takes an official row (read from ken_all.zip at run time): its
code, and an address of its prefecture, city and town head with a block
number, or the floor its row names. A fifth of the codes have one digit
slipped, a twentieth are empty, and the rest are right, written in the
styles of bench/make_address_books.py; the true code rides along in a column the run does not
read. The book and the outputs are derived from the official data and stay
in the folder given, out of the repository.

    python3 bench/measure_fix_output.py --check build/program/velkoria-check \
        --program PROGRAM_FOLDER --work /tmp/fix [--records 100000] [--runs 5]
"""

import argparse
import csv
import io
import pathlib
import random
import re
import statistics
import subprocess
import time

from make_address_books import ken_all_fields, written_code

FROM_WIDE = str.maketrans("０１２３４５６７８９〇一二三四五六七八九", "01234567890123456789")
UNSPECIFIED_TOWN = "以下に掲載がない場合"


def official_rows(ken_all_zip):
    rows = []
    for fields in ken_all_fields(ken_all_zip):
        town = fields[8]
        if town == UNSPECIFIED_TOWN or "次のビルを除く" in town or "一円" in town:
            continue
        if ("（" in town) != ("）" in town) or "、" in town.split("（")[0]:
            continue  # a piece of a town that runs over several lines
        floor = re.search(r"（([０-９]+階)）", town)
        head = town.split("（")[0]
        if "（" in town and not floor:
            continue  # a range or a note: the head alone may be another row's
        rows.append((fields[2], fields[6], fields[7], head, floor.group(1) if floor else ""))
    return rows


def slipped(code, rng):
    at = rng.randrange(7)
    digit = rng.choice([d for d in "0123456789" if d != code[at]])
    return code[:at] + digit + code[at + 1:]


def make_book(rows, records, rng, path):
    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["氏名", "郵便番号", "住所", "建物名", "正しい郵便番号"])
    for n in range(records):
        code, prefecture, city, town, floor = rng.choice(rows)
        roll = rng.random()
        if roll < 0.2:
            shown = written_code(slipped(code, rng), rng)
        elif roll < 0.25:
            shown = ""
        else:
            shown = written_code(code, rng)
        number = f"{rng.randint(1, 9)}-{rng.randint(1, 30)}-{rng.randint(1, 20)}"
        building = f"ビル{floor}" if floor else ""
        writer.writerow([f"人{n}", shown, prefecture + city + town + number, building, code])
    path.write_bytes(out.getvalue().encode("cp932"))


def digits(code):
    return re.sub(r"[^0-9]", "", code.translate(FROM_WIDE))


def read_rows(path):
    return list(csv.reader(io.StringIO(path.read_bytes().decode("cp932"), newline="")))


def timed(command, runs):
    walls = []
    for _ in range(runs):
        for made in command[1]:
            made.unlink(missing_ok=True)
        start = time.perf_counter()
        subprocess.run(command[0], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        walls.append(time.perf_counter() - start)
    return statistics.median(walls)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", type=pathlib.Path, required=True)
    parser.add_argument("--program", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    parser.add_argument("--records", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ken-all", type=pathlib.Path,
                        default=root.parent / "shared" / "data" / "ken_all.zip")
    args = parser.parse_args()
    args.work.mkdir(parents=True, exist_ok=True)
    book = args.work / "book.csv"
    fixed = args.work / "fixed.csv"
    export = args.work / "export.csv"
    make_book(official_rows(args.ken_all), args.records, random.Random(args.seed), book)

    base = [str(args.check), "--name", "1", "--postal", "2", "--address", "3", "--address2", "4",
            "--header", "--quiet", "--level", "all", "--program-folder", str(args.program)]
    fix_run = (base + ["--suggest", "--fix-output", str(fixed), "--output", str(export), str(book)],
               [fixed, export])
    suggest_run = (base + ["--suggest", "--output", str(export), str(book)], [export])
    fix_wall = timed(fix_run, args.runs)
    suggest_wall = timed(suggest_run, args.runs)

    fixed.unlink(missing_ok=True)
    export.unlink(missing_ok=True)
    loud = [a for a in fix_run[0] if a != "--quiet"]
    told = subprocess.run(loud, check=True, capture_output=True).stderr.decode()
    before = read_rows(book)[1:]
    after = read_rows(fixed)[1:]
    assert len(before) == len(after)
    wrong = [i for i, row in enumerate(before) if digits(row[1]) != row[4]]
    made_right = sum(1 for i in wrong if digits(after[i][1]) == after[i][4])
    right_changed = sum(1 for i, row in enumerate(before)
                        if digits(row[1]) == row[4] and after[i][1] != row[1])
    changed = [i for i in range(len(before)) if after[i][1] != before[i][1]]
    made_wrong = sum(1 for i in changed if digits(after[i][1]) != after[i][4])

    export.unlink(missing_ok=True)
    subprocess.run(base + ["--output", str(export), str(fixed)], check=True)
    verdicts = [row[8] for row in read_rows(export)[1:]]
    ok = sum(1 for i in changed if verdicts[i] == "ＯＫ！")
    partly = sum(1 for i in changed if verdicts[i] == "一部を除きＯＫ！")

    print(f"records {len(before)}, wrong or empty codes {len(wrong)}")
    print(f"  made right: {made_right} ({100 * made_right / len(wrong):.1f}%)")
    print(f"  records changed {len(changed)}, of them to a wrong code: {made_wrong}")
    print(f"  right codes changed: {right_changed}")
    print(f"  changed records judged again: ＯＫ！ {ok} ({100 * ok / max(1, len(changed)):.1f}%),"
          f" 一部を除きＯＫ！ {partly}")
    print(f"  the command said: {told.strip().splitlines()[-1]}")
    print(f"wall, median of {args.runs}: --suggest --fix-output {fix_wall:.3f} s,"
          f" --suggest alone {suggest_wall:.3f} s ({100 * (fix_wall / suggest_wall - 1):+.1f}%)")


if __name__ == "__main__":
    main()
