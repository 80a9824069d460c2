#!/usr/bin/env python3
"""Writes the definitions the tests use as fuzzing seeds, one file each.

Usage: extract_seeds.py REPO OUT_DIR

Sources: the string literals of the engine tests that hold a `struct` or an `enum`,
and the compile-fail fixtures, whole and their derived definitions. Each seed is a zero byte
(the source-text reading of the fuzz target) followed by the definition's text.
"""
import hashlib
import pathlib
import re
import sys

C_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'"}
DEFINITION = re.compile(r"\b(struct|enum|union)\b")


def cpp_string_literals(text):
    """The contents of the raw and ordinary string literals of a C++ file."""
    pos = 0
    while pos < len(text):
        raw = re.compile(r'R"([^()\s\\]{0,16})\(').search(text, pos)
        plain = text.find('"', pos)
        if plain < 0 and not raw:
            return
        if raw and (plain < 0 or raw.start() <= plain):
            end = text.find(")" + raw.group(1) + '"', raw.end())
            if end < 0:
                return
            yield text[raw.end():end]
            pos = end + len(raw.group(1)) + 2
            continue
        if plain > 0 and text[plain - 1] == "'":  # the character literal '"'
            pos = plain + 1
            continue
        out, i = [], plain + 1
        while i < len(text) and text[i] != '"':
            if text[i] == "\\" and i + 1 < len(text):
                out.append(C_ESCAPES.get(text[i + 1], text[i + 1]))
                i += 2
            else:
                out.append(text[i])
                i += 1
        yield "".join(out)
        pos = i + 1


def derived_items(source):
    """The definitions following each `#[derive(…)]` of a Rust file, brace-matched."""
    source = re.sub(r"^[ \t]*//(?!/).*$", "", source, flags=re.M)  # comments, not doc comments
    for found in re.finditer(r"#\[derive\([^\]]*\)\]", source):
        start = found.end()
        keyword = DEFINITION.search(source, start)
        if not keyword:
            continue
        depth, i = 0, keyword.end()
        while i < len(source):
            c = source[i]
            if c == '"':
                i = source.find('"', i + 1)
                while i > 0 and source[i - 1] == "\\":
                    i = source.find('"', i + 1)
                if i < 0:
                    break
            elif c in "{(":
                depth += 1
            elif c in "})":
                depth -= 1
                if depth == 0 and c == "}":
                    break
            elif c == ";" and depth == 0:
                break
            i += 1
        yield source[start:i + 1].strip()


def main():
    repo, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    seeds = set()
    for test in sorted((repo / "vexa_derive/engine/tests").glob("*.cpp")):
        seeds.update(s for s in cpp_string_literals(test.read_text()) if DEFINITION.search(s))
    for fixture in sorted((repo / "tests/ui/examples").glob("*.rs")):
        seeds.update(derived_items(fixture.read_text()))
        seeds.add(fixture.read_text())  # a whole file, for the expansion of files
    for seed in seeds:
        data = b"\0" + seed.encode()
        (out / ("source-" + hashlib.sha1(data).hexdigest()[:16])).write_bytes(data)
    print(f"{len(seeds)} seed definitions in {out}")


if __name__ == "__main__":
    main()
