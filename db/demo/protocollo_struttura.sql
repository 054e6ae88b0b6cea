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
