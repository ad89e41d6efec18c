# SPDX-License-Identifier: GPL-3.0-or-later
"""The grade records a learner's tries must leave in Wmiss.rtf, and the check of the log's
plain text against them, record by record. The date and time of a record are only known to
lie within the run, so they are checked for form and range, and the rest exactly."""

import datetime
import re

from rtf_text import plain_text

STARS = "*" * 45
_WHEN = re.compile(r"^(\d{4})/(\d{2})/(\d{2})\t([0-9]|1[0-9]|2[0-3]):(\d{2}):(\d{2})$")


def full_try(user, caption, total, mistakes=()):
    """mistakes: the mistake texts in the order made ("country\tcapital" for the capital
    quiz, the country name for the others)."""
    return _record(user, caption + "  $$$$$", total, mistakes, "問 全問正解", 49)


def retry(user, caption, total, mistakes=()):
    return _record(user, caption, total, mistakes, "問 リトライ正解", 45)


def _record(user, caption_line, total, mistakes, perfect_text, perfect_indent):
    text = "\n" + user + "\t{WHEN}"
    text += "\n\t" + caption_line
    if not mistakes:
        text += "\n" + " " * perfect_indent + str(total) + perfect_text
    else:
        for mistake in mistakes:
            text += "\n" + mistake + "\n"
        text += "\n" + " " * 48 + "間違い  " + f"{len(mistakes)}/{total}"
    return text + "\n" + STARS


def log_text(data):
    return plain_text(data) if data else ""


def split_records(text):
    """The log's text cut after each line of asterisks; each record keeps its leading break."""
    parts = text.split(STARS)
    records = [part + STARS for part in parts[:-1]]
    assert parts[-1] == "", f"text after the last record: {parts[-1]!r}"
    return records


def assert_records(text, expected, since, what):
    records = split_records(text)
    assert len(records) == len(expected), (
        f"{what}: the log holds {len(records)} records, expected {len(expected)}:\n{text}")
    now = datetime.datetime.now()
    for number, (actual, wanted) in enumerate(zip(records, expected), 1):
        lines = actual.split("\n")
        assert len(lines) > 2, f"{what}: record {number} is too short: {actual!r}"
        user_and_when = lines[1]
        user, _, when = user_and_when.partition("\t")
        match = _WHEN.match(when)
        assert match, f"{what}: record {number} has no date and time: {user_and_when!r}"
        year, month, day, hour, minute, second = map(int, match.groups())
        stamp = datetime.datetime(year, month, day, hour, minute, second)
        assert since.replace(microsecond=0) <= stamp <= now, (
            f"{what}: record {number} is dated {stamp}, outside the run ({since} to {now})")
        assert actual == wanted.replace("{WHEN}", when), (
            f"{what}: record {number} differs\n  got      {actual!r}\n  expected "
            f"{wanted.replace('{WHEN}', when)!r}")
