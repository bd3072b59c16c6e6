# explain() through the package: each explained record paired with the right Record, the deck
# lines behind it, the absent records, and failures raised as convert() raises them.
import pytest

import qalt2morv
from conftest import EXAMPLE_DECKS, EXAMPLES, deck_with

AES = EXAMPLES / "aes_crude_preheat.deck"


@pytest.mark.parametrize("deck", EXAMPLE_DECKS, ids=lambda p: p.stem)
def test_records_pair_with_the_keyword_file(deck):
    e = qalt2morv.explain(deck)
    assert e.conversion == qalt2morv.convert(deck)
    assert [r.record for r in e.records] == e.conversion.records  # repeated keys included
    assert all(r.lines == sorted(r.lines) and 1 <= min(r.lines) and max(r.lines) <= e.deck_lines
               for r in e.records if r.lines)
    assert qalt2morv.explain(deck.read_bytes()) == e


@pytest.mark.parametrize("key, line", [
    ("TempInSS", 150),     # shell-side inlet temperature
    ("FluidNamHS", 276),   # the hot stream's name
    ("QALTUoM", 1),        # the unit letter
])
def test_lines_behind_a_record(key, line):
    [r] = [r for r in qalt2morv.explain(AES).records if r.record.key == key]
    assert line in r.lines


def test_absent_records_and_the_lines_that_bring_them_in():
    e = qalt2morv.explain(AES)
    present = {(r.key, r.occurrence) for r in e.conversion.records}
    assert e.absent and not {(a.key, a.occurrence) for a in e.absent} & present
    # Tube rows on line 485 make an exchanger air-cooled: its records are absent here.
    assert any(a.key == "FlRaAirSide" and 485 in a.lines for a in e.absent)


def test_crlf_line_end_reaches_the_conversion():
    e = qalt2morv.explain(AES, line_end="crlf")
    assert e.conversion.data == qalt2morv.convert(AES, line_end="crlf").data


@pytest.mark.parametrize("deck, error, line", [
    (deck_with(148, b"12a4"), qalt2morv.DeckMalformed, 148),
    (EXAMPLES / "no such deck.deck", qalt2morv.DeckUnreadable, 0),
    (EXAMPLES, qalt2morv.DeckUnreadable, 0),
])
def test_a_deck_that_does_not_convert_raises(deck, error, line):
    with pytest.raises(error) as caught:
        qalt2morv.explain(deck)
    assert caught.value.line == line


def _record(e, key):
    [r] = [r for r in e.records if r.record.key == key]
    return r


def test_a_defaulted_design_pressure_names_the_operating_pressure_and_its_rule():
    # Line 231 empty: the shell-side design pressure defaults from the operating pressure of
    # line 133, which "7" and the empty line keep below the rule's threshold; "99999." does not.
    deck = deck_with(231, b"")
    r = _record(qalt2morv.explain(deck), "DesPressSS")
    assert 133 in r.lines and 231 in r.lines
    [default] = [n for n in r.notes if n.kind == "default"]
    assert (default.line, default.severity, default.field) == (231, "info", "shell_design_pressure")
    assert "133" in default.message


def test_each_record_carries_the_notes_of_its_lines_only():
    e = qalt2morv.explain(deck_with(231, b""))
    assert e.conversion.notes
    for r in e.records:
        assert r.notes == [n for n in e.conversion.notes if n.line in r.lines]
    # A word the conversion does not recognise is noted under the records its line is behind.
    e = qalt2morv.explain(deck_with(19, b"AQS"))
    notes = [n for r in e.records for n in r.notes if n.line == 19]
    assert notes and all(n.kind == "unrecognised" for n in notes)


def test_a_short_deck_is_extended_to_the_line_varied():
    # 153 lines: the shell-side fouling resistance of line 171 lies beyond the deck's end, yet
    # setting it brings FoulResHS in.
    deck = b"\n".join(AES.read_bytes().split(b"\n")[:153]) + b"\n"
    e = qalt2morv.explain(deck)
    assert e.deck_lines == 153
    assert not [r for r in e.records if r.record.key == "FoulResHS"]
    [absent] = [a for a in e.absent if a.key == "FoulResHS"]
    assert 171 in absent.lines


@pytest.mark.parametrize("line, probes", [
    (133, [b"", b"7", b"-7", b"99999."]),  # a tolerant real: the shell-side operating pressure
    (39, [b"", b"7", b"-7", b"99999"]),    # an integer: the tube-pass count
    (19, [b"", b"7"]),                     # a text: the exchanger type
])
def test_the_lines_behind_records_follow_the_definition_for_one_line(line, probes):
    # The definition by hand for one line: the records whose text differs or which are gone
    # in some variant are those that name the line, the records only a variant writes those
    # the line would bring in.
    deck = deck_with(231, b"")
    e = qalt2morv.explain(deck)
    original = {(r.key, r.occurrence): r for r in e.conversion.records}
    changed, added = set(), set()
    for probe in probes:
        lines = deck.split(b"\n")
        lines[line - 1] = probe
        variant = {(r.key, r.occurrence): r for r in qalt2morv.convert(b"\n".join(lines)).records}
        changed |= {name for name, r in original.items() if variant.get(name) != r}
        added |= set(variant) - set(original)
    assert {(r.record.key, r.record.occurrence) for r in e.records if line in r.lines} == changed
    assert {(a.key, a.occurrence) for a in e.absent if line in a.lines} == added


@pytest.mark.parametrize("key, lines", [
    ("TempInSS", lambda lines: 150 in lines),   # written: the lines behind it
    ("TubeRowDeep", lambda lines: 485 in lines),  # absent here: the lines that bring it in
])
def test_lines_for_a_key_written_or_absent(key, lines):
    assert lines(qalt2morv.explain(AES).lines_for(key))


def test_lines_for_a_key_the_converter_never_writes_names_the_nearest():
    with pytest.raises(KeyError, match="nearest: DesPressSS"):
        qalt2morv.explain(AES).lines_for("DesPresSS")
