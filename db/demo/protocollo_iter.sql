-- The demo's iter of the days before the database is made, run after protocollo.sql by
-- scripts/run only: the tests keep the fixed demo of protocollo.sql.
-- Registrations of February 2025 whose iter goes on in the days before the demo database is
-- made (movement keys counted back from today), so each operator finds deliveries in the
-- in-tray's default period of the last 30 days:
--   20250020860 E  assigned to the hygiene office (whole office) and, for information, to
--                  Ferri Laura (OPER8);
--   20250020861 E  private: assigned to Ferri Laura (OPER8) and, for information, to the
--                  accounts office (OPER7);
--   20250020862 U  transmitted by the personnel office to the protocol office (OPER9) and to
--                  Conti Marco (OPER7);
--   20250020863 E  assigned to the accounts office (OPER7);
--   20250020864 E  assigned to the personnel office, taken in charge and closed there;
--   20250020865 E  assigned by the personnel office to the protocol office (OPER9);
--   20250020866 E  transmitted by the protocol office (OPER9) to the personnel office, which
--                  took it in charge (OPER8), and for information to the accounts office,
--                  still waiting (the protocol office's out-tray).
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_Annotazioni, Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo, Tab_StatoProtocollo,
    Tab_CodOper, Tab_DatOper, Tab_ProtDocArrivo, Tab_SoggPrivacy, Tab_ComponenteUfficio,
    Tab_OraProtocollo, Tab_OraRicezione, Tab_Stampato, Tab_NumeroDocumenti)
VALUES
    ('001', 'E', '20250020860', '2025-02-10 00:00:00', '2025-02-10 00:00:00', '2025-02-10 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'RICHIESTA DI PARERE IGIENICO SANITARIO PER L''APERTURA DI UN ESERCIZIO', 'LET', 20,
     '', ' ', '', 'A', 'OPER9', '2025-02-10 00:00:00', ' ', 'N', 1, '09:10:00', '09:00', 'N', 1),
    ('001', 'E', '20250020861', '2025-02-11 00:00:00', '2025-02-11 00:00:00', '2025-02-11 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'SEGNALAZIONE RISERVATA SUL COMPORTAMENTO DI UN DIPENDENTE', 'LET', 3,
     '', ' ', '', 'A', 'OPER9', '2025-02-11 00:00:00', ' ', 'S', 1, '11:02:00', '10:50', 'N', 1),
    ('001', 'U', '20250020862', '2025-02-12 00:00:00', '2025-02-12 00:00:00', NULL, 'AMM',
     'OPER8', 'PERS', 'CONVOCAZIONE DELLA CONFERENZA DEI SERVIZI SUL PIANO DEI FABBISOGNI', 'CIR', 1,
     '', ' ', '', 'A', 'OPER8', '2025-02-12 00:00:00', ' ', 'N', 1, '12:30:00', '', 'N', 1),
    ('001', 'E', '20250020863', '2025-02-13 00:00:00', '2025-02-13 00:00:00', '2025-02-13 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'RICHIESTA DI RIMBORSO DELLE SPESE DI MISSIONE', 'LET', 21,
     '', ' ', '', 'A', 'OPER9', '2025-02-13 00:00:00', ' ', 'N', 1, '08:45:00', '08:30', 'N', 1),
    ('001', 'E', '20250020864', '2025-02-14 00:00:00', '2025-02-14 00:00:00', '2025-02-14 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'DOMANDA DI ACCESSO CIVICO AGLI ATTI DEL PERSONALE', 'LET', 3,
     '', ' ', '', 'A', 'OPER9', '2025-02-14 00:00:00', ' ', 'N', 1, '10:15:00', '10:00', 'N', 1),
    ('001', 'E', '20250020865', '2025-02-17 00:00:00', '2025-02-17 00:00:00', '2025-02-17 00:00:00', 'AMM',
     'OPER8', 'PERS', 'CONVENZIONE PER IL SERVIZIO DI TESORERIA', 'LET', 2,
     '', ' ', '', 'A', 'OPER8', '2025-02-17 00:00:00', ' ', 'N', 1, '15:40:00', '15:20', 'N', 1);
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni,
    Tab_InCarico, Tab_RiferimentoInterno, Tab_TipoRif_Interno, Tab_DataEvasione,
    Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, Tab_CodOper, Tab_DatOper)
VALUES
    ('001', 'E', '20250020860', strftime('%Y%m%d', 'now', 'localtime', '-2 days') || '102000', 4, 'UPROT', 'OPER9',
     'Esprimere il parere entro venti giorni', 'N', '', ' ', date('now', 'localtime', '+20 days') || ' 00:00:00', '', NULL, 'OPER9', date('now', 'localtime', '-2 days') || ' 00:00:00'),
    ('001', 'E', '20250020861', strftime('%Y%m%d', 'now', 'localtime', '-1 days') || '091500', 4, 'UPROT', 'OPER9',
     'Da trattare con riservatezza', 'N', '', ' ', date('now', 'localtime', '+15 days') || ' 00:00:00', '', NULL, 'OPER9', date('now', 'localtime', '-1 days') || ' 00:00:00'),
    ('001', 'U', '20250020862', strftime('%Y%m%d', 'now', 'localtime', '-3 days') || '164500', 2, 'PERS', 'OPER8',
     'Per conoscenza e partecipazione', 'N', '', ' ', NULL, '', NULL, 'OPER8', date('now', 'localtime', '-3 days') || ' 00:00:00'),
    ('001', 'E', '20250020863', strftime('%Y%m%d', 'now', 'localtime', '-5 days') || '083000', 4, 'UPROT', 'OPER9',
     '', 'N', '', ' ', date('now', 'localtime', '+30 days') || ' 00:00:00', '', NULL, 'OPER9', date('now', 'localtime', '-5 days') || ' 00:00:00'),
    ('001', 'E', '20250020864', strftime('%Y%m%d', 'now', 'localtime', '-20 days') || '110000', 4, 'UPROT', 'OPER9',
     'Rispondere al richiedente', 'N', '', ' ', date('now', 'localtime', '-5 days') || ' 00:00:00', '', NULL, 'OPER9', date('now', 'localtime', '-20 days') || ' 00:00:00'),
    ('001', 'E', '20250020864', strftime('%Y%m%d', 'now', 'localtime', '-18 days') || '093000', 3, 'PERS', 'OPER8',
     'Presa in carico', 'S', '', ' ', NULL, '', NULL, 'OPER8', date('now', 'localtime', '-18 days') || ' 00:00:00'),
    ('001', 'E', '20250020864', strftime('%Y%m%d', 'now', 'localtime', '-10 days') || '120000', 5, 'PERS', 'OPER8',
     'Accesso concesso', 'N', '', ' ', NULL, '', date('now', 'localtime', '-10 days') || ' 00:00:00', 'OPER8', date('now', 'localtime', '-10 days') || ' 00:00:00'),
    ('001', 'E', '20250020865', strftime('%Y%m%d', 'now', 'localtime', '-1 days') || '143000', 4, 'PERS', 'OPER8',
     'Predisporre la delibera', 'N', '', ' ', date('now', 'localtime', '+10 days') || ' 00:00:00', '', NULL, 'OPER8', date('now', 'localtime', '-1 days') || ' 00:00:00');

INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione,
    Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, d.ufficio, d.componente, d.tipo,
    substr(Tab_DataSerialeMov, 1, 4) || '-' || substr(Tab_DataSerialeMov, 5, 2) || '-' || substr(Tab_DataSerialeMov, 7, 2) || ' 00:00:00', ''
FROM Tab_Iter_Documento
    INNER JOIN (SELECT '20250020860' AS numero, 'IGIEN' AS ufficio, 0 AS componente, 1 AS tipo
        UNION ALL SELECT '20250020860', 'PERS', 1, 2
        UNION ALL SELECT '20250020861', 'PERS', 1, 1
        UNION ALL SELECT '20250020861', 'RAG', 0, 2
        UNION ALL SELECT '20250020862', 'UPROT', 0, 1
        UNION ALL SELECT '20250020862', 'RAG', 1, 2
        UNION ALL SELECT '20250020863', 'RAG', 0, 1
        UNION ALL SELECT '20250020864', 'PERS', 0, 1
        UNION ALL SELECT '20250020865', 'UPROT', 0, 1) AS d ON d.numero = Tab_NumeroProtocollo
WHERE Tab_TipoMovimento IN (2, 4);
-- Every recipient still waiting, but the closed practice's, which was taken in charge.
INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo,
    Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente)
SELECT 100 + row_number() OVER (ORDER BY Tab_NumeroProtocollo, Tab_UfficioDestinatario), Tab_Ente,
    Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente
FROM Tab_Iter_Destinatari WHERE Tab_NumeroProtocollo BETWEEN '20250020860' AND '20250020865'
    AND Tab_NumeroProtocollo <> '20250020864';

-- Their correspondents, as the protocol server writes them.
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario, 'S', Tab_CodiceOpeReg,
    Tab_DataProtocollo
FROM Tab_Protocollo WHERE Tab_NumeroProtocollo BETWEEN '20250020860' AND '20250020865';

-- The transmission of 20250020866, half taken in charge.
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_Annotazioni, Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo, Tab_StatoProtocollo,
    Tab_CodOper, Tab_DatOper, Tab_ProtDocArrivo, Tab_SoggPrivacy, Tab_ComponenteUfficio,
    Tab_OraProtocollo, Tab_OraRicezione, Tab_Stampato, Tab_NumeroDocumenti)
VALUES
    ('001', 'E', '20250020866', '2025-02-18 00:00:00', '2025-02-18 00:00:00', '2025-02-18 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'RICHIESTA DI MOBILITA'' VOLONTARIA', 'LET', 21,
     '', ' ', '', 'A', 'OPER9', '2025-02-18 00:00:00', ' ', 'N', 1, '09:30:00', '09:15', 'N', 1);
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni,
    Tab_InCarico, Tab_RiferimentoInterno, Tab_TipoRif_Interno, Tab_DataEvasione,
    Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, Tab_CodOper, Tab_DatOper)
VALUES
    ('001', 'E', '20250020866', strftime('%Y%m%d', 'now', 'localtime', '-2 days') || '111500', 2, 'UPROT', 'OPER9',
     'Valutare la richiesta', 'N', '', ' ', NULL, '', NULL, 'OPER9', date('now', 'localtime', '-2 days') || ' 00:00:00'),
    ('001', 'E', '20250020866', strftime('%Y%m%d', 'now', 'localtime', '-1 days') || '100000', 3, 'PERS', 'OPER8',
     'Presa in carico', 'S', '', ' ', NULL, '', NULL, 'OPER8', date('now', 'localtime', '-1 days') || ' 00:00:00');
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione,
    Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, d.ufficio, 0, d.tipo,
    date('now', 'localtime', '-2 days') || ' 00:00:00', 'Valutare la richiesta'
FROM Tab_Iter_Documento
    INNER JOIN (SELECT 'PERS' AS ufficio, 1 AS tipo UNION ALL SELECT 'RAG', 2) AS d
WHERE Tab_NumeroProtocollo = '20250020866' AND Tab_TipoMovimento = 2;
INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo,
    Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente)
SELECT 200, Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, 'RAG', 0
FROM Tab_Iter_Documento WHERE Tab_NumeroProtocollo = '20250020866' AND Tab_TipoMovimento = 2;
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
VALUES ('001', 'E', '20250020866', 21, 'S', 'OPER9', '2025-02-18 00:00:00');

-- Practices of the protocol office whose deadline has passed, falls today or in two days,
-- taken in charge there yesterday, so the desk's due and overdue lists are not empty:
--   20250020867 E  overdue since three days ago;  20250020868 E  due today;
--   20250020869 U  due in two days.
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_Annotazioni, Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo, Tab_StatoProtocollo,
    Tab_CodOper, Tab_DatOper, Tab_ProtDocArrivo, Tab_SoggPrivacy, Tab_ComponenteUfficio,
    Tab_OraProtocollo, Tab_OraRicezione, Tab_Stampato, Tab_NumeroDocumenti)
VALUES
    ('001', 'E', '20250020867', '2025-02-18 00:00:00', '2025-02-18 00:00:00', '2025-02-18 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'RICHIESTA DI COPIA DELLA CARTELLA CLINICA', 'LET', 21,
     '', ' ', '', 'A', 'OPER9', '2025-02-18 00:00:00', ' ', 'N', 1, '09:20:00', '09:00', 'N', 1),
    ('001', 'E', '20250020868', '2025-02-19 00:00:00', '2025-02-19 00:00:00', '2025-02-19 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'RECLAMO SUI TEMPI DI ATTESA DEL CENTRO PRELIEVI', 'LET', 20,
     '', ' ', '', 'A', 'OPER9', '2025-02-19 00:00:00', ' ', 'N', 1, '10:05:00', '09:50', 'N', 1),
    ('001', 'U', '20250020869', '2025-02-20 00:00:00', '2025-02-20 00:00:00', NULL, 'PROT',
     'OPER9', 'UPROT', 'RISPOSTA ALLA RICHIESTA DI DATI STATISTICI DELLA REGIONE', 'LET', 1,
     '', ' ', '', 'A', 'OPER9', '2025-02-20 00:00:00', ' ', 'N', 1, '11:30:00', '', 'N', 1);
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni,
    Tab_InCarico, Tab_RiferimentoInterno, Tab_TipoRif_Interno, Tab_DataEvasione,
    Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, Tab_CodOper, Tab_DatOper)
SELECT '001', d.tipo, d.numero, strftime('%Y%m%d', 'now', 'localtime', '-4 days') || '090000', 4, 'UPROT', 'OPER9',
    'Rispondere entro la scadenza', 'N', '', ' ', date('now', 'localtime', d.scadenza) || ' 00:00:00', '', NULL,
    'OPER9', date('now', 'localtime', '-4 days') || ' 00:00:00'
FROM (SELECT 'E' AS tipo, '20250020867' AS numero, '-3 days' AS scadenza
    UNION ALL SELECT 'E', '20250020868', '+0 days'
    UNION ALL SELECT 'U', '20250020869', '+2 days') AS d
UNION ALL
SELECT '001', d.tipo, d.numero, strftime('%Y%m%d', 'now', 'localtime', '-1 days') || '100000', 3, 'UPROT', 'OPER9',
    'Presa in carico', 'S', '', ' ', NULL, '', NULL, 'OPER9', date('now', 'localtime', '-1 days') || ' 00:00:00'
FROM (SELECT 'E' AS tipo, '20250020867' AS numero UNION ALL SELECT 'E', '20250020868'
    UNION ALL SELECT 'U', '20250020869') AS d;
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione,
    Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, 'UPROT', 0, 1,
    date('now', 'localtime', '-4 days') || ' 00:00:00', ''
FROM Tab_Iter_Documento
WHERE Tab_NumeroProtocollo BETWEEN '20250020867' AND '20250020869' AND Tab_TipoMovimento = 4;
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario, 'S', Tab_CodiceOpeReg,
    Tab_DataProtocollo
FROM Tab_Protocollo WHERE Tab_NumeroProtocollo BETWEEN '20250020867' AND '20250020869';
