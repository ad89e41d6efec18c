# SPDX-License-Identifier: GPL-3.0-or-later
"""The plain text of a grade log as the game writes it. Written by hand and kept small on
purpose: it reads what the game's writer produces (groups, control words, \\uN with \\'hh or ?
fallbacks counted by \\ucN, \\par, \\tab, escaped \\ { }), not RTF in general, so that the
tests read the file independently of the program's own reader."""

import re

_TOKEN = re.compile(rb"\\([a-z]+)(-?\d+)? ?|\\'([0-9a-fA-F]{2})|\\([\\{}])|([{}])|([^\\{}\r\n]+)|"
                    rb"[\r\n]+")
_SKIPPED_DESTINATIONS = {b"fonttbl", b"colortbl", b"stylesheet", b"info"}


class NotRtf(ValueError):
    pass


def plain_text(data: bytes) -> str:
    if not data.startswith(b"{\\rtf"):
        raise NotRtf("the file does not start an RTF document")
    out = []
    skip_depth = None      # group depth below which text is dropped (a font table)
    depth = 0
    uc = [1]               # \ucN per group
    pending_fallback = 0   # fallback characters still to skip after a \uN
    for match in _TOKEN.finditer(data):
        word, number, hex_byte, escaped, brace, text = match.groups()
        if brace == b"{":
            depth += 1
            uc.append(uc[-1])
            pending_fallback = 0
            continue
        if brace == b"}":
            if skip_depth is not None and depth == skip_depth:
                skip_depth = None
            depth -= 1
            uc.pop()
            pending_fallback = 0
            continue
        if word is not None and word in _SKIPPED_DESTINATIONS and skip_depth is None:
            skip_depth = depth
            continue
        if skip_depth is not None:
            continue
        if hex_byte is not None or (text is not None and pending_fallback):
            if pending_fallback:
                if text is not None:
                    # A '?' fallback is plain text: skip as many characters as are owed.
                    skipped = min(pending_fallback, len(text))
                    pending_fallback -= skipped
                    out.append(text[skipped:].decode("ascii"))
                else:
                    pending_fallback -= 1
                continue
            raise ValueError("a code-page byte outside a \\u fallback: not the game's writer")
        if word is not None:
            if word == b"u":
                out.append(chr(int(number) & 0xFFFF))
                pending_fallback = uc[-1]
            elif word == b"uc":
                uc[-1] = int(number)
            elif word == b"par":
                out.append("\n")
            elif word == b"tab":
                out.append("\t")
            continue
        if escaped is not None:
            out.append(escaped.decode("ascii"))
        elif text is not None:
            out.append(text.decode("ascii"))
    joined = "".join(out)
    # Surrogate pairs were written as two \uN of their halves.
    joined = joined.encode("utf-16", "surrogatepass").decode("utf-16")
    # The last \par closes the last paragraph: it adds no empty line.
    return joined[:-1] if joined.endswith("\n") else joined
