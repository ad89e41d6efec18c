# SPDX-License-Identifier: GPL-3.0-or-later
"""What the window 成績の推移 must show for the grade records a learner played: the records
read back from the log's text, the chart's points as the chart describes them to screen
readers (one line per try: date, time, 通常 or リトライ, the share right in whole percent, and
全問正解 for a faultless full try) and the table of the countries missed most often."""

import math
import re

from grade_records import split_records

_FAULTLESS = re.compile(r"^\s*(\d+)問 (全問正解|リトライ正解)$")
_MISTAKES = re.compile(r"^\s*間違い\s+(\d+)/(\d+)$")


def read_records(text):
    """Every record of the log's text as a dict, in the order of the log."""
    records = []
    for record in split_records(text):
        lines = record.split("\n")
        user, date, time = lines[1].rsplit("\t", 2)
        caption = lines[2][1:]
        full = caption.endswith("  $$$$$")
        caption = caption[:-len("  $$$$$")] if full else caption[:-len("リトライ")]
        region, quiz_type = caption.split("  ", 1)
        faultless = _FAULTLESS.match(lines[3])
        if faultless:
            total, mistakes = int(faultless.group(1)), []
        else:
            total = int(_MISTAKES.match(lines[-2]).group(2))
            mistakes = lines[3:-2:2]
        records.append({"user": user, "when": f"{date} {time}", "region": region,
                        "type": quiz_type, "full": full, "total": total, "mistakes": mistakes})
    return records


def chosen(records, user, region, quiz_type):
    return [r for r in records
            if (r["user"], r["region"], r["type"]) == (user, region, quiz_type)]


def chart_description(records):
    lines = []
    for r in records:
        right = max(0, r["total"] - len(r["mistakes"]))
        percent = math.floor(100 * right / r["total"] + 0.5)  # halves away from zero
        line = f"{r['when']} {'通常' if r['full'] else 'リトライ'} {percent}%"
        if r["full"] and not r["mistakes"]:
            line += " 全問正解"
        lines.append(line)
    return "\n".join(lines)


def missed_table(records):
    """Rows (country, times, last missed): most often first; of equal counts the one missed
    last first. A capital-quiz mistake names the country before its tab."""
    seen = {}
    for number, r in enumerate(records):
        for place, mistake in enumerate(r["mistakes"]):
            country = mistake.split("\t", 1)[0]
            times = seen.get(country, (0,))[0] + 1
            seen[country] = (times, number, place, r["when"])
    order = sorted(seen.items(), key=lambda item: (-item[1][0], -item[1][1], -item[1][2]))
    return [(country, str(times), when) for country, (times, _, _, when) in order]
