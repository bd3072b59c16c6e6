# diff() through the package: the same result as `qalt2morv diff --format json`, the lines
# behind each change, the tolerance, and failing decks raised with their side.
import json
import os
import subprocess

import pytest

import qalt2morv
from conftest import EXAMPLES, deck_with

AES = EXAMPLES / "aes_crude_preheat.deck"


def revision() -> bytes:
    """The example with a design pressure and the shell inlet nozzle's size changed."""
    lines = AES.read_bytes().split(b"\n")
    lines[231 - 1] = b"250.0"
    lines[55 - 1] = b"11.938"
    return b"\n".join(lines)


def test_two_decks():
    d = qalt2morv.diff(AES, revision())
    assert (d.a_kind, d.b_kind) == ("deck", "deck")
    assert [(l.line, l.field, l.a, l.b) for l in d.deck_lines] == [
        (55, "shell_inlet_nozzle_id", "7.981", "11.938"), (231, "shell_design_pressure", "200.0", "250.0")]
    by_name = {(c.key, c.slot): c for c in d.changes}
    pressure = by_name[("DesPressSS", None)]
    assert (pressure.kind, pressure.a, pressure.b, pressure.lines) == ("changed", "200.000000", "250.000000", [231])
    nozzle = by_name[("NozcylODA-O", "A")]
    assert nozzle.lines == [55]
    assert all(set(c.lines) <= {55, 231} and c.lines for c in d.changes)
    assert d.records_differing == len({(c.key, c.occurrence) for c in d.changes})


def test_identical_and_paths_or_bytes_alike():
    assert qalt2morv.diff(AES, AES.read_bytes()).changes == []
    assert qalt2morv.diff(AES, revision()) == qalt2morv.diff(AES.read_bytes(), revision())


def test_deck_against_its_keyword_file_with_other_digits():
    keywords = qalt2morv.convert(AES).data.replace(b"200.000000", b"200.0001")
    d = qalt2morv.diff(AES, keywords)
    assert d.b_kind == "keywords"
    assert {c.key for c in d.changes} >= {"DesPressSS"}
    assert all(c.a == "200.000000" and c.b == "200.0001" for c in d.changes)
    assert all(c.lines for c in d.changes)  # from the deck side's explanation
    assert qalt2morv.diff(AES, keywords, tolerance=1e-6).changes == []


def test_failing_deck_raises_with_its_side():
    with pytest.raises(qalt2morv.DeckMalformed) as raised:
        qalt2morv.diff(AES, deck_with(55, b"1.2.3"))
    assert raised.value.line == 55
    assert raised.value.message.startswith("B: ")


@pytest.mark.parametrize("bad", [dict(read_as="text"), dict(tolerance=-1.0)])
def test_bad_arguments(bad):
    with pytest.raises(ValueError):
        qalt2morv.diff(AES, AES, **bad)


def test_same_result_as_the_command_line(tmp_path):
    cli = os.environ.get("QALT2MORV_CLI")
    if not cli:
        pytest.skip("QALT2MORV_CLI names no command line (CTest sets it)")
    b = tmp_path / "b.deck"
    b.write_bytes(revision())
    run = subprocess.run([cli, "diff", os.fspath(AES), os.fspath(b), "--format", "json"], capture_output=True)
    assert run.returncode == 1, run.stderr
    printed = json.loads(run.stdout)
    expected = qalt2morv.diff(AES, b).to_dict()
    assert {k: printed[k] for k in expected} == expected
