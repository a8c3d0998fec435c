"""The package's copyright file must parse as machine-readable (DEP 5), name
only files the source has, give the text of every licence it names, and
carry the project's licence exactly as LICENSE has it.

Usage: check_copyright.py COPYRIGHT SOURCE_DIR
"""

import fnmatch
import os
import re
import sys

try:
    from debian import copyright as dep5
except ImportError:
    print("python3-debian not found; skipping", file=sys.stderr)
    sys.exit(77)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def words(text):
    return " ".join(line.strip() for line in text.splitlines() if line.strip() != ".").split()


def source_files(root):
    # Build trees and tools' downloads are not the source.
    skip = re.compile(r"^(build.*|\.git|node_modules)$")
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not skip.match(d)]
        for name in files:
            yield os.path.relpath(os.path.join(top, name), root)


def main():
    path, root = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        try:
            parsed = dep5.Copyright(f, strict=True)
        except (dep5.Error, ValueError) as error:
            fail(f"{path} does not parse: {error}")

    # The parser only warns about another Format.
    url = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    if parsed.header.format != url:
        fail(f"Format: {parsed.header.format}, not {url}")

    files = list(source_files(root))
    texts = {p.license.synopsis: p.license.text for p in parsed.all_license_paragraphs()}
    for paragraph in parsed.all_files_paragraphs():
        for pattern in paragraph.files:
            if not any(fnmatch.fnmatchcase(f, pattern) for f in files):
                fail(f"Files: {pattern} matches nothing in {root}")
        name = paragraph.license.synopsis
        if not paragraph.license.text and not texts.get(name):
            fail(f"License: {name} for {' '.join(paragraph.files)} has no text")
        if not paragraph.copyright:
            fail(f"Files: {' '.join(paragraph.files)} has no Copyright")

    # The paragraph for the whole source must be the project's own licence.
    everything = [p for p in parsed.all_files_paragraphs() if p.files == ("*",)]
    if len(everything) != 1:
        fail("no single Files: * paragraph")
    with open(os.path.join(root, "LICENSE"), encoding="utf-8") as f:
        license_text = f.read()
    holder = re.search(r"^Copyright \(c\) (.+)$", license_text, re.M)
    if not holder or everything[0].copyright.strip() != holder.group(1).strip():
        fail(f"Files: * says Copyright: {everything[0].copyright}, LICENSE says {holder and holder.group(1)}")
    own = everything[0].license
    permission = license_text[license_text.index("Permission is hereby granted") :]
    if words(own.text or texts.get(own.synopsis, "")) != words(permission):
        fail(f"the text of License: {own.synopsis} is not that of LICENSE")
    print(f"clean: {path}")


main()
