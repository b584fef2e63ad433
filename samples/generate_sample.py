#!/usr/bin/env python3
# Writes the sample material master (master.csv) and grade list (jis_koushu.dat), in CP932.
"""Generates the sample stock of a steel stockholder.

The output is deterministic: running the script again writes the same bytes.
Each master line is "%-24.24s,%-16.16s,%1d,%3.1f,%3.1f\\r\\n" of product code,
grade, shape, thickness and width; each grade line is "%-16.16s\\r\\n", in order
of first appearance in the master.

With --records N the master holds N records, for trying the programs at scale:
the sample's records first, then the stock of a large stockholder in blocks of
twenty further grades, each material and product code once.
"""

import argparse
import itertools
import pathlib

ROUND_BAR, SQUARE_BAR, PLATE, ROUND_PIPE, SQUARE_PIPE = 1, 2, 3, 4, 5

# Cut-plate stock of each grade: a thickness and the strip widths kept in it.
# Widths sit around what customers order most, so that an order usually finds a
# strip that fits as it is, one that needs trimming (a width two-cut) and a wide
# one that can be divided into equal pieces.
NARROW = [50, 65, 75, 100]
STANDARD = [100, 105, 110, 125, 130, 150, 200]
DIVIDABLE = [205, 210, 240, 250, 300, 310, 320, 400, 410, 500, 600]

GRADES = [
    {
        "grade": "SS400",
        "plates": [
            (6.0, [50, 75, 100, 150, 200, 300]),
            (9.0, [50, 75, 100, 150, 200, 300, 400]),
            (12.0, NARROW + [125, 150, 200, 250, 300, 400, 600]),
            (12.5, [100, 125, 150, 200]),
            (16.0, NARROW + [125, 150, 200, 300, 400]),
            (19.0, [75, 100, 125, 150, 200, 300]),
            (20.0, NARROW + STANDARD[1:] + DIVIDABLE),
            (22.0, [75] + STANDARD + DIVIDABLE),
            (25.0, NARROW + [125, 150, 200, 300, 400, 600]),
            (28.0, [100, 125, 150, 200, 300]),
            (32.0, [100, 125, 150, 200, 300]),
            (36.0, [100, 150, 200, 300]),
            (40.0, [100, 150, 200, 300, 400]),
            (50.0, [100, 125, 150, 200, 250, 300, 400]),
            (60.0, [100, 150, 200, 300]),
            (65.0, [100, 150, 200, 300]),
            (80.0, [100, 150, 200, 300, 400]),
            (100.0, [150, 200, 300, 400]),
            (150.0, [200, 300, 400]),
        ],
        # Plates kept with their mill scale, under their own codes.
        "black_skin": [(9.0, 120), (12.0, 110), (16.0, 160), (22.0, 135)],
        "squares": [16, 19, 22, 25, 28, 32, 38, 45, 50, 55, 65, 75, 90, 100],
        "rounds": [16, 19, 22, 25, 32, 38, 50, 65, 75, 100],
        "round_pipes": [(27.2, 2.3), (34.0, 3.2), (48.6, 3.2), (60.5, 3.2), (89.1, 4.2)],
        "square_pipes": [(50.0, 2.3), (75.0, 3.2), (100.0, 4.5)],
    },
    {
        "grade": "S45C",
        "plates": [
            (9.0, [50, 100, 150, 200]),
            (12.0, [50, 100, 150, 200]),
            (16.0, [50, 100, 150, 200]),
            (19.0, [75, 100, 150, 200]),
            (22.0, [75, 100, 125, 150, 200, 250, 300]),
            (25.0, [50, 100, 125, 150, 200, 300]),
            (32.0, [75, 100, 150, 200, 300]),
            (40.0, [100, 125, 150, 200, 300, 400]),
            (50.0, [100, 150, 200, 300, 400]),
            (65.0, [100, 150, 200, 300]),
            (80.0, [150, 200, 300]),
            (100.0, [150, 200, 300]),
        ],
        "squares": [12, 16, 19, 22, 22.5, 25, 28, 32, 38, 40, 45, 50, 55, 60, 65, 75, 80, 90, 100,
                    120],
        "rounds": [16, 19, 22, 25, 32, 38, 50, 65, 75, 100, 120],
    },
    {
        "grade": "SCM440",
        "plates": [
            (12.0, [75, 100, 150]),
            (12.5, [100, 150]),
            (16.0, [75, 100, 150, 200]),
            (20.0, [100, 125, 150, 200, 300]),
            (25.0, [100, 125, 150, 200, 300]),
            (32.0, [100, 150, 200, 300]),
            (40.0, [100, 150, 200, 300, 400]),
            (50.0, [100, 150, 200, 300]),
            (60.0, [150, 200, 300]),
            (80.0, [150, 200, 300]),
            (100.0, [200, 300]),
        ],
        "squares": [19, 22, 25, 32, 38, 45, 50, 60, 65, 75, 90, 100, 120, 150],
        "rounds": [19, 22, 25, 32, 40, 50, 65, 75, 100, 150],
    },
    {
        "grade": "SUS304",
        "plates": [
            (6.0, [50, 100, 150, 200, 300]),
            (9.0, [50, 75, 100, 150, 200, 300]),
            (12.0, [50, 75, 100, 125, 150, 200, 300, 400]),
            (16.0, [75, 100, 150, 200, 300]),
            (20.0, [100, 150, 200, 300]),
            (25.0, [100, 125, 150, 200, 300]),
            (30.0, [100, 150, 200]),
            (40.0, [100, 150, 200, 300]),
            (50.0, [150, 200, 300]),
        ],
        "squares": [12, 16, 19, 22, 25, 32, 38, 50, 65, 75],
        "rounds": [13, 16, 22, 25, 32, 50, 75, 100],
        "round_pipes": [(21.7, 2.0), (27.2, 2.5), (34.0, 3.0), (42.7, 3.0), (48.6, 3.5),
                        (60.5, 3.5), (76.3, 3.5), (89.1, 4.0)],
        "square_pipes": [(25.0, 1.5), (40.0, 2.0), (50.0, 3.0), (75.0, 3.0), (100.0, 4.0)],
    },
    {
        "grade": "SKD11",
        "plates": [
            (12.0, [50, 75, 100, 150]),
            (16.0, [50, 75, 100, 150, 200]),
            (22.0, [75, 100, 150, 200]),
            (25.0, [50, 75, 100, 125, 150, 200, 250]),
            (32.0, [75, 100, 150, 200]),
            (40.0, [100, 150, 200, 300]),
            (50.0, [100, 150, 200, 300]),
            (60.0, [150, 200, 300]),
            (80.0, [200, 300]),
        ],
        # Ground bars, kept under codes that say so.
        "ground_squares": [15.5, 24.5, 31.5, 49.5],
        "squares": [12, 16, 19, 22, 25, 32, 40, 50, 63, 80, 100],
    },
    {
        "grade": "一般構造用",
        "plates": [
            (9.0, [100, 150]),
            (12.0, [100, 150, 200]),
            (16.0, [100, 150, 200]),
            (22.0, [100, 125, 150, 200, 300]),
            (25.0, [100, 150, 200, 300]),
            (32.0, [150, 200, 300]),
            (40.0, [150, 200, 300]),
        ],
        "squares": [25, 32, 50, 65, 75],
    },
]


def dim(value):
    """A dimension as it appears inside a product code: 020, 012.5, 060.5."""
    whole = int(value)
    if value == whole:
        return "%03d" % whole
    return "%05.1f" % value


def build_records():
    records = []
    for stock in GRADES:
        grade = stock["grade"]
        japanese = not grade.isascii()
        plate_prefix = "板-" if japanese else "P-"
        square_prefix = "角-" if japanese else "K-"
        for thickness, widths in stock["plates"]:
            for width in widths:
                code = "%s%s-%s-%s" % (plate_prefix, grade, dim(thickness), dim(width))
                records.append((code, grade, PLATE, thickness, float(width)))
        for thickness, width in stock.get("black_skin", []):
            code = "P-%s黒皮-%s-%s" % (grade, dim(thickness), dim(width))
            records.append((code, grade, PLATE, thickness, float(width)))
        for side in stock.get("ground_squares", []):
            code = "K-%s研磨-%s" % (grade, dim(side))
            records.append((code, grade, SQUARE_BAR, float(side), float(side)))
        for side in stock.get("squares", []):
            code = "%s%s-%s" % (square_prefix, grade, dim(side))
            records.append((code, grade, SQUARE_BAR, float(side), float(side)))
        for diameter in stock.get("rounds", []):
            code = "R-%s-%s" % (grade, dim(diameter))
            records.append((code, grade, ROUND_BAR, float(diameter), float(diameter)))
        # Pipes: width is the outside diameter or side, thickness the wall.
        for outside, wall in stock.get("round_pipes", []):
            code = "RP-%s-%s-%.1f" % (grade, dim(outside), wall)
            records.append((code, grade, ROUND_PIPE, wall, outside))
        for side, wall in stock.get("square_pipes", []):
            code = "SP-%s-%s-%.1f" % (grade, dim(side), wall)
            records.append((code, grade, SQUARE_PIPE, wall, side))
    return records


def check_records(records):
    """Each material and product code once, so that the master passes the
    consistency check, and every text within its field."""
    seen = set()
    materials = set()
    for code, grade, shape, thickness, width in records:
        material = (grade, shape, thickness, width)
        if material in materials:
            raise ValueError("duplicate material: %s" % code)
        materials.add(material)
        if len(code.encode("cp932")) > 24 or len(grade.encode("cp932")) > 16:
            raise ValueError("field too long: %s" % code)
        if code in seen:
            raise ValueError("duplicate product code: %s" % code)
        seen.add(code)


def master_bytes(records):
    return b"".join(b"%-24.24s,%-16.16s,%1d,%3.1f,%3.1f\r\n" %
                    (code.encode("cp932"), grade.encode("cp932"), shape, thickness, width)
                    for code, grade, shape, thickness, width in records)


# The large stockholder's further grades: none of them is a sample grade, so
# their materials and codes cannot meet the sample's. The last one is written
# in Japanese, as some stockholders name their grades.
LARGE_GRADES = [
    "SS490", "SM490A", "S20C", "S35C", "S50C", "S55C", "SCM415", "SCM435", "SNCM439", "SCr420",
    "SUS303", "SUS316", "SUS420J2", "SUS630", "SKD61", "SKS3", "SK85", "SUJ2", "A5052",
    "溶接構造用",
]
PLATE_THICKNESSES = [4.5, 6.0, 8.0, 9.0, 10.0, 12.0, 12.5, 14.0, 16.0, 19.0, 20.0, 22.0, 22.5,
                     25.0, 28.0, 30.0, 32.0, 36.0, 40.0, 45.0, 50.0, 55.0, 60.0, 62.5, 65.0,
                     70.0, 75.0, 80.0, 90.0, 100.0, 120.0, 137.5, 150.0, 200.0]
LARGEST_MASTER = 10_000_000  # dimensions then still fit the reader's seven bytes


def large_grade_records(grade, count):
    """`count` materials of one grade: of every twenty, thirteen cut plates (the
    standard thicknesses in strips 1 mm apart from 25 mm on), five square bars
    and two round bars (sizes 0.1 mm apart from 6 mm on)."""
    japanese = not grade.isascii()
    plate_prefix, square_prefix = ("板-", "角-") if japanese else ("P-", "K-")
    plates = squares = rounds = 0
    records = []
    for i in range(count):
        kind = i % 20
        if kind < 13:
            thickness = PLATE_THICKNESSES[plates % len(PLATE_THICKNESSES)]
            width = 25 + plates // len(PLATE_THICKNESSES)
            plates += 1
            code = "%s%s-%05.1f-%04d" % (plate_prefix, grade, thickness, width)
            records.append((code, grade, PLATE, thickness, float(width)))
        elif kind < 18:
            side = (60 + squares) / 10
            squares += 1
            code = "%s%s-%06.1f" % (square_prefix, grade, side)
            records.append((code, grade, SQUARE_BAR, side, side))
        else:
            diameter = (60 + rounds) / 10
            rounds += 1
            code = "R-%s-%06.1f" % (grade, diameter)
            records.append((code, grade, ROUND_BAR, diameter, diameter))
    return records


def large_records(count):
    """The first `count` records of a large master: the sample's, then the
    further grades in blocks of (nearly) equal size."""
    sample = build_records()
    if count <= len(sample):
        return sample[:count]
    rest = count - len(sample)
    share, extra = divmod(rest, len(LARGE_GRADES))
    blocks = (large_grade_records(grade, share + (i < extra))
              for i, grade in enumerate(LARGE_GRADES))
    return sample + list(itertools.chain.from_iterable(blocks))


def grade_list_bytes(records):
    grades = []
    for _, grade, _, _, _ in records:
        if grade not in grades:
            grades.append(grade)
    return b"".join(b"%-16.16s\r\n" % grade.encode("cp932") for grade in grades)


def record_count(text):
    count = int(text)
    if not 1 <= count <= LARGEST_MASTER:
        raise argparse.ArgumentTypeError("must be from 1 to %d" % LARGEST_MASTER)
    return count


def parse_arguments(argv=None):
    parser = argparse.ArgumentParser(
        description="Writes a sample material master (master.csv) and its grade list "
                    "(jis_koushu.dat), in Shift-JIS (CP932). Without options it writes "
                    "the sample beside this script.")
    parser.add_argument("directory", nargs="?", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent,
                        help="folder to write the two files to (default: this script's folder)")
    parser.add_argument("--records", type=record_count, metavar="N",
                        help="write a large master of N records (1 to %s): the sample's "
                             "records, then a large stockholder's" % format(LARGEST_MASTER, ","))
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_arguments(argv)
    if not args.directory.is_dir():
        raise SystemExit("generate_sample.py: %s is not a folder" % args.directory)
    sample = build_records()
    check_records(sample)
    records = sample if args.records is None else large_records(args.records)
    (args.directory / "master.csv").write_bytes(master_bytes(records))
    (args.directory / "jis_koushu.dat").write_bytes(grade_list_bytes(records))


if __name__ == "__main__":
    main()
