"""Heat-exchanger design decks into the host's keyword files, from Python.

The conversion itself is the C++ library's, through a native module: the keyword file's
bytes are exactly what the library writes. Failures are exceptions (DeckMalformed,
DeckUnreadable, OutputFailed), never a crash or an exit of the interpreter.
"""
from __future__ import annotations

import errno as _errno
import difflib
import os
from dataclasses import dataclass, field
from functools import cached_property
from typing import Dict, Iterable, Iterator, List, Tuple, Union

from . import _native

__version__: str = _native.version
__all__ = [
    "AbsentRecord", "Change", "Conversion", "ConversionError", "DeckLineChange", "Diff", "ExplainedRecord", "Explanation",
    "DeckMalformed", "DeckUnreadable", "InternalFailure", "Note", "OutputFailed", "Record", "check", "convert",
    "convert_file", "convert_many", "diff", "explain",
]

# Statuses of the C++ interface, as the exported function returns them.
STATUS_OK = 0
STATUS_DECK_UNREADABLE = 1500
STATUS_DECK_MALFORMED = 1501
STATUS_OUTPUT_FAILED = 1502
STATUS_INTERNAL_FAILURE = 1503

# Deck text is in the OEM code page the deck program writes (437): every byte has a character.
_DECK_CODE_PAGE = "cp437"
# Keyword-file texts are in the host's ANSI code page, 1252. Five of its bytes have no
# character; Windows reads them as the control characters of the same number, and so do we.
_KEYWORD_CODE_PAGE = "cp1252"
_UNDEFINED_IN_1252 = frozenset({0x81, 0x8D, 0x8F, 0x90, 0x9D})
# Record kinds in the order of the native module's numbers.
_KINDS = ("number", "text", "list")


def _keyword_text(raw: bytes) -> str:
    try:
        return raw.decode(_KEYWORD_CODE_PAGE)
    except UnicodeDecodeError:
        return "".join(chr(b) if b in _UNDEFINED_IN_1252 else bytes((b,)).decode(_KEYWORD_CODE_PAGE) for b in raw)


class ConversionError(Exception):
    """A conversion that did not give a keyword file: status, deck line (0 if none), message."""

    status: int = 0

    def __init__(self, message: str, *, line: int = 0, path: Union[str, None] = None):
        super().__init__(message)
        self.message = message
        self.line = line
        self.path = path


class DeckMalformed(ConversionError, ValueError):
    """A deck field breaks its edit rule, or a value overflows (status 1501); `line` names it."""

    status = STATUS_DECK_MALFORMED


class DeckUnreadable(ConversionError, OSError):
    """The deck is missing, a directory, or cannot be read (status 1500).

    Like OSError, errno holds the system's cause (errno.ENOENT, errno.EISDIR, ...; None when
    none is known) and filename the deck's path (None for a deck given as bytes).
    """

    status = STATUS_DECK_UNREADABLE

    def __init__(self, message: str, *, line: int = 0, path: Union[str, None] = None):
        super().__init__(message, line=line, path=path)
        self.filename = path
        self.errno = _cause_of(path)
        self.strerror = os.strerror(self.errno) if self.errno is not None else None

    def __str__(self) -> str:
        return self.message


def _cause_of(path: Union[str, None]) -> Union[int, None]:
    """The errno that opening the deck gives now: the library reports a status, not a cause."""
    if path is None:
        return None
    if os.path.isdir(path):
        return _errno.EISDIR
    try:
        with open(path, "rb"):
            return None
    except OSError as e:
        return e.errno


class OutputFailed(ConversionError, OSError):
    """The keyword file cannot be created or written, or its path names the deck (status 1502)."""

    status = STATUS_OUTPUT_FAILED


class InternalFailure(ConversionError, RuntimeError):
    """Out of memory or another internal failure (status 1503)."""

    status = STATUS_INTERNAL_FAILURE


_ERRORS = {e.status: e for e in (DeckMalformed, DeckUnreadable, OutputFailed, InternalFailure)}


@dataclass(frozen=True)
class Note:
    """What the deck held, lacked or held beyond what is read, by deck line.

    kind is "unrecognised", "not_a_deck", "short_deck", "cut", "capped" (severity "warning":
    something in the deck was not used as written) or "default" (severity "info": a value the
    deck left out, replaced by its default rule). field names the value the line fills.
    """

    line: int      # deck line
    found: str     # the text found, trailing blanks dropped; for "cut", the text not read
    expected: str  # what the line may hold ("unrecognised" notes), else ""
    kind: str = "unrecognised"
    severity: str = "warning"
    field: str = ""
    message: str = ""


ListEntry = Union[float, str, Tuple[float, str], None]


@dataclass(frozen=True)
class Record:
    """One record of the keyword file.

    kind is "number" (value a float of the digits written), "text" (value a str) or "list"
    (values: a float per number entry, a (float, tag) pair per tagged entry, a str per text
    entry, None per blank entry; value is None). occurrence counts from 1 per key.
    """

    key: str
    occurrence: int
    kind: str
    value: Union[float, str, None] = None
    values: List[ListEntry] = field(default_factory=list)


def _entry(raw: bytes, quoted: bool) -> ListEntry:
    if quoted:
        return _keyword_text(raw)
    if not raw:
        return None
    number, comma, tag = raw.partition(b",")
    try:
        value = float(number)
    except ValueError:
        return _keyword_text(raw)
    return (value, _keyword_text(tag)) if comma else value


def _record(key: bytes, occurrence: int, kind: int, value: bytes, entries: List[Tuple[bytes, bool]]) -> Record:
    name = _KINDS[kind]
    if name == "list":
        return Record(_keyword_text(key), occurrence, name, None, [_entry(e, q) for e, q in entries])
    if name == "number":
        return Record(_keyword_text(key), occurrence, name, float(value))
    return Record(_keyword_text(key), occurrence, name, _keyword_text(value))


@dataclass(frozen=True)
class Conversion:
    """A converted deck: the keyword file's bytes and the notes on what was not recognised.

    `records` reads the keyword file back into Record objects (on first use), `to_dict()`
    maps each key to the value (or list of values) of its first occurrence.
    """

    data: bytes = field(repr=False)
    notes: List[Note] = field(default_factory=list)

    @cached_property
    def records(self) -> List[Record]:
        return [_record(*r) for r in _native.read_records(self.data)]

    def to_dict(self) -> Dict[str, Union[float, str, List[ListEntry]]]:
        result: Dict[str, Union[float, str, List[ListEntry]]] = {}
        for r in self.records:
            if r.key not in result:
                result[r.key] = r.values if r.kind == "list" else r.value  # type: ignore[assignment]
        return result


@dataclass(frozen=True)
class ExplainedRecord:
    """A record of the keyword file, the deck lines behind it (ascending) and the
    conversion's notes on those lines (a default and what it came from, say), in deck-line
    order."""

    record: Record
    lines: List[int]
    notes: List[Note] = field(default_factory=list)


@dataclass(frozen=True)
class AbsentRecord:
    """A record the keyword file lacks, and the deck lines whose change would write it."""

    key: str
    occurrence: int
    lines: List[int]


@dataclass(frozen=True)
class Explanation:
    """Which deck lines stand behind each record, which would bring in an absent record, and
    which can make the conversion fail.

    For every deck line L from 1 to 499, a deck of fewer than L lines is first extended to L
    lines (empty lines after its last one); then line L is replaced in turn by each probe and
    the variant converted. The probes for every line are the empty line and "7"; a line the
    conversion reads as a number also gets "-7", and "99999" when read as an integer field or
    "99999." when read as a real or tolerant real field. Records are matched by key and
    occurrence: line L is behind a record whose text differs, or which is gone, in a variant
    that converts; a record that only a variant writes is absent, and L would bring it in; a
    variant that fails puts L among the failing lines.
    """

    conversion: Conversion
    deck_lines: int
    records: List[ExplainedRecord]
    absent: List[AbsentRecord]
    failing_lines: List[int]

    def lines_for(self, key: str, occurrence: int = 1) -> List[int]:
        """The deck lines behind the record `key` (its `occurrence`, from 1); for a record this
        deck lacks, the lines that would bring it in, empty when no single line does. A key
        the converter never writes raises KeyError naming the nearest keys."""
        for r in self.records:
            if (r.record.key, r.record.occurrence) == (key, occurrence):
                return r.lines
        for a in self.absent:
            if (a.key, a.occurrence) == (key, occurrence):
                return a.lines
        known = [_keyword_text(k) for k in _native.known_keys()]
        if key not in known:
            nearest = difflib.get_close_matches(key, known, n=3, cutoff=0.0)
            raise KeyError(f"the converter writes no record {key!r}; nearest: {', '.join(nearest)}")
        return []


DeckSource = Union[bytes, bytearray, memoryview, str, "os.PathLike[str]", "os.PathLike[bytes]"]


def _crlf(line_end: str) -> bool:
    if line_end == "lf":
        return False
    if line_end == "crlf":
        return True
    raise ValueError(f'line_end must be "lf" or "crlf", not {line_end!r}')


def _path_bytes(path: Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]) -> bytes:
    return os.fsencode(os.fspath(path))


def _note(raw: tuple) -> Note:
    line, found, expected, kind, severity, field_name, message = raw
    return Note(line, found.decode(_DECK_CODE_PAGE), expected.decode(_DECK_CODE_PAGE), kind, severity,
                field_name, message.decode(_DECK_CODE_PAGE))


def _outcome(raw: Tuple[int, bytes, int, bytes, list], path: Union[str, None]) -> Union[Conversion, ConversionError]:
    status, message, line, data, notes = raw
    if status == STATUS_OK:
        return Conversion(data, [_note(n) for n in notes])
    error = _ERRORS.get(status, InternalFailure)
    return error(message.decode(_DECK_CODE_PAGE), line=line, path=path)


def _result(raw: Tuple[int, bytes, int, bytes, list], path: Union[str, None]) -> Conversion:
    outcome = _outcome(raw, path)
    if isinstance(outcome, ConversionError):
        raise outcome
    return outcome


def _run(deck: DeckSource, crlf: bool) -> Conversion:
    if isinstance(deck, (bytes, bytearray, memoryview)):
        return _result(_native.convert_bytes(bytes(deck), crlf), None)
    if isinstance(deck, str) or hasattr(deck, "__fspath__"):
        return _result(_native.convert_path(_path_bytes(deck), crlf), os.fsdecode(os.fspath(deck)))
    raise TypeError(f"deck must be bytes (the deck's text) or a path, not {type(deck).__name__}")


def _explanation(raw: tuple, path: Union[str, None]) -> Explanation:
    outcome, deck_lines, records, absent, failing_lines = raw
    conversion = _result(outcome, path)
    by_key = {(r.key, r.occurrence): r for r in conversion.records}
    return Explanation(
        conversion, deck_lines,
        [ExplainedRecord(by_key[(_keyword_text(k), n)], lines, [_note(x) for x in notes])
         for k, n, lines, notes in records],
        [AbsentRecord(_keyword_text(k), n, lines) for k, n, lines in absent],
        failing_lines)


def explain(deck: DeckSource, *, line_end: str = "lf") -> Explanation:
    """Explains a deck's conversion line by line (see Explanation); raises as convert() does
    when the deck as given does not convert. It costs about a hundred conversions of the
    deck: only the variants whose keyword file is not known beforehand are converted, each
    from the deck's own decoding up to the line it changes."""
    crlf = _crlf(line_end)
    if isinstance(deck, (bytes, bytearray, memoryview)):
        return _explanation(_native.explain_bytes(bytes(deck), crlf), None)
    if isinstance(deck, str) or hasattr(deck, "__fspath__"):
        return _explanation(_native.explain_path(_path_bytes(deck), crlf), os.fsdecode(os.fspath(deck)))
    raise TypeError(f"deck must be bytes (the deck's text) or a path, not {type(deck).__name__}")


def convert(deck: DeckSource, *, line_end: str = "lf") -> Conversion:
    """Converts a deck: bytes are the deck's text, a str or path-like names the deck file.

    line_end is "lf" or "crlf" (a keyword file headed for a Windows host). Raises
    DeckMalformed, DeckUnreadable or InternalFailure when the deck does not convert.
    """
    return _run(deck, _crlf(line_end))


def check(deck: DeckSource) -> List[Note]:
    """The notes of a deck's conversion, or the exception convert() would raise."""
    return _run(deck, False).notes


def convert_file(deck_path: Union[str, "os.PathLike[str]"], output_path: Union[str, "os.PathLike[str]"],
                 *, line_end: str = "lf") -> List[Note]:
    """Converts the deck file into the keyword file at output_path and returns the notes.

    An existing keyword file is replaced, never appended to; after a failure no keyword file
    is left at output_path.
    """
    raw = _native.convert_file(_path_bytes(deck_path), _path_bytes(output_path), _crlf(line_end))
    return _result(raw, os.fsdecode(os.fspath(deck_path))).notes


def convert_many(paths: Iterable[Union[str, "os.PathLike[str]"]], jobs: Union[int, None] = None, *,
                 line_end: str = "lf") -> Iterator[Tuple[Union[str, "os.PathLike[str]"], Union[Conversion, ConversionError]]]:
    """Converts deck files on `jobs` threads (default: the number of processors).

    Yields (path, Conversion) or (path, the exception) for every path, in the order given;
    a failing deck never stops the others. The conversions run with the interpreter lock
    released, a batch of decks at a time; with more than one job, the next batch converts
    while this one is handed out.
    """
    crlf = _crlf(line_end)
    if jobs is None:
        jobs = os.cpu_count() or 1
    if jobs < 1:
        raise ValueError(f"jobs must be at least 1, not {jobs}")
    batch_size = max(256, 64 * jobs)

    def hand_out(batch: List[Union[str, os.PathLike]], raws: list) -> Iterator[Tuple[Union[str, os.PathLike], Union[Conversion, ConversionError]]]:
        for path, raw in zip(batch, raws):
            yield path, _outcome(raw, os.fsdecode(os.fspath(path)))

    if jobs == 1:  # every conversion on the calling thread, no other thread started
        for batch in _batches(paths, batch_size):
            yield from hand_out(batch, _native.convert_paths([_path_bytes(p) for p in batch], 1, crlf))
        return
    # Each batch starts converting on its own threads before the one ahead of it is handed
    # out, so building the Python objects of one batch overlaps the conversions of the next.
    pending = None
    for batch in _batches(paths, batch_size):
        started = (batch, _native.PathBatch([_path_bytes(p) for p in batch], jobs, crlf))
        if pending is not None:
            yield from hand_out(pending[0], pending[1].results())
        pending = started
    if pending is not None:
        yield from hand_out(pending[0], pending[1].results())


@dataclass(frozen=True)
class DeckLineChange:
    """A deck line two decks hold differently: its text on each side (None beyond that deck's
    line count, trailing blanks dropped) and the field the conversion reads from it."""

    line: int
    field: Union[str, None]
    a: Union[str, None]
    b: Union[str, None]


@dataclass(frozen=True)
class Change:
    """A record only one side writes, or a value that differs; a list record entry by entry.

    kind is "changed", "only_in_a" or "only_in_b"; slot is "A" to "O" in the nozzle lists,
    "A" to "C" in the dome lists, the entry's number in other lists, None for a number or a
    text record; a and b are the values as written (None where a side lacks the record or
    the entry); lines are the deck lines behind the change (see diff()).
    """

    kind: str
    key: str
    occurrence: int
    slot: Union[str, None]
    a: Union[str, None]
    b: Union[str, None]
    lines: List[int]


@dataclass(frozen=True)
class Diff:
    """What changed from A to B: a_kind and b_kind are "deck" or "keywords"; deck_lines when
    both are decks; changes in keyword-file order."""

    a_kind: str
    b_kind: str
    deck_lines: List[DeckLineChange]
    changes: List[Change]

    @property
    def records_differing(self) -> int:
        return len({(c.key, c.occurrence) for c in self.changes})

    def to_dict(self) -> Dict[str, object]:
        """The fields `qalt2morv diff --format json` writes beside the two paths."""
        return {
            "records_differing": self.records_differing,
            "deck_lines": [{"line": l.line, "field": l.field, "a": l.a, "b": l.b} for l in self.deck_lines],
            "changes": [{"kind": c.kind, "key": c.key, "occurrence": c.occurrence, "slot": c.slot, "a": c.a,
                         "b": c.b, "lines": c.lines} for c in self.changes],
        }


_CHANGE_KINDS = ("only_in_a", "only_in_b", "changed")
_READ_AS = {None: 0, "deck": 1, "keywords": 2}


def _source_bytes(source: DeckSource) -> Tuple[bytes, Union[str, None]]:
    if isinstance(source, (bytes, bytearray, memoryview)):
        return bytes(source), None
    if isinstance(source, str) or hasattr(source, "__fspath__"):
        with open(source, "rb") as f:
            return f.read(), os.fsdecode(os.fspath(source))
    raise TypeError(f"a and b must be bytes or a path, not {type(source).__name__}")


def _optional_text(raw: Union[bytes, None], decode) -> Union[str, None]:
    return None if raw is None else decode(raw)


def diff(a: DeckSource, b: DeckSource, tolerance: float = 0.0, *, read_as: Union[str, None] = None) -> Diff:
    """Compares two decks or keyword files (bytes, or paths of files): the records only one
    side writes and the values that differ, as `qalt2morv diff` does.

    A side is a keyword file when the keyword reader knows its first record, else a deck,
    which is converted; read_as ("deck" or "keywords") says so for both. Numbers are the same
    when |a - b| <= tolerance * max(|a|, |b|). With two decks, each change carries the deck
    lines behind it that differ between them; with one deck, the lines behind it on that side.
    A deck that does not convert raises as convert() does, its message led by "A: " or "B: ".
    """
    if read_as not in _READ_AS:
        raise ValueError(f'read_as must be "deck", "keywords" or None, not {read_as!r}')
    if not tolerance >= 0.0:
        raise ValueError(f"tolerance must be 0 or more, not {tolerance!r}")
    bytes_a, path_a = _source_bytes(a)
    bytes_b, path_b = _source_bytes(b)
    side_a, side_b, lines, changes = _native.diff_bytes(bytes_a, bytes_b, _READ_AS[read_as], float(tolerance))
    for name, (_, outcome), path in (("A", side_a, path_a), ("B", side_b, path_b)):
        result = _outcome(outcome, path)
        if isinstance(result, ConversionError):
            raise type(result)(f"{name}: {result.message}", line=result.line, path=path)

    def utf8(raw: bytes) -> str:
        return raw.decode("utf-8")

    return Diff(
        "deck" if side_a[0] else "keywords", "deck" if side_b[0] else "keywords",
        [DeckLineChange(line, _keyword_text(f) or None, _optional_text(x, _keyword_text), _optional_text(y, _keyword_text))
         for line, f, x, y in lines],
        [Change(_CHANGE_KINDS[k], _keyword_text(key), n, _keyword_text(slot) or None, _optional_text(x, utf8),
                _optional_text(y, utf8), list(behind))
         for k, key, n, slot, x, y, behind in changes])


def _batches(items: Iterable, size: int) -> Iterator[list]:
    batch: list = []
    for item in items:
        batch.append(item)
        if len(batch) == size:
            yield batch
            batch = []
    if batch:
        yield batch
