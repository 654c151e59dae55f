#!/usr/bin/env python3
"""Checks the links of the repository's Markdown: every relative link leads to
a file that is there, every #anchor to a heading of its file, and every page of
docs/ is reached from the README. Prints one line per fault; exit code 1 when
there is any.

    tools/docs/check_links.py [REPO]
"""
import os
import re
import sys
import unicodedata

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")
INLINE_CODE = re.compile(r"(`+)(?:(?!\1).)+?\1")


def prose_lines(text):
    """The lines outside fenced and indented code blocks, with their numbers."""
    in_fence = False
    previous_blank = True
    in_indented = False
    for number, line in enumerate(text.split("\n"), 1):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        if in_fence:
            continue
        blank = not line.strip()
        # An indented block starts only after a blank line; a list item's
        # continuation is indented too, but follows its item directly.
        if line.startswith("    ") and (previous_blank or in_indented) and not blank:
            in_indented = True
        elif not blank:
            in_indented = False
        previous_blank = blank
        if not in_indented:
            yield number, line


def slug(heading):
    """The anchor GitHub gives a heading."""
    text = INLINE_CODE.sub(lambda m: m.group(0).strip("`"), heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = text.strip().lower()
    kept = []
    for char in text:
        if char in " -_" or unicodedata.category(char)[0] in "LN":
            kept.append(char)
    return "".join(kept).replace(" ", "-")


def anchors(text):
    found = set()
    counts = {}
    for _, line in prose_lines(text):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(2))
        n = counts.get(base, 0)
        counts[base] = n + 1
        found.add(base if n == 0 else f"{base}-{n}")
    return found


def links(text):
    """The link targets of the prose with their line numbers; a link's text may
    run over a line break."""
    lines = text.split("\n")
    kept = dict(prose_lines(text))
    prose = "\n".join(kept.get(n, "") for n in range(1, len(lines) + 1))
    prose = INLINE_CODE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), prose)
    for match in LINK.finditer(prose):
        yield prose.count("\n", 0, match.start()) + 1, match.group(1)


def docs_pages(repo):
    """README.md and the pages of docs/: what the README must reach."""
    result = [os.path.join(repo, "README.md")]
    docs = os.path.join(repo, "docs")
    if os.path.isdir(docs):
        for name in sorted(os.listdir(docs)):
            if name.endswith(".md"):
                result.append(os.path.join(docs, name))
    return result


def pages(repo):
    """Every Markdown file of the repository but those of build folders."""
    result = docs_pages(repo)
    for folder, subfolders, files in os.walk(repo):
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith(".") and d != "node_modules"
            and not (folder == repo and d.startswith("build")))
        if folder == repo:
            continue
        result.extend(os.path.join(folder, f) for f in sorted(files)
                      if f.endswith(".md") and os.path.join(folder, f) not in result)
    return result


def check(repo):
    """The faults found, each as 'FILE:LINE: what'."""
    faults = []
    texts = {}

    def text_of(path):
        if path not in texts:
            with open(path, encoding="utf-8") as f:
                texts[path] = f.read()
        return texts[path]

    reached = {}
    for page in pages(repo):
        here = os.path.relpath(page, repo)
        reached.setdefault(page, set())
        for number, target in links(text_of(page)):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                continue
            path_part, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(os.path.dirname(page), path_part)) if path_part else page
            where = f"{here}:{number}"
            if not os.path.exists(path):
                faults.append(f"{where}: {target}: no such file")
                continue
            if os.path.commonpath([os.path.abspath(path), os.path.abspath(repo)]) != os.path.abspath(repo):
                faults.append(f"{where}: {target}: outside the repository")
                continue
            if path.endswith(".md"):
                reached.setdefault(page, set()).add(path)
            if anchor and (not path.endswith(".md") or anchor not in anchors(text_of(path))):
                faults.append(f"{where}: {target}: no heading #{anchor}")

    readme = os.path.join(repo, "README.md")
    seen = {readme}
    todo = [readme]
    while todo:
        for nxt in reached.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    for page in docs_pages(repo):
        if page not in seen:
            faults.append(f"{os.path.relpath(page, repo)}: no link from README.md reaches it")
    return faults


def main(argv):
    repo = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    faults = check(os.path.abspath(repo))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
