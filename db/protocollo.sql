-- The protocol database (settings set PROTOCOLLO). See README.md for the declaration rules.

-- Document types: code and description, read by the registration and search forms.
CREATE TABLE Tab_TipoDocumento (
    Tab_Codice      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT COLLATE NOCASE
);

-- Organisational areas.
CREATE TABLE Tab_Enti (
    Ente_Codice                 TEXT(3) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Ente_Denominazione          TEXT(120) COLLATE NOCASE,
    Ente_Indirizzo              TEXT COLLATE NOCASE,
    Ente_Comune                 TEXT(6) COLLATE NOCASE,
    Ente_Codice_Regione         TEXT COLLATE NOCASE,
    Ente_Codice_Fiscale         TEXT(16) COLLATE NOCASE,
    Ente_Partita_Iva            TEXT(11) COLLATE NOCASE,
    Ente_Telefono               TEXT(15) COLLATE NOCASE,
    Ente_FAX                    TEXT(15) COLLATE NOCASE,
    Ente_PostaElettronica       TEXT(150) COLLATE NOCASE,
    Ente_PWD_Posta              TEXT(20) COLLATE NOCASE,
    Ente_ProtocolliDipartimento TEXT(1) COLLATE NOCASE,
    Ente_ScanPost               TEXT(1) COLLATE NOCASE,
    Ente_Posta_POP              TEXT(100) COLLATE NOCASE,
    Ente_Posta_SMTP             TEXT(100) COLLATE NOCASE,
    Ente_Posta_PortaServer      TEXT(5) COLLATE NOCASE,
    Ente_CodOper                TEXT COLLATE NOCASE,
    Ente_DatOper                DATETIME,
    Ente_ProgressivoRubrica     INTEGER
);

-- The installation's parameters: one row per organisational area of the installation.
CREATE TABLE Tab_Parm_Gen (
    Ente_Cod_Struttura TEXT(3) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Ente_codice_ASL    TEXT COLLATE NOCASE,
    ente_tipo_utente   SMALLINT,
    Ente_Tipo_Registro SMALLINT,
    Ente_CodiceDIP     TEXT COLLATE NOCASE,
    EnteCodiceProt     TEXT COLLATE NOCASE,
    EnteIDServer       TEXT COLLATE NOCASE,
    Ente_UserFTP       TEXT COLLATE NOCASE,
    Ente_PWDFTP        TEXT COLLATE NOCASE
);

-- Departments of an area.
CREATE TABLE Tab_Dipartimenti (
    Dipa_CodiceEnte       TEXT(3) COLLATE NOCASE NOT NULL,
    Dipa_CodDipartimento  TEXT(5) COLLATE NOCASE NOT NULL,
    Dipa_Denominazione    TEXT(80) COLLATE NOCASE,
    Dipa_Domicilio        TEXT(60) COLLATE NOCASE,
    Dipa_Comune           TEXT(6) COLLATE NOCASE,
    Dipa_Telefono         TEXT(20) COLLATE NOCASE,
    Dipa_FAX              TEXT(20) COLLATE NOCASE,
    Dipa_PostaElettronica TEXT(100) COLLATE NOCASE,
    Dipa_DataInizio       DATETIME,
    Dipa_DataFine         DATETIME,
    Dipa_Chiuso           TEXT(2) COLLATE NOCASE,
    Dipa_CodOper          TEXT COLLATE NOCASE,
    Dipa_DatOper          DATETIME,
    PRIMARY KEY (Dipa_CodiceEnte, Dipa_CodDipartimento)
);

-- Offices of a department.
CREATE TABLE Tab_Uffici (
    Tab_Ente          TEXT(3) COLLATE NOCASE NOT NULL,
    Tab_Dipartimento  TEXT(5) COLLATE NOCASE NOT NULL,
    Tab_Ufficio       TEXT(5) COLLATE NOCASE NOT NULL,
    Tab_Descrizione   TEXT(160) COLLATE NOCASE,
    Tab_Domicilio     TEXT(60) COLLATE NOCASE,
    Tab_Numero_Civico TEXT(6) COLLATE NOCASE,
    Tab_Comune        TEXT(6) COLLATE NOCASE,
    Tab_Telefono      TEXT(15) COLLATE NOCASE,
    Tab_Fax           TEXT(15) COLLATE NOCASE,
    Tab_Responsabile  TEXT(50) COLLATE NOCASE,
    Tab_Email         TEXT(101) COLLATE NOCASE,
    Tab_DataInizio    DATETIME,
    Tab_DataFine      DATETIME,
    Tab_Chiuso        TEXT(2) COLLATE NOCASE,
    tab_CodOper       TEXT COLLATE NOCASE,
    tab_DatOper       DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_Dipartimento, Tab_Ufficio)
);

-- Components of an office; read with SELECT * by position, so the order counts.
CREATE TABLE Tab_UfficiComponenti (
    Tab_Ente             TEXT(3) COLLATE NOCASE NOT NULL,
    Tab_Dipartimento     TEXT(5) COLLATE NOCASE,
    Tab_Ufficio          TEXT(5) COLLATE NOCASE NOT NULL,
    Tab_Progressivo      INTEGER NOT NULL,
    Tab_DataInizio       DATETIME,
    Tab_Titolo           TEXT(10) COLLATE NOCASE,
    Tab_Componente       TEXT(50) COLLATE NOCASE,
    Tab_Qualifica        TEXT(50) COLLATE NOCASE,
    Tab_DataFine         DATETIME,
    Tab_PostaElettronica TEXT(100) COLLATE NOCASE,
    Tab_Telefono         TEXT(15) COLLATE NOCASE,
    Tab_Fax              TEXT(15) COLLATE NOCASE,
    Tab_IdUser           TEXT(8) COLLATE NOCASE,
    Tab_FlagAssegnazione TEXT(2) COLLATE NOCASE,
    tab_CodOper          TEXT COLLATE NOCASE,
    tab_DatOper          DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_Ufficio, Tab_Progressivo)
);

-- Operators; the operator registry reads a row with SELECT * by position, so the order
-- counts (6, 7 and 14 are not read there).
CREATE TABLE Tab_Operatori (
    Op_Codice_Operatore TEXT(8) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Op_Cognome          TEXT(30) COLLATE NOCASE,
    Op_Nome             TEXT(30) COLLATE NOCASE,
    Op_Data             DATETIME,
    Op_Password         TEXT COLLATE NOCASE,
    Op_Fl_Password      TEXT(1) COLLATE NOCASE,
    Op_Codoper          TEXT COLLATE NOCASE,
    Op_Datoper          DATETIME,
    Op_CodiceUfficio    TEXT(8) COLLATE NOCASE,
    Op_Dipartimento     TEXT(8) COLLATE NOCASE,
    Op_Ente             TEXT(8) COLLATE NOCASE,
    Op_Livello          SMALLINT,
    Op_Abilitazioni     SMALLINT,
    Op_Funzioni         TEXT COLLATE NOCASE,
    Op_Cod_Mem          SMALLINT,
    Op_Email            TEXT(100) COLLATE NOCASE,
    Op_UserNameEmail    TEXT(100) COLLATE NOCASE,
    Op_PwdEmail         TEXT COLLATE NOCASE,
    Op_AbilPrivacy      TEXT(1) COLLATE NOCASE,
    Op_Attivo           TEXT(1) COLLATE NOCASE,
    OP_CF               TEXT(16) COLLATE NOCASE UNIQUE,
    OP_Flag_Internet    TEXT(1) COLLATE NOCASE,
    Op_Sup              TEXT COLLATE NOCASE,
    Op_TipoEtichette    TEXT COLLATE NOCASE
);

-- Further departments and offices an operator is enabled for.
CREATE TABLE Tab_Operatori_DIP (
    Op_Codice TEXT(8) COLLATE NOCASE NOT NULL,
    Op_Ente   TEXT(3) COLLATE NOCASE NOT NULL,
    Op_DIP    TEXT(5) COLLATE NOCASE NOT NULL,
    Op_Uff    TEXT(5) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Op_Codice, Op_Ente, Op_DIP, Op_Uff)
);

-- The protected functions: one row per item of the main window's menu, coded by its
-- position in the menu tree; the operators' rights strings list the denied codes.
CREATE TABLE Tab_Funzioni (
    Tf_Nome    TEXT COLLATE NOCASE,
    Tf_Caption TEXT(50) COLLATE NOCASE,
    Tf_Codice  TEXT COLLATE NOCASE
);

-- Last protocol numbers assigned per year: of an area, and of a department.
CREATE TABLE TAB_STARTPROTOCOLLO (
    Tab_CodiceEnte        TEXT(3) COLLATE NOCASE NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_AnnoProtocollo)
);

CREATE TABLE TAB_STARTDIPARTIMENTI (
    Tab_CodiceEnte        TEXT(3) COLLATE NOCASE NOT NULL,
    Tab_CodDipartimento   TEXT(5) COLLATE NOCASE NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    tab_protocolloUscita  INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_CodDipartimento, Tab_AnnoProtocollo)
);

-- Structure changes notified from outside the client; read with SELECT * by position.
CREATE TABLE PROT_STRUTTURE_I (
    ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod_dip            TEXT COLLATE NOCASE,
    Cod_Uff            TEXT COLLATE NOCASE,
    cod_Ser            TEXT COLLATE NOCASE,
    des_dip            TEXT COLLATE NOCASE,
    Des_Uff            TEXT COLLATE NOCASE,
    Des_ser            TEXT COLLATE NOCASE,
    Cod_OP             TEXT(1) COLLATE NOCASE,
    Livello            TEXT(1) COLLATE NOCASE,
    Cap                TEXT COLLATE NOCASE,
    Indirizzo          TEXT COLLATE NOCASE,
    Num_Civico         TEXT COLLATE NOCASE,
    Comune             TEXT COLLATE NOCASE,
    Provincia          TEXT COLLATE NOCASE,
    Data_EFF           DATETIME,
    Data_REG           DATETIME,
    Stato_Acquisizione TEXT(1) COLLATE NOCASE
);
