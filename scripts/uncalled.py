#!/usr/bin/env python3
"""Lists the functions defined in src/ that nothing in src/ calls.

Definitions come from ctags; a function counts as called when its name appears as a word anywhere in src/
outside comments, string literals and the lines that define or declare a function of that name. So a function
named in an event table, a Bind call, a port wiring or a base-class call counts as called, and an override
counts as called whenever the name is used (a call through the base reaches it). Overrides of a toolkit or
library virtual (declared `override` with no virtual of that name in src/), serialisation members, constructors,
destructors and operators are called by the language or the libraries and are left out.

Each entry says whether tests/ name the function ("tests") or nobody does ("none").

A use inside the body of a function that is itself uncalled does not count, so what only uncalled code calls
is listed too ("from uncalled code only"). Functions that share a name are told apart by nothing: one called
function of a name keeps every function of that name off the list.

    scripts/uncalled.py [--root DIR] [--tsv]
"""

import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

LIBRARY_CALLED = {"main", "serialize", "save", "load", "save_construct_data", "load_construct_data"}
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# Comments and literals, matched together so a quote inside a comment (or a slash inside a string) is skipped.
NOISE = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)


def blank_noise(text):
    """The text with comments and literals replaced by spaces, newlines kept so line numbers hold."""
    return NOISE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def source_files(folder):
    for base, _, names in os.walk(folder):
        for name in sorted(names):
            if name.endswith((".h", ".hpp", ".cpp", ".cc")):
                yield os.path.join(base, name)


def read_tags(root):
    out = subprocess.run(
        ["ctags", "-R", "-f", "-", "--languages=C++", "--langmap=C++:+.h", "--c++-kinds=+p",
         "--fields=+iaSKnze", "--fields-c++=+{properties}", "--extras=+q", "src"],
        cwd=root, check=True, capture_output=True, text=True).stdout
    tags = []
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) < 4:
            continue
        fields = dict(p.split(":", 1) for p in parts[3:] if ":" in p)
        if "::" in parts[0] or parts[0].startswith("__anon"):
            continue  # the qualified copies of tags, and lambdas
        kind = fields.get("kind")
        if kind not in ("function", "prototype"):
            continue
        scope = fields.get("class") or fields.get("struct") or fields.get("namespace") or ""
        scope = "::".join(s for s in scope.split("::") if not s.startswith("__anon"))
        tags.append({
            "name": parts[0], "file": parts[1], "line": int(fields.get("line", "0")), "kind": kind,
            "end": int(fields.get("end", fields.get("line", "0"))),
            "scope": scope, "props": set(filter(None, fields.get("properties", "").split(","))),
        })
    return tags


def word_uses(files, root):
    """name -> set of (file, line) where the name appears as a word outside comments and literals."""
    uses = defaultdict(set)
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = blank_noise(f.read())
        rel = os.path.relpath(path, root)
        for number, line in enumerate(text.split("\n"), 1):
            for word in set(WORD.findall(line)):
                uses[word].add((rel, number))
    return uses


def prv_library_called(t, overrides, virtual_names):
    name = t["name"]
    if name in LIBRARY_CALLED or name.startswith(("operator", "~")):
        return True
    if name == t["scope"].split("::")[-1] or name.isupper():  # constructors, macro-made functions
        return True
    return name in overrides and name not in virtual_names  # an override of a library virtual


def prv_live_uses(uses, dead_bodies):
    return any(not any(a <= line <= b for a, b in dead_bodies.get(file, ())) for file, line in uses)


def uncalled(root):
    tags = read_tags(root)
    src_uses = word_uses(source_files(os.path.join(root, "src")), root)
    test_uses = word_uses(source_files(os.path.join(root, "tests")), root)
    own_lines = defaultdict(set)
    virtual_names = set()
    for t in tags:
        own_lines[t["name"]].add((t["file"], t["line"]))
        if "virtual" in t["props"] and "override" not in t["props"]:
            virtual_names.add(t["name"])
    overrides = {t["name"] for t in tags if "override" in t["props"]}
    candidates = [t for t in tags if t["kind"] == "function" and not prv_library_called(t, overrides, virtual_names)]
    # A use inside the body of an uncalled function is no call: repeat until no more functions fall out.
    dead_bodies = defaultdict(list)
    uncalled_names = set()
    while True:
        found = {t["name"] for t in candidates if t["name"] not in uncalled_names
                 and not prv_live_uses(src_uses[t["name"]] - own_lines[t["name"]], dead_bodies)}
        if not found:
            break
        uncalled_names |= found
        for t in candidates:
            if t["name"] in found:
                dead_bodies[t["file"]].append((t["line"], t["end"]))
    seen = set()
    result = []
    for t in candidates:
        name = t["name"]
        key = (t["scope"], name)
        if name not in uncalled_names or key in seen:
            continue
        seen.add(key)
        direct = not (src_uses[name] - own_lines[name])
        who = "tests" if test_uses[name] else "none"
        result.append((t["file"], t["line"], (t["scope"] + "::" if t["scope"] else "") + name,
                       who if direct else who + ", from uncalled code only"))
    return sorted(result)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--tsv", action="store_true", help="file, line, function, tests|none per line")
    args = parser.parse_args()
    rows = uncalled(args.root)
    for file, line, name, who in rows:
        print(f"{file}\t{line}\t{name}\t{who}" if args.tsv else f"{file}:{line}: {name} ({who})")
    print(f"{len(rows)} functions defined in src/ are called from nowhere in src/", file=sys.stderr)


if __name__ == "__main__":
    main()
