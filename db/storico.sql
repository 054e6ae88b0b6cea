-- An archive database of a former body, one per department, served by Cronaro.
-- See README.md for the declaration rules. Tables are added by the history server.

-- Registrations of the former register: one row per protocol number of an area.
CREATE TABLE Tab_Protocollo (
    Tab_Ente             TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo   TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_DataProtocollo   DATETIME,
    Tab_Oggetto          TEXT COLLATE ITALIANO,
    Tab_Corrispondente   TEXT COLLATE ITALIANO,
    Tab_Dipartimento     TEXT COLLATE ITALIANO,
    Tab_Ufficio          TEXT COLLATE ITALIANO,
    Tab_SoggPrivacy      TEXT(1) COLLATE ITALIANO,
    Tab_CodiceOpeReg     TEXT COLLATE ITALIANO,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo)
);

-- Scanned pages of a registration: each a file under the image folder of Cronaro's
-- settings, named relative to it ("\" or "/" between folders).
CREATE TABLE Tab_Immagini (
    Tab_Ente             TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo   TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_Pagina           SMALLINT NOT NULL,
    Tab_NomeFile         TEXT COLLATE ITALIANO NOT NULL,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Pagina)
);
