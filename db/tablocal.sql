-- The local database of a workstation (settings set TABLOCAL). See README.md for the
-- declaration rules.

-- Staging table of every report: the column order is part of its layout (fillers write
-- by position, 1 to 20).
CREATE TABLE Tab_Report (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Rep_Campo01 TEXT COLLATE NOCASE,
    Rep_Campo02 TEXT COLLATE NOCASE,
    Rep_Campo03 TEXT COLLATE NOCASE,
    Rep_Campo04 TEXT COLLATE NOCASE,
    Rep_Campo05 TEXT COLLATE NOCASE,
    Rep_Campo06 TEXT COLLATE NOCASE,
    Rep_Campo07 TEXT COLLATE NOCASE,
    Rep_Campo08 TEXT COLLATE NOCASE,
    Rep_Campo09 TEXT COLLATE NOCASE,
    Rep_Campo10 TEXT COLLATE NOCASE,
    Rep_Campo11 TEXT COLLATE NOCASE,
    Rep_Campo12 TEXT COLLATE NOCASE,
    Rep_Campo13 TEXT COLLATE NOCASE,
    Rep_Campo14 TEXT COLLATE NOCASE,
    Rep_Campo15 TEXT COLLATE NOCASE,
    Rep_Campo16 TEXT COLLATE NOCASE,
    Rep_Campo17 TEXT COLLATE NOCASE,
    Rep_Campo18 TEXT COLLATE NOCASE,
    Rep_Campo19 TEXT COLLATE NOCASE,
    Rep_Campo20 TEXT COLLATE NOCASE
);
