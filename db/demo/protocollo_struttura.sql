-- More of the organisation for the demo start only: region 08 (which area 001 names), a
-- second area with a code of letters, a department without offices, an office without
-- components, a closed office and two components whose names sort against their
-- numbers.
INSERT INTO Tab_Regioni (Reg_Codreg, Reg_Descrizione, Reg_Memo_Regione) VALUES ('08', 'PIANA DEL MARNO', 'PM');

INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione, Ente_Indirizzo, Ente_Comune,
    Ente_Codice_Regione, Ente_Codice_Fiscale, Ente_Partita_Iva, Ente_Telefono, Ente_FAX,
    Ente_PostaElettronica, Ente_PWD_Posta, Ente_ProtocolliDipartimento, Ente_ScanPost,
    Ente_Posta_POP, Ente_Posta_SMTP, Ente_Posta_PortaServer, Ente_CodOper, Ente_DatOper,
    Ente_ProgressivoRubrica)
VALUES ('A01', 'Azienda Ospedaliera di Mirtoni', 'Viale degli Ulivi 5', 'M100', '02 ',
    '', '', '0980000001', '', 'protocollo@mirtoni.invalid', '', 'S', 'N',
    'pop.mirtoni.invalid', 'smtp.mirtoni.invalid', '110', 'OPER9', '2025-01-02 00:00:00', 0);

INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione,
    Dipa_Domicilio, Dipa_Comune, Dipa_Telefono, Dipa_FAX, Dipa_PostaElettronica,
    Dipa_DataInizio, Dipa_DataFine, Dipa_Chiuso, Dipa_CodOper, Dipa_DatOper)
VALUES
    ('A01', 'DMED', 'Dipartimento Medico', 'Viale degli Ulivi 5', 'M100', '0980000010', '', 'medico@mirtoni.invalid', '2021-03-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('A01', 'DCHI', 'Dipartimento Chirurgico', 'Viale degli Ulivi 7', 'M100', '0980000020', '', '', '2021-03-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00');

INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione,
    Tab_Domicilio, Tab_Numero_Civico, Tab_Comune, Tab_Telefono, Tab_Fax, Tab_Responsabile,
    Tab_Email, Tab_DataInizio, Tab_DataFine, Tab_Chiuso, tab_CodOper, tab_DatOper)
VALUES
    ('A01', 'DMED', 'CARD', 'Cardiologia', 'Viale degli Ulivi', '5', 'M100', '0980000011', '', 'Sara Alberti', 'cardiologia@mirtoni.invalid ', '2021-03-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('A01', 'DMED', 'NEFR', 'Nefrologia', 'Viale degli Ulivi', '5', 'M100', '0980000012', '', '', ' ', '2021-03-01 00:00:00', NULL, 'NO', 'OPER9', '2025-01-02 00:00:00'),
    ('A01', 'DMED', 'GERI', 'Geriatria', 'Viale degli Ulivi', '5', 'M100', '0980000013', '', '', ' ', '2021-03-01 00:00:00', '2024-12-31 00:00:00', 'SI', 'OPER9', '2025-01-02 00:00:00');

INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo,
    Tab_DataInizio, Tab_Titolo, Tab_Componente, Tab_Qualifica, Tab_DataFine,
    Tab_PostaElettronica, Tab_Telefono, Tab_Fax, Tab_IdUser, Tab_FlagAssegnazione,
    tab_CodOper, tab_DatOper)
VALUES
    ('A01', 'DMED', 'CARD', 1, '2021-03-01 00:00:00', 'Dott.', 'Zanella Luca', 'Medico', NULL, 'l.zanella@mirtoni.invalid', '0980000014', '', '', 'SI', 'OPER9', '2025-01-02 00:00:00'),
    ('A01', 'DMED', 'CARD', 2, '2021-03-01 00:00:00', 'Dott.ssa', 'Alberti Sara', 'Primario', NULL, 's.alberti@mirtoni.invalid', '0980000015', '', '', 'SI', 'OPER9', '2025-01-02 00:00:00');

-- Office groups of the protocol department: one with a component and a whole office, one
-- whose name holds a quote.
INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, Tab_Dipartimento, Tab_Ufficio,
    Tab_Componente, Tab_CodOper, Tab_DatOper)
VALUES ('001', 'PROT', 'AMMINISTRAZIONE E PERSONALE', 'AMM', 'RAG', 1, 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'PROT', 'AMMINISTRAZIONE E PERSONALE', 'AMM', 'PERS', 0, 'OPER9', '2025-01-02 00:00:00'),
    ('001', 'PROT', 'L''IGIENE PUBBLICA', 'SAN', 'IGIEN', 0, 'OPER9', '2025-01-02 00:00:00');

-- Structure changes recorded from outside: not reviewed, not confirmed, confirmed, applied.
INSERT INTO PROT_STRUTTURE_I (Cod_dip, Cod_Uff, cod_Ser, des_dip, Des_Uff, Des_ser, Cod_OP, Livello, Cap, Indirizzo,
    Num_Civico, Comune, Provincia, Data_EFF, Data_REG, Stato_Acquisizione)
VALUES ('AMM', 'ECO', NULL, 'DIPARTIMENTO AMMINISTRATIVO', 'ECONOMATO', NULL, 'A', '2', '09100', 'VIA DEI TIGLI', '14',
        'VALDORIA', 'XK', '2025-07-01 00:00:00', '2025-06-01 00:00:00', NULL),
    ('SAN', NULL, NULL, 'DIPARTIMENTO DI PREVENZIONE', NULL, NULL, 'M', '1', '09100', 'PIAZZA ROMA', '5', 'VALDORIA',
        'XK', '2025-08-01 00:00:00', '2025-06-15 00:00:00', '0'),
    ('SAN', 'IGIEN', 'VAC', 'DIPARTIMENTO DI PREVENZIONE', 'IGIENE PUBBLICA', 'VACCINAZIONI', 'A', '3', '', '', '', '',
        '', '2025-09-01 00:00:00', '2025-06-20 00:00:00', '1'),
    ('PROT', 'UPROT', NULL, 'PROTOCOLLO GENERALE', 'UFFICIO PROTOCOLLO', NULL, 'M', '2', '', '', '', '', '',
        '2025-02-01 00:00:00', '2025-01-20 00:00:00', '2');

-- The recorded history of the office RAG and of the department SAN.
INSERT INTO Tab_Uffici_Storico (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOperazione, Tab_TipoOperazione,
    Tab_Descrizione, Tab_Chiuso, Tab_Domicilio, Tab_Numero_Civico, Tab_Comune, Tab_Telefono, Tab_Fax, Tab_Email,
    Tab_Responsabile, Tab_DataInizio, Tab_DataFine)
VALUES ('001', 'AMM', 'RAG', '2020-01-01 00:00:00', 'A', 'Ragioneria', 'NO', 'Via dei Tigli', '12', 'L000',
        '0510000021', '', 'ragioneria@valdoria.invalid', 'Marco Conti', '2020-01-01 00:00:00', NULL),
    ('001', 'AMM', 'RAG', '2023-03-15 00:00:00', 'M', 'Ragioneria', 'NO', 'Via dei Tigli', '14', 'L000', '0510000021',
        '', 'ragioneria@valdoria.invalid', 'Marco Conti', '2020-01-01 00:00:00', NULL);
INSERT INTO Tab_Dipartimenti_Storico (DipaS_CodiceEnte, DipaS_CodDipartimento, DipaS_DataOperazione, DipaS_TipoOperazione,
    DipaS_Denominazione, DipaS_Chiuso, DipaS_Domicilio, DipaS_Comune, DipaS_Telefono, DipaS_FAX, DipaS_PostaElettronica,
    DipaS_DataInizio, DipaS_DataFine)
VALUES ('001', 'SAN', '2020-01-01 00:00:00', 'A', 'Dipartimento di Prevenzione', 'NO', 'Piazza Roma 3', 'L000',
        '0510000030', '', 'prevenzione@valdoria.invalid', '2020-01-01 00:00:00', NULL),
    ('001', 'SAN', '2024-09-01 00:00:00', 'M', 'Dipartimento di Prevenzione', 'NO', 'Piazza Roma 5', 'L000',
        '0510000030', '', 'prevenzione@valdoria.invalid', '2020-01-01 00:00:00', NULL);
