-- The protocol database (settings set PROTOCOLLO). See README.md for the declaration rules.

-- The application code tables. The code-table editor shows "SELECT *" of each by column
-- position: the columns it displays come first, in this order, the audit columns (the
-- operator who wrote the row last and the day) after them.
-- Document types (Tab_Protocollo.Tab_Tipologia and the other tables of a document type).
CREATE TABLE Tab_TipoDocumento (
    Tab_Codice      TEXT(3) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT(100) COLLATE ITALIANO,
    Tab_CodOper     TEXT COLLATE ITALIANO,
    Tab_DatOper     DATETIME
);

-- Reasons of an emergency registration session (Tab_SessioniEmergenza.Tab_Motivo).
CREATE TABLE Tab_Motivo_RegTemp (
    Tab_Codice      TEXT(3) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT(100) COLLATE ITALIANO,
    Tab_CodOper     TEXT COLLATE ITALIANO,
    Tab_DatOper     DATETIME
);

-- Provinces; Prv_Sigla_Auto is the abbreviation Tab_Comuni.com_codprov stores, Prv_Codreg
-- the number of the province's region (Tab_Regioni.Reg_Codreg).
CREATE TABLE Tab_Provincie (
    Prv_Codprov     TEXT(4) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Prv_Descrizione TEXT(30) COLLATE ITALIANO,
    Prv_Sigla_Auto  TEXT(2) COLLATE ITALIANO,
    Prv_Codreg      INTEGER,
    Prv_CodOper     TEXT COLLATE ITALIANO,
    Prv_DatOper     DATETIME
);

-- Regions; the code is made of digits, read as a number by the provinces.
CREATE TABLE Tab_Regioni (
    Reg_Codreg       TEXT(4) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Reg_Descrizione  TEXT(30) COLLATE ITALIANO,
    Reg_Memo_Regione TEXT(2) COLLATE ITALIANO,
    Reg_CodOper      TEXT COLLATE ITALIANO,
    Reg_DatOper      DATETIME
);

-- The code tables an operator may maintain, read by position: code (0 to 999), the
-- table's name as statements write it, the caption of the editor's tree.
CREATE TABLE Tab_Tabelle (
    Tab_Codice      INTEGER NOT NULL PRIMARY KEY,
    Tab_NomeTabella TEXT(50) COLLATE ITALIANO NOT NULL,
    Tab_Descrizione TEXT(60) COLLATE ITALIANO,
    Tab_CodOper     TEXT COLLATE ITALIANO,
    Tab_DatOper     DATETIME
);

-- Organisational areas.
CREATE TABLE Tab_Enti (
    Ente_Codice                 TEXT(3) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Ente_Denominazione          TEXT(120) COLLATE ITALIANO,
    Ente_Indirizzo              TEXT COLLATE ITALIANO,
    Ente_Comune                 TEXT(6) COLLATE ITALIANO,
    Ente_Codice_Regione         TEXT COLLATE ITALIANO,
    Ente_Codice_Fiscale         TEXT(16) COLLATE ITALIANO,
    Ente_Partita_Iva            TEXT(11) COLLATE ITALIANO,
    Ente_Telefono               TEXT(15) COLLATE ITALIANO,
    Ente_FAX                    TEXT(15) COLLATE ITALIANO,
    Ente_PostaElettronica       TEXT(150) COLLATE ITALIANO,
    Ente_PWD_Posta              TEXT(20) COLLATE ITALIANO,
    Ente_ProtocolliDipartimento TEXT(1) COLLATE ITALIANO,
    Ente_ScanPost               TEXT(1) COLLATE ITALIANO,
    Ente_Posta_POP              TEXT(100) COLLATE ITALIANO,
    Ente_Posta_SMTP             TEXT(100) COLLATE ITALIANO,
    Ente_Posta_PortaServer      TEXT(5) COLLATE ITALIANO,
    Ente_CodOper                TEXT COLLATE ITALIANO,
    Ente_DatOper                DATETIME,
    Ente_ProgressivoRubrica     INTEGER
);

-- The installation's parameters: one row per organisational area of the installation.
CREATE TABLE Tab_Parm_Gen (
    Ente_Cod_Struttura TEXT(3) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Ente_codice_ASL    TEXT COLLATE ITALIANO,
    ente_tipo_utente   SMALLINT,
    Ente_Tipo_Registro SMALLINT,
    Ente_CodiceDIP     TEXT COLLATE ITALIANO,
    EnteCodiceProt     TEXT COLLATE ITALIANO,
    EnteIDServer       TEXT COLLATE ITALIANO,
    Ente_UserFTP       TEXT COLLATE ITALIANO,
    Ente_PWDFTP        TEXT COLLATE ITALIANO
);

-- Departments of an area.
CREATE TABLE Tab_Dipartimenti (
    Dipa_CodiceEnte       TEXT(3) COLLATE ITALIANO NOT NULL,
    Dipa_CodDipartimento  TEXT(5) COLLATE ITALIANO NOT NULL,
    Dipa_Denominazione    TEXT(80) COLLATE ITALIANO,
    Dipa_Domicilio        TEXT(60) COLLATE ITALIANO,
    Dipa_Comune           TEXT(6) COLLATE ITALIANO,
    Dipa_Telefono         TEXT(20) COLLATE ITALIANO,
    Dipa_FAX              TEXT(20) COLLATE ITALIANO,
    Dipa_PostaElettronica TEXT(100) COLLATE ITALIANO,
    Dipa_DataInizio       DATETIME,
    Dipa_DataFine         DATETIME,
    Dipa_Chiuso           TEXT(2) COLLATE ITALIANO,
    Dipa_CodOper          TEXT COLLATE ITALIANO,
    Dipa_DatOper          DATETIME,
    PRIMARY KEY (Dipa_CodiceEnte, Dipa_CodDipartimento)
);

-- Offices of a department.
CREATE TABLE Tab_Uffici (
    Tab_Ente          TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento  TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Ufficio       TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Descrizione   TEXT(160) COLLATE ITALIANO,
    Tab_Domicilio     TEXT(60) COLLATE ITALIANO,
    Tab_Numero_Civico TEXT(6) COLLATE ITALIANO,
    Tab_Comune        TEXT(6) COLLATE ITALIANO,
    Tab_Telefono      TEXT(15) COLLATE ITALIANO,
    Tab_Fax           TEXT(15) COLLATE ITALIANO,
    Tab_Responsabile  TEXT(50) COLLATE ITALIANO,
    Tab_Email         TEXT(101) COLLATE ITALIANO,
    Tab_DataInizio    DATETIME,
    Tab_DataFine      DATETIME,
    Tab_Chiuso        TEXT(2) COLLATE ITALIANO,
    tab_CodOper       TEXT COLLATE ITALIANO,
    tab_DatOper       DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_Dipartimento, Tab_Ufficio)
);

-- Components of an office; read with SELECT * by position, so the order counts.
CREATE TABLE Tab_UfficiComponenti (
    Tab_Ente             TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento     TEXT(5) COLLATE ITALIANO,
    Tab_Ufficio          TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Progressivo      INTEGER NOT NULL,
    Tab_DataInizio       DATETIME,
    Tab_Titolo           TEXT(10) COLLATE ITALIANO,
    Tab_Componente       TEXT(50) COLLATE ITALIANO,
    Tab_Qualifica        TEXT(50) COLLATE ITALIANO,
    Tab_DataFine         DATETIME,
    Tab_PostaElettronica TEXT(100) COLLATE ITALIANO,
    Tab_Telefono         TEXT(15) COLLATE ITALIANO,
    Tab_Fax              TEXT(15) COLLATE ITALIANO,
    Tab_IdUser           TEXT(8) COLLATE ITALIANO,
    Tab_FlagAssegnazione TEXT(2) COLLATE ITALIANO,
    tab_CodOper          TEXT COLLATE ITALIANO,
    tab_DatOper          DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_Ufficio, Tab_Progressivo)
);

-- Operators; the operator registry reads a row with SELECT * by position, so the order
-- counts (6, 7 and 14 are not read there).
CREATE TABLE Tab_Operatori (
    Op_Codice_Operatore TEXT(8) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Op_Cognome          TEXT(30) COLLATE ITALIANO,
    Op_Nome             TEXT(30) COLLATE ITALIANO,
    Op_Data             DATETIME,
    Op_Password         TEXT COLLATE ITALIANO,
    Op_Fl_Password      TEXT(1) COLLATE ITALIANO,
    Op_Codoper          TEXT COLLATE ITALIANO,
    Op_Datoper          DATETIME,
    Op_CodiceUfficio    TEXT(8) COLLATE ITALIANO,
    Op_Dipartimento     TEXT(8) COLLATE ITALIANO,
    Op_Ente             TEXT(8) COLLATE ITALIANO,
    Op_Livello          SMALLINT,
    Op_Abilitazioni     SMALLINT,
    Op_Funzioni         TEXT COLLATE ITALIANO,
    Op_Cod_Mem          SMALLINT,
    Op_Email            TEXT(100) COLLATE ITALIANO,
    Op_UserNameEmail    TEXT(100) COLLATE ITALIANO,
    Op_PwdEmail         TEXT COLLATE ITALIANO,
    Op_AbilPrivacy      TEXT(1) COLLATE ITALIANO,
    Op_Attivo           TEXT(1) COLLATE ITALIANO,
    OP_CF               TEXT(16) COLLATE ITALIANO UNIQUE,
    OP_Flag_Internet    TEXT(1) COLLATE ITALIANO,
    Op_Sup              TEXT COLLATE ITALIANO,
    Op_TipoEtichette    TEXT COLLATE ITALIANO
);

-- The change log of the operators: one row per insert ("I") and per update ("U") of
-- Tab_Operatori, written by the database itself, never by the client.
CREATE TABLE Log_Tab_Operatori (
    ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
    Op_DataOperazione_Log  DATETIME,
    Op_TipoOperazione_Log  TEXT(1) COLLATE ITALIANO,
    Op_Codoper             TEXT COLLATE ITALIANO,
    Op_Datoper             DATETIME,
    Op_Codice_Operatore    TEXT(8) COLLATE ITALIANO,
    Op_Cognome             TEXT(30) COLLATE ITALIANO,
    Op_Nome                TEXT(30) COLLATE ITALIANO,
    OP_CF                  TEXT(16) COLLATE ITALIANO,
    Op_Fl_Password         TEXT(1) COLLATE ITALIANO,
    Op_Data                DATETIME,
    Op_AbilPrivacy         TEXT(1) COLLATE ITALIANO,
    Op_Livello             SMALLINT,
    Op_Ente                TEXT(8) COLLATE ITALIANO,
    Op_Dipartimento        TEXT(8) COLLATE ITALIANO,
    Op_CodiceUfficio       TEXT(8) COLLATE ITALIANO,
    Op_Attivo              TEXT(1) COLLATE ITALIANO
);
CREATE INDEX IX_LogOperatori ON Log_Tab_Operatori (Op_Codice_Operatore, Op_DataOperazione_Log);
CREATE TRIGGER TR_Tab_Operatori_Inserito AFTER INSERT ON Tab_Operatori
BEGIN
    INSERT INTO Log_Tab_Operatori (Op_DataOperazione_Log, Op_TipoOperazione_Log, Op_Codoper, Op_Datoper,
        Op_Codice_Operatore, Op_Cognome, Op_Nome, OP_CF, Op_Fl_Password, Op_Data, Op_AbilPrivacy, Op_Livello,
        Op_Ente, Op_Dipartimento, Op_CodiceUfficio, Op_Attivo)
    VALUES (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'I', NEW.Op_Codoper, NEW.Op_Datoper,
        NEW.Op_Codice_Operatore, NEW.Op_Cognome, NEW.Op_Nome, NEW.OP_CF, NEW.Op_Fl_Password, NEW.Op_Data,
        NEW.Op_AbilPrivacy, NEW.Op_Livello, NEW.Op_Ente, NEW.Op_Dipartimento, NEW.Op_CodiceUfficio, NEW.Op_Attivo);
END;
CREATE TRIGGER TR_Tab_Operatori_Modificato AFTER UPDATE ON Tab_Operatori
BEGIN
    INSERT INTO Log_Tab_Operatori (Op_DataOperazione_Log, Op_TipoOperazione_Log, Op_Codoper, Op_Datoper,
        Op_Codice_Operatore, Op_Cognome, Op_Nome, OP_CF, Op_Fl_Password, Op_Data, Op_AbilPrivacy, Op_Livello,
        Op_Ente, Op_Dipartimento, Op_CodiceUfficio, Op_Attivo)
    VALUES (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'), 'U', NEW.Op_Codoper, NEW.Op_Datoper,
        NEW.Op_Codice_Operatore, NEW.Op_Cognome, NEW.Op_Nome, NEW.OP_CF, NEW.Op_Fl_Password, NEW.Op_Data,
        NEW.Op_AbilPrivacy, NEW.Op_Livello, NEW.Op_Ente, NEW.Op_Dipartimento, NEW.Op_CodiceUfficio, NEW.Op_Attivo);
END;

-- Further departments and offices an operator is enabled for.
CREATE TABLE Tab_Operatori_DIP (
    Op_Codice TEXT(8) COLLATE ITALIANO NOT NULL,
    Op_Ente   TEXT(3) COLLATE ITALIANO NOT NULL,
    Op_DIP    TEXT(5) COLLATE ITALIANO NOT NULL,
    Op_Uff    TEXT(5) COLLATE ITALIANO NOT NULL,
    PRIMARY KEY (Op_Codice, Op_Ente, Op_DIP, Op_Uff)
);

-- The protected functions: one row per item of the main window's menu, coded by its
-- position in the menu tree; the operators' rights strings list the denied codes.
CREATE TABLE Tab_Funzioni (
    Tf_Nome    TEXT COLLATE ITALIANO,
    Tf_Caption TEXT(50) COLLATE ITALIANO,
    Tf_Codice  TEXT COLLATE ITALIANO
);

-- Last protocol numbers assigned per year: of an area, and of a department.
CREATE TABLE TAB_STARTPROTOCOLLO (
    Tab_CodiceEnte        TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_AnnoProtocollo)
);

CREATE TABLE TAB_STARTDIPARTIMENTI (
    Tab_CodiceEnte        TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_CodDipartimento   TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    tab_protocolloUscita  INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_CodDipartimento, Tab_AnnoProtocollo)
);

-- Structure changes notified from outside the client; read with SELECT * by position.
CREATE TABLE PROT_STRUTTURE_I (
    ID                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Cod_dip            TEXT COLLATE ITALIANO,
    Cod_Uff            TEXT COLLATE ITALIANO,
    cod_Ser            TEXT COLLATE ITALIANO,
    des_dip            TEXT COLLATE ITALIANO,
    Des_Uff            TEXT COLLATE ITALIANO,
    Des_ser            TEXT COLLATE ITALIANO,
    Cod_OP             TEXT(1) COLLATE ITALIANO,
    Livello            TEXT(1) COLLATE ITALIANO,
    Cap                TEXT COLLATE ITALIANO,
    Indirizzo          TEXT COLLATE ITALIANO,
    Num_Civico         TEXT COLLATE ITALIANO,
    Comune             TEXT COLLATE ITALIANO,
    Provincia          TEXT COLLATE ITALIANO,
    Data_EFF           DATETIME,
    Data_REG           DATETIME,
    Stato_Acquisizione TEXT(1) COLLATE ITALIANO
);

-- Correspondents of the address book, one row per area and identifier (the identifier
-- comes from the protocol server). tab_dipartimento, the department of a correspondent,
-- is written by no window of the address book; the department editors' in-use checks
-- read it. A row that does not say Tab_Attivo is active, as the pickers offer only rows
-- holding 1.
CREATE TABLE Tab_Rubrica (
    Tab_Identificativo     INTEGER NOT NULL,
    Tab_EnteRubrica        TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Denominazione      TEXT(120) COLLATE ITALIANO,
    Tab_Domicilio          TEXT(60) COLLATE ITALIANO,
    Tab_NumeroCivico       TEXT(11) COLLATE ITALIANO,
    Tab_ComuneUbicazione   TEXT(6) COLLATE ITALIANO,
    Tab_Telefono           TEXT(15) COLLATE ITALIANO,
    Tab_Fax                TEXT(15) COLLATE ITALIANO,
    Tab_PostaElettronica   TEXT(150) COLLATE ITALIANO,
    Tab_Annotazioni        TEXT COLLATE ITALIANO,
    Tab_Cessazione         DATETIME,
    Tab_Velmo              TEXT(1) COLLATE ITALIANO,
    Tab_TipoUtenza         TEXT(3) COLLATE ITALIANO,
    Tab_CodInterno_DiPrev  TEXT(16) COLLATE ITALIANO,
    Tab_SCodInterno_DiPrev TEXT(4) COLLATE ITALIANO,
    Tab_CodOper            TEXT COLLATE ITALIANO,
    Tab_DatOper            DATETIME,
    Tab_Attivo             SMALLINT DEFAULT 1,
    tab_dipartimento       TEXT(5) COLLATE ITALIANO,
    PRIMARY KEY (Tab_EnteRubrica, Tab_Identificativo)
);
-- The address book lists an area's correspondents by name and stops at its first rows.
CREATE INDEX IX_Rubrica_Denominazione ON Tab_Rubrica (Tab_EnteRubrica, Tab_Denominazione);
CREATE INDEX IX_Rubrica_Tipo ON Tab_Rubrica (Tab_EnteRubrica, Tab_TipoUtenza, Tab_Denominazione);

-- Municipalities, by province; a correspondent's or an office's municipality is one of
-- these codes. The editor reads a whole row by position: the first seven columns keep
-- this order.
CREATE TABLE Tab_Comuni (
    com_Codcom  TEXT(8) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    com_Comune  TEXT(35) COLLATE ITALIANO,
    com_codprov TEXT(2) COLLATE ITALIANO,
    com_codcat  TEXT(4) COLLATE ITALIANO,
    com_cap     TEXT(5) COLLATE ITALIANO,
    com_stato   TEXT(5) COLLATE ITALIANO,
    com_preftel TEXT(5) COLLATE ITALIANO,
    com_Codoper TEXT COLLATE ITALIANO,
    com_Datoper DATETIME
);
CREATE INDEX IX_Comuni_Provincia ON Tab_Comuni (com_codprov, com_Comune);
CREATE INDEX IX_Comuni_Nome ON Tab_Comuni (com_Comune);

-- Kinds of correspondent of the address book (private person, firm, public body ...).
CREATE TABLE Tab_TipoUtenza (
    Tab_Codice      TEXT(3) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT(60) COLLATE ITALIANO,
    Tab_Interno     TEXT(1) COLLATE ITALIANO,
    Tab_CodOper     TEXT COLLATE ITALIANO,
    Tab_DatOper     DATETIME
);

-- Links between registrations, one row per direction: a link of A and B is the pair of
-- rows (A, B) and (B, A), and removing it removes both. A second identical pair is not
-- refused here.
CREATE TABLE Tab_ProtocolliCollegati (
    Tab_Ente              TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo    TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo  TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocolloC   TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocolloC TEXT(11) COLLATE ITALIANO NOT NULL
);
CREATE INDEX IX_ProtocolliCollegati ON Tab_ProtocolliCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo);

-- Kinds of iter movement (2 transmission, 3 taken in charge, 4 assignment, ...).
CREATE TABLE Tab_TipoMovimento (
    Tab_Codice      SMALLINT NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT COLLATE ITALIANO
);

-- Reasons of cancellation of a registration.
CREATE TABLE Tab_Motivo_Cancella (
    Tab_Codice      TEXT(3) COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT(100) COLLATE ITALIANO,
    Tab_CodOper     TEXT COLLATE ITALIANO,
    Tab_DatOper     DATETIME
);

-- Recurring subjects: kept from a saved registration when asked, one row per save (an
-- equal subject is not looked for first).
CREATE TABLE Tab_OggettiRicorrenti (
    Tab_ente         TEXT(3) COLLATE ITALIANO,
    Tab_Dipartimento TEXT(5) COLLATE ITALIANO,
    Tab_EU           TEXT(1) COLLATE ITALIANO,
    Tab_OggettoR     TEXT(1024) COLLATE ITALIANO,
    Tab_progr        INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE INDEX IX_OggettiRicorrenti ON Tab_OggettiRicorrenti (Tab_ente, Tab_Dipartimento, Tab_EU);

-- The register: one row per registration, written by the protocol server. Numbers are
-- the four-digit year and a seven-digit sequence; times are "hh:nn:ss" texts.
CREATE TABLE Tab_Protocollo (
    Tab_Ente                 TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo       TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo     TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_DataRegistrazione    DATETIME,
    Tab_DataProtocollo       DATETIME,
    Tab_DataRicezione        DATETIME,
    Tab_SedeRicezione        TEXT(5) COLLATE ITALIANO,
    Tab_CodiceOpeReg         TEXT(8) COLLATE ITALIANO,
    Tab_UfficioRegistrazione TEXT(5) COLLATE ITALIANO,
    Tab_Oggetto              TEXT COLLATE ITALIANO,
    Tab_Tipologia            TEXT COLLATE ITALIANO,
    Tab_Intestatario         INTEGER,
    Tab_Annotazioni          TEXT COLLATE ITALIANO,
    Tab_Categoria            TEXT COLLATE ITALIANO,
    Tab_Classe               TEXT COLLATE ITALIANO,
    Tab_Titolo               TEXT COLLATE ITALIANO,
    Tab_NomeImpronta         TEXT COLLATE ITALIANO,
    Tab_RegistroTemporaneo   TEXT COLLATE ITALIANO,
    Tab_ProtocolloTemporaneo TEXT COLLATE ITALIANO,
    Tab_StatoProtocollo      TEXT(1) COLLATE ITALIANO,
    Tab_CodOper              TEXT COLLATE ITALIANO,
    Tab_DatOper              DATETIME,
    Tab_ProtDocArrivo        TEXT COLLATE ITALIANO,
    Tab_DataProtDocArrivo    DATETIME,
    Tab_SoggPrivacy          TEXT(1) COLLATE ITALIANO,
    Tab_ComponenteUfficio    INTEGER,
    Tab_OraProtocollo        TEXT(8) COLLATE ITALIANO,
    Tab_OraRicezione         TEXT(8) COLLATE ITALIANO,
    Tab_Stampato             TEXT(1) COLLATE ITALIANO,
    Tab_NumeroDocumenti      INTEGER,
    Tab_DataCancellazione    DATETIME,
    Tab_MotivoCancellazione  TEXT COLLATE ITALIANO,
    Tab_CodiceOpeCanc        TEXT(8) COLLATE ITALIANO,
    Tab_UfficioCancellazione TEXT(5) COLLATE ITALIANO,
    Tab_NoteCancellazione    TEXT COLLATE ITALIANO,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo)
);

-- Searches of the register: by number across both types (also the numbering's highest
-- number of a year), by date (and type), by correspondent, by subject, by registering
-- operator. The number index carries the subject: a search for words inside the subject
-- reads that index alone, newest number first, until its result is full.
CREATE INDEX IX_Protocollo_Numero ON Tab_Protocollo (Tab_Ente, Tab_NumeroProtocollo, Tab_Oggetto);
CREATE INDEX IX_Protocollo_Data ON Tab_Protocollo (Tab_Ente, Tab_DataProtocollo, Tab_TipoProtocollo);
CREATE INDEX IX_Protocollo_Intestatario ON Tab_Protocollo (Tab_Ente, Tab_Intestatario);
CREATE INDEX IX_Protocollo_Oggetto ON Tab_Protocollo (Tab_Ente, Tab_Oggetto);
CREATE INDEX IX_Protocollo_OpeReg ON Tab_Protocollo (Tab_CodiceOpeReg);
CREATE INDEX IX_Protocollo_RegistroTemporaneo ON Tab_Protocollo (Tab_Ente, Tab_RegistroTemporaneo);

-- The subject's word index (IXT_Protocollo_Oggetto, kept by triggers) is made by the engine
-- on the first writable open of a file that lacks it.

-- Correspondents of a registration, written by the protocol server: the row "S" is the
-- registration's own correspondent (Tab_Intestatario), the rows "N" its further recipients.
CREATE TABLE Tab_ProtocolloDestinatari (
    Tab_Ente             TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo   TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_MittDest         INTEGER NOT NULL,
    Tab_principale       TEXT(1) COLLATE ITALIANO,
    Tab_CodOper          TEXT COLLATE ITALIANO,
    Tab_DatOper          DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest)
);
CREATE INDEX IX_ProtocolloDestinatari_MittDest ON Tab_ProtocolloDestinatari (Tab_Ente, Tab_MittDest);

-- Named groups of correspondents: one row per member; a name is unique within an area.
-- Written by the protocol server.
CREATE TABLE Tab_RubricaGruppi (
    Tab_Ente           TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento   TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Raggruppamento TEXT COLLATE ITALIANO NOT NULL,
    Tab_Identificativo INTEGER NOT NULL,
    Tab_Condiviso      SMALLINT DEFAULT 0,
    Tab_CodOper        TEXT COLLATE ITALIANO,
    Tab_DatOper        DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_Raggruppamento, Tab_Identificativo)
);
CREATE INDEX IX_RubricaGruppi_Identificativo ON Tab_RubricaGruppi (Tab_Ente, Tab_Identificativo);

-- Dossiers of a class of the classification scheme; the code is given by the protocol
-- server, the next free one of the class. Open while Tab_Chiusura is Null.
CREATE TABLE Tab_Fascicoli (
    Tab_Ente            TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Titolo          TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Categoria       TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Classe          TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_CodiceFascicolo INTEGER NOT NULL,
    Tab_Descrizione     TEXT(100) COLLATE ITALIANO,
    Tab_Apertura        DATETIME,
    Tab_Chiusura        DATETIME,
    Tab_CodOper         TEXT COLLATE ITALIANO,
    Tab_DatOper         DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo)
);

-- Registrations filed into dossiers, one row per registration and dossier; "P" in
-- Tab_Provenienza for the rows the client writes.
CREATE TABLE Tab_ProFascicoli (
    Tab_Ente             TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo   TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_Titolo           TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Categoria        TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Classe           TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_CodiceFascicolo  INTEGER NOT NULL,
    Tab_Provenienza      TEXT(1) COLLATE ITALIANO,
    Tab_CodOper          TEXT COLLATE ITALIANO,
    Tab_DatOper          DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria,
                 Tab_Classe, Tab_CodiceFascicolo)
);
CREATE INDEX IX_ProFascicoli_Fascicolo ON Tab_ProFascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria,
    Tab_Classe, Tab_CodiceFascicolo);

-- The iter of a registration, written by the protocol server. A movement is the
-- registration plus its key "yyyymmddhhnnss"; types: 2 transmission, 3 taken in charge,
-- 4 assignment (with its deadline), 5 practice closed, 7 a further movement with recipients.
CREATE TABLE Tab_Iter_Documento (
    Tab_Ente                     TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo           TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo         TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_DataSerialeMov           TEXT(14) COLLATE ITALIANO NOT NULL,
    Tab_TipoMovimento            SMALLINT,
    Tab_Ufficio                  TEXT(5) COLLATE ITALIANO,
    Tab_CodiceOpe                TEXT(8) COLLATE ITALIANO,
    Tab_Annotazioni              TEXT COLLATE ITALIANO,
    Tab_InCarico                 TEXT(1) COLLATE ITALIANO,
    Tab_RiferimentoInterno       TEXT COLLATE ITALIANO,
    Tab_TipoRif_Interno          TEXT(1) COLLATE ITALIANO,
    Tab_DataEvasione             DATETIME,
    Tab_ProtoEvasione            TEXT(11) COLLATE ITALIANO,
    Tab_DataChiusuraProcedimento DATETIME,
    Tab_CodOper                  TEXT COLLATE ITALIANO,
    Tab_DatOper                  DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov)
);
-- The iter of a registration read by its number alone (the browser of classified
-- registrations knows no type).
CREATE INDEX IX_Iter_Documento_Numero ON Tab_Iter_Documento (Tab_Ente, Tab_NumeroProtocollo);

-- Recipients of a movement: an office, or one of its components (0 = the whole office);
-- assignment type 1 for competence, 2 copy for information.
CREATE TABLE Tab_Iter_Destinatari (
    Tab_Ente                      TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo            TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo          TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_DataSerialeMov            TEXT(14) COLLATE ITALIANO NOT NULL,
    Tab_UfficioDestinatario       TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Componente                INTEGER NOT NULL DEFAULT 0,
    Tab_TipoAssegnazione          SMALLINT,
    Tab_DataEffettivaAssegnazione DATETIME,
    Tab_Annotazioni               TEXT COLLATE ITALIANO,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
                 Tab_UfficioDestinatario, Tab_Componente)
);
-- The recipients of a movement found by its serial alone (the iter search joins them so).
CREATE INDEX IX_Iter_Destinatari_Seriale ON Tab_Iter_Destinatari (Tab_Ente, Tab_DataSerialeMov, Tab_UfficioDestinatario,
    Tab_Componente);

-- Deliveries of a transmission or an assignment that wait to be taken in charge (or taken
-- back); the row leaves the table then.
CREATE TABLE Tab_Iter_Trasmissioni (
    Tab_progressivo         INTEGER PRIMARY KEY AUTOINCREMENT,
    Tab_Ente                TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo      TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo    TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_DataSerialeMov      TEXT(14) COLLATE ITALIANO NOT NULL,
    Tab_UfficioDestinatario TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Componente          INTEGER NOT NULL DEFAULT 0
);

-- Pending deliveries by registration and sending movement (out-tray, taking back).
CREATE INDEX IX_Iter_Trasmissioni_Movimento ON Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo,
    Tab_NumeroProtocollo, Tab_DataSerialeMov);

-- Groups of offices, one row per member: an office, or one of its components (a component
-- number that matches no component stands for the whole office). A group belongs to the
-- department that defined it.
CREATE TABLE Tab_UfficiGruppi (
    Tab_Ente               TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_DipartimentoGruppo TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_raggruppamento     TEXT(100) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento       TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Ufficio            TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Componente         INTEGER NOT NULL DEFAULT 0,
    Tab_CodOper            TEXT COLLATE ITALIANO,
    Tab_DatOper            DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, Tab_Dipartimento, Tab_Ufficio, Tab_Componente)
);

-- Deadlines of practices, one row per deadline given (Tab_flagRinvio 0) or postponed (1);
-- the protocol server writes them (codes 51 and 52).
CREATE TABLE Tab_ProScadenza (
    Tab_Ente                    TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Protocollo              TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_flagRinvio              SMALLINT DEFAULT 0,
    Tab_ProgrScadenze           INTEGER PRIMARY KEY AUTOINCREMENT,
    Tab_DataScadenza            DATETIME,
    Tab_FunzionarioAutorizzante TEXT(100) COLLATE ITALIANO,
    Tab_EstremiAutorizzazione   TEXT(100) COLLATE ITALIANO,
    Tab_Note_Scadenza           TEXT(512) COLLATE ITALIANO,
    Tab_DataOperazione          DATETIME,
    Tab_Operatore               TEXT(8) COLLATE ITALIANO
);
CREATE INDEX IX_ProScadenza ON Tab_ProScadenza (Tab_Ente, Tab_Protocollo);

-- Reminders of a late practice, recorded against the office that has it in charge.
CREATE TABLE Tab_ProSolleciti (
    Tab_ProgrSollecito    INTEGER PRIMARY KEY AUTOINCREMENT,
    Tab_Ente              TEXT(3) COLLATE ITALIANO,
    Tab_Protocollo        TEXT(11) COLLATE ITALIANO,
    Tab_DataSollecito     DATETIME,
    Tab_UfficioCompetente TEXT(5) COLLATE ITALIANO,
    Tab_PersonaContattata TEXT COLLATE ITALIANO,
    Tab_Risposta          TEXT COLLATE ITALIANO
);

-- The activity diary: dated activities of a department and office. The progressive is the
-- moment the entry was begun, "yyyymmddhhnn" (a further two digits when that minute is
-- taken); no two entries of an office share it.
CREATE TABLE Tab_Scadenzario (
    Tab_Ente                 TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento         TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_Ufficio              TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_DataOraRegistrazione TEXT(14) COLLATE ITALIANO,
    Tab_DataScadenza         DATETIME,
    Tab_OraScadenza          TEXT(5) COLLATE ITALIANO,
    Tab_Oggetto              TEXT(255) COLLATE ITALIANO,
    Tab_Annotazioni          TEXT(255) COLLATE ITALIANO,
    Tab_CodOper              TEXT COLLATE ITALIANO,
    Tab_DatOper              DATETIME
);
CREATE UNIQUE INDEX IX_Scadenzario_Chiave ON Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio,
    Tab_DataOraRegistrazione);
CREATE INDEX IX_Scadenzario_Data ON Tab_Scadenzario (Tab_Ente, Tab_DataScadenza);

-- Registrations assigned for competence: one row per assignment (movement 4) and
-- competent recipient, with the deadline, repeated once per reminder of that office.
-- Tab_codiceOpe is the operator who made the assignment, Tab_IdUser the operator of the
-- competent component (Null for a whole office). Every column is a plain column of its
-- table, so it keeps that column's type.
CREATE VIEW ProtocolliAssegnati_Competenza AS
SELECT p.Tab_Ente, p.Tab_TipoProtocollo, p.Tab_NumeroProtocollo, p.Tab_DataProtocollo,
    p.Tab_Oggetto, p.Tab_SoggPrivacy, p.Tab_Intestatario, r.Tab_Denominazione,
    i.Tab_DataSerialeMov, i.Tab_DataEvasione, u.Tab_Ufficio, u.Tab_Descrizione,
    d.Dipa_CodDipartimento, d.Dipa_Denominazione, i.Tab_CodiceOpe AS Tab_codiceOpe,
    c.Tab_IdUser, s.Tab_DataSollecito, s.Tab_PersonaContattata, s.Tab_Risposta
FROM Tab_Iter_Documento AS i
    INNER JOIN Tab_Iter_Destinatari AS a ON a.Tab_Ente = i.Tab_Ente
        AND a.Tab_TipoProtocollo = i.Tab_TipoProtocollo
        AND a.Tab_NumeroProtocollo = i.Tab_NumeroProtocollo
        AND a.Tab_DataSerialeMov = i.Tab_DataSerialeMov
    INNER JOIN Tab_Protocollo AS p ON p.Tab_Ente = i.Tab_Ente
        AND p.Tab_TipoProtocollo = i.Tab_TipoProtocollo
        AND p.Tab_NumeroProtocollo = i.Tab_NumeroProtocollo
    INNER JOIN Tab_Uffici AS u ON u.Tab_Ente = a.Tab_Ente AND u.Tab_Ufficio = a.Tab_UfficioDestinatario
    INNER JOIN Tab_Dipartimenti AS d ON d.Dipa_CodiceEnte = u.Tab_Ente
        AND d.Dipa_CodDipartimento = u.Tab_Dipartimento
    LEFT JOIN Tab_UfficiComponenti AS c ON c.Tab_Ente = a.Tab_Ente
        AND c.Tab_Ufficio = a.Tab_UfficioDestinatario AND c.Tab_Progressivo = a.Tab_Componente
    LEFT JOIN Tab_Rubrica AS r ON r.Tab_EnteRubrica = p.Tab_Ente
        AND r.Tab_Identificativo = p.Tab_Intestatario
    LEFT JOIN Tab_ProSolleciti AS s ON s.Tab_Ente = i.Tab_Ente
        AND s.Tab_Protocollo = i.Tab_NumeroProtocollo
        AND s.Tab_UfficioCompetente = a.Tab_UfficioDestinatario
WHERE i.Tab_TipoMovimento = 4 AND a.Tab_TipoAssegnazione = 1;

-- Classification scheme of each area: titles, their categories, their classes (the dossiers
-- of a class are Tab_Fascicoli). Codes are typed, at most three characters; Tab_Attivo 1
-- marks an active entry, and only active entries are offered for new filings.
CREATE TABLE Tab_Titolo (
    Tab_Ente        TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Codice      TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Descrizione TEXT(200) COLLATE ITALIANO,
    Tab_Attivo      SMALLINT DEFAULT 1,
    Tab_CodOper     TEXT COLLATE ITALIANO,
    Tab_DatOper     DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_Codice)
);
CREATE TABLE Tab_Categoria (
    Tab_Ente         TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_CodiceTitolo TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Codice       TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Descrizione  TEXT(100) COLLATE ITALIANO,
    Tab_Attivo       SMALLINT DEFAULT 1,
    Tab_CodOper      TEXT COLLATE ITALIANO,
    Tab_DatOper      DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_CodiceTitolo, Tab_Codice)
);
CREATE TABLE Tab_Classe (
    Tab_Ente            TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_CodiceTitolo    TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_CodiceCategoria TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Codice          TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Descrizione     TEXT(100) COLLATE ITALIANO,
    Tab_Attivo          SMALLINT DEFAULT 1,
    Tab_CodOper         TEXT COLLATE ITALIANO,
    Tab_DatOper         DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_CodiceTitolo, Tab_CodiceCategoria, Tab_Codice)
);

-- Planner statistics of a register of a million registrations in one area. Without them
-- the engine takes the area, the first column of every key, for a selective one and reads
-- the whole register through the first index it meets; ANALYZE on real data replaces them.
ANALYZE;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('Tab_Protocollo', 'sqlite_autoindex_Tab_Protocollo_1', '1000000 1000000 500000 1'),
    ('Tab_Protocollo', 'IX_Protocollo_Numero', '1000000 1000000 1 1'),
    ('Tab_Protocollo', 'IX_Protocollo_Data', '1000000 1000000 300 150'),
    ('Tab_Protocollo', 'IX_Protocollo_Intestatario', '1000000 1000000 50'),
    ('Tab_Protocollo', 'IX_Protocollo_Oggetto', '1000000 1000000 2'),
    ('Tab_Protocollo', 'IX_Protocollo_OpeReg', '1000000 20000'),
    ('Tab_Protocollo', 'IX_Protocollo_RegistroTemporaneo', '1000000 1000000 50'),
    ('Tab_ProtocolloDestinatari', 'sqlite_autoindex_Tab_ProtocolloDestinatari_1', '1200000 1200000 600000 1 1'),
    ('Tab_ProtocolloDestinatari', 'IX_ProtocolloDestinatari_MittDest', '1200000 1200000 60'),
    ('Tab_Rubrica', 'sqlite_autoindex_Tab_Rubrica_1', '20000 20000 1'),
    ('Tab_Rubrica', 'IX_Rubrica_Denominazione', '20000 20000 2'),
    ('Tab_Rubrica', 'IX_Rubrica_Tipo', '20000 20000 4000 2');

-- Administrative acts linked to a registration, one row per act.
CREATE TABLE Tab_DocumentiCollegati (
    Tab_Ente                TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo      TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocollo    TEXT(11) COLLATE ITALIANO NOT NULL,
    Tab_TipoDocumento       TEXT COLLATE ITALIANO,
    Tab_NumeroDocumento     TEXT COLLATE ITALIANO,
    Tab_DataDocumento       DATETIME,
    Tab_Oggetto             TEXT COLLATE ITALIANO,
    Tab_UfficioProprietario TEXT(5) COLLATE ITALIANO,
    Tab_Note                TEXT COLLATE ITALIANO,
    Tab_Codoper             TEXT COLLATE ITALIANO,
    Tab_Datoper             DATETIME,
    Tab_DipartProprietario  TEXT(5) COLLATE ITALIANO
);
CREATE INDEX IX_DocumentiCollegati ON Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo);
-- An act is linked to a registration once: two workstations adding it together leave one row.
CREATE UNIQUE INDEX UX_DocumentiCollegati_Atto ON Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo,
    Tab_NumeroProtocollo, Tab_TipoDocumento, Tab_NumeroDocumento, Tab_DataDocumento);

-- Scanned images of the registrations, one row per stored image.
CREATE TABLE Tab_Immagini (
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
CREATE INDEX IX_Immagini ON Tab_Immagini (ID_ente, Prot_EU, Prot_Numero);
CREATE INDEX IX_ImmaginiTipo ON Tab_Immagini (ID_ente, Tipo_protocollo, Prot_Numero);

-- Attachments of the registrations: the file's bytes, zipped when Compresso is "1".
CREATE TABLE Tab_Allegati (
    Id_allegato               INTEGER PRIMARY KEY AUTOINCREMENT,
    num_ProtocolloGenerale    TEXT(11) COLLATE ITALIANO,
    num_ProtocolloProvvisorio TEXT COLLATE ITALIANO,
    Cod_ente                  TEXT(3) COLLATE ITALIANO,
    Descrizione_allegato      TEXT COLLATE ITALIANO,
    nome_allegato             TEXT(50) COLLATE ITALIANO,
    tipo_doc_allegato         TEXT(3) COLLATE ITALIANO,
    allegato                  BLOB,
    Compresso                 TEXT(1) COLLATE ITALIANO,
    Criptato                  TEXT COLLATE ITALIANO
);
CREATE INDEX IX_Allegati ON Tab_Allegati (num_ProtocolloGenerale, Cod_ente);

-- The provisional e-mail register: messages received by the mail gateway, waiting to be
-- registered ("A" with no definitive number), cancelled ("C"), or claimed by a desk that
-- is registering them ("L"). Tab_email holds the message file (.eml).
CREATE TABLE Tab_ProtocEmailProvvis (
    Tab_Ente                  TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo        TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_NumeroProtocolloProvv INTEGER NOT NULL,
    Tab_DataInvioEml          TEXT(100) COLLATE ITALIANO,
    Tab_Intestatario          TEXT(255) COLLATE ITALIANO,
    Tab_Oggetto               TEXT COLLATE ITALIANO,
    Tab_DataProtocollo        DATETIME,
    Tab_Tipologia             TEXT(3) COLLATE ITALIANO,
    Tab_email                 BLOB,
    Tab_StatoProtocollo       TEXT(1) COLLATE ITALIANO,
    Tab_ProtocolloGenerale    TEXT(11) COLLATE ITALIANO,
    Tab_CodOper               TEXT COLLATE ITALIANO,
    Tab_DatOper               DATETIME,
    Tab_DataCancellazione     DATETIME,
    Tab_MotivoCancellazione   TEXT COLLATE ITALIANO,
    Tab_CodiceOpeCanc         TEXT COLLATE ITALIANO,
    Tab_UfficioCancellazione  TEXT(5) COLLATE ITALIANO,
    PRIMARY KEY (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocolloProvv)
);

-- One row per read of a registration's scanned document or attachment that carried an
-- access record, written by the image server with the read.
CREATE TABLE Log_ACCESSI_PROTO (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    DataAccesso   DATETIME,
    Utente        TEXT COLLATE ITALIANO,
    NomeComputer  TEXT COLLATE ITALIANO,
    MacAddress    MEMO COLLATE ITALIANO,
    Funzione      TEXT COLLATE ITALIANO,
    Ente          TEXT(3) COLLATE ITALIANO,
    NumProtocollo TEXT(11) COLLATE ITALIANO,
    IDAllegato    INTEGER
);
CREATE INDEX IX_LogAccessi ON Log_ACCESSI_PROTO (Ente, DataAccesso);

-- Workstations of an area: the 4-character code names the electronic emergency register
-- of a workstation.
CREATE TABLE Tab_Postazioni (
    Ente          TEXT(3) COLLATE ITALIANO NOT NULL,
    ID_Postazione TEXT(4) COLLATE ITALIANO NOT NULL,
    Descrizione   TEXT(512) COLLATE ITALIANO,
    Utente        TEXT(10) COLLATE ITALIANO,
    PRIMARY KEY (Ente, ID_Postazione)
);

-- Emergency registers: paper ('C') or electronic ('T', the identifier is a workstation),
-- numbered by the protocol server within area, year, type and identifier. Read by
-- position: the column order counts.
CREATE TABLE Tab_AnaRegistriEme (
    Tab_Ente            TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_AnnoRegistro    TEXT(4) COLLATE ITALIANO NOT NULL,
    Tab_TipoRegistro    TEXT(1) COLLATE ITALIANO NOT NULL,
    Tab_IDRegistro      TEXT(4) COLLATE ITALIANO NOT NULL,
    Tab_NumeroRegistro  INTEGER NOT NULL,
    Tab_NoteRegistro    TEXT(255) COLLATE ITALIANO,
    Tab_DataIstituzione DATETIME,
    Tab_OraIstituzione  TEXT(5) COLLATE ITALIANO,
    Tab_Codoper         TEXT COLLATE ITALIANO,
    Tab_Datoper         DATETIME,
    PRIMARY KEY (Tab_Ente, Tab_AnnoRegistro, Tab_TipoRegistro, Tab_IDRegistro, Tab_NumeroRegistro)
);

-- Sessions of an electronic emergency register, numbered by the protocol server within
-- the register; open while Tab_Datachiusura is Null. Read by position: the column order
-- counts.
CREATE TABLE Tab_SessioniEmergenza (
    ses_Ente           TEXT(3) COLLATE ITALIANO NOT NULL,
    ses_AnnoRegistro   TEXT(4) COLLATE ITALIANO NOT NULL,
    ses_TipoRegistro   TEXT(1) COLLATE ITALIANO NOT NULL,
    ses_IDRegistro     TEXT(4) COLLATE ITALIANO NOT NULL,
    ses_NumeroRegistro INTEGER NOT NULL,
    ses_progr          INTEGER NOT NULL,
    Tab_DataApertura   DATETIME,
    Tab_OraApertura    TEXT(5) COLLATE ITALIANO,
    Tab_motivo         TEXT(3) COLLATE ITALIANO,
    Tab_annotazioni    TEXT(250) COLLATE ITALIANO,
    Tab_Datachiusura   DATETIME,
    Tab_Orachiusura    TEXT(5) COLLATE ITALIANO,
    Tab_allineamento   TEXT(10) COLLATE ITALIANO,
    Tab_iniziale       TEXT(11) COLLATE ITALIANO,
    Tab_finale         TEXT(11) COLLATE ITALIANO,
    Tab_Codoper        TEXT COLLATE ITALIANO,
    Tab_Datoper        DATETIME,
    PRIMARY KEY (ses_Ente, ses_AnnoRegistro, ses_TipoRegistro, ses_IDRegistro, ses_NumeroRegistro, ses_progr)
);

-- Card indexes and the registrations filed in them, and the integrations requested of an
-- office: no window of this system writes them; the structure editors read them before a
-- department or an office is deleted.
CREATE TABLE Tab_schedario (
    Tab_Ente         TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento TEXT(5) COLLATE ITALIANO,
    Tab_Ufficio      TEXT(5) COLLATE ITALIANO,
    Tab_Schedario    TEXT(10) COLLATE ITALIANO,
    Tab_Descrizione  TEXT(100) COLLATE ITALIANO
);
CREATE INDEX IX_Schedario_Dipartimento ON Tab_schedario (Tab_Dipartimento);
CREATE INDEX IX_Schedario_Ufficio ON Tab_schedario (Tab_Ente, Tab_Ufficio);

CREATE TABLE Tab_proschedari (
    Tab_Ente             TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento     TEXT(5) COLLATE ITALIANO,
    Tab_Ufficio          TEXT(5) COLLATE ITALIANO,
    Tab_Schedario        TEXT(10) COLLATE ITALIANO,
    Tab_TipoProtocollo   TEXT(1) COLLATE ITALIANO,
    Tab_NumeroProtocollo TEXT(11) COLLATE ITALIANO
);
CREATE INDEX IX_Proschedari_Dipartimento ON Tab_proschedari (Tab_Dipartimento);
CREATE INDEX IX_Proschedari_Ufficio ON Tab_proschedari (Tab_Ente, Tab_Ufficio);

CREATE TABLE Tab_prointegrazioni (
    Tab_Ente                TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_TipoProtocollo      TEXT(1) COLLATE ITALIANO,
    Tab_NumeroProtocollo    TEXT(11) COLLATE ITALIANO,
    Tab_ufficiointegrazione TEXT(5) COLLATE ITALIANO,
    Tab_DataIntegrazione    DATETIME
);
CREATE INDEX IX_Prointegrazioni_Ufficio ON Tab_prointegrazioni (Tab_Ente, Tab_ufficiointegrazione);

-- The activity diary (deadlines), as far as the structure editors' in-use reads need it;
-- a full declaration earlier in this file comes first and makes it.
CREATE TABLE IF NOT EXISTS Tab_Scadenzario (
    Tab_Ente                 TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento         TEXT(5) COLLATE ITALIANO,
    Tab_Ufficio              TEXT(5) COLLATE ITALIANO,
    Tab_DataOraRegistrazione TEXT(14) COLLATE ITALIANO,
    Tab_DataScadenza         DATETIME,
    Tab_OraScadenza          TEXT(5) COLLATE ITALIANO,
    Tab_Oggetto              TEXT(255) COLLATE ITALIANO,
    Tab_Annotazioni          TEXT(255) COLLATE ITALIANO,
    Tab_CodOper              TEXT COLLATE ITALIANO,
    Tab_DatOper              DATETIME
);

-- The recorded changes of offices and departments, written outside the client; the
-- history windows read them.
CREATE TABLE Tab_Uffici_Storico (
    id                 INTEGER PRIMARY KEY AUTOINCREMENT,
    Tab_Ente           TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_Dipartimento   TEXT(5) COLLATE ITALIANO,
    Tab_Ufficio        TEXT(5) COLLATE ITALIANO,
    Tab_DataOperazione DATETIME,
    Tab_TipoOperazione TEXT(1) COLLATE ITALIANO,
    Tab_Descrizione    TEXT(160) COLLATE ITALIANO,
    Tab_Chiuso         TEXT(2) COLLATE ITALIANO,
    Tab_Domicilio      TEXT(60) COLLATE ITALIANO,
    Tab_Numero_Civico  TEXT(6) COLLATE ITALIANO,
    Tab_Comune         TEXT(6) COLLATE ITALIANO,
    Tab_Telefono       TEXT(15) COLLATE ITALIANO,
    Tab_Fax            TEXT(15) COLLATE ITALIANO,
    Tab_Email          TEXT(101) COLLATE ITALIANO,
    Tab_Responsabile   TEXT(50) COLLATE ITALIANO,
    Tab_DataInizio     DATETIME,
    Tab_DataFine       DATETIME
);
CREATE INDEX IX_Uffici_Storico ON Tab_Uffici_Storico (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOperazione);

CREATE TABLE Tab_Dipartimenti_Storico (
    ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
    DipaS_CodiceEnte       TEXT(3) COLLATE ITALIANO NOT NULL,
    DipaS_CodDipartimento  TEXT(5) COLLATE ITALIANO,
    DipaS_DataOperazione   DATETIME,
    DipaS_TipoOperazione   TEXT(1) COLLATE ITALIANO,
    DipaS_Denominazione    TEXT(80) COLLATE ITALIANO,
    DipaS_Chiuso           TEXT(2) COLLATE ITALIANO,
    DipaS_Domicilio        TEXT(60) COLLATE ITALIANO,
    DipaS_Comune           TEXT(6) COLLATE ITALIANO,
    DipaS_Telefono         TEXT(20) COLLATE ITALIANO,
    DipaS_FAX              TEXT(20) COLLATE ITALIANO,
    DipaS_PostaElettronica TEXT(100) COLLATE ITALIANO,
    DipaS_DataInizio       DATETIME,
    DipaS_DataFine         DATETIME
);
CREATE INDEX IX_Dipartimenti_Storico ON Tab_Dipartimenti_Storico (DipaS_CodiceEnte, DipaS_CodDipartimento,
    DipaS_DataOperazione);
