#!/usr/bin/env python3
"""The source folders form layers: no file includes a header of a layer above its own.

Run as `python3 tests/layers_test.py [SOURCE_ROOT]`: checks the checker on small fake trees,
then the real tree, and names every include that breaks a rule.
"""
import os
import re
import sys
import tempfile
import unittest

# Which folders a file in each folder may include. The phases stand on core alone and do not
# reach into each other; the library (the C++ interface) stands on the phases; the host's
# exported function on the library alone; the report's markup on nothing of ours, its drawing
# on the markup, and the page on all of these. The public headers stand on nothing but
# themselves; the command line and the Python binding use the public headers alone.
PHASES = {"src/core", "src/deck", "src/thermal", "src/mechanical"}
LIBRARY = PHASES | {"src/library", "include"}
ALLOWED = {
    "src/core": {"src/core", "include"},
    "src/deck": {"src/core", "src/deck", "include"},
    "src/thermal": {"src/core", "src/thermal", "include"},
    "src/mechanical": {"src/core", "src/mechanical", "include"},
    "src/library": LIBRARY,
    "src/host": LIBRARY | {"src/host"},
    "src/report/markup": {"src/core", "src/report/markup", "include"},
    "src/report/drawing": {"src/core", "src/report/markup", "src/report/drawing", "include"},
    "src/report": LIBRARY | {"src/report/markup", "src/report/drawing", "src/report"},
    "include": {"include"},
    "cli": {"cli", "include"},
    "python": {"python", "include"},
}
# Where an include may be found, in the order the compiler's search paths give it: beside the
# including file first, then the folders the build puts on the include path.
SEARCH_ROOTS = ["src", "include", "cli", "python"]
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.MULTILINE)


def layer_of(relative_path):
    """The layer a file belongs to ('src/deck', 'src/report/drawing', 'cli', ...), or None."""
    parts = relative_path.replace(os.sep, "/").split("/")
    folder = "/".join(parts[:-1])
    # The deepest folder with rules of its own: src/report/drawing before src/report.
    while folder:
        if folder in ALLOWED:
            return folder
        if folder.count("/") == 1 and folder.startswith("src/"):
            return folder  # a folder of src/ with no rules yet: it may include nothing
        folder = folder.rpartition("/")[0]
    if parts[0] == "src":
        return "src"  # a file directly under src/ belongs to no layer: only its folders do
    return None


def resolve(root, including_file, kind, name):
    """The repository-relative path the include names, or None (a system or library header)."""
    candidates = []
    if kind == '"':
        candidates.append(os.path.join(os.path.dirname(including_file), name))
    candidates += [os.path.join(folder, name) for folder in SEARCH_ROOTS]
    for candidate in candidates:
        path = os.path.normpath(candidate)
        if not path.startswith("..") and os.path.isfile(os.path.join(root, path)):
            return path.replace(os.sep, "/")
    return None


def violations(root):
    """Every include under src/ and include/ that breaks a rule, as readable lines."""
    found = []
    for top in ("src", "include", "cli", "python"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, file_name), root).replace(os.sep, "/")
                own = layer_of(path)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for match in INCLUDE.finditer(text):
                    kind, name = match.group(1), match.group(2)
                    target = resolve(root, path, kind, name)
                    line = text.count("\n", 0, match.start()) + 1
                    if target is None:
                        if kind == '"':  # a header no rule can place is a header no rule checks
                            found.append(f"{path}:{line}: {name} is not found in the tree")
                        continue
                    to = layer_of(target)
                    allowed = ALLOWED.get(own, set())
                    if to not in allowed:
                        found.append(f"{path}:{line}: {own} may not include {target} ({to})")
    return found


class FakeTree:
    """A tiny tree of the real layout: the given files, each holding the given text."""

    def __init__(self, files):
        self.dir = tempfile.TemporaryDirectory()
        for path, text in files.items():
            full = os.path.join(self.dir.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)

    def __enter__(self):
        return self.dir.name

    def __exit__(self, *exc):
        self.dir.cleanup()


# One header in every folder, so every include below names a file that exists.
BASE_TREE = {
    "src/core/state.hpp": "#pragma once\n",
    "src/deck/loader.hpp": "#pragma once\n",
    "src/thermal/records.hpp": "#pragma once\n",
    "src/mechanical/layout.hpp": "#pragma once\n",
    "src/library/run.hpp": "#pragma once\n",
    "src/host/entry.hpp": "#pragma once\n",
    "src/report/page.hpp": "#pragma once\n",
    "src/report/drawing/outline.hpp": "#pragma once\n",
    "src/report/markup/svg.hpp": "#pragma once\n",
    "include/qalt2morv/api.hpp": "#pragma once\n",
    "cli/cli_app.hpp": "#pragma once\n",
    "python/binding.hpp": "#pragma once\n",
}

# (including file, include line, allowed?)
CASES = [
    ("src/core/a.cpp", '#include "core/state.hpp"', True),
    ("src/core/a.cpp", '#include "state.hpp"', True),  # beside the including file
    ("src/core/a.cpp", "#include <vector>", True),
    ("src/core/a.cpp", '#include "qalt2morv/api.hpp"', True),
    ("src/core/a.cpp", '#include "deck/loader.hpp"', False),
    ("src/core/a.cpp", '#include "thermal/records.hpp"', False),
    ("src/core/a.cpp", '#include "mechanical/layout.hpp"', False),
    ("src/core/a.cpp", '#include "library/run.hpp"', False),
    ("src/core/a.hpp", '#include "../library/run.hpp"', False),  # by a relative path
    ("src/core/a.hpp", '#  include   <library/run.hpp>', False),  # spaced, in angle brackets
    ("src/deck/a.cpp", '#include "core/state.hpp"', True),
    ("src/deck/a.cpp", '#include "loader.hpp"', True),
    ("src/deck/a.cpp", '#include "thermal/records.hpp"', False),
    ("src/deck/a.cpp", '#include "mechanical/layout.hpp"', False),
    ("src/deck/a.cpp", '#include "library/run.hpp"', False),
    ("src/deck/a.cpp", '#include "cli_app.hpp"', False),
    ("src/thermal/a.cpp", '#include "thermal/records.hpp"', True),
    ("src/thermal/a.cpp", '#include "deck/loader.hpp"', False),
    ("src/thermal/a.cpp", '#include "mechanical/layout.hpp"', False),
    ("src/thermal/a.cpp", '#include "library/run.hpp"', False),
    ("src/thermal/a.cpp", '#include "binding.hpp"', False),  # the Python binding's
    ("src/mechanical/a.cpp", '#include "core/state.hpp"', True),
    ("src/mechanical/a.cpp", '#include "layout.hpp"', True),
    ("src/mechanical/a.cpp", '#include "deck/loader.hpp"', False),
    ("src/mechanical/a.cpp", '#include "thermal/records.hpp"', False),
    ("src/mechanical/a.cpp", '#include "library/run.hpp"', False),
    ("src/mechanical/a.cpp", '#include "cli/cli_app.hpp"', False),
    ("src/library/a.cpp", '#include "deck/loader.hpp"', True),
    ("src/library/a.cpp", '#include "thermal/records.hpp"', True),
    ("src/library/a.cpp", '#include "mechanical/layout.hpp"', True),
    ("src/library/a.cpp", '#include "qalt2morv/api.hpp"', True),
    ("src/library/a.cpp", '#include "cli_app.hpp"', False),
    ("src/library/a.cpp", '#include "python/binding.hpp"', False),
    ("src/host/a.cpp", '#include "library/run.hpp"', True),
    ("src/host/a.cpp", '#include "report/page.hpp"', False),
    ("src/library/a.cpp", '#include "host/entry.hpp"', False),
    ("src/library/a.cpp", '#include "report/page.hpp"', False),
    ("src/report/a.cpp", '#include "library/run.hpp"', True),
    ("src/report/a.cpp", '#include "report/drawing/outline.hpp"', True),
    ("src/report/a.cpp", '#include "host/entry.hpp"', False),
    ("src/report/drawing/a.cpp", '#include "report/markup/svg.hpp"', True),
    ("src/report/drawing/a.cpp", '#include "report/page.hpp"', False),
    ("src/report/drawing/a.cpp", '#include "library/run.hpp"', False),
    ("src/report/markup/a.cpp", '#include "report/drawing/outline.hpp"', False),
    ("cli/a.cpp", '#include "qalt2morv/api.hpp"', True),
    ("cli/a.cpp", '#include "cli_app.hpp"', True),
    ("cli/a.cpp", '#include "library/run.hpp"', False),
    ("python/src/a.cpp", '#include "core/state.hpp"', False),
    ("src/new_layer/a.cpp", '#include "core/state.hpp"', False),  # a folder with no rules yet
    ("include/qalt2morv/b.hpp", '#include "qalt2morv/api.hpp"', True),
    ("include/qalt2morv/b.hpp", '#include "core/state.hpp"', False),
    ("src/deck/a.cpp", '#include "no_such_header.hpp"', False),
    ("src/deck/a.cpp", '// #include "library/run.hpp" (a line comment is no include)', True),
]


class LayerCheck(unittest.TestCase):
    def test_fake_trees(self):
        for path, line, allowed in CASES:
            with self.subTest(file=path, include=line), FakeTree({**BASE_TREE, path: line + "\n"}) as root:
                found = violations(root)
                if allowed:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(path + ":1: "), found)

    def test_names_the_line_of_each_broken_include(self):
        text = '#include "core/state.hpp"\n\n#include "library/run.hpp"\n#include "deck/loader.hpp"\n'
        with FakeTree({**BASE_TREE, "src/thermal/a.cpp": text}) as root:
            self.assertEqual(violations(root), [
                "src/thermal/a.cpp:3: src/thermal may not include src/library/run.hpp (src/library)",
                "src/thermal/a.cpp:4: src/thermal may not include src/deck/loader.hpp (src/deck)",
            ])

    def test_source_tree(self):
        self.assertTrue(os.path.isdir(os.path.join(SOURCE_ROOT, "src", "core")), SOURCE_ROOT)
        found = violations(SOURCE_ROOT)
        self.assertEqual(found, [], "\n" + "\n".join(found))

    def test_every_test_file_is_built(self):
        tests = os.path.join(SOURCE_ROOT, "tests")
        with open(os.path.join(tests, "CMakeLists.txt"), encoding="utf-8") as f:
            listed = f.read()
        missing = []
        for folder, _, files in os.walk(tests):
            for name in files:
                if name.endswith("_test.cpp"):
                    path = os.path.relpath(os.path.join(folder, name), tests).replace(os.sep, "/")
                    if not re.search(r"(^|\s)" + re.escape(path) + r"(\s|\))", listed):
                        missing.append(path)
        self.assertEqual(missing, [], "test files tests/CMakeLists.txt does not list")

    def test_no_source_file_over_400_lines(self):
        long_files = []
        for top in ("src", "include", "cli", "python"):
            for folder, _, files in os.walk(os.path.join(SOURCE_ROOT, top)):
                for name in files:
                    if name.endswith(SOURCE_SUFFIXES):
                        path = os.path.join(folder, name)
                        with open(path, encoding="utf-8", errors="replace") as f:
                            count = sum(1 for _ in f)
                        if count > 400:
                            long_files.append(f"{os.path.relpath(path, SOURCE_ROOT)}: {count} lines")
        self.assertEqual(long_files, [])


SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        SOURCE_ROOT = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
