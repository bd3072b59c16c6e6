#!/usr/bin/env python3
"""The man page and the README against the command line itself.

Every command that `qalt2morv --help` lists has its entry in the man page (under COMMANDS and
in the synopsis) and appears in the README as `qalt2morv COMMAND`; every option that
`qalt2morv COMMAND --help` lists is described in that command's entry of the man page. A
command or an option added without its documentation fails here.
"""
import argparse
import re
import subprocess
import sys
import unittest

ARGS = None


def help_text(*command):
    return subprocess.run([ARGS.cli, *command, "--help"], capture_output=True, text=True, check=True).stdout


def section(help_output, title):
    """The lines of one section of CLI11's help ('Options:', 'Subcommands:')."""
    lines, inside = [], False
    for line in help_output.splitlines():
        if not line.startswith(" "):
            inside = line.strip() == title
        elif inside:
            lines.append(line)
    return lines


def commands_of(help_output):
    return [line.split()[0] for line in section(help_output, "Subcommands:") if re.match(r"^  \S", line)]


def options_of(help_output):
    """Every spelling of every option, '-o' and '--output' alike, but not --help."""
    found = []
    for line in section(help_output, "Options:"):
        match = re.match(r"^  (-\S+)", line)
        if match:
            found += [name for name in match.group(1).split(",") if name not in ("-h", "--help")]
    return found


def plain(roff):
    """The man page source with roff's escapes for '-' and font changes taken out."""
    return re.sub(r"\\f[BIRP]", "", roff.replace("\\-", "-").replace("\\&", ""))


def command_entries(man):
    """Each command's entry under COMMANDS: the text from '.B NAME' after '.TP' to the next."""
    text = "\n" + plain(man)
    body = text.split("\n.SH COMMANDS\n", 1)[1].split("\n.SH ", 1)[0]
    pieces = re.split(r"(?m)^\.TP\n\.B (\w+)\n", body)
    return {pieces[i]: pieces[i + 1] for i in range(1, len(pieces) - 1, 2)}


def synopsis_commands(man):
    text = "\n" + plain(man)
    body = text.split("\n.SH SYNOPSIS\n", 1)[1].split("\n.SH ", 1)[0]
    return set(re.findall(r"(?m)^\.SY qalt2morv\n\.B (\w+)$", body))


def undocumented(commands, options_by_command, man, readme):
    """What the help lists and the documents lack, one line each."""
    entries, synopsis = command_entries(man), synopsis_commands(man)
    missing = []
    for command in commands:
        if command not in entries:
            missing.append(f"man page: no entry for {command} under COMMANDS")
        else:
            for option in options_by_command.get(command, []):
                if not re.search(r"(?<![\w-])" + re.escape(option) + r"(?![\w-])", entries[command]):
                    missing.append(f"man page: {command} {option} not described")
        if command not in synopsis:
            missing.append(f"man page: {command} not in the synopsis")
        if not re.search(r"qalt2morv " + re.escape(command) + r"\b", readme):
            missing.append(f"README: no 'qalt2morv {command}'")
    return missing


FAKE_MAN = """.SH SYNOPSIS
.SY qalt2morv
.B convert
.I DECK
.YS
.SH COMMANDS
.TP
.B convert
Convert.
.TP
.BR \\-o ", " \\-\\-output " \\fIOUT\\fR"
.TP
.B check
Check, with \\-\\-strict.
.SH EXIT STATUS
"""


class Checker(unittest.TestCase):
    def test_a_complete_fake_passes(self):
        readme = "qalt2morv convert x\nqalt2morv check y\n"
        self.assertEqual(undocumented(["convert"], {"convert": ["-o", "--output"]}, FAKE_MAN, readme), [])

    def test_finds_what_a_fake_lacks(self):
        options = {"convert": ["--output", "--strict", "--out"], "check": ["--strict"], "lines": []}
        self.assertEqual(undocumented(["convert", "check", "lines"], options, FAKE_MAN, "qalt2morv convert\n"), [
            # --strict is in check's entry, not convert's; --out is only a prefix of --output
            "man page: convert --strict not described",
            "man page: convert --out not described",
            "man page: check not in the synopsis",
            "README: no 'qalt2morv check'",
            "man page: no entry for lines under COMMANDS",
            "man page: lines not in the synopsis",
            "README: no 'qalt2morv lines'",
        ])

    def test_reads_cli11_help(self):
        sample = ("Usage: qalt2morv [OPTIONS] SUBCOMMAND\n\nOptions:\n"
                  "  -h,--help                   Print this help message and exit\n"
                  "  -o,--output TEXT Excludes: --out-dir\n                              Keyword file\n"
                  "  --crlf                      CRLF\n\nSubcommands:\n"
                  "  convert                     Convert\n  report                      Pages\n")
        self.assertEqual(commands_of(sample), ["convert", "report"])
        self.assertEqual(options_of(sample), ["-o", "--output", "--crlf"])


class Documents(unittest.TestCase):
    def test_every_command_and_option_is_documented(self):
        commands = commands_of(help_text())
        self.assertIn("convert", commands)
        options = {c: options_of(help_text(c)) for c in commands}
        self.assertIn("--out-dir", options["convert"])
        with open(ARGS.man, encoding="utf-8") as f:
            man = f.read()
        with open(ARGS.readme, encoding="utf-8") as f:
            readme = f.read()
        self.assertEqual(undocumented(commands, options, man, readme), [])


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--man", required=True, help="the man page source (docs/qalt2morv.1.in)")
    parser.add_argument("--readme", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
