#!/usr/bin/env python3
"""Checks CONTRIBUTING.md's table of who may include what against the tree's own includes.

Each tracked source belongs to the deepest folder that the table's first column names. Each of
its #include "..." lines is resolved to the file it lands on: beside the source first, else the
one tracked file whose path ends with the included path, as the build's include directories find
it. A name that is no file of the tree (a dependency's header, or one the build generates) is not
checked. Of the <...> includes, <pugixml.hpp> counts as `pugixml`, <httplib.h> as `cpp-httplib`,
<nlohmann/json.hpp> as `nlohmann-json`, and <windows.h> may stand in
_windows.cpp files only. Every include that the including folder's row does not allow is printed,
and so is every folder that a row allows but no file includes, every source that lies in no
folder of the table, and every pair of folders that include each other; any of them fails the run.
  scripts/check-includes.py
"""
import os
import re
import subprocess
import sys

TABLE_HEADING = "## Architecture: who may include what"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE = re.compile(r"\.(h|hpp|cpp)$")
# The dependencies' headers that the table names, by the name it gives them.
LIBRARIES = {"pugixml.hpp": "pugixml", "httplib.h": "cpp-httplib",
             "nlohmann/json.hpp": "nlohmann-json"}


def read_table(path):
    """The table's rows as {folder: set of what it may include}; "anything" allows everything."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    rules = {}
    start = text.find(TABLE_HEADING)
    for line in text[start:].splitlines()[1:] if start >= 0 else []:
        if not line.startswith("|"):
            if rules:
                break
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        folders = re.findall(r"`([^`]+/)`", cells[0])
        allowed = set(re.findall(r"`([^`]+)`", cells[1]))
        if cells[1].startswith("anything"):
            allowed.add("anything")
        for folder in folders:
            rules[folder] = allowed
    return rules


def folder_of(path, folders):
    """The deepest of the table's folders that holds `path`, or None."""
    holders = [f for f in folders if path.startswith(f)]
    return max(holders, key=len) if holders else None


def resolve(source, name, tracked):
    """The tracked file that `#include "name"` in `source` lands on, or None."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    if beside in tracked:
        return beside
    found = [t for t in tracked if t == name or t.endswith("/" + name)]
    return found[0] if len(found) == 1 else None


def includes(source, tracked, folders):
    """(line number, what the line includes: a folder, "pugixml" or "<windows.h>") per include."""
    with open(source, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, name = match.groups()
            if kind == "<":
                if name in LIBRARIES:
                    yield number, LIBRARIES[name]
                elif name.lower() == "windows.h":
                    yield number, "<windows.h>"
                continue
            target = resolve(source, name, tracked)
            folder = folder_of(target, folders) if target else None
            if folder:
                yield number, folder


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    rules = read_table("CONTRIBUTING.md")
    if not rules:
        print(f"check-includes.py: no table under '{TABLE_HEADING}' in CONTRIBUTING.md")
        return 1
    tracked = set(subprocess.check_output(["git", "ls-files"], text=True).splitlines())
    problems = []
    edges = {}
    for source in sorted(t for t in tracked if SOURCE.search(t)):
        folder = folder_of(source, rules)
        if folder is None:
            problems.append(f"{source} lies in no folder of the table")
            continue
        for number, what in includes(source, tracked, rules):
            where = f"{source}:{number}"
            if what == "<windows.h>":
                if not source.endswith("_windows.cpp"):
                    problems.append(f"{where} includes <windows.h> outside a _windows.cpp file")
                continue
            if what == folder:
                continue
            edges.setdefault((folder, what), where)
            allowed = rules[folder]
            if what not in allowed and "anything" not in allowed:
                problems.append(f"folder {folder} includes {what} ({where}), "
                                "which the table does not allow")
    for folder, allowed in sorted(rules.items()):
        for what in sorted(allowed - {"anything"}):
            if (folder, what) not in edges:
                problems.append(f"folder {folder} may include {what} by the table, but no file does")
    for (a, b), where in sorted(edges.items()):
        if a < b and (b, a) in edges:
            problems.append(f"folders {a} ({where}) and {b} ({edges[(b, a)]}) include each other")
    for problem in problems:
        print(problem)
    print(f"check-includes.py: {len(rules)} folders, {len(edges)} folder includes, "
          f"{len(problems)} differences from the table")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
