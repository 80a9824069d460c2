#!/usr/bin/env python3
"""Writes tables.cpp: the character-property and case-mapping tables of the
engine's Unicode module, read from the Unicode Character Database.

Usage: gen_tables.py [UCD_DIR] [OUTPUT]
  UCD_DIR defaults to /usr/share/unicode (Debian package unicode-data),
  OUTPUT to tables.cpp beside this script.

Property tables are strided ranges: {first, last, stride} holds the code
points first, first + stride, ... up to last. Alternating upper/lowercase
blocks (U+0100 A-macron, U+0101 a-macron, ...) collapse into one entry that way.
Case tables are strided ranges with a delta added to each code point they
hold, plus a short list of one-to-many mappings from SpecialCasing.txt
(only the unconditional ones; locale and context rules are left out).
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def parse_hex_list(text):
    return [int(part, 16) for part in text.split()]


def data_lines(path):
    """Yields the ';'-separated fields of each non-comment line."""
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def file_version(path):
    with open(path, encoding="utf-8") as handle:
        match = re.search(r"-(\d+\.\d+\.\d+)\.txt", handle.readline())
    return match.group(1) if match else "unknown"


def code_points(field):
    if ".." in field:
        first, last = field.split("..")
        return range(int(first, 16), int(last, 16) + 1)
    return [int(field, 16)]


def binary_property(path, name):
    members = set()
    for fields in data_lines(path):
        if fields[1] == name:
            members.update(code_points(fields[0]))
    return members


def read_unicode_data(path):
    """Returns ({code point: general category}, simple lower, simple upper)."""
    category, lower, upper = {}, {}, {}
    range_start = None
    for fields in data_lines(path):
        cp, name, gc = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            range_start = cp
            continue
        if name.endswith(", Last>"):
            for member in range(range_start, cp + 1):
                category[member] = gc
            continue
        category[cp] = gc
        if fields[12]:
            upper[cp] = int(fields[12], 16)
        if fields[13]:
            lower[cp] = int(fields[13], 16)
    return category, lower, upper


def read_special_casing(path):
    """Returns the unconditional full mappings: ({cp: lower}, {cp: upper})."""
    lower, upper = {}, {}
    for fields in data_lines(path):
        if len(fields) > 4 and fields[4]:
            continue  # a condition list: locale or context dependent
        cp = int(fields[0], 16)
        lower[cp] = parse_hex_list(fields[1])
        upper[cp] = parse_hex_list(fields[3])
    return lower, upper


def strided_runs(items):
    """Groups sorted (code point, value) pairs into [first, last, stride, value]
    runs of equal value whose code points step by 1 or 2."""
    runs = []
    for cp, value in items:
        if runs:
            run = runs[-1]
            step = cp - run[1]
            if run[3] == value and step in (1, 2) and (run[2] in (0, step)):
                run[1], run[2] = cp, step
                continue
        runs.append([cp, cp, 0, value])
    for run in runs:
        run[2] = run[2] or 1
    return runs


def expand(runs):
    return {cp: run[3] for run in runs for cp in range(run[0], run[1] + 1, run[2])}


def property_runs(members):
    runs = strided_runs((cp, 0) for cp in sorted(members))
    assert set(expand(runs)) == members
    return [run[:3] for run in runs]


def delta_runs(simple, special):
    """Runs of the one-to-one mappings not overridden by a special entry."""
    overridden = {cp for cp, _ in special}
    pairs = sorted((cp, to - cp) for cp, to in simple.items()
                   if to != cp and cp not in overridden)
    runs = strided_runs(pairs)
    assert expand(runs) == dict(pairs)
    return runs


def special_entries(simple, full):
    """The full mappings that differ from the simple one."""
    entries = []
    for cp in sorted(full):
        mapped = full[cp]
        if mapped != [simple.get(cp, cp)]:
            assert 1 <= len(mapped) <= 3
            entries.append((cp, mapped))
    return entries


def emit_rows(out, cells, per_line):
    for start in range(0, len(cells), per_line):
        out.append("    " + " ".join(cells[start:start + per_line]))


def emit_table(out, name, struct, cells, per_line):
    out.append(f"constexpr {struct} {name}_data[] = {{")
    emit_rows(out, cells, per_line)
    out.append("};")
    out.append(f"const std::span<const {struct}> {name} = {name}_data;")
    out.append("")


def hex_cp(cp):
    return f"0x{cp:04X}"


def range_cell(run):
    return f"{{{hex_cp(run[0])}, {hex_cp(run[1])}, {run[2]}}},"


def delta_cell(run):
    return f"{{{hex_cp(run[0])}, {hex_cp(run[1])}, {run[2]}, {run[3]}}},"


def special_cell(entry):
    cp, mapped = entry
    padded = mapped + [0] * (3 - len(mapped))
    return f"{{{hex_cp(cp)}, {{{', '.join(hex_cp(m) for m in padded)}}}}},"


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "tables.cpp")
    core = os.path.join(ucd, "DerivedCoreProperties.txt")
    props = os.path.join(ucd, "PropList.txt")

    category, simple_lower, simple_upper = read_unicode_data(
        os.path.join(ucd, "UnicodeData.txt"))
    full_lower, full_upper = read_special_casing(os.path.join(ucd, "SpecialCasing.txt"))
    numeric = {cp for cp, gc in category.items() if gc in ("Nd", "Nl", "No")}

    properties = [
        ("alphabetic", binary_property(core, "Alphabetic")),
        ("numeric", numeric),
        ("lowercase", binary_property(core, "Lowercase")),
        ("uppercase", binary_property(core, "Uppercase")),
        ("white_space", binary_property(props, "White_Space")),
        ("xid_start", binary_property(core, "XID_Start")),
        ("xid_continue", binary_property(core, "XID_Continue")),
    ]

    out = [
        f"// Generated by gen_tables.py from the Unicode Character Database "
        f"{file_version(core)}. Do not edit; run the script instead.",
        '#include "unicode/tables.hpp"',
        "",
        "namespace vexa::unicode_tables {",
        "",
    ]
    for name, members in properties:
        emit_table(out, name, "CodeRange", [range_cell(r) for r in property_runs(members)], 4)
    for direction, simple, full in (("lower", simple_lower, full_lower),
                                    ("upper", simple_upper, full_upper)):
        special = special_entries(simple, full)
        emit_table(out, f"{direction}_deltas", "CaseDelta",
                   [delta_cell(r) for r in delta_runs(simple, special)], 3)
        emit_table(out, f"{direction}_special", "CaseSpecial",
                   [special_cell(e) for e in special], 2)
    out.append("}  // namespace vexa::unicode_tables")

    with open(output, "w", encoding="utf-8") as handle:
        handle.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
