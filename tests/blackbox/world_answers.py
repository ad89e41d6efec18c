# SPDX-License-Identifier: GPL-3.0-or-later
"""The expected answers of a try, read from the copy of world.db that the game itself reads,
so that a test never carries country facts of its own."""

import sqlite3

TABLES = {"アジア": "アジア", "大洋州": "オセアニア", "中東": "中東", "ヨーロッパ": "ヨーロッパ",
          "アフリカ": "アフリカ", "アメリカ": "アメリカ", "NIS": "NIS"}


class World:
    """The expected answers, read from the database the game reads."""

    def __init__(self, path):
        self.db = sqlite3.connect(path)

    def records(self, region):
        rows = self.db.execute(
            f'SELECT ID, 国名, 国名2, 首都, 首都2 FROM "{TABLES[region]}" ORDER BY rowid')
        return [dict(zip(("ID", "国名", "国名2", "首都", "首都2"), row)) for row in rows]

    def sequential(self, region):
        """The questions in the order 順次 asks them: from the second record on, the first
        record last."""
        rows = self.records(region)
        return rows[1:] + rows[:1]

    def country(self, **criterion):
        (field, value), = criterion.items()
        cursor = self.db.execute(f'SELECT * FROM 全部 WHERE "{field}" = ?', (value,))
        names = [d[0] for d in cursor.description]
        rows = cursor.fetchall()
        assert len(rows) == 1, f"the test needs one country with {field} = {value}, found {rows}"
        return dict(zip(names, rows[0]))
