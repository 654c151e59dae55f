#!/usr/bin/env python3
"""The link checker of the README and docs/, on small repositories of its own."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "docs"))
import check_links  # noqa: E402

LINKED = "[a](docs/a.md)\n"

# (what it shows, README.md, docs/a.md, the faults expected, each as a part of its line)
CASES = [
    ("a link to a heading that is there", "[a](docs/a.md#two-words)\n", "# A\n\n## Two words\n", []),
    ("a missing file", LINKED + "[gone](docs/gone.md)\n", "# A\n", ["README.md:2: docs/gone.md: no such file"]),
    ("a missing heading", "[a](docs/a.md#nothing)\n", "# A\n", ["README.md:1: docs/a.md#nothing: no heading #nothing"]),
    ("an anchor of the page itself", LINKED + "[up](#hltavec) [x](#nowhere)\n\n# Hltavec\n", "# A\n",
     ["README.md:2: #nowhere: no heading #nowhere"]),
    ("a page nothing reaches", "Nothing here.\n", "# A\n", ["docs/a.md: no link from README.md reaches it"]),
    ("a page reached through another", "[b](docs/b.md)\n", "# A\n", []),
    ("a link's text over a line break", "[the\nfirst page](docs/a.md)\n", "# A\n", []),
    ("links in code are no links", LINKED + "`[x](nowhere.md)`\n\n    [y](nowhere.md)\n\n```\n[z](nowhere.md)\n```\n",
     "# A\n", []),
    ("a list item's continuation is prose", LINKED + "- item\n    [gone](gone.md)\n", "# A\n",
     ["README.md:3: gone.md: no such file"]),
    ("headings as GitHub names them", "[a](docs/a.md#the-pages-dump) [b](docs/a.md#the-pages-dump-1) "
     "[c](docs/a.md#troubleshooting-what-the-messages-mean)\n",
     "## The page's `dump`\n\n## The page's `dump`\n\n## Troubleshooting: what the messages mean\n", []),
    ("addresses are not checked", LINKED + "[site](https://example.org/nowhere#x)\n", "# A\n", []),
    ("a link out of the repository", LINKED + "[out](../outside.md)\n", "# A\n",
     ["README.md:2: ../outside.md: outside the repository"]),
]


class CheckLinksTest(unittest.TestCase):
    def test_cases(self):
        for name, readme, page, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as top:
                repo = os.path.join(top, "repo")
                os.makedirs(os.path.join(repo, "docs"))
                with open(os.path.join(top, "outside.md"), "w") as f:
                    f.write("# Outside\n")
                with open(os.path.join(repo, "README.md"), "w") as f:
                    f.write(readme)
                with open(os.path.join(repo, "docs", "a.md"), "w") as f:
                    f.write(page)
                if "docs/b.md" in readme:
                    with open(os.path.join(repo, "docs", "b.md"), "w") as f:
                        f.write("[a](a.md)\n")
                self.assertEqual(check_links.check(repo), expected)

    def test_every_markdown_file_but_the_builds(self):
        with tempfile.TemporaryDirectory() as repo:
            for name, text in [("README.md", "No links.\n"), ("tools/x/README.md", "[gone](gone.md)\n"),
                               ("docs/sub/a.md", "[gone](gone.md)\n"), ("build-web/a.md", "[gone](gone.md)\n"),
                               ("node_modules/p/README.md", "[gone](gone.md)\n")]:
                os.makedirs(os.path.dirname(os.path.join(repo, name)), exist_ok=True)
                with open(os.path.join(repo, name), "w") as f:
                    f.write(text)
            self.assertEqual(check_links.check(repo), ["docs/sub/a.md:1: gone.md: no such file",
                                                       "tools/x/README.md:1: gone.md: no such file"])

    def test_exit_code(self):
        with tempfile.TemporaryDirectory() as repo:
            with open(os.path.join(repo, "README.md"), "w") as f:
                f.write("[gone](gone.md)\n")
            self.assertEqual(check_links.main(["check_links.py", repo]), 1)
            with open(os.path.join(repo, "README.md"), "w") as f:
                f.write("No links.\n")
            self.assertEqual(check_links.main(["check_links.py", repo]), 0)


if __name__ == "__main__":
    unittest.main()
