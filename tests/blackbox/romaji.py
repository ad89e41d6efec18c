# SPDX-License-Identifier: GPL-3.0-or-later
"""The keys that type a katakana text through a Japanese input method in its romaji mode: the
text as a learner would spell it on a Latin keyboard ("ukuraina" for ウクライナ), made by hand
from the Hepburn-style romaji table that mozc and the other input methods share. The input
method composes hiragana from these keys; F7 then turns the whole composition into katakana.

Only the sounds that country and capital names use are here; a text with any other character
is refused, so that a test never types something other than it means to.
"""

_BASIC = {
    "ア": "a", "イ": "i", "ウ": "u", "エ": "e", "オ": "o",
    "カ": "ka", "キ": "ki", "ク": "ku", "ケ": "ke", "コ": "ko",
    "サ": "sa", "シ": "si", "ス": "su", "セ": "se", "ソ": "so",
    "タ": "ta", "チ": "ti", "ツ": "tu", "テ": "te", "ト": "to",
    "ナ": "na", "ニ": "ni", "ヌ": "nu", "ネ": "ne", "ノ": "no",
    "ハ": "ha", "ヒ": "hi", "フ": "hu", "ヘ": "he", "ホ": "ho",
    "マ": "ma", "ミ": "mi", "ム": "mu", "メ": "me", "モ": "mo",
    "ヤ": "ya", "ユ": "yu", "ヨ": "yo",
    "ラ": "ra", "リ": "ri", "ル": "ru", "レ": "re", "ロ": "ro",
    "ワ": "wa", "ヲ": "wo", "ン": "nn",
    "ガ": "ga", "ギ": "gi", "グ": "gu", "ゲ": "ge", "ゴ": "go",
    "ザ": "za", "ジ": "zi", "ズ": "zu", "ゼ": "ze", "ゾ": "zo",
    "ダ": "da", "ヂ": "di", "ヅ": "du", "デ": "de", "ド": "do",
    "バ": "ba", "ビ": "bi", "ブ": "bu", "ベ": "be", "ボ": "bo",
    "パ": "pa", "ピ": "pi", "プ": "pu", "ペ": "pe", "ポ": "po",
    "ヴ": "vu",
    "ァ": "xa", "ィ": "xi", "ゥ": "xu", "ェ": "xe", "ォ": "xo",
    "ャ": "xya", "ュ": "xyu", "ョ": "xyo", "ッ": "xtu",
    "ー": "-", "・": "/",
}

# Two kana that one spelling makes: a consonant with a small ya, yu or yo, and the sounds that
# loanwords write with a small vowel.
_PAIRS = {
    "キャ": "kya", "キュ": "kyu", "キョ": "kyo", "ギャ": "gya", "ギュ": "gyu", "ギョ": "gyo",
    "シャ": "sya", "シュ": "syu", "ショ": "syo", "ジャ": "ja", "ジュ": "ju", "ジョ": "jo",
    "チャ": "tya", "チュ": "tyu", "チョ": "tyo", "ニャ": "nya", "ニュ": "nyu", "ニョ": "nyo",
    "ヒャ": "hya", "ヒュ": "hyu", "ヒョ": "hyo", "ビャ": "bya", "ビュ": "byu", "ビョ": "byo",
    "ピャ": "pya", "ピュ": "pyu", "ピョ": "pyo", "ミャ": "mya", "ミュ": "myu", "ミョ": "myo",
    "リャ": "rya", "リュ": "ryu", "リョ": "ryo",
    "シェ": "she", "ジェ": "je", "チェ": "che", "ティ": "thi", "ディ": "dhi", "デュ": "dhu",
    "トゥ": "twu", "ドゥ": "dwu", "ファ": "fa", "フィ": "fi", "フェ": "fe", "フォ": "fo",
    "ウィ": "wi", "ウェ": "we", "ウォ": "who", "ヴァ": "va", "ヴィ": "vi", "ヴェ": "ve",
    "ヴォ": "vo",
}


def romaji_keys(katakana):
    """The romaji that composes this katakana text, e.g. "kirugisu" for キルギス."""
    keys = []
    i = 0
    while i < len(katakana):
        pair = katakana[i:i + 2]
        if pair in _PAIRS:
            keys.append(_PAIRS[pair])
            i += 2
        elif katakana[i] in _BASIC:
            keys.append(_BASIC[katakana[i]])
            i += 1
        else:
            raise ValueError(f"no romaji for {katakana[i]!r} in {katakana!r}")
    return "".join(keys)
