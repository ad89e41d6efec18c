#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every file's licence, as debian/copyright and world/SOURCES.md give it, checked against the
files themselves:

- debian/copyright (DEP-5: the last Files pattern that matches a file gives its stanza): every
  file of the repository falls under a stanza, every pattern matches some file, a 2× picture
  (name@2x.ext) and a picture of country numbers (name_index.png) fall under the stanza of
  their picture (name.ext), and a package.json of the project says the licence of its stanza;
- world/SOURCES.md: every shipped data file (world/, the program's pictures, the desktop icons)
  matches a row of its table of files and licences, that row's licence is debian/copyright's
  for the file, and the document holds the text of every part it is made from
  (tools/worldgen/**/SOURCES.part.md, by tools/worldgen/sources.js).

    licences.py SOURCE_DIR

A hand-kept check of our own: DEP-5 patterns are a glob of `*` and `?` with `\\` escapes, which
fnmatch does not implement (its `*` and `[...]` differ).
"""

import json
import os
import re
import subprocess
import sys

SHIPPED = ("world/", "resources/pictures/", "packaging/icons/")
SKIPPED_FOLDERS = {".git", "node_modules"}


def listed_files(top):
    """The repository's files: git's tracked and untracked, not ignored files, or, outside a
    checkout (the Debian build's copy), a walk of the tree without build trees."""
    try:
        out = subprocess.run(["git", "-C", top, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], check=True, capture_output=True).stdout
        return sorted(p for p in out.decode("utf-8", "surrogateescape").split("\0")
                      if p and os.path.lexists(os.path.join(top, p)))
    except (OSError, subprocess.CalledProcessError):
        pass
    paths = []
    for folder, dirs, files in os.walk(top):
        rel = os.path.relpath(folder, top)
        dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS and
                   not (rel == "." and (d == "build" or d.startswith("build-"))) and
                   not (rel == "debian" and d != "source") and
                   not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))]
        paths.extend(os.path.normpath(os.path.join(rel, f)) for f in files)
    return sorted(paths)


def dep5_regex(pattern):
    """A DEP-5 Files pattern as a regular expression: `*` any characters (`/` too), `?` one,
    `\\*`, `\\?` and `\\\\` the characters themselves."""
    out, i = [], 0
    while i < len(pattern):
        c = pattern[i]
        if c == "\\" and i + 1 < len(pattern):
            out.append(re.escape(pattern[i + 1]))
            i += 2
            continue
        out.append(".*" if c == "*" else "." if c == "?" else re.escape(c))
        i += 1
    return re.compile("".join(out) + r"\Z", re.S)


def copyright_stanzas(path):
    """The Files stanzas of a DEP-5 file, in order: (number, patterns, licence)."""
    with open(path, encoding="utf-8") as f:
        paragraphs = [p for p in re.split(r"\n[ \t]*\n", f.read()) if p.strip()]
    stanzas = []
    for paragraph in paragraphs:
        fields, name = {}, None
        for line in paragraph.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if "Files" in fields:
            licence = fields.get("License", "").split("\n")[0].strip()
            stanzas.append((len(stanzas) + 1, fields["Files"].split(), licence))
    return stanzas


def sources_rows(text):
    """The rows of SOURCES.md's table of files and licences: (patterns, licence, section)."""
    part = text.split("## Files and their licences", 1)
    if len(part) < 2:
        return []
    rows = []
    for line in part[1].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        rows.append((re.findall(r"`([^`]+)`", cells[0]), cells[1], cells[2]))
    return rows


def last_match(path, entries):
    """The last entry (patterns first) with a pattern that matches the path, or None."""
    found = None
    for entry in entries:
        if any(dep5_regex(p).match(path) for p in entry[0]):
            found = entry
    return found


def main():
    top = os.path.abspath(sys.argv[1])
    files = listed_files(top)
    faults = []
    stanzas = [(patterns, number, licence)
               for number, patterns, licence in copyright_stanzas(
                   os.path.join(top, "debian", "copyright"))]
    stanza_of = {f: last_match(f, stanzas) for f in files}

    for f in files:
        if stanza_of[f] is None:
            faults.append(f"debian/copyright: {f} falls under no Files stanza")
    for patterns, number, _ in stanzas:
        for p in patterns:
            if not any(dep5_regex(p).match(f) for f in files):
                faults.append(f"debian/copyright: stanza {number}'s pattern {p} matches no file")

    def named(entry):
        return f"stanza {entry[1]} ({entry[2]})" if entry else "no stanza"

    present = set(files)
    for f in files:
        twice = re.fullmatch(r"(.*)@2x(\.[^./]+)", f)
        index = re.fullmatch(r"(.*)_index\.png", f)
        pictures = [twice.group(1) + twice.group(2)] if twice else \
            [index.group(1) + ext for ext in (".jpg", ".gif")] if index else []
        for picture in (p for p in pictures if p in present):
            if stanza_of[f] is not stanza_of[picture]:
                faults.append(f"debian/copyright: {f} falls under {named(stanza_of[f])}, "
                              f"its picture {picture} under {named(stanza_of[picture])}")

    for f in files:
        if os.path.basename(f) not in ("package.json", "package-lock.json") or \
                stanza_of[f] is None:
            continue
        with open(os.path.join(top, f), encoding="utf-8") as j:
            data = json.load(j)
        said = data.get("license") if f.endswith("package.json") else \
            data.get("packages", {}).get("", {}).get("license")
        if said != stanza_of[f][2]:
            faults.append(f"{f}: licence {said!r}, debian/copyright says {stanza_of[f][2]!r}")

    with open(os.path.join(top, "world", "SOURCES.md"), encoding="utf-8") as s:
        sources = s.read()
    rows = sources_rows(sources)
    if not rows:
        faults.append("world/SOURCES.md has no table of files and their licences")
    for f in (f for f in files if f.startswith(SHIPPED)):
        row = last_match(f, rows)
        if row is None:
            if rows:
                faults.append(f"world/SOURCES.md names no origin for {f}")
        elif stanza_of[f] and row[1] != stanza_of[f][2]:
            faults.append(f"{f}: world/SOURCES.md says {row[1]} ({row[2]}), debian/copyright "
                          f"{named(stanza_of[f])}")
    for f in (f for f in files if f.endswith("SOURCES.part.md")):
        with open(os.path.join(top, f), encoding="utf-8") as p:
            if p.read().strip() not in sources:
                faults.append(f"world/SOURCES.md lacks the text of {f}: run "
                              "`node tools/worldgen/sources.js`")

    for fault in faults:
        print("FAIL:", fault)
    shipped = sum(1 for f in files if f.startswith(SHIPPED))
    print(f"{len(files)} files against {len(stanzas)} stanzas of debian/copyright, {shipped} "
          f"shipped data files against {len(rows)} rows of world/SOURCES.md: "
          f"{len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
