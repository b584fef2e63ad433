#!/usr/bin/env python3
"""Checks every include of the tree against the folder table of CONTRIBUTING.md.

The table (Folder | May include | Qt) lists the folders in dependency order.
A folder may include its own files, the folders its row names and, through a
product folder, whatever that folder may include. A test folder (tests/...,
bench/) passes nothing on: nothing is built on it, so naming tests/support/
allows the shared helpers themselves, each of which is held to its own row.
Only a folder whose row says Qt includes Qt headers. No headers include each
other in a circle, and every quoted include names a file of the tree.

Usage: check_layers.py [--table FILE] ROOT
Prints one line for each broken rule and exits 1; exits 0 when all hold.
"""

import argparse
import dataclasses
import os
import pathlib
import posixpath
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".c", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q\w*(/|$)")
TABLE_HEADER = re.compile(r"^\|\s*Folder\s*\|\s*May include\s*\|\s*Qt\s*\|\s*$", re.IGNORECASE)
FOLDER_CELL = re.compile(r"^`([\w.-]+(?:/[\w.-]+)*)/?`$")
SUBFOLDERS_CELL = re.compile(r"^`([\w.-]+(?:/[\w.-]+)*)/\*`$")
ANY_PRODUCT_FOLDER = "any product folder"
NONE_CELLS = {"—", "-", ""}


class TableError(Exception):
    """The table itself is missing or broken: no include can be judged."""


@dataclasses.dataclass
class Row:
    folder: str
    names: list  # folders as written, "x/*" for every folder under x/
    any_product: bool
    qt: bool
    where: str  # file:line of the row, for messages about the table

    @property
    def is_test(self):
        # Tests and benchmarks are built on the product; nothing is built on them.
        return self.folder == "bench" or self.folder.startswith("tests/")


def read_rows(table):
    """The rows of the first 'Folder | May include | Qt' table in the Markdown file."""
    try:
        lines = table.read_text(encoding="utf-8").splitlines()
    except OSError as error:
        raise TableError(f"{table}: cannot be read ({error.strerror})")
    start = next((i for i, line in enumerate(lines) if TABLE_HEADER.match(line)), None)
    if start is None:
        raise TableError(f"{table}: no table with the columns 'Folder | May include | Qt'")
    rows, errors = [], []
    for number in range(start + 2, len(lines)):  # past the header and its |---| line
        line = lines[number].strip()
        if not line.startswith("|"):
            break
        where = f"{table.name}:{number + 1}"
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        folder = FOLDER_CELL.match(cells[0]) if len(cells) == 3 else None
        if folder is None or cells[2].lower() not in ("yes", "no"):
            errors.append(f"{where}: a row is `folder/` | folders it may include | yes or no")
            continue
        names, any_product = [], False
        for token in ([] if cells[1] in NONE_CELLS else cells[1].split(",")):
            token = token.strip()
            named = FOLDER_CELL.match(token) or SUBFOLDERS_CELL.match(token)
            if token == ANY_PRODUCT_FOLDER:
                any_product = True
            elif named:
                names.append(named.group(1) + ("/*" if token.endswith("/*`") else ""))
            else:
                errors.append(f"{where}: cannot read '{token}' (a `folder/`, `folder/*` or "
                              f"'{ANY_PRODUCT_FOLDER}')")
        rows.append(Row(folder.group(1), names, any_product, cells[2].lower() == "yes", where))
    if errors:
        raise TableError("\n".join(errors))
    return rows


def allowed_folders(rows):
    """For each folder, every folder it may include, itself first; or TableError."""
    position = {row.folder: index for index, row in enumerate(rows)}
    errors = [f"{row.where}: {row.folder} has a second row" for index, row in enumerate(rows)
              if position[row.folder] != index]
    product = [row.folder for row in rows if not row.is_test]
    allowed = {}
    for index, row in enumerate(rows):
        if not row.is_test and any(earlier.is_test for earlier in rows[:index]):
            errors.append(f"{row.where}: product folder {row.folder} comes after a test folder")
        if not row.is_test and row.any_product:
            errors.append(f"{row.where}: product folder {row.folder} may not include "
                          f"{ANY_PRODUCT_FOLDER}")
        reach = [row.folder]
        for name in row.names + (product if row.any_product and row.is_test else []):
            named = expand(name, position)
            if not named:
                errors.append(f"{row.where}: {row.folder} names {name}, which is no folder "
                              f"of the table")
                continue
            for folder in named:
                target = rows[position[folder]]
                if position[folder] >= index:
                    errors.append(f"{row.where}: {row.folder} names {folder}, which is not "
                                  f"above it (the table lists folders in dependency order)")
                elif not row.is_test and target.is_test:
                    errors.append(f"{row.where}: product folder {row.folder} names the test "
                                  f"folder {folder}")
                elif not row.is_test and target.qt and not row.qt:
                    errors.append(f"{row.where}: {row.folder} has no Qt, yet names {folder}, "
                                  f"which has")
                else:
                    reach += allowed[folder] if not target.is_test else [folder]
        allowed[row.folder] = sorted(set(reach), key=lambda folder: (folder != row.folder,
                                                                     position[folder]))
    if errors:
        raise TableError("\n".join(errors))
    return allowed


def expand(name, folders):
    """The table's folders a name stands for ("x/*": every folder under x/), or []."""
    if name.endswith("/*"):
        return [folder for folder in folders if folder.startswith(name[:-1])]
    return [name] if name in folders else []


def source_files(root):
    """The sources of the tree, without build folders and the tests' fixture folders."""
    for folder, subfolders, files in os.walk(root):
        here = pathlib.Path(folder)
        relative = here.relative_to(root)
        subfolders[:] = sorted(
            name for name in subfolders
            if not name.startswith(".") and not (here / name / "CMakeCache.txt").exists()
            and not is_fixture_folder(relative / name))
        for name in sorted(files):
            if pathlib.Path(name).suffix in SOURCE_SUFFIXES:
                yield (relative / name).as_posix()


def is_fixture_folder(relative):
    # tests/<folder>/data/ holds inputs for the tests, never sources of the build.
    parts = relative.parts
    return len(parts) >= 3 and parts[0] == "tests" and parts[2] == "data"


def includes(root, path):
    """(line number, '<' or '"', name) of each include of one file."""
    text = (root / path).read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), start=1):
        found = INCLUDE.match(line)
        if found:
            yield number, found.group(1), found.group(2)


def resolve(root, path, name):
    """The tree's file a quoted include names, as the compiler finds it, or None.

    The includer's folder comes first, then the root (every target's include
    folder), then tests/ for the tests' "support/..." helpers. A header the build
    configures (base/Version.h from base/Version.h.in) is its template's."""
    candidates = [posixpath.join(posixpath.dirname(path), name), name]
    if path.startswith("tests/"):
        candidates.append(posixpath.join("tests", name))
    for candidate in map(posixpath.normpath, candidates):
        if candidate.startswith("../"):
            continue
        for file in (candidate, candidate + ".in"):
            if (root / file).is_file():
                return file
    return None


def is_generated_by_qt(name):
    # Qt's code generators write these while building: moc output and forms.
    base = posixpath.basename(name)
    return base.endswith(".moc") or base.startswith(("moc_", "ui_"))


def folder_of(path, folders):
    """The deepest folder of the table that holds the path, or None."""
    holding = [folder for folder in folders if path.startswith(folder + "/")]
    return max(holding, key=len, default=None)


def include_cycles(graph):
    """Each include circle as (the file that closes it, its line, the files around)."""
    cycles, state, stack = [], {}, []

    def visit(path):
        state[path] = "open"
        stack.append(path)
        for target, number in sorted(graph.get(path, {}).items()):
            if state.get(target) == "open":
                cycles.append((path, number, stack[stack.index(target):] + [target]))
            elif target not in state:
                visit(target)
        stack.pop()
        state[path] = "done"

    for path in sorted(graph):
        if path not in state:
            visit(path)
    return cycles


def check(root, table):
    """Every broken rule of the tree as a message; an empty list when all hold."""
    root = pathlib.Path(root)
    rows = read_rows(pathlib.Path(table))
    allowed = allowed_folders(rows)
    qt = {row.folder: row.qt for row in rows}
    top_folders = {row.folder.split("/")[0] for row in rows}
    messages, graph = [], {}
    files = include_count = 0
    for path in source_files(root):
        files += 1
        folder = folder_of(path, allowed)
        if folder is None:
            messages.append(f"{path}: is in no folder of the table")
            continue
        graph[path] = {}
        for number, bracket, name in includes(root, path):
            include_count += 1
            where = f"{path}:{number}"
            if bracket == "<":
                if QT_HEADER.match(name):
                    if not qt[folder]:
                        messages.append(f"{where}: {folder} has no Qt, yet includes <{name}>")
                    continue
                if name.split("/")[0] not in top_folders or not (root / name).is_file():
                    continue  # a library's header
                messages.append(f"{where}: includes the project header {name} in angle "
                                f"brackets (project headers go in quotes)")
            if is_generated_by_qt(name):
                if not qt[folder]:
                    messages.append(f'{where}: {folder} has no Qt, yet includes "{name}"')
                continue
            target = resolve(root, path, name)
            if target is None:
                messages.append(f"{where}: includes {name}, which does not exist")
                continue
            graph[path].setdefault(target, number)
            target_folder = folder_of(target, allowed)
            if target_folder is None:
                messages.append(f"{where}: includes {name}, which is in no folder of the table")
            elif target_folder not in allowed[folder]:
                others = ", ".join(allowed[folder][1:]) or "no other folder"
                messages.append(f"{where}: {folder} may not include {name} "
                                f"({folder} may include: {others})")
    for path, number, circle in include_cycles(graph):
        messages.append(f"{path}:{number}: include cycle: {' -> '.join(circle)}")
    return messages, (files, include_count)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=pathlib.Path, help="the repository's root folder")
    parser.add_argument("--table", type=pathlib.Path,
                        help="the Markdown file holding the table (ROOT/CONTRIBUTING.md)")
    arguments = parser.parse_args()
    table = arguments.table or arguments.root / "CONTRIBUTING.md"
    try:
        messages, (files, include_count) = check(arguments.root, table)
    except TableError as error:
        print(error)
        return 1
    for message in messages:
        print(message)
    if messages:
        print(f"Broken: {len(messages)}; the rules are the table in {table}")
        return 1
    print(f"{files} files, {include_count} includes: all follow the table in {table}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
