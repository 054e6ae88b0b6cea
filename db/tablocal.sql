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

-- Registrations made in an emergency session, numbered on the workstation: the year and
-- a seven-digit sequence, one sequence for both types. Read by position: the column
-- order counts up to Tab_OraRicezione. Tab_ProtocolloGenerale is the general number the
-- transcription writes back; Tab_ChiaveRegistrazione the session key without "/".
CREATE TABLE Tab_ProtocolloEmergenza (
    Tab_Ente                 TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo       TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo     TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_DataRegistrazione    DATETIME,
    Tab_DataProtocollo       DATETIME,
    Tab_DataRicezione        DATETIME,
    Tab_SedeRicezione        TEXT(5) COLLATE ITALIANO,
    Tab_CodiceOpeReg         TEXT(8) COLLATE ITALIANO,
    Tab_UfficioRegistrazione TEXT(5) COLLATE ITALIANO,
    Tab_Oggetto              TEXT(1024) COLLATE ITALIANO,
    Tab_Tipologia            TEXT(50) COLLATE ITALIANO,
    Tab_Intestatario         TEXT(120) COLLATE ITALIANO,
    Tab_Annotazioni          TEXT(180) COLLATE ITALIANO,
    Tab_Categoria            TEXT COLLATE ITALIANO,
    Tab_Classe               TEXT COLLATE ITALIANO,
    Tab_Fascicolo            TEXT COLLATE ITALIANO,
    Tab_NomeImpronta         TEXT COLLATE ITALIANO,
    Tab_ProtocolloGenerale   TEXT(11) COLLATE ITALIANO,
    Tab_CodOper              TEXT COLLATE ITALIANO,
    Tab_DatOper              DATETIME,
    Tab_SoggPrivacy          TEXT(1) COLLATE ITALIANO,
    Tab_NumeroDocumenti      INTEGER,
    Tab_StatoProtocollo      TEXT(1) COLLATE ITALIANO,
    Tab_DestMultipli         TEXT(180) COLLATE ITALIANO,
    Tab_ProtDocArrivo        TEXT(21) COLLATE ITALIANO,
    Tab_DataProtDocArrivo    DATETIME,
    Tab_ChiaveRegistrazione  TEXT(12) COLLATE ITALIANO,
    Tab_OraProtocollo        TEXT(8) COLLATE ITALIANO,
    Tab_OraRicezione         TEXT(5) COLLATE ITALIANO,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo)
);
CREATE UNIQUE INDEX IX_ProtocolloEmergenza_Numero ON Tab_ProtocolloEmergenza (Tab_NumeroProtocollo);

-- Scanned images stored on the workstation: those of emergency registrations (type 'E')
-- until the transcription sends them on, and every image where SERVERIMG is not "SERVER".
-- The client never writes Compresso here: a zip archive is told by its bytes. Declared
-- as the central table is, so a file holding both databases keeps one.
CREATE TABLE IF NOT EXISTS Tab_Immagini (
    ID_ente           TEXT(3) COLLATE ITALIANO NOT NULL,
    Tipo_protocollo   TEXT COLLATE ITALIANO,
    Prot_EU           TEXT(1) COLLATE ITALIANO NOT NULL,
    Prot_Numero       TEXT(11) COLLATE ITALIANO NOT NULL,
    Immagine          BLOB,
    Data_Ins_Var      DATETIME,
    Migrato_su_Server TEXT COLLATE ITALIANO,
    Data_Migrazione   DATETIME,
    Compresso         SMALLINT,
    Criptato          TEXT COLLATE ITALIANO
);
CREATE INDEX IX_ImmaginiLocali ON Tab_Immagini (ID_ente, Tipo_protocollo, Prot_Numero);
