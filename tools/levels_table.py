#!/usr/bin/env python3
"""The figures of docs/LEVELS.md's level table, held against what the demo bot measures.

The demo (`build/bin/rescue demo`) ends with a table of every level: its place, the
countdown's allowance, the time the bot used and the margin left. The doc's table repeats
these four for each level (set, level), and its prose gives the band of the wild allowances
("the wild allowances stay in a band (33-52 s)"). This tool reads the demo's output and

  --check   fails, saying which cells differ and where, when the doc does not match;
  --write   puts the demo's figures into the doc's cells (the other columns, and a note
            after the time such as ", flies", are kept).

    build/bin/rescue --memory-store demo > /tmp/demo.txt
    python3 tools/levels_table.py --write /tmp/demo.txt      # after a level changed
    python3 tools/levels_table.py --check /tmp/demo.txt      # what the test runs

The test `docs.levels_table` runs --check on the transcript of `demo.wins_every_level`.
"""
import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DOC = ROOT / "docs" / "LEVELS.md"

SETS = {0: "city", 1: "wild"}  # the demo's mode -> the doc's set
DEMO_ROW = re.compile(
    r"^\s*(\d+)\s*\|\s*(\d+)\s*\|\s*(.+?)\s*\|\s*(\w+)\s*\|\s*(\d+) s\s*\|\s*(\d+) s\s*\|\s*(\d+) %\s*\|")
BAND = re.compile(r"\bband \((\d+)[–-](\d+) s\)")


def demo_rows(text):
    """(set, level) -> {place, allowance, used, margin} from the demo's closing table."""
    rows = {}
    for line in text.splitlines():
        m = DEMO_ROW.match(line)
        if m:
            mode, index, place, _result, allowance, used, margin = m.groups()
            rows[(SETS[int(mode)], int(index) + 1)] = {
                "place": place, "allowance": f"{allowance} s", "used": f"{used} s", "margin": f"{margin} %"}
    if not rows:
        raise SystemExit("levels_table: no level table in the demo's output (did the demo run to its end?)")
    return rows


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def doc_table(lines):
    """The doc's table: its columns by name, and (line index, cells) of each level row."""
    for i, line in enumerate(lines):
        if line.startswith("| set | level |"):
            header = cells(line)
            rows = []
            for j in range(i + 2, len(lines)):
                if not lines[j].startswith("|"):
                    break
                rows.append((j, cells(lines[j])))
            return {name: k for k, name in enumerate(header)}, rows
    raise SystemExit(f"levels_table: {DOC}: no table with the header '| set | level | ...'")


def margin_column(col):
    """The bot's margin: "bot margin" beside a human player's columns, else "margin"."""
    return col["bot margin"] if "bot margin" in col else col["margin"]


def time_part(cell):
    """'24 s, flies' -> ('24 s', ', flies')"""
    m = re.match(r"(\d+ s)(.*)", cell)
    return (m.group(1), m.group(2)) if m else (cell, "")


def compare(demo, lines):
    """The differences between the doc and the demo, each as a message with its line."""
    col, rows = doc_table(lines)
    problems = []
    seen = set()
    for j, c in rows:
        key = (c[col["set"]], int(c[col["level"]]))
        seen.add(key)
        want = demo.get(key)
        where = f"{DOC.relative_to(ROOT)}:{j + 1}"
        if want is None:
            problems.append(f"{where}: {key[0]} {key[1]} is not a level the demo played")
            continue
        have = {"place": c[col["place"]], "allowance": c[col["allowance"]],
                "used": time_part(c[col["bot used"]])[0], "margin": c[margin_column(col)]}
        for name, value in have.items():
            if value != want[name]:
                problems.append(f"{where}: {key[0]} {key[1]} {name} is '{value}', the demo says '{want[name]}'")
    for key in sorted(set(demo) - seen):
        problems.append(f"{DOC.relative_to(ROOT)}: no row for {key[0]} {key[1]}, which the demo played")
    wild = [int(v["allowance"].split()[0]) for (s, _), v in demo.items() if s == "wild"]
    for j, line in enumerate(lines):
        m = BAND.search(line)
        if m and wild and (int(m.group(1)), int(m.group(2))) != (min(wild), max(wild)):
            problems.append(f"{DOC.relative_to(ROOT)}:{j + 1}: the band of wild allowances is "
                            f"{m.group(1)}–{m.group(2)} s, the levels' is {min(wild)}–{max(wild)} s")
    return problems


def write(demo, lines):
    col, rows = doc_table(lines)
    for j, c in rows:
        want = demo.get((c[col["set"]], int(c[col["level"]])))
        if want is None:
            continue
        c[col["place"]] = want["place"]
        c[col["allowance"]] = want["allowance"]
        c[col["bot used"]] = want["used"] + time_part(c[col["bot used"]])[1]
        c[margin_column(col)] = want["margin"]
        lines[j] = "| " + " | ".join(c) + " |"
    wild = [int(v["allowance"].split()[0]) for (s, _), v in demo.items() if s == "wild"]
    for j, line in enumerate(lines):
        if wild:
            lines[j] = BAND.sub(f"band ({min(wild)}–{max(wild)} s)", line)
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--check", metavar="DEMO_OUTPUT", help="the demo's output to hold the doc against")
    mode.add_argument("--write", metavar="DEMO_OUTPUT", help="the demo's output to fill the doc's figures from")
    args = parser.parse_args()
    demo = demo_rows(pathlib.Path(args.check or args.write).read_text(encoding="utf-8"))
    lines = DOC.read_text(encoding="utf-8").split("\n")
    if args.write:
        DOC.write_text("\n".join(write(demo, lines)), encoding="utf-8")
        return 0
    problems = compare(demo, lines)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("levels_table: the doc's level table differs from the demo; after changing a level run\n"
              "  build/bin/rescue --memory-store demo > /tmp/demo.txt && python3 tools/levels_table.py --write /tmp/demo.txt",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
