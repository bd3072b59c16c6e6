#!/usr/bin/env python3
"""One version everywhere: what the command line, the CMake package, the pkg-config files,
the man page, the packages and the Python package report is the project version of
CMakeLists.txt, and no source file carries a copy of it.

Run by CTest as Version.OneVersionEverywhere with the build's files; see main() for the
arguments.
"""
import argparse
import os
import re
import subprocess
import sys
import unittest

ARGS = None
# Folders whose files are built or shipped; a version written into one of them by hand would
# drift from CMakeLists.txt at the next release.
SOURCE_FOLDERS = ("cli", "cmake", "docs", "include", "python", "src", "tools")


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def hand_written_copies(root, version):
    """Files under SOURCE_FOLDERS that hold the version literally, as 'path:line'."""
    pattern = re.compile(r"(?<![\w.])" + re.escape(version) + r"(?![\w.])")
    found = []
    for top in SOURCE_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d not in ("build", "__pycache__") and not d.endswith(".egg-info")]
            for name in files:
                path = os.path.join(folder, name)
                if name.endswith((".png", ".pyc", ".so")):
                    continue
                for number, line in enumerate(read(path).splitlines(), 1):
                    if pattern.search(line):
                        found.append(f"{os.path.relpath(path, root)}:{number}")
    return found


class Version(unittest.TestCase):
    def test_command_line(self):
        out = subprocess.run([ARGS.cli, "--version"], capture_output=True, text=True, check=True).stdout
        self.assertEqual(out, f"qalt2morv {ARGS.version}\n")

    def test_pkg_config_files(self):
        for pc in ARGS.pc:
            with self.subTest(pc=os.path.basename(pc)):
                self.assertIn(f"\nVersion: {ARGS.version}\n", read(pc))

    def test_cmake_package(self):
        self.assertIn(f'set(PACKAGE_VERSION "{ARGS.version}")', read(ARGS.config_version))

    def test_packages(self):
        self.assertIn(f'set(CPACK_PACKAGE_VERSION "{ARGS.version}")', read(ARGS.cpack_config))

    def test_man_page(self):
        title = next(line for line in read(ARGS.man).splitlines() if line.startswith(".TH "))
        self.assertIn(f'"qalt2morv {ARGS.version}"', title)

    def test_changelog_has_a_section(self):
        self.assertRegex(read(os.path.join(ARGS.source, "CHANGELOG.md")),
                         r"(?m)^## " + re.escape(ARGS.version) + r"\b")

    def test_python_package_build(self):
        # What the wheel is named after: setup.py reads it from CMakeLists.txt.
        out = subprocess.run([sys.executable, "setup.py", "--version"], cwd=os.path.join(ARGS.source, "python"),
                             capture_output=True, text=True, check=True).stdout
        self.assertEqual(out.strip().splitlines()[-1], ARGS.version)

    def test_python_module(self):
        if not ARGS.python_dir:
            self.skipTest("the Python module is not built (QALT2MORV_BUILD_PYTHON=OFF)")
        code = "import qalt2morv; print(qalt2morv.__version__)"
        out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True,
                             env=dict(os.environ, PYTHONPATH=ARGS.python_dir)).stdout
        self.assertEqual(out, f"{ARGS.version}\n")

    def test_no_source_file_holds_a_copy(self):
        self.assertEqual(hand_written_copies(ARGS.source, ARGS.version), [])


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True, help="the project version CMake configured")
    parser.add_argument("--source", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--pc", nargs="+", required=True)
    parser.add_argument("--config-version", required=True)
    parser.add_argument("--cpack-config", required=True)
    parser.add_argument("--man", required=True)
    parser.add_argument("--python-dir", default="")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
