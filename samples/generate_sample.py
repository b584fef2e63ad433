#!/usr/bin/env python3
# Writes the sample material master (master.csv) and grade list (jis_koushu.dat), in CP932.
"""Generates the sample stock of a steel stockholder.

The output is deterministic: running the script again writes the same bytes.
Each master line is "%-24.24s,%-16.16s,%1d,%3.1f,%3.1f\\r\\n" of product code,
grade, shape, thickness and width; each grade line is "%-16.16s\\r\\n", in order
of first appearance in the master.

Usage: generate_sample.py [output directory]   (default: this script's folder)
"""

import pathlib
import sys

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


def master_bytes(records):
    lines = []
    seen = set()
    materials = set()
    for code, grade, shape, thickness, width in records:
        # Each material once, so that the sample passes the consistency check.
        material = (grade, shape, thickness, width)
        if material in materials:
            raise ValueError("duplicate material: %s" % code)
        materials.add(material)
        code_bytes = code.encode("cp932")
        grade_bytes = grade.encode("cp932")
        if len(code_bytes) > 24 or len(grade_bytes) > 16:
            raise ValueError("field too long: %s" % code)
        if code in seen:
            raise ValueError("duplicate product code: %s" % code)
        seen.add(code)
        lines.append(b"%-24.24s,%-16.16s,%1d,%3.1f,%3.1f\r\n" %
                     (code_bytes, grade_bytes, shape, thickness, width))
    return b"".join(lines)


def grade_list_bytes(records):
    grades = []
    for _, grade, _, _, _ in records:
        if grade not in grades:
            grades.append(grade)
    return b"".join(b"%-16.16s\r\n" % grade.encode("cp932") for grade in grades)


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent
    records = build_records()
    (out / "master.csv").write_bytes(master_bytes(records))
    (out / "jis_koushu.dat").write_bytes(grade_list_bytes(records))


if __name__ == "__main__":
    main()
