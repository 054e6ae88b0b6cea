-- Tables and columns the statements of corpus.sql name, declared as the databases declare them.
CREATE TABLE Log_ACCESSI_PROTO (ID INTEGER, DataAccesso DATETIME, Utente TEXT COLLATE ITALIANO, NomeComputer TEXT COLLATE ITALIANO, MacAddress TEXT COLLATE ITALIANO, Funzione TEXT COLLATE ITALIANO, Ente TEXT COLLATE ITALIANO, NumProtocollo TEXT COLLATE ITALIANO, IDAllegato INTEGER);
CREATE TABLE Log_Tab_Operatori (Op_Codice_Operatore TEXT COLLATE ITALIANO, Op_Cognome TEXT COLLATE ITALIANO, Op_Nome TEXT COLLATE ITALIANO, OP_CF TEXT COLLATE ITALIANO, Op_Fl_Password TEXT COLLATE ITALIANO, Op_Data DATETIME, Op_AbilPrivacy TEXT COLLATE ITALIANO, Op_Livello TEXT COLLATE ITALIANO, Op_Attivo TEXT COLLATE ITALIANO, Op_Ente TEXT COLLATE ITALIANO, Op_Dipartimento TEXT COLLATE ITALIANO, Op_CodiceUfficio TEXT COLLATE ITALIANO, ID INTEGER, Op_DataOperazione_Log DATETIME, Op_TipoOperazione_Log TEXT COLLATE ITALIANO, Op_Codoper TEXT COLLATE ITALIANO, Op_Datoper TEXT COLLATE ITALIANO);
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
CREATE TABLE ProtocolliAssegnati_Competenza (Tab_Ente TEXT COLLATE ITALIANO, Tab_Intestatario INTEGER, Tab_codiceOpe TEXT COLLATE ITALIANO, Tab_Ufficio TEXT COLLATE ITALIANO, Dipa_CodDipartimento TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_DataProtocollo DATETIME, Tab_Oggetto TEXT COLLATE ITALIANO, Tab_Denominazione TEXT COLLATE ITALIANO, Tab_DataSerialeMov TEXT COLLATE ITALIANO, Tab_DataEvasione DATETIME, Dipa_Denominazione TEXT COLLATE ITALIANO, Tab_Descrizione TEXT COLLATE ITALIANO, Tab_SoggPrivacy TEXT COLLATE ITALIANO, Tab_DataSollecito DATETIME, Tab_PersonaContattata TEXT COLLATE ITALIANO, Tab_Risposta TEXT COLLATE ITALIANO, Tab_IdUser TEXT COLLATE ITALIANO);
CREATE TABLE TAB_STARTDIPARTIMENTI (
    Tab_CodiceEnte        TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_CodDipartimento   TEXT(5) COLLATE ITALIANO NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    tab_protocolloUscita  INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_CodDipartimento, Tab_AnnoProtocollo)
);
CREATE TABLE TAB_STARTPROTOCOLLO (
    Tab_CodiceEnte        TEXT(3) COLLATE ITALIANO NOT NULL,
    Tab_AnnoProtocollo    INTEGER NOT NULL,
    Tab_ProtocolloEntrata INTEGER,
    PRIMARY KEY (Tab_CodiceEnte, Tab_AnnoProtocollo)
);
CREATE TABLE Tab_AnaRegistriEme (tab_idRegistro TEXT COLLATE ITALIANO, tab_tiporegistro TEXT COLLATE ITALIANO, Tab_AnnoRegistro TEXT COLLATE ITALIANO, tab_numeroRegistro INTEGER, Tab_noteRegistro TEXT COLLATE ITALIANO, Tab_DataIstituzione DATETIME, tab_oraistituzione TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Categoria (Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_CodiceTitolo TEXT COLLATE ITALIANO, Tab_Codice TEXT COLLATE ITALIANO, Tab_Attivo TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Classe (Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_CodiceTitolo TEXT COLLATE ITALIANO, Tab_CodiceCategoria TEXT COLLATE ITALIANO, Tab_Codice TEXT COLLATE ITALIANO, Tab_Attivo TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Comuni (Com_COMUNE TEXT COLLATE ITALIANO, Com_Codcom TEXT COLLATE ITALIANO, Com_CAP TEXT COLLATE ITALIANO, Tab_CodInterno_DiPrev TEXT COLLATE ITALIANO, Tab_SCodInterno_DiPrev TEXT COLLATE ITALIANO, com_codprov TEXT COLLATE ITALIANO, com_codcat TEXT COLLATE ITALIANO, com_stato TEXT COLLATE ITALIANO, com_preftel TEXT COLLATE ITALIANO);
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
CREATE TABLE Tab_Dipartimenti_Storico (DipaS_CodDipartimento TEXT COLLATE ITALIANO, DipaS_Chiuso TEXT COLLATE ITALIANO, DipaS_Denominazione TEXT COLLATE ITALIANO, DipaS_Domicilio TEXT COLLATE ITALIANO, DipaS_Telefono TEXT COLLATE ITALIANO, DipaS_FAX TEXT COLLATE ITALIANO, DipaS_PostaElettronica TEXT COLLATE ITALIANO, DipaS_DataInizio DATETIME, DipaS_DataFine DATETIME, DipaS_Comune TEXT COLLATE ITALIANO, ID INTEGER, DipaS_CodiceEnte TEXT COLLATE ITALIANO, DipaS_DataOperazione DATETIME, DipaS_TipoOperazione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_DocumentiCollegati (Tab_TipoDocumento TEXT COLLATE ITALIANO, Tab_NumeroDocumento TEXT COLLATE ITALIANO, Tab_DataDocumento DATETIME, Tab_Oggetto TEXT COLLATE ITALIANO, Tab_UfficioProprietario TEXT COLLATE ITALIANO, Tab_Note TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO);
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
CREATE TABLE Tab_Fascicoli (Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Titolo TEXT COLLATE ITALIANO, Tab_Categoria TEXT COLLATE ITALIANO, Tab_Classe TEXT COLLATE ITALIANO, Tab_CodiceFascicolo INTEGER, Tab_Chiusura DATETIME, tab_apertura DATETIME);
CREATE TABLE Tab_Funzioni (
    Tf_Nome    TEXT COLLATE ITALIANO,
    Tf_Caption TEXT(50) COLLATE ITALIANO,
    Tf_Codice  TEXT COLLATE ITALIANO
);
CREATE TABLE Tab_Iter_Destinatari (Tab_DataEffettivaAssegnazione DATETIME, Tab_Annotazioni TEXT COLLATE ITALIANO, Tab_UfficioDestinatario TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Componente INTEGER, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_DataSerialeMov TEXT COLLATE ITALIANO, Tab_TipoAssegnazione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Iter_Documento (Tab_DataSerialeMov TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Ufficio TEXT COLLATE ITALIANO, Tab_TipoMovimento INTEGER, Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_ProtoEvasione TEXT COLLATE ITALIANO, Tab_DataChiusuraProcedimento DATETIME, Tab_CodiceOpe TEXT COLLATE ITALIANO, Tab_Annotazioni TEXT COLLATE ITALIANO, Tab_DataEvasione DATETIME);
CREATE TABLE Tab_Iter_Trasmissioni (Tab_DataSerialeMov TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_UfficioDestinatario TEXT COLLATE ITALIANO, Tab_Componente INTEGER, Tab_progressivo INTEGER);
CREATE TABLE Tab_Motivo_Cancella (Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Codice TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Motivo_Regtemp (Tab_Codice TEXT COLLATE ITALIANO, Tab_DataApertura DATETIME, Tab_OraApertura DATETIME, Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Annotazioni TEXT COLLATE ITALIANO, Tab_OraChiusura DATETIME, Tab_Allineamento TEXT COLLATE ITALIANO);
CREATE TABLE Tab_OggettiRicorrenti (Tab_oggettoR TEXT COLLATE ITALIANO, tab_ente TEXT COLLATE ITALIANO, tab_dipartimento TEXT COLLATE ITALIANO, Tab_EU TEXT COLLATE ITALIANO, Tab_progr INTEGER);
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
CREATE TABLE Tab_Operatori_DIP (
    Op_Codice TEXT(8) COLLATE ITALIANO NOT NULL,
    Op_Ente   TEXT(3) COLLATE ITALIANO NOT NULL,
    Op_DIP    TEXT(5) COLLATE ITALIANO NOT NULL,
    Op_Uff    TEXT(5) COLLATE ITALIANO NOT NULL,
    PRIMARY KEY (Op_Codice, Op_Ente, Op_DIP, Op_Uff)
);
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
CREATE TABLE Tab_Postazioni (Id_postazione TEXT COLLATE ITALIANO, Ente TEXT COLLATE ITALIANO, Descrizione TEXT COLLATE ITALIANO, utente TEXT COLLATE ITALIANO);
CREATE TABLE Tab_ProFascicoli (Tab_Titolo TEXT COLLATE ITALIANO, Tab_Categoria TEXT COLLATE ITALIANO, Tab_Classe TEXT COLLATE ITALIANO, Tab_CodiceFascicolo INTEGER, Tab_Ente TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_Provenienza TEXT COLLATE ITALIANO, Tab_CodOper TEXT COLLATE ITALIANO, Tab_DatOper TEXT COLLATE ITALIANO);
CREATE TABLE Tab_ProScadenza (Tab_Protocollo TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_flagRinvio TEXT COLLATE ITALIANO, Tab_DataScadenza DATETIME, Tab_FunzionarioAutorizzante TEXT COLLATE ITALIANO, Tab_EstremiAutorizzazione TEXT COLLATE ITALIANO, Tab_Note_Scadenza TEXT COLLATE ITALIANO, Tab_DataOperazione DATETIME, Tab_Operatore TEXT COLLATE ITALIANO, Tab_ProgrScadenze INTEGER);
CREATE TABLE Tab_ProSolleciti (Tab_ProgrSollecito INTEGER, Tab_DataSollecito DATETIME, Tab_PersonaContattata TEXT COLLATE ITALIANO, Tab_Risposta TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Protocollo TEXT COLLATE ITALIANO);
CREATE TABLE Tab_ProtocEmailProvvis (Tab_email TEXT COLLATE ITALIANO, Tab_NumeroProtocolloProvv TEXT COLLATE ITALIANO);
CREATE TABLE Tab_ProtocolliCollegati (Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_NumeroProtocolloC TEXT COLLATE ITALIANO, Tab_TipoProtocolloC TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Protocollo (Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Intestatario INTEGER, Tab_UfficioRegistrazione TEXT COLLATE ITALIANO, Tab_SedeRicezione TEXT COLLATE ITALIANO, Tab_statoprotocollo TEXT COLLATE ITALIANO, Tab_DataProtocollo DATETIME, Tab_DataRegistrazione DATETIME, Tab_DataRicezione DATETIME, Tab_Tipologia TEXT COLLATE ITALIANO, Tab_ProtDocArrivo TEXT COLLATE ITALIANO, Tab_DataProtDocArrivo DATETIME, tab_oggetto TEXT COLLATE ITALIANO, Tab_annotazioni TEXT COLLATE ITALIANO, Tab_SoggPrivacy TEXT COLLATE ITALIANO, Tab_Titolo TEXT COLLATE ITALIANO, Tab_Categoria TEXT COLLATE ITALIANO, Tab_Classe TEXT COLLATE ITALIANO, Tab_MotivoCancellazione TEXT COLLATE ITALIANO, Tab_Stampato TEXT COLLATE ITALIANO, Tab_OraRicezione TEXT COLLATE ITALIANO, Tab_ProtocolloTemporaneo TEXT COLLATE ITALIANO, Tab_RegistroTemporaneo TEXT COLLATE ITALIANO, Tab_ComponenteUfficio TEXT COLLATE ITALIANO, Tab_NumeroDocumenti INTEGER, Tab_CodiceOpeReg TEXT COLLATE ITALIANO, Tab_OraProtocollo TEXT COLLATE ITALIANO, Tab_DataCancellazione DATETIME, Tab_NoteCancellazione TEXT COLLATE ITALIANO, Tab_CodiceOpeCanc TEXT COLLATE ITALIANO, tab_ufficiocancellazione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_ProtocolloDestinatari (Tab_MittDest INTEGER, Tab_Ente TEXT COLLATE ITALIANO, Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_principale TEXT COLLATE ITALIANO, Tab_CodOper TEXT COLLATE ITALIANO, Tab_DatOper TEXT COLLATE ITALIANO);
CREATE TABLE Tab_ProtocolloEmergenza (Tab_NumeroProtocollo TEXT COLLATE ITALIANO, Tab_TipoProtocollo TEXT COLLATE ITALIANO, Tab_DataProtocollo DATETIME, Tab_DataRicezione DATETIME, Tab_Oggetto TEXT COLLATE ITALIANO, Tab_StatoProtocollo TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Intestatario INTEGER, Tab_ProtocolloGenerale TEXT COLLATE ITALIANO, Tab_ChiaveRegistrazione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Provincie (Prv_Descrizione TEXT COLLATE ITALIANO, Prv_Sigla_Auto TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Regioni (Reg_Codreg TEXT COLLATE ITALIANO, Reg_Descrizione TEXT COLLATE ITALIANO);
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
CREATE TABLE Tab_Rubrica (Tab_Identificativo INTEGER, Tab_Denominazione TEXT COLLATE ITALIANO, Tab_Domicilio TEXT COLLATE ITALIANO, Tab_EnteRubrica TEXT COLLATE ITALIANO, Tab_ComuneUbicazione TEXT COLLATE ITALIANO, Tab_CodOper TEXT COLLATE ITALIANO, Tab_NumeroCivico TEXT COLLATE ITALIANO, Tab_Telefono TEXT COLLATE ITALIANO, Tab_Fax TEXT COLLATE ITALIANO, Tab_PostaElettronica TEXT COLLATE ITALIANO, Tab_Annotazioni TEXT COLLATE ITALIANO, Tab_Velmo TEXT COLLATE ITALIANO, Tab_Cessazione DATETIME, Tab_TipoUtenza TEXT COLLATE ITALIANO, Tab_Attivo TEXT COLLATE ITALIANO, tab_dipartimento TEXT COLLATE ITALIANO);
CREATE TABLE Tab_RubricaGruppi (Tab_Identificativo INTEGER, Tab_Ente TEXT COLLATE ITALIANO, Tab_Raggruppamento TEXT COLLATE ITALIANO, tab_dipartimento TEXT COLLATE ITALIANO, Tab_Condiviso TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Scadenzario (Tab_DataOraRegistrazione TEXT COLLATE ITALIANO, Tab_DataScadenza DATETIME, Tab_OraScadenza TEXT COLLATE ITALIANO, Tab_Dipartimento TEXT COLLATE ITALIANO, Tab_Ufficio TEXT COLLATE ITALIANO, Tab_Oggetto TEXT COLLATE ITALIANO, Tab_Annotazioni TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO);
CREATE TABLE Tab_SessioniEmergenza (Tab_Motivo TEXT COLLATE ITALIANO, tab_dataChiusura DATETIME, ses_ente TEXT COLLATE ITALIANO, ses_annoRegistro TEXT COLLATE ITALIANO, ses_tipoRegistro TEXT COLLATE ITALIANO, ses_IDRegistro TEXT COLLATE ITALIANO, ses_numeroRegistro INTEGER, ses_progr INTEGER);
CREATE TABLE Tab_Tabelle (Tab_Codice TEXT COLLATE ITALIANO);
CREATE TABLE Tab_TipoDocumento (
    Tab_Codice      TEXT COLLATE ITALIANO NOT NULL PRIMARY KEY,
    Tab_Descrizione TEXT COLLATE ITALIANO
);
CREATE TABLE Tab_TipoMovimento (Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Codice TEXT COLLATE ITALIANO);
CREATE TABLE Tab_TipoUtenza (Tab_codice TEXT COLLATE ITALIANO, Tab_descrizione TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Titolo (Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Codice TEXT COLLATE ITALIANO, Tab_Attivo TEXT COLLATE ITALIANO);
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
CREATE TABLE Tab_UfficiGruppi (Tab_Dipartimento TEXT COLLATE ITALIANO, Tab_Ufficio TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO, Tab_Componente INTEGER, Tab_raggruppamento TEXT COLLATE ITALIANO, Tab_DipartimentoGruppo TEXT COLLATE ITALIANO);
CREATE TABLE Tab_Uffici_Storico (Tab_Ufficio TEXT COLLATE ITALIANO, Tab_Chiuso TEXT COLLATE ITALIANO, Tab_Descrizione TEXT COLLATE ITALIANO, Tab_Domicilio TEXT COLLATE ITALIANO, Tab_Numero_Civico TEXT COLLATE ITALIANO, Tab_Telefono TEXT COLLATE ITALIANO, Tab_Fax TEXT COLLATE ITALIANO, Tab_Email TEXT COLLATE ITALIANO, Tab_Responsabile TEXT COLLATE ITALIANO, Tab_DataInizio DATETIME, Tab_DataFine DATETIME, Tab_Comune TEXT COLLATE ITALIANO, ID INTEGER, tab_Ente TEXT COLLATE ITALIANO, Tab_DataOperazione DATETIME, Tab_TipoOperazione TEXT COLLATE ITALIANO, Tab_Dipartimento TEXT COLLATE ITALIANO);
CREATE TABLE Tab_allegati (Descrizione_allegato TEXT COLLATE ITALIANO, Nome_allegato TEXT COLLATE ITALIANO, Id_allegato INTEGER, Tipo_Doc_allegato TEXT COLLATE ITALIANO, num_ProtocolloGenerale TEXT COLLATE ITALIANO, Cod_Ente TEXT COLLATE ITALIANO, allegato TEXT COLLATE ITALIANO, Compresso TEXT COLLATE ITALIANO, Criptato TEXT COLLATE ITALIANO);
CREATE TABLE Tab_immagini (ID_ente TEXT COLLATE ITALIANO, Tipo_protocollo TEXT COLLATE ITALIANO, Prot_Numero TEXT COLLATE ITALIANO, immagine TEXT COLLATE ITALIANO, compresso TEXT COLLATE ITALIANO, criptato TEXT COLLATE ITALIANO);
CREATE TABLE Tab_prointegrazioni (tab_ufficiointegrazione TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO);
CREATE TABLE Tab_proschedari (tab_dipartimento TEXT COLLATE ITALIANO, tab_ufficio TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO);
CREATE TABLE Tab_schedario (tab_dipartimento TEXT COLLATE ITALIANO, tab_ufficio TEXT COLLATE ITALIANO, Tab_Ente TEXT COLLATE ITALIANO);
