-- Tables and columns the statements of corpus.sql name, declared as the databases declare them.
CREATE TABLE Log_ACCESSI_PROTO (ID INTEGER, DataAccesso DATETIME, Utente TEXT COLLATE NOCASE, NomeComputer TEXT COLLATE NOCASE, MacAddress TEXT COLLATE NOCASE, Funzione TEXT COLLATE NOCASE, Ente TEXT COLLATE NOCASE, NumProtocollo TEXT COLLATE NOCASE, IDAllegato INTEGER);
CREATE TABLE Log_Tab_Operatori (Op_Codice_Operatore TEXT COLLATE NOCASE, Op_Cognome TEXT COLLATE NOCASE, Op_Nome TEXT COLLATE NOCASE, OP_CF TEXT COLLATE NOCASE, Op_Fl_Password TEXT COLLATE NOCASE, Op_Data DATETIME, Op_AbilPrivacy TEXT COLLATE NOCASE, Op_Livello TEXT COLLATE NOCASE, Op_Attivo TEXT COLLATE NOCASE, Op_Ente TEXT COLLATE NOCASE, Op_Dipartimento TEXT COLLATE NOCASE, Op_CodiceUfficio TEXT COLLATE NOCASE, ID INTEGER, Op_DataOperazione_Log DATETIME, Op_TipoOperazione_Log TEXT COLLATE NOCASE, Op_Codoper TEXT COLLATE NOCASE, Op_Datoper TEXT COLLATE NOCASE);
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
CREATE TABLE ProtocolliAssegnati_Competenza (Tab_Ente TEXT COLLATE NOCASE, Tab_Intestatario INTEGER, Tab_codiceOpe TEXT COLLATE NOCASE, Tab_Ufficio TEXT COLLATE NOCASE, Dipa_CodDipartimento TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_DataProtocollo DATETIME, Tab_Oggetto TEXT COLLATE NOCASE, Tab_Denominazione TEXT COLLATE NOCASE, Tab_DataSerialeMov TEXT COLLATE NOCASE, Tab_DataEvasione DATETIME, Dipa_Denominazione TEXT COLLATE NOCASE, Tab_Descrizione TEXT COLLATE NOCASE, Tab_SoggPrivacy TEXT COLLATE NOCASE, Tab_DataSollecito DATETIME, Tab_PersonaContattata TEXT COLLATE NOCASE, Tab_Risposta TEXT COLLATE NOCASE, Tab_IdUser TEXT COLLATE NOCASE);
CREATE TABLE TAB_STARTDIPARTIMENTI (
    Tab_CodiceEnte        TEXT(3) COLLATE NOCASE NOT NULL,
    Tab_CodDipartimento   TEXT(5) COLLATE NOCASE NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    tab_protocolloUscita  INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_CodDipartimento, Tab_AnnoProtocollo)
);
CREATE TABLE TAB_STARTPROTOCOLLO (
    Tab_CodiceEnte        TEXT(3) COLLATE NOCASE NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_AnnoProtocollo)
);
CREATE TABLE Tab_AnaRegistriEme (tab_idRegistro TEXT COLLATE NOCASE, tab_tiporegistro TEXT COLLATE NOCASE, Tab_AnnoRegistro TEXT COLLATE NOCASE, tab_numeroRegistro INTEGER, Tab_noteRegistro TEXT COLLATE NOCASE, Tab_DataIstituzione DATETIME, tab_oraistituzione TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE);
CREATE TABLE Tab_Categoria (Tab_Descrizione TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_CodiceTitolo TEXT COLLATE NOCASE, Tab_Codice TEXT COLLATE NOCASE, Tab_Attivo TEXT COLLATE NOCASE);
CREATE TABLE Tab_Classe (Tab_Descrizione TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_CodiceTitolo TEXT COLLATE NOCASE, Tab_CodiceCategoria TEXT COLLATE NOCASE, Tab_Codice TEXT COLLATE NOCASE, Tab_Attivo TEXT COLLATE NOCASE);
CREATE TABLE Tab_Comuni (Com_COMUNE TEXT COLLATE NOCASE, Com_Codcom TEXT COLLATE NOCASE, Com_CAP TEXT COLLATE NOCASE, Tab_CodInterno_DiPrev TEXT COLLATE NOCASE, Tab_SCodInterno_DiPrev TEXT COLLATE NOCASE, com_codprov TEXT COLLATE NOCASE, com_codcat TEXT COLLATE NOCASE, com_stato TEXT COLLATE NOCASE, com_preftel TEXT COLLATE NOCASE);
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
CREATE TABLE Tab_Dipartimenti_Storico (DipaS_CodDipartimento TEXT COLLATE NOCASE, DipaS_Chiuso TEXT COLLATE NOCASE, DipaS_Denominazione TEXT COLLATE NOCASE, DipaS_Domicilio TEXT COLLATE NOCASE, DipaS_Telefono TEXT COLLATE NOCASE, DipaS_FAX TEXT COLLATE NOCASE, DipaS_PostaElettronica TEXT COLLATE NOCASE, DipaS_DataInizio DATETIME, DipaS_DataFine DATETIME, DipaS_Comune TEXT COLLATE NOCASE, ID INTEGER, DipaS_CodiceEnte TEXT COLLATE NOCASE, DipaS_DataOperazione DATETIME, DipaS_TipoOperazione TEXT COLLATE NOCASE);
CREATE TABLE Tab_DocumentiCollegati (Tab_TipoDocumento TEXT COLLATE NOCASE, Tab_NumeroDocumento TEXT COLLATE NOCASE, Tab_DataDocumento DATETIME, Tab_Oggetto TEXT COLLATE NOCASE, Tab_UfficioProprietario TEXT COLLATE NOCASE, Tab_Note TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_NumeroProtocollo TEXT COLLATE NOCASE);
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
CREATE TABLE Tab_Fascicoli (Tab_Descrizione TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Titolo TEXT COLLATE NOCASE, Tab_Categoria TEXT COLLATE NOCASE, Tab_Classe TEXT COLLATE NOCASE, Tab_CodiceFascicolo INTEGER, Tab_Chiusura DATETIME, tab_apertura DATETIME);
CREATE TABLE Tab_Funzioni (
    Tf_Nome    TEXT COLLATE NOCASE,
    Tf_Caption TEXT(50) COLLATE NOCASE,
    Tf_Codice  TEXT COLLATE NOCASE
);
CREATE TABLE Tab_Iter_Destinatari (Tab_DataEffettivaAssegnazione DATETIME, Tab_Annotazioni TEXT COLLATE NOCASE, Tab_UfficioDestinatario TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Componente INTEGER, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_DataSerialeMov TEXT COLLATE NOCASE, Tab_TipoAssegnazione TEXT COLLATE NOCASE);
CREATE TABLE Tab_Iter_Documento (Tab_DataSerialeMov TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Ufficio TEXT COLLATE NOCASE, Tab_TipoMovimento INTEGER, Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_ProtoEvasione TEXT COLLATE NOCASE, Tab_DataChiusuraProcedimento DATETIME, Tab_CodiceOpe TEXT COLLATE NOCASE, Tab_Annotazioni TEXT COLLATE NOCASE, Tab_DataEvasione DATETIME);
CREATE TABLE Tab_Iter_Trasmissioni (Tab_DataSerialeMov TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_UfficioDestinatario TEXT COLLATE NOCASE, Tab_Componente INTEGER, Tab_progressivo INTEGER);
CREATE TABLE Tab_Motivo_Cancella (Tab_Descrizione TEXT COLLATE NOCASE, Tab_Codice TEXT COLLATE NOCASE);
CREATE TABLE Tab_Motivo_Regtemp (Tab_Codice TEXT COLLATE NOCASE, Tab_DataApertura DATETIME, Tab_OraApertura DATETIME, Tab_Descrizione TEXT COLLATE NOCASE, Tab_Annotazioni TEXT COLLATE NOCASE, Tab_OraChiusura DATETIME, Tab_Allineamento TEXT COLLATE NOCASE);
CREATE TABLE Tab_OggettiRicorrenti (Tab_oggettoR TEXT COLLATE NOCASE, tab_ente TEXT COLLATE NOCASE, tab_dipartimento TEXT COLLATE NOCASE, Tab_EU TEXT COLLATE NOCASE, Tab_progr INTEGER);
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
CREATE TABLE Tab_Operatori_DIP (
    Op_Codice TEXT(8) COLLATE NOCASE NOT NULL,
    Op_Ente   TEXT(3) COLLATE NOCASE NOT NULL,
    Op_DIP    TEXT(5) COLLATE NOCASE NOT NULL,
    Op_Uff    TEXT(5) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (Op_Codice, Op_Ente, Op_DIP, Op_Uff)
);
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
CREATE TABLE Tab_Postazioni (Id_postazione TEXT COLLATE NOCASE, Ente TEXT COLLATE NOCASE, Descrizione TEXT COLLATE NOCASE, utente TEXT COLLATE NOCASE);
CREATE TABLE Tab_ProFascicoli (Tab_Titolo TEXT COLLATE NOCASE, Tab_Categoria TEXT COLLATE NOCASE, Tab_Classe TEXT COLLATE NOCASE, Tab_CodiceFascicolo INTEGER, Tab_Ente TEXT COLLATE NOCASE, Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_Provenienza TEXT COLLATE NOCASE, Tab_CodOper TEXT COLLATE NOCASE, Tab_DatOper TEXT COLLATE NOCASE);
CREATE TABLE Tab_ProScadenza (Tab_Protocollo TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_flagRinvio TEXT COLLATE NOCASE, Tab_DataScadenza DATETIME, Tab_FunzionarioAutorizzante TEXT COLLATE NOCASE, Tab_EstremiAutorizzazione TEXT COLLATE NOCASE, Tab_Note_Scadenza TEXT COLLATE NOCASE, Tab_DataOperazione DATETIME, Tab_Operatore TEXT COLLATE NOCASE, Tab_ProgrScadenze INTEGER);
CREATE TABLE Tab_ProSolleciti (Tab_ProgrSollecito INTEGER, Tab_DataSollecito DATETIME, Tab_PersonaContattata TEXT COLLATE NOCASE, Tab_Risposta TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Protocollo TEXT COLLATE NOCASE);
CREATE TABLE Tab_ProtocEmailProvvis (Tab_email TEXT COLLATE NOCASE, Tab_NumeroProtocolloProvv TEXT COLLATE NOCASE);
CREATE TABLE Tab_ProtocolliCollegati (Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_NumeroProtocolloC TEXT COLLATE NOCASE, Tab_TipoProtocolloC TEXT COLLATE NOCASE);
CREATE TABLE Tab_Protocollo (Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Intestatario INTEGER, Tab_UfficioRegistrazione TEXT COLLATE NOCASE, Tab_SedeRicezione TEXT COLLATE NOCASE, Tab_statoprotocollo TEXT COLLATE NOCASE, Tab_DataProtocollo DATETIME, Tab_DataRegistrazione DATETIME, Tab_DataRicezione DATETIME, Tab_Tipologia TEXT COLLATE NOCASE, Tab_ProtDocArrivo TEXT COLLATE NOCASE, Tab_DataProtDocArrivo DATETIME, tab_oggetto TEXT COLLATE NOCASE, Tab_annotazioni TEXT COLLATE NOCASE, Tab_SoggPrivacy TEXT COLLATE NOCASE, Tab_Titolo TEXT COLLATE NOCASE, Tab_Categoria TEXT COLLATE NOCASE, Tab_Classe TEXT COLLATE NOCASE, Tab_MotivoCancellazione TEXT COLLATE NOCASE, Tab_Stampato TEXT COLLATE NOCASE, Tab_OraRicezione TEXT COLLATE NOCASE, Tab_ProtocolloTemporaneo TEXT COLLATE NOCASE, Tab_RegistroTemporaneo TEXT COLLATE NOCASE, Tab_ComponenteUfficio TEXT COLLATE NOCASE, Tab_NumeroDocumenti INTEGER, Tab_CodiceOpeReg TEXT COLLATE NOCASE, Tab_OraProtocollo TEXT COLLATE NOCASE, Tab_DataCancellazione DATETIME, Tab_NoteCancellazione TEXT COLLATE NOCASE, Tab_CodiceOpeCanc TEXT COLLATE NOCASE, tab_ufficiocancellazione TEXT COLLATE NOCASE);
CREATE TABLE Tab_ProtocolloDestinatari (Tab_MittDest INTEGER, Tab_Ente TEXT COLLATE NOCASE, Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_principale TEXT COLLATE NOCASE, Tab_CodOper TEXT COLLATE NOCASE, Tab_DatOper TEXT COLLATE NOCASE);
CREATE TABLE Tab_ProtocolloEmergenza (Tab_NumeroProtocollo TEXT COLLATE NOCASE, Tab_TipoProtocollo TEXT COLLATE NOCASE, Tab_DataProtocollo DATETIME, Tab_DataRicezione DATETIME, Tab_Oggetto TEXT COLLATE NOCASE, Tab_StatoProtocollo TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Intestatario INTEGER, Tab_ProtocolloGenerale TEXT COLLATE NOCASE, Tab_ChiaveRegistrazione TEXT COLLATE NOCASE);
CREATE TABLE Tab_Provincie (Prv_Descrizione TEXT COLLATE NOCASE, Prv_Sigla_Auto TEXT COLLATE NOCASE);
CREATE TABLE Tab_Regioni (Reg_Codreg TEXT COLLATE NOCASE, Reg_Descrizione TEXT COLLATE NOCASE);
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
CREATE TABLE Tab_Rubrica (Tab_Identificativo INTEGER, Tab_Denominazione TEXT COLLATE NOCASE, Tab_Domicilio TEXT COLLATE NOCASE, Tab_EnteRubrica TEXT COLLATE NOCASE, Tab_ComuneUbicazione TEXT COLLATE NOCASE, Tab_CodOper TEXT COLLATE NOCASE, Tab_NumeroCivico TEXT COLLATE NOCASE, Tab_Telefono TEXT COLLATE NOCASE, Tab_Fax TEXT COLLATE NOCASE, Tab_PostaElettronica TEXT COLLATE NOCASE, Tab_Annotazioni TEXT COLLATE NOCASE, Tab_Velmo TEXT COLLATE NOCASE, Tab_Cessazione DATETIME, Tab_TipoUtenza TEXT COLLATE NOCASE, Tab_Attivo TEXT COLLATE NOCASE, tab_dipartimento TEXT COLLATE NOCASE);
CREATE TABLE Tab_RubricaGruppi (Tab_Identificativo INTEGER, Tab_Ente TEXT COLLATE NOCASE, Tab_Raggruppamento TEXT COLLATE NOCASE, tab_dipartimento TEXT COLLATE NOCASE, Tab_Condiviso TEXT COLLATE NOCASE);
CREATE TABLE Tab_Scadenzario (Tab_DataOraRegistrazione TEXT COLLATE NOCASE, Tab_DataScadenza DATETIME, Tab_OraScadenza TEXT COLLATE NOCASE, Tab_Dipartimento TEXT COLLATE NOCASE, Tab_Ufficio TEXT COLLATE NOCASE, Tab_Oggetto TEXT COLLATE NOCASE, Tab_Annotazioni TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE);
CREATE TABLE Tab_SessioniEmergenza (Tab_Motivo TEXT COLLATE NOCASE, tab_dataChiusura DATETIME, ses_ente TEXT COLLATE NOCASE, ses_annoRegistro TEXT COLLATE NOCASE, ses_tipoRegistro TEXT COLLATE NOCASE, ses_IDRegistro TEXT COLLATE NOCASE, ses_numeroRegistro INTEGER, ses_progr INTEGER);
CREATE TABLE Tab_Tabelle (Tab_Codice TEXT COLLATE NOCASE);
CREATE TABLE Tab_TipoDocumento (
    Tab_Codice      TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT COLLATE NOCASE
);
CREATE TABLE Tab_TipoMovimento (Tab_Descrizione TEXT COLLATE NOCASE, Tab_Codice TEXT COLLATE NOCASE);
CREATE TABLE Tab_TipoUtenza (Tab_codice TEXT COLLATE NOCASE, Tab_descrizione TEXT COLLATE NOCASE);
CREATE TABLE Tab_Titolo (Tab_Descrizione TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Codice TEXT COLLATE NOCASE, Tab_Attivo TEXT COLLATE NOCASE);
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
CREATE TABLE Tab_UfficiGruppi (Tab_Dipartimento TEXT COLLATE NOCASE, Tab_Ufficio TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE, Tab_Componente INTEGER, Tab_raggruppamento TEXT COLLATE NOCASE, Tab_DipartimentoGruppo TEXT COLLATE NOCASE);
CREATE TABLE Tab_Uffici_Storico (Tab_Ufficio TEXT COLLATE NOCASE, Tab_Chiuso TEXT COLLATE NOCASE, Tab_Descrizione TEXT COLLATE NOCASE, Tab_Domicilio TEXT COLLATE NOCASE, Tab_Numero_Civico TEXT COLLATE NOCASE, Tab_Telefono TEXT COLLATE NOCASE, Tab_Fax TEXT COLLATE NOCASE, Tab_Email TEXT COLLATE NOCASE, Tab_Responsabile TEXT COLLATE NOCASE, Tab_DataInizio DATETIME, Tab_DataFine DATETIME, Tab_Comune TEXT COLLATE NOCASE, ID INTEGER, tab_Ente TEXT COLLATE NOCASE, Tab_DataOperazione DATETIME, Tab_TipoOperazione TEXT COLLATE NOCASE, Tab_Dipartimento TEXT COLLATE NOCASE);
CREATE TABLE Tab_allegati (Descrizione_allegato TEXT COLLATE NOCASE, Nome_allegato TEXT COLLATE NOCASE, Id_allegato INTEGER, Tipo_Doc_allegato TEXT COLLATE NOCASE, num_ProtocolloGenerale TEXT COLLATE NOCASE, Cod_Ente TEXT COLLATE NOCASE, allegato TEXT COLLATE NOCASE, Compresso TEXT COLLATE NOCASE, Criptato TEXT COLLATE NOCASE);
CREATE TABLE Tab_immagini (ID_ente TEXT COLLATE NOCASE, Tipo_protocollo TEXT COLLATE NOCASE, Prot_Numero TEXT COLLATE NOCASE, immagine TEXT COLLATE NOCASE, compresso TEXT COLLATE NOCASE, criptato TEXT COLLATE NOCASE);
CREATE TABLE Tab_prointegrazioni (tab_ufficiointegrazione TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE);
CREATE TABLE Tab_proschedari (tab_dipartimento TEXT COLLATE NOCASE, tab_ufficio TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE);
CREATE TABLE Tab_schedario (tab_dipartimento TEXT COLLATE NOCASE, tab_ufficio TEXT COLLATE NOCASE, Tab_Ente TEXT COLLATE NOCASE);
