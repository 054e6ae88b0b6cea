-- The demo's practice deadlines, run after protocollo.sql by scripts/run only (deadlines
-- counted from the day the demo database is made): one practice overdue by two days, one
-- due in ten days beside the demo's own due in three, a first deadline and a postponement
-- in the history of the one due in three days, a reminder, and three diary entries.
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni,
    Tab_InCarico, Tab_RiferimentoInterno, Tab_TipoRif_Interno, Tab_DataEvasione,
    Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, Tab_CodOper, Tab_DatOper)
VALUES
    ('001', 'E', '20250020877', '20250604080000', 4, 'UPROT', 'OPER9', 'Verificare l''impianto', 'N', '', ' ',
     date('now', 'localtime', '-2 days') || ' 00:00:00', '', NULL, 'OPER9', '2025-06-04 00:00:00'),
    ('001', 'U', '20250020880', '20250606090000', 4, 'PERS', 'OPER8', 'Pubblicare entro il termine', 'N', '', ' ',
     date('now', 'localtime', '+10 days') || ' 00:00:00', '', NULL, 'OPER8', '2025-06-06 00:00:00');

INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione,
    Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
VALUES
    ('001', 'E', '20250020877', '20250604080000', 'RAG', 0, 1, '2025-06-04 00:00:00', ''),
    ('001', 'U', '20250020880', '20250606090000', 'PERS', 1, 1, '2025-06-06 00:00:00', '');

INSERT INTO Tab_ProScadenza (Tab_Ente, Tab_Protocollo, Tab_flagRinvio, Tab_DataScadenza,
    Tab_FunzionarioAutorizzante, Tab_EstremiAutorizzazione, Tab_Note_Scadenza, Tab_DataOperazione, Tab_Operatore)
VALUES
    ('001', '20250020879', 0, date('now', 'localtime', '-5 days') || ' 00:00:00', 'Dott. Marco Conti',
     'Nota prot. 412', 'Termine di pagamento della fattura', '2025-06-04 00:00:00', 'OPER9'),
    ('001', '20250020879', 1, date('now', 'localtime', '+3 days') || ' 00:00:00', 'Dott. Marco Conti', '',
     'In attesa della nota di credito', date('now', 'localtime', '-6 days') || ' 00:00:00', 'OPER9');

INSERT INTO Tab_ProSolleciti (Tab_Ente, Tab_Protocollo, Tab_DataSollecito, Tab_UfficioCompetente,
    Tab_PersonaContattata, Tab_Risposta)
VALUES ('001', '20250020877', date('now', 'localtime', '-1 days') || ' 00:00:00', 'RAG', 'Conti Marco',
    'Sopralluogo fissato per la prossima settimana');

INSERT INTO Tab_Scadenzario (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_DataOraRegistrazione,
    Tab_DataScadenza, Tab_OraScadenza, Tab_Oggetto, Tab_Annotazioni, Tab_CodOper, Tab_DatOper)
VALUES
    ('001', 'PROT', 'UPROT', '202506020900', date('now', 'localtime', '+2 days') || ' 00:00:00', '09.30',
     'Udienza al TAR sul ricorso per l''appalto delle pulizie', 'Portare il fascicolo', 'OPER9', '2025-06-02 00:00:00'),
    ('001', 'AMM', 'RAG', '202506031000', date('now', 'localtime', '+7 days') || ' 00:00:00', '12.00',
     'Chiusura del bilancio trimestrale', '', 'OPER7', '2025-06-03 00:00:00'),
    ('001', 'AMM', 'PERS', '202506031130', date('now', 'localtime', '+20 days') || ' 00:00:00', '10.00',
     'Scadenza del bando di mobilità', '', 'OPER8', '2025-06-03 00:00:00');
