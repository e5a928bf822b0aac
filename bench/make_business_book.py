#!/usr/bin/env python3
"""Writes an address book of businesses for measuring the business codes.

Every row of Japan Post's JIGYOSYO.CSV (read from jigyosyo.zip at run time)
becomes two records, each with the business's name and its own address
(prefecture, city, town and the rest, the rest's digits written at half
width half of the time, as people write them):
  - "own": with the row's own code;
  - "slipped": with the code of another business in another city, a slip
    that the diagnosis must not let through.
Columns: name, kind (own or slipped), postal code, address. The same seed
gives the same file. The file is derived from the official data: keep it
out of the repository.

    python3 bench/make_business_book.py --out /tmp/business.csv
"""

import argparse
import csv
import io
import pathlib
import random
import zipfile

TO_HALF_WIDTH = str.maketrans("０１２３４５６７８９－", "0123456789-")


def business_rows(jigyosyo_zip):
    with zipfile.ZipFile(jigyosyo_zip) as archive:
        text = archive.read("JIGYOSYO.CSV").decode("cp932")
    return [(f[7], f[2], f[3], f[4], f[5], f[6]) for f in csv.reader(io.StringIO(text))]


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jigyosyo", type=pathlib.Path,
                        default=root.parent / "shared" / "data" / "jigyosyo.zip")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    rows = business_rows(args.jigyosyo)

    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["名称", "種別", "郵便番号", "住所"])
    for code, name, prefecture, city, town, rest in rows:
        if rng.random() < 0.5:
            rest = rest.translate(TO_HALF_WIDTH)
        address = prefecture + city + town + rest
        writer.writerow([name, "own", code[:3] + "-" + code[3:], address])
        while True:
            other = rng.choice(rows)
            if (other[2], other[3]) != (prefecture, city):
                break
        writer.writerow([name, "slipped", other[0][:3] + "-" + other[0][3:], address])
    args.out.write_bytes(out.getvalue().encode("cp932"))


if __name__ == "__main__":
    main()
