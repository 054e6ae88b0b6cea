-- The local database of a workstation (settings set TABLOCAL). See README.md for the
-- declaration rules.

-- Staging table of every report: the column order is part of its layout (fillers write
-- by position, 1 to 20).
CREATE TABLE Tab_Report (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    Rep_Campo01 TEXT COLLATE ITALIANO,
    Rep_Campo02 TEXT COLLATE ITALIANO,
    Rep_Campo03 TEXT COLLATE ITALIANO,
    Rep_Campo04 TEXT COLLATE ITALIANO,
    Rep_Campo05 TEXT COLLATE ITALIANO,
    Rep_Campo06 TEXT COLLATE ITALIANO,
    Rep_Campo07 TEXT COLLATE ITALIANO,
    Rep_Campo08 TEXT COLLATE ITALIANO,
    Rep_Campo09 TEXT COLLATE ITALIANO,
    Rep_Campo10 TEXT COLLATE ITALIANO,
    Rep_Campo11 TEXT COLLATE ITALIANO,
    Rep_Campo12 TEXT COLLATE ITALIANO,
    Rep_Campo13 TEXT COLLATE ITALIANO,
    Rep_Campo14 TEXT COLLATE ITALIANO,
    Rep_Campo15 TEXT COLLATE ITALIANO,
    Rep_Campo16 TEXT COLLATE ITALIANO,
    Rep_Campo17 TEXT COLLATE ITALIANO,
    Rep_Campo18 TEXT COLLATE ITALIANO,
    Rep_Campo19 TEXT COLLATE ITALIANO,
    Rep_Campo20 TEXT COLLATE ITALIANO
);
