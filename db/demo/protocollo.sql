-- Demo organisation of the protocol database: one area, its departments, offices and
-- components, operators of levels 6 to 9, the function list of the main window's menu,
-- the protocol counters and the code tables. Passwords are written here in the old
-- enciphered form (hexadecimal form of the keyed cipher), which the login accepts once
-- and rewrites as a salted hash; the plain ones are listed in README.md.

-- Area 001 and the installation's parameters. EnteIDServer is the enciphered activation
-- token "ATTIVAZIONE" of the command-line start.
INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione, Ente_Indirizzo, Ente_Comune,
    Ente_Codice_Regione, Ente_Codice_Fiscale, Ente_Partita_Iva, Ente_Telefono, Ente_FAX,
    Ente_PostaElettronica, Ente_PWD_Posta, Ente_ProtocolliDipartimento, Ente_ScanPost,
    Ente_Posta_POP, Ente_Posta_SMTP, Ente_Posta_PortaServer, Ente_CodOper, Ente_DatOper,
    Ente_ProgressivoRubrica)
VALUES ('001', 'Azienda Sanitaria Locale di Valdoria', 'Via dei Tigli 12', 'L000', '08 ',
    '01234560789', '01234560789', '0510000001', '0510000002', 'protocollo@valdoria.invalid',
    '', 'N', 'N', 'pop.valdoria.invalid', 'smtp.valdoria.invalid', '25', 'OPER9',
    '2025-01-02 00:00:00', 0);

INSERT INTO Tab_Parm_Gen (Ente_Cod_Struttura, Ente_codice_ASL, ente_tipo_utente,
    Ente_Tipo_Registro, Ente_CodiceDIP, EnteCodiceProt, EnteIDServer, Ente_UserFTP, Ente_PWDFTP)
VALUES ('001', '100', 0, 1, 'PROT', 'UPROT', '1601180B190A0D1C030C0A', '', '');

-- Departments and offices.
INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione,
    Dipa_Domicilio, Dipa_Comune, Dipa_Telefono, Dipa_FAX, Dipa_PostaElettronica,
    Dipa_DataInizio, Dipa_DataFine, Dipa_Chiuso, Dipa_CodOper, Dipa_DatOper)
VALUES
    ('001', 'PROT', 'Protocollo Generale', 'Via dei Tigli 12', 'L000', '0510000010', '', 'protocollo@valdoria.invalid', '2020-01-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'AMM', 'Dipartimento Amministrativo', 'Via dei Tigli 14', 'L000', '0510000020', '', 'amministrazione@valdoria.invalid', '2020-01-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'SAN', 'Dipartimento di Prevenzione', 'Piazza Roma 3', 'L000', '0510000030', '', 'prevenzione@valdoria.invalid', '2020-01-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00');

INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione,
    Tab_Domicilio, Tab_Numero_Civico, Tab_Comune, Tab_Telefono, Tab_Fax, Tab_Responsabile,
    Tab_Email, Tab_DataInizio, Tab_DataFine, Tab_Chiuso, tab_CodOper, tab_DatOper)
VALUES
    ('001', 'PROT', 'UPROT', 'Ufficio Protocollo', 'Via dei Tigli', '12', 'L000', '0510000011', '', 'Anna Bruni', 'protocollo@valdoria.invalid ', '2020-01-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'AMM', 'RAG', 'Ragioneria', 'Via dei Tigli', '14', 'L000', '0510000021', '', 'Marco Conti', 'ragioneria@valdoria.invalid ', '2020-01-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'AMM', 'PERS', 'Gestione del Personale', 'Via dei Tigli', '14', 'L000', '0510000022', '', 'Laura Ferri', 'personale@valdoria.invalid ', '2020-01-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'SAN', 'IGIEN', 'Igiene Pubblica', 'Piazza Roma', '3', 'L000', '0510000031', '', 'Paolo Galli', 'igiene@valdoria.invalid ', '2020-01-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00');

INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo,
    Tab_DataInizio, Tab_Titolo, Tab_Componente, Tab_Qualifica, Tab_DataFine,
    Tab_PostaElettronica, Tab_Telefono, Tab_Fax, Tab_IdUser, Tab_FlagAssegnazione,
    tab_CodOper, tab_DatOper)
VALUES
    ('001', 'PROT', 'UPROT', 1, '2020-01-01 00:00:00', 'Dott.ssa', 'Bruni Anna', 'Responsabile', NULL, 'a.bruni@valdoria.invalid', '0510000011', '', 'OPER9', 'SI', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'PROT', 'UPROT', 2, '2020-01-01 00:00:00', 'Sig.', 'Rossi Mario', 'Operatore', NULL, 'm.rossi@valdoria.invalid', '0510000012', '', 'OPER6', 'SI', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'AMM', 'RAG', 1, '2020-01-01 00:00:00', 'Rag.', 'Conti Marco', 'Responsabile', NULL, 'm.conti@valdoria.invalid', '0510000021', '', 'OPER7', 'SI', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'AMM', 'PERS', 1, '2020-01-01 00:00:00', 'Dott.', 'Ferri Laura', 'Dirigente', NULL, 'l.ferri@valdoria.invalid', '0510000022', '', 'OPER8', 'SI', 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'SAN', 'IGIEN', 1, '2020-01-01 00:00:00', 'Dott.', 'Galli Paolo', 'Medico', NULL, 'p.galli@valdoria.invalid', '0510000031', '', '', 'SI', 'OPER9', '2025-01-02 00:00:00');

-- Operators of levels 6 to 9 (passwords demo6 ... demo9) and one not active (demox),
-- stored as hashes of the passwords in upper case.
-- OPER6 may not reach the system services ("Sistema", 6.4) nor the structure (6.5).
INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Cognome, Op_Nome, Op_Data, Op_Password,
    Op_Fl_Password, Op_Codoper, Op_Datoper, Op_CodiceUfficio, Op_Dipartimento, Op_Ente,
    Op_Livello, Op_Abilitazioni, Op_Funzioni, Op_Cod_Mem, Op_Email, Op_UserNameEmail,
    Op_PwdEmail, Op_AbilPrivacy, Op_Attivo, OP_CF, OP_Flag_Internet, Op_Sup, Op_TipoEtichette)
VALUES
    ('OPER6', 'Rossi', 'Mario', '2025-01-02 00:00:00', '$argon2id$v=19$m=65536,t=2,p=1$p3amKKoe6rnOk18mLY50mQ$qRF8ynaOkTnEHmTtcgggt26JUmHMcc0MkXXec/fOW9k', 'S', 'OPER9', '2025-01-02 00:00:00', 'UPROT', 'PROT', '001', 6, 0, '-6.4--6.5-', 1, 'm.rossi@valdoria.invalid', 'm.rossi', '', 'N', 'S', 'RSSMRA70A01L000A', 'N', '', ''),
    ('OPER7', 'Conti', 'Marco', '2025-01-02 00:00:00', '$argon2id$v=19$m=65536,t=2,p=1$lngkkGcThWz6gjAykg7xkg$zQSPLZ23nXA2LmoDlxth0NbfveJ4ISq9+WfvnpZ67LI', 'S', 'OPER9', '2025-01-02 00:00:00', 'RAG', 'AMM', '001', 7, 0, '', 1, 'm.conti@valdoria.invalid', 'm.conti', '', 'N', 'S', 'CNTMRC72B02L000B', 'N', '', ''),
    ('OPER8', 'Ferri', 'Laura', '2025-01-02 00:00:00', '$argon2id$v=19$m=65536,t=2,p=1$Sn8don7W2uDlBz/gWwYDQw$/NbIvYYQN1Eq11PZ3nNiBsZzq0wKfnSe3/rkvq+6+9g', 'S', 'OPER9', '2025-01-02 00:00:00', 'PERS', 'AMM', '001', 8, 0, '', 1, 'l.ferri@valdoria.invalid', 'l.ferri', '', 'S', 'S', 'FRRLRA75C43L000C', 'N', '', ''),
    ('OPER9', 'Bruni', 'Anna', '2025-01-02 00:00:00', '$argon2id$v=19$m=65536,t=2,p=1$Ibi3Gy5FdTC3ujc5ZF4NRg$/Lq7x9GJZQ2CmJBIfzhId1vOP1I9W0SblhL5Cyvsy3I', 'S', 'OPER9', '2025-01-02 00:00:00', 'UPROT', 'PROT', '001', 9, 0, '', 1, 'a.bruni@valdoria.invalid', 'a.bruni', '', 'S', 'S', 'BRNNNA68D44L000D', 'N', '', ''),
    ('OPERX', 'Neri', 'Carlo', '2025-01-02 00:00:00', '$argon2id$v=19$m=65536,t=2,p=1$bAWq2xFQWl04uSiWLBK6Ig$bNcAjDFRRrn9JW8QREAEQbKYxQgLnCZFkrTzyA9h2BQ', 'N', 'OPER9', '2025-01-02 00:00:00', 'RAG', 'AMM', '001', 6, 0, '', 1, '', '', '', 'N', 'N', 'NRECRL60E05L000E', 'N', '', '');

-- OPER7 also works for the personnel office.
INSERT INTO Tab_Operatori_DIP (Op_Codice, Op_Ente, Op_DIP, Op_Uff)
VALUES ('OPER7', '001', 'AMM', 'PERS');

-- Protocol counters of the area and of the protocol department.
INSERT INTO TAB_STARTPROTOCOLLO (Tab_CodiceEnte, Tab_AnnoProtocollo, Tab_ProtocolloEntrata)
VALUES ('001', 2023, 18342), ('001', 2024, 19517), ('001', 2025, 20881);

INSERT INTO TAB_STARTDIPARTIMENTI (Tab_CodiceEnte, Tab_CodDipartimento, Tab_AnnoProtocollo,
    Tab_ProtocolloEntrata, tab_protocolloUscita)
VALUES ('001', 'PROT', 2024, 12033, 7484), ('001', 'PROT', 2025, 12790, 8091);

-- Document types.
INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione)
VALUES ('LET', 'Lettera'), ('DEL', 'Delibera'), ('DET', 'Determinazione'),
    ('FAT', 'Fattura'), ('CIR', 'Circolare'), ('RIC', 'Ricorso');

-- Function list of the main window's menu (the items hidden until listed are left out).
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnurubrica', 'RUBRICA', '1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnugestioneMD', 'Mittenti/Destinatari', '1.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuGruppi', 'Gestione Gruppi', '1.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuprotocollo', 'PROTOCOLLO', '2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuProtDoc', 'Protocollo Documenti', '2.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuProtDocEmerg', 'Protocollo Emergenza', '2.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuProtEml', 'Protocollo E-Mail', '2.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuiter', 'Iter Documento', '2.4');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnucollegprovv', 'Collegamento a Provvedimenti', '2.5');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuRecupera', 'Recupero Protocolli di Emergenza', '2.6');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuassdefprot', 'Recupero da Registro Telematico', '2.6.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuCartaceo', 'Recupero da Registro Cartaceo', '2.6.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuRiepiloghi', 'RIEPILOGHI', '3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuricercaprot', 'Ricerca Protocolli', '3.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuSTAB', 'Ricerca Protocolli su Storico Autorità Bacino', '3.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuConsulta', 'Ricerca Protocolli Classificati', '3.5');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuRiepiloghiIter', 'Iter Documenti', '3.6');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuricprotope', 'Visualizza pratiche non ancora evase', '3.7');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuStorico', 'Consulta Archivio Storico ', '3.8');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuriepemerg', 'Attivita'' in emergenza', '3.9');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnustampe', 'STAMPE', '4');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuregprotgen', 'Stampe Periodiche', '4.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuregprotgiorn', 'Scarico Protocolli su CD', '4.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuScadenzario', 'Stampa Scadenzario', '4.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('fff', 'TABELLE', '5');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuOggetti', 'Oggetti Ricorrenti', '5.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuComuni', 'Comuni d''Italia', '5.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnucodici', 'Codici Applicazione', '5.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnucatcla', 'Titoli/Categorie/Classi/Fascicoli', '5.4');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuServizi', 'SERVIZI', '6');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuScanner', 'Elenco Scanner Attivi', '6.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuCambia', 'Cambio Dipartimento', '6.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuCemail', 'Cambio Indirizzo E-mail', '6.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuServSYS', 'Sistema', '6.4');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuServOper', 'Operatori', '6.4.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuStoOpe', 'Consulta Storico Operatori', '6.4.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuLogAccessi', 'Consulta LOG Accessi', '6.4.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuPostazioni', 'Gestione Postazioni di Protocollo', '6.4.4');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('NmuModifica', 'Modifica Tipo Protocollo (E/U)', '6.4.5');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuRecuperaProto', 'Recupera Protocolli', '6.4.6');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuStrutture', 'Gestione Struttura dell''Ente', '6.5');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnudatiente', 'Anagrafe Aree/Dipartimenti/Uffici', '6.5.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuRUffici', 'Raggruppamento Uffici', '6.5.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuAggStrutture', 'Aggiornamento Automatico Dipartimenti/Uffici', '6.5.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuStoDipe', 'Consulta Storico Dipartimenti', '6.5.4');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuStoUff', 'Consulta Storico Uffici', '6.5.5');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MNUgestRegistri', 'Gestione Registri di Emergenza', '6.6');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuregemerg', 'Anagrafe Registri d''emergenza', '6.6.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuSessioni', 'Gestione Sessioni di Emergenza', '6.6.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuscadenze', 'Scadenzario Attivita''', '6.7');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnucancprot', 'Cancellazione Protocollo', '6.8');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuforms', 'FINESTRE ', '6.9');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnusovrapponi', 'Sovrapponi', '6.9.1');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuaffianca', 'Affianca Orizzontalmente', '6.9.2');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnuaffvert', 'Affianca Verticalmente', '6.9.3');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('mnudispicone', 'Disponi Icone', '6.9.4');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuUscita', 'USCITA', '7');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice) VALUES ('MnuInformazioni', '&?', '8');

-- The code tables the code-table editor maintains.
INSERT INTO Tab_Tabelle (Tab_Codice, Tab_NomeTabella, Tab_Descrizione)
VALUES (1, 'TAB_TIPODOCUMENTO', 'Tipi documento'), (2, 'TAB_MOTIVO_CANCELLA', 'Motivi di cancellazione'),
    (3, 'TAB_MOTIVO_REGTEMP', 'Motivi di registrazione in emergenza'), (4, 'TAB_TIPOUTENZA', 'Tipi utenza'),
    (5, 'TAB_PROVINCIE', 'Province'), (6, 'TAB_REGIONI', 'Regioni');

INSERT INTO Tab_Regioni (Reg_Codreg, Reg_Descrizione, Reg_Memo_Regione)
VALUES ('01', 'VALDESE ORIENTALE', 'VO'), ('02', 'MARCA DI SERRONE', 'MS'), ('03', 'COSTA ALTA', 'CA');

INSERT INTO Tab_Provincie (Prv_Codprov, Prv_Descrizione, Prv_Sigla_Auto, Prv_Codreg)
VALUES ('001', 'VALDORIA', 'XK', 1), ('002', 'MIRTONI', 'XM', 1), ('003', 'SERRONE', 'XS', 2),
    ('004', 'PORTO ALTO', 'XP', 3);

INSERT INTO Tab_Motivo_RegTemp (Tab_Codice, Tab_Descrizione)
VALUES ('01', 'GUASTO DEL SERVER CENTRALE'), ('02', 'INTERRUZIONE DELLA RETE'),
    ('03', 'MANUTENZIONE PROGRAMMATA');

-- Municipalities: the province of Valdoria (XK), home of the demo organisation, and a few
-- of Mirtoni (XM).
INSERT INTO Tab_Comuni (com_Codcom, com_Comune, com_codprov, com_codcat, com_cap, com_stato, com_preftel)
VALUES ('L000', 'VALDORIA', 'XK', 'L000', '09100', 'ITA', '0970'),
    ('L001', 'CASTEL SERRONE', 'XK', 'L001', '09110', 'ITA', '0970'),
    ('L002', 'PIEVE DI MARNO', 'XK', 'L002', '09112', 'ITA', '0971'),
    ('L003', 'BORGO LIETO', 'XK', 'L003', '09114', 'ITA', '0971'),
    ('L004', 'SAN FELICE AL MARNO', 'XK', 'L004', '09116', 'ITA', '0971'),
    ('L005', 'ROCCA VALDESE', 'XK', 'L005', '09120', 'ITA', '0972'),
    ('L006', 'MONTE ORSARO', 'XK', 'L006', '09122', 'ITA', '0972'),
    ('L007', 'CAMPODORO', 'XK', 'L007', '09124', 'ITA', '0972'),
    ('L008', 'FONTE SECCA', 'XK', 'L008', '09126', 'ITA', '0973'),
    ('L009', 'VILLA MARNA', 'XK', 'L009', '09128', 'ITA', '0973'),
    ('L010', 'CERRETO VALDO', 'XK', 'L010', '09130', 'ITA', '0973'),
    ('L011', 'PRATOLUNGO', 'XK', 'L011', '09132', 'ITA', '0974'),
    ('L012', 'SERRAVALLE DI VALDORIA', 'XK', 'L012', '09134', 'ITA', '0974'),
    ('M100', 'MIRTONI', 'XM', 'M100', '09200', 'ITA', '0980'),
    ('M101', 'LAGO DI MIRTO', 'XM', 'M101', '09210', 'ITA', '0980'),
    ('M102', 'SANT''ELIA DEI PINI', 'XM', 'M102', '09212', 'ITA', '0981');

INSERT INTO Tab_TipoMovimento (Tab_Codice, Tab_Descrizione)
VALUES (1, 'Registrazione'), (2, 'Trasmissione'), (3, 'Presa in carico'), (4, 'Assegnazione'),
    (5, 'Pratica evasa'), (6, 'Restituzione'), (7, 'Inoltro');

INSERT INTO Tab_Motivo_Cancella (Tab_Codice, Tab_Descrizione)
VALUES ('01', 'Errata registrazione'), ('02', 'Documento registrato due volte'),
    ('03', 'Documento non di competenza'), ('10', 'Richiesta del mittente');

-- Correspondents of area 001.
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio,
    Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Telefono, Tab_Fax, Tab_PostaElettronica,
    Tab_Annotazioni, Tab_Cessazione, Tab_Velmo, Tab_TipoUtenza, Tab_CodInterno_DiPrev,
    Tab_SCodInterno_DiPrev, Tab_CodOper, Tab_DatOper, Tab_Attivo)
VALUES
    (1, '001', 'COMUNE DI VALDORIA', 'PIAZZA DEL MUNICIPIO', '1 ', 'L000', '0510000100', '', 'comune@valdoria.invalid', '', NULL, 'S', '001', '', '', 'OPER9', '2025-01-02 00:00:00', 1),
    (2, '001', 'FORNITURE SANITARIE EMILIANE SRL', 'VIA DELL''INDUSTRIA', '40 ', 'L000', '0510000200', '', 'amministrazione@forniture.invalid', '', NULL, 'S', '001', '', '', 'OPER9', '2025-01-02 00:00:00', 1),
    (3, '001', 'VERDI GIUSEPPE', 'VIA DEI MILLE', '7 ', 'L000', '', '', '', '', NULL, 'S', '001', '', '', 'OPER9', '2025-01-02 00:00:00', 1);

-- More correspondents for the address book: a health authority and a law firm (free to
-- change or delete), one reserved to OPER6 (type 999), one closed and no longer active,
-- and one whose municipality is not in Tab_Comuni (shown, to be corrected before a save).
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio,
    Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Telefono, Tab_Fax, Tab_PostaElettronica,
    Tab_Annotazioni, Tab_Cessazione, Tab_Velmo, Tab_TipoUtenza, Tab_CodInterno_DiPrev,
    Tab_SCodInterno_DiPrev, Tab_CodOper, Tab_DatOper, Tab_Attivo)
VALUES
    (20, '001', 'AZIENDA SANITARIA DI PIEVE DI MARNO', 'VIALE DELLA SALUTE', '2 ', 'L002', '0510000400', '0510000401', 'protocollo@asl-pieve.invalid', 'Sede legale', NULL, 'S', '003', '', '', 'OPER9', '2025-01-02 00:00:00', 1),
    (21, '001', 'STUDIO LEGALE MARINI', 'CORSO GARIBALDI', '18 ', 'L001', '0510000500', '', 'studio@marini.invalid', '', NULL, 'S', '002', '', '', 'OPER9', '2025-01-02 00:00:00', 1),
    (22, '001', 'BIANCHI ELENA', 'VIA DELLE ROSE', '3 ', 'L000', '', '', '', 'Contatto riservato', NULL, 'S', '999', '', '', 'OPER6', '2025-01-02 00:00:00', 1),
    (23, '001', 'TIPOGRAFIA DEL BORGO SNC', 'VIA DEL BORGO', '9 ', 'L001', '', '', '', 'Attività cessata', '2024-12-31 00:00:00', 'S', '002', '', '', 'OPER9', '2025-01-02 00:00:00', 0),
    (24, '001', 'CONSORZIO BONIFICA ALTA VALLE', 'VIA DEGLI ARGINI', '1 ', 'Z999', '', '', '', '', NULL, 'S', '003', '', '', 'OPER9', '2025-01-02 00:00:00', 1);

-- Four registrations of June 2025 (within the 2025 counter above) and their iter:
--   20250020878 E  transmitted by the protocol office to the personnel office (whole office),
--                  not yet taken in charge: in the in-tray of OPER8;
--   20250020879 E  assigned for competence to Conti Marco (OPER7) of the accounts office, a
--                  copy to the personnel office, neither taken in charge yet: in the in-tray
--                  of OPER7 and OPER8; its deadline falls three days after the day this demo
--                  database is created, so the first start shows the deadline notice to
--                  OPER6 (who assigned it), OPER7 (its office), OPER8 (its department) and
--                  OPER9 (the area), until that day has passed;
--   20250020880 U  sent by the personnel office to the protocol office (whole office), not
--                  yet taken in charge: in the in-tray of OPER9;
--   20250020881 E  transmitted to the accounts office and taken in charge there: no notice.
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_Annotazioni, Tab_Categoria, Tab_Classe, Tab_Titolo, Tab_NomeImpronta,
    Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo, Tab_StatoProtocollo, Tab_CodOper,
    Tab_DatOper, Tab_ProtDocArrivo, Tab_DataProtDocArrivo, Tab_SoggPrivacy,
    Tab_ComponenteUfficio, Tab_OraProtocollo, Tab_OraRicezione, Tab_Stampato,
    Tab_NumeroDocumenti)
VALUES
    ('001', 'E', '20250020878', '2025-06-03 00:00:00', '2025-06-03 00:00:00', '2025-06-02 00:00:00', 'PROT',
     'OPER6', 'UPROT', 'RICHIESTA DI ACCESSO AGLI ATTI DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO', 'LET', 3,
     '', '', '', '', 'RICHIESTA DI ACCESSO AGLI ATTI DEL CONCORSO PER COLLABORATORE AMMINISTRATIVOVERDI GIUSEPPE - VIA DEI MILLE - Protocollo GeneraleUfficio Protocollo',
     ' ', '', 'A', 'OPER6', '2025-06-03 00:00:00', ' ', NULL, 'S', 2, '09:12:40', '17:30', 'N', 1),
    ('001', 'E', '20250020879', '2025-06-04 00:00:00', '2025-06-04 00:00:00', '2025-06-04 00:00:00', 'PROT',
     'OPER6', 'UPROT', 'FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE', 'FAT', 2,
     'Pagamento a 30 giorni', '', '', '', 'FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONEFORNITURE SANITARIE EMILIANE SRL - VIA DELL''INDUSTRIA - Protocollo GeneraleUfficio Protocollo',
     ' ', '', 'A', 'OPER6', '2025-06-04 00:00:00', '118/2025 ', '2025-05-30 00:00:00', 'N', 2, '10:05:12', '08:45', 'N', 1),
    ('001', 'U', '20250020880', '2025-06-05 00:00:00', '2025-06-05 00:00:00', NULL, 'AMM',
     'OPER8', 'PERS', 'TRASMISSIONE DELLA GRADUATORIA DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO', 'CIR', 1,
     '', '', '', '', 'TRASMISSIONE DELLA GRADUATORIA DEL CONCORSO PER COLLABORATORE AMMINISTRATIVOCOMUNE DI VALDORIA - PIAZZA DEL MUNICIPIO - Dipartimento AmministrativoGestione del Personale',
     ' ', '', 'A', 'OPER8', '2025-06-05 00:00:00', ' ', NULL, 'N', 1, '11:40:03', '', 'N', 1),
    ('001', 'E', '20250020881', '2025-06-05 00:00:00', '2025-06-05 00:00:00', '2025-06-05 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'NOTA DI CREDITO N. 12/2025', 'FAT', 2,
     '', '', '', '', 'NOTA DI CREDITO N. 12/2025FORNITURE SANITARIE EMILIANE SRL - VIA DELL''INDUSTRIA - Protocollo GeneraleUfficio Protocollo',
     ' ', '', 'A', 'OPER9', '2025-06-05 00:00:00', '12/2025 ', '2025-06-03 00:00:00', 'N', 1, '15:22:51', '15:00', 'N', 1);

-- Three more registrations to consult: 20250020875 cancelled (a registration entered twice),
-- 20250020876 outgoing, private and already exported with the register on CD, 20250020877
-- transcribed from emergency register 2025/E/0001 as its twelfth entry.
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_Annotazioni, Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo, Tab_StatoProtocollo,
    Tab_CodOper, Tab_DatOper, Tab_ProtDocArrivo, Tab_DataProtDocArrivo, Tab_SoggPrivacy,
    Tab_ComponenteUfficio, Tab_OraProtocollo, Tab_OraRicezione, Tab_Stampato,
    Tab_NumeroDocumenti, Tab_DataCancellazione, Tab_MotivoCancellazione, Tab_CodiceOpeCanc,
    Tab_UfficioCancellazione, Tab_NoteCancellazione)
VALUES
    ('001', 'E', '20250020875', '2025-06-02 00:00:00', '2025-06-02 00:00:00', '2025-06-02 00:00:00', 'PROT',
     'OPER6', 'UPROT', 'FATTURA N. 117/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE', 'FAT', 2,
     '', ' ', '', 'C', 'OPER9', '2025-06-02 00:00:00', '117/2025', '2025-05-28 00:00:00', 'N', 2,
     '16:02:11', '15:40', 'N', 1, '2025-06-03 00:00:00', '02', 'OPER9', 'UPROT',
     'Registrata di nuovo con il numero 20250020879'),
    ('001', 'U', '20250020876', '2025-06-02 00:00:00', '2025-06-02 00:00:00', NULL, 'AMM',
     'OPER8', 'PERS', 'ESITO DELLA VISITA MEDICA DI IDONEITA'' AL SERVIZIO', 'LET', 3,
     'Consegnare a mano', ' ', '', 'A', 'OPER8', '2025-06-02 00:00:00', ' ', NULL, 'S', 1,
     '17:10:45', '', 'M', 1, NULL, NULL, NULL, NULL, NULL),
    ('001', 'E', '20250020877', '2025-06-03 00:00:00', '2025-06-01 00:00:00', '2025-06-01 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'SEGNALAZIONE DI GUASTO ALL''IMPIANTO DI RISCALDAMENTO DEL POLIAMBULATORIO', 'LET', 1,
     'Registrata in emergenza durante il fermo del server', '2025E0001012', '0000012', 'A', 'OPER9',
     '2025-06-03 00:00:00', ' ', NULL, 'N', 1, '08:05:00', '08:00', 'N', 1, NULL, NULL, NULL, NULL, NULL);

-- Movements. The assignment's deadline is computed when the file is run: the third day
-- after today, at midnight of the workstation's local time.
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni,
    Tab_InCarico, Tab_RiferimentoInterno, Tab_TipoRif_Interno, Tab_DataEvasione,
    Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, Tab_CodOper, Tab_DatOper)
VALUES
    ('001', 'E', '20250020878', '20250603093015', 2, 'UPROT', 'OPER6', 'Per competenza', 'N', '', ' ', NULL, '', NULL, 'OPER6', '2025-06-03 00:00:00'),
    ('001', 'E', '20250020879', '20250604101530', 4, 'UPROT', 'OPER6', 'Verificare la congruità con l''ordine', 'N', '', ' ',
     date('now', 'localtime', '+3 days') || ' 00:00:00', '', NULL, 'OPER6', '2025-06-04 00:00:00'),
    ('001', 'U', '20250020880', '20250605114500', 2, 'PERS', 'OPER8', 'Per la pubblicazione', 'N', '', ' ', NULL, '', NULL, 'OPER8', '2025-06-05 00:00:00'),
    ('001', 'E', '20250020881', '20250605153000', 2, 'UPROT', 'OPER9', '', 'N', '', ' ', NULL, '', NULL, 'OPER9', '2025-06-05 00:00:00'),
    ('001', 'E', '20250020881', '20250606090000', 3, 'RAG', 'OPER7', 'Presa in carico', 'S', '', ' ', NULL, '', NULL, 'OPER7', '2025-06-06 00:00:00');

INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione,
    Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
VALUES
    ('001', 'E', '20250020878', '20250603093015', 'PERS', 0, 1, '2025-06-03 00:00:00', ''),
    ('001', 'E', '20250020879', '20250604101530', 'RAG', 1, 1, '2025-06-04 00:00:00', 'Liquidare entro la scadenza'),
    ('001', 'E', '20250020879', '20250604101530', 'PERS', 0, 2, '2025-06-04 00:00:00', ''),
    ('001', 'U', '20250020880', '20250605114500', 'UPROT', 0, 1, '2025-06-05 00:00:00', ''),
    ('001', 'E', '20250020881', '20250605153000', 'RAG', 0, 1, '2025-06-05 00:00:00', '');

-- Deliveries not yet taken in charge.
INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo,
    Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente)
VALUES
    (1, '001', 'E', '20250020878', '20250603093015', 'PERS', 0),
    (2, '001', 'E', '20250020879', '20250604101530', 'RAG', 1),
    (3, '001', 'E', '20250020879', '20250604101530', 'PERS', 0),
    (4, '001', 'U', '20250020880', '20250605114500', 'UPROT', 0);

-- Correspondents of the registrations, as the protocol server writes them: the row "S" of
-- each registration's own correspondent, and one further recipient of the outgoing one.
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario, 'S', Tab_CodiceOpeReg,
    Tab_DataProtocollo
FROM Tab_Protocollo WHERE Tab_Intestatario IS NOT NULL;
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
VALUES ('001', 'U', '20250020880', 3, 'N', 'OPER8', '2025-06-05 00:00:00');

-- A group of correspondents of the administrative department, shared with the whole area.
INSERT INTO Tab_RubricaGruppi (Tab_Ente, Tab_Dipartimento, Tab_Raggruppamento, Tab_Identificativo,
    Tab_Condiviso, Tab_CodOper, Tab_DatOper)
VALUES ('001', 'AMM', 'ENTI E FORNITORI', 1, 1, 'OPER8', '2025-01-02 00:00:00'),
    ('001', 'AMM', 'ENTI E FORNITORI', 2, 1, 'OPER8', '2025-01-02 00:00:00');

-- A group of the protocol department (OPER6, OPER9): one of its members is no longer
-- active and another has a municipality missing from Tab_Comuni; both stay in the group.
INSERT INTO Tab_RubricaGruppi (Tab_Ente, Tab_Dipartimento, Tab_Raggruppamento, Tab_Identificativo,
    Tab_Condiviso, Tab_CodOper, Tab_DatOper)
VALUES ('001', 'PROT', 'ENTI DEL TERRITORIO', 1, 0, 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'PROT', 'ENTI DEL TERRITORIO', 20, 0, 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'PROT', 'ENTI DEL TERRITORIO', 23, 0, 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'PROT', 'ENTI DEL TERRITORIO', 24, 0, 'OPER9', '2025-01-02 00:00:00');

-- The classification scheme of area 001: four titles (the fourth inactive, with its
-- branch), their categories and classes, open and closed dossiers.
INSERT INTO Tab_Titolo (Tab_Ente, Tab_Codice, Tab_Descrizione, Tab_Attivo, Tab_CodOper, Tab_DatOper)
VALUES ('001', '01', 'Amministrazione', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '02', 'Assistenza sanitaria', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '03', 'Affari generali', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '04', 'Archivio degli enti soppressi', 0, 'OPER9', '2025-01-02 00:00:00');
INSERT INTO Tab_Categoria (Tab_Ente, Tab_CodiceTitolo, Tab_Codice, Tab_Descrizione, Tab_Attivo, Tab_CodOper, Tab_DatOper)
VALUES ('001', '01', '01', 'Organi e organizzazione', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '02', 'Personale', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '03', 'Contabilita''', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '02', '01', 'Assistenza ospedaliera', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '02', '02', 'Prevenzione', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '03', '01', 'Protocollo e archivio', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '03', '02', 'Beni e servizi', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '04', '01', 'Unita'' sanitaria locale cessata', 0, 'OPER9', '2025-01-02 00:00:00');
INSERT INTO Tab_Classe (Tab_Ente, Tab_CodiceTitolo, Tab_CodiceCategoria, Tab_Codice, Tab_Descrizione, Tab_Attivo,
    Tab_CodOper, Tab_DatOper)
VALUES ('001', '01', '01', '01', 'Deliberazioni', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '02', '01', 'Concorsi', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '02', '02', 'Fascicoli del personale', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '02', '03', 'Formazione', 0, 'OPER9', '2025-03-01 00:00:00'),
    ('001', '01', '03', '01', 'Fatture passive', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '03', '02', 'Bilancio', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '02', '01', '01', 'Ricoveri', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '02', '02', '01', 'Vaccinazioni', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '03', '01', '01', 'Registri di protocollo', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '03', '02', '01', 'Manutenzioni', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '04', '01', '01', 'Atti della gestione liquidatoria', 0, 'OPER9', '2025-01-02 00:00:00');
INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Descrizione,
    Tab_Apertura, Tab_Chiusura, Tab_CodOper, Tab_DatOper)
VALUES ('001', '01', '02', '01', 7, 'Concorso collaboratore amministrativo 2025', '2025-01-15 00:00:00', NULL, 'OPER9', '2025-01-15 00:00:00'),
    ('001', '01', '02', '01', 6, 'CONCORSO INFERMIERI 2024', '2024-02-01 00:00:00', '2024-12-20 00:00:00', 'OPER9', '2024-12-20 00:00:00'),
    ('001', '01', '02', '02', 1, 'IDONEITA'' AL SERVIZIO 2025', '2025-01-02 00:00:00', NULL, 'OPER8', '2025-01-02 00:00:00'),
    ('001', '01', '02', '03', 1, 'CORSI DI AGGIORNAMENTO 2024', '2024-01-10 00:00:00', '2025-03-01 00:00:00', 'OPER9', '2025-03-01 00:00:00'),
    ('001', '01', '03', '01', 1, 'Fornitori 2025', '2025-01-02 00:00:00', NULL, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '03', '01', 2, 'NOTE DI CREDITO 2025', '2025-01-02 00:00:00', NULL, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '01', '03', '02', 1, 'BILANCIO DI PREVISIONE 2025', '2024-11-15 00:00:00', NULL, 'OPER9', '2024-11-15 00:00:00'),
    ('001', '02', '02', '01', 1, 'CAMPAGNA ANTINFLUENZALE 2025', '2025-02-01 00:00:00', NULL, 'OPER9', '2025-02-01 00:00:00'),
    ('001', '03', '01', '01', 1, 'REGISTRI DI EMERGENZA 2025', '2025-01-02 00:00:00', NULL, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '03', '02', '01', 1, 'MANUTENZIONE IMPIANTI TERMICI 2025', '2025-01-02 00:00:00', NULL, 'OPER9', '2025-01-02 00:00:00'),
    ('001', '04', '01', '01', 1, 'CHIUSURA DELLA GESTIONE LIQUIDATORIA', '2010-01-04 00:00:00', '2019-12-31 00:00:00', 'OPER9', '2019-12-31 00:00:00');

-- Classified registrations: the ranking of the competition, the medical fitness, the
-- heating fault and the credit note, filed in two dossiers. The fault and the credit note
-- carry their main classification too, so their dossiers count as used.
INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria,
    Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza, Tab_CodOper, Tab_DatOper)
VALUES ('001', 'U', '20250020880', '01', '02', '01', 7, 'P', 'OPER8', '2025-06-05 00:00:00'),
    ('001', 'U', '20250020876', '01', '02', '02', 1, 'P', 'OPER8', '2025-06-02 00:00:00'),
    ('001', 'E', '20250020877', '03', '02', '01', 1, 'P', 'OPER9', '2025-06-03 00:00:00'),
    ('001', 'E', '20250020881', '01', '03', '01', 1, 'P', 'OPER9', '2025-06-05 00:00:00'),
    ('001', 'E', '20250020881', '01', '03', '01', 2, 'P', 'OPER9', '2025-06-05 00:00:00');
UPDATE Tab_Protocollo SET Tab_Titolo = '03', Tab_Categoria = '02', Tab_Classe = '01'
WHERE Tab_Ente = '001' AND Tab_TipoProtocollo = 'E' AND Tab_NumeroProtocollo = '20250020877';
UPDATE Tab_Protocollo SET Tab_Titolo = '01', Tab_Categoria = '03', Tab_Classe = '01'
WHERE Tab_Ente = '001' AND Tab_TipoProtocollo = 'E' AND Tab_NumeroProtocollo = '20250020881';

-- Kinds of correspondent.
INSERT INTO Tab_TipoUtenza (Tab_Codice, Tab_Descrizione, Tab_Interno)
VALUES ('001', 'Privato cittadino', 'N'), ('002', 'Ditta o società', 'N'), ('003', 'Ente pubblico', 'N'),
    ('004', 'Ufficio interno', 'S');
-- The type of a correspondent reserved to the operator who saved it last.
INSERT INTO Tab_TipoUtenza (Tab_Codice, Tab_Descrizione, Tab_Interno) VALUES ('999', 'Riservato all''operatore', 'N');

-- The invoice 20250020879 and its credit note 20250020881 are linked (both directions).
INSERT INTO Tab_ProtocolliCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_TipoProtocolloC, Tab_NumeroProtocolloC)
VALUES ('001', 'E', '20250020879', 'E', '20250020881'), ('001', 'E', '20250020881', 'E', '20250020879');
