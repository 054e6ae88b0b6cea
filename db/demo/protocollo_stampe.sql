-- The demo's periodic prints: registrations of the last weeks (dates counted back from the day
-- the database is made, so the dialog's default period of one month finds them), run after
-- protocollo.sql by scripts/run only. At each level (OPER6 own registrations, OPER7 the
-- accounts office, OPER8 the administrative department, OPER9 the area) every list has rows:
--   0040001 E OPER6, 0040003 U OPER7, 0040007 U OPER8 (private): taken in charge by the
--           registering office with no assignment (never assigned), not classified;
--   0040002 E OPER9 (private), 0040004 E OPER8 (private), 0040009 E OPER7: assigned, the
--           delivery still waiting (not taken in charge); the first two not classified;
--   0040005 E OPER6: transmitted further to the accounts office, still waiting;
--   0040006 E OPER9, 0040008 E OPER6, 0040010 E OPER7: assigned, taken in charge and
--           closed (archived) in the last days.
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_Annotazioni, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_RegistroTemporaneo,
    Tab_ProtocolloTemporaneo, Tab_StatoProtocollo, Tab_CodOper, Tab_DatOper, Tab_ProtDocArrivo,
    Tab_SoggPrivacy, Tab_ComponenteUfficio, Tab_OraProtocollo, Tab_OraRicezione, Tab_Stampato,
    Tab_NumeroDocumenti)
VALUES
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-12 days') || '0040001', date('now', 'localtime', '-12 days') || ' 00:00:00', date('now', 'localtime', '-12 days') || ' 00:00:00', date('now', 'localtime', '-12 days') || ' 00:00:00', 'PROT',
     'OPER6', 'UPROT', 'RICHIESTA DI COPIA DEL VERBALE DI SOPRALLUOGO', 'LET', 1,
     '', '', '', '', ' ', '', 'A', 'OPER6', date('now', 'localtime', '-12 days') || ' 00:00:00', ' ', 'N', 1, '09:20:00', '', 'N', 1),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-8 days') || '0040002', date('now', 'localtime', '-8 days') || ' 00:00:00', date('now', 'localtime', '-8 days') || ' 00:00:00', date('now', 'localtime', '-8 days') || ' 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'ESPOSTO RISERVATO SU UNA PRATICA EDILIZIA', 'LET', 3,
     '', '', '', '', ' ', '', 'A', 'OPER9', date('now', 'localtime', '-8 days') || ' 00:00:00', ' ', 'S', 1, '10:45:00', '', 'N', 1),
    ('001', 'U', strftime('%Y', 'now', 'localtime', '-6 days') || '0040003', date('now', 'localtime', '-6 days') || ' 00:00:00', date('now', 'localtime', '-6 days') || ' 00:00:00', NULL, 'AMM',
     'OPER7', 'RAG', 'SOLLECITO DI PAGAMENTO DELLA FATTURA N. 77/2025', 'LET', 2,
     '', '', '', '', ' ', '', 'A', 'OPER7', date('now', 'localtime', '-6 days') || ' 00:00:00', ' ', 'N', 1, '11:30:00', '', 'N', 1),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-4 days') || '0040004', date('now', 'localtime', '-4 days') || ' 00:00:00', date('now', 'localtime', '-4 days') || ' 00:00:00', date('now', 'localtime', '-4 days') || ' 00:00:00', 'AMM',
     'OPER8', 'PERS', 'ISTANZA DI TRASFERIMENTO DI UN DIPENDENTE', 'LET', 3,
     '', '', '', '', ' ', '', 'A', 'OPER8', date('now', 'localtime', '-4 days') || ' 00:00:00', ' ', 'S', 1, '12:05:00', '', 'N', 1),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-3 days') || '0040005', date('now', 'localtime', '-3 days') || ' 00:00:00', date('now', 'localtime', '-3 days') || ' 00:00:00', date('now', 'localtime', '-3 days') || ' 00:00:00', 'PROT',
     'OPER6', 'UPROT', 'FATTURA N. 311/2025 PER LA MANUTENZIONE DEGLI IMPIANTI', 'LET', 2,
     '', '01', '03', '01', ' ', '', 'A', 'OPER6', date('now', 'localtime', '-3 days') || ' 00:00:00', ' ', 'N', 1, '08:50:00', '', 'N', 2),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-15 days') || '0040006', date('now', 'localtime', '-15 days') || ' 00:00:00', date('now', 'localtime', '-15 days') || ' 00:00:00', date('now', 'localtime', '-15 days') || ' 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'SEGNALAZIONE DI INCONVENIENTE IGIENICO IN UN ESERCIZIO PUBBLICO', 'LET', 1,
     '', '02', '02', '01', ' ', '', 'A', 'OPER9', date('now', 'localtime', '-15 days') || ' 00:00:00', ' ', 'N', 1, '09:10:00', '', 'N', 1),
    ('001', 'U', strftime('%Y', 'now', 'localtime', '-2 days') || '0040007', date('now', 'localtime', '-2 days') || ' 00:00:00', date('now', 'localtime', '-2 days') || ' 00:00:00', NULL, 'AMM',
     'OPER8', 'PERS', 'COMUNICAZIONE RISERVATA DELL''ESITO DEL PROCEDIMENTO', 'LET', 3,
     '', '', '', '', ' ', '', 'A', 'OPER8', date('now', 'localtime', '-2 days') || ' 00:00:00', ' ', 'S', 1, '16:40:00', '', 'N', 1),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-10 days') || '0040008', date('now', 'localtime', '-10 days') || ' 00:00:00', date('now', 'localtime', '-10 days') || ' 00:00:00', date('now', 'localtime', '-10 days') || ' 00:00:00', 'PROT',
     'OPER6', 'UPROT', 'DOMANDA DI RIMBORSO DELLE SPESE SANITARIE', 'LET', 3,
     '', '01', '03', '01', ' ', '', 'A', 'OPER6', date('now', 'localtime', '-10 days') || ' 00:00:00', ' ', 'N', 1, '10:00:00', '', 'N', 1),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-7 days') || '0040009', date('now', 'localtime', '-7 days') || ' 00:00:00', date('now', 'localtime', '-7 days') || ' 00:00:00', date('now', 'localtime', '-7 days') || ' 00:00:00', 'AMM',
     'OPER7', 'RAG', 'NOTA DEL TESORIERE SUI PAGAMENTI DEL MESE', 'LET', 2,
     '', '01', '03', '02', ' ', '', 'A', 'OPER7', date('now', 'localtime', '-7 days') || ' 00:00:00', ' ', 'N', 1, '14:15:00', '', 'N', 1),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-9 days') || '0040010', date('now', 'localtime', '-9 days') || ' 00:00:00', date('now', 'localtime', '-9 days') || ' 00:00:00', date('now', 'localtime', '-9 days') || ' 00:00:00', 'AMM',
     'OPER7', 'RAG', 'RICHIESTA DI ESTRATTO CONTO DEL FORNITORE', 'LET', 2,
     '', '01', '03', '01', ' ', '', 'A', 'OPER7', date('now', 'localtime', '-9 days') || ' 00:00:00', ' ', 'N', 1, '15:00:00', '', 'N', 1);

INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni,
    Tab_InCarico, Tab_RiferimentoInterno, Tab_TipoRif_Interno, Tab_DataEvasione,
    Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, Tab_CodOper, Tab_DatOper)
VALUES
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-12 days') || '0040001', strftime('%Y%m%d', 'now', 'localtime', '-12 days') || '093000', 3, 'UPROT', 'OPER6',
     'Trattata dall''ufficio', 'S', '', ' ', NULL, '', NULL, 'OPER6', date('now', 'localtime', '-12 days') || ' 00:00:00'),
    ('001', 'U', strftime('%Y', 'now', 'localtime', '-6 days') || '0040003', strftime('%Y%m%d', 'now', 'localtime', '-6 days') || '114500', 3, 'RAG', 'OPER7',
     '', 'S', '', ' ', NULL, '', NULL, 'OPER7', date('now', 'localtime', '-6 days') || ' 00:00:00'),
    ('001', 'U', strftime('%Y', 'now', 'localtime', '-2 days') || '0040007', strftime('%Y%m%d', 'now', 'localtime', '-2 days') || '165000', 3, 'PERS', 'OPER8',
     '', 'S', '', ' ', NULL, '', NULL, 'OPER8', date('now', 'localtime', '-2 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-8 days') || '0040002', strftime('%Y%m%d', 'now', 'localtime', '-8 days') || '110000', 4, 'UPROT', 'OPER9',
     'Istruire con riservatezza', 'N', '', ' ', NULL, '', NULL, 'OPER9', date('now', 'localtime', '-8 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-4 days') || '0040004', strftime('%Y%m%d', 'now', 'localtime', '-4 days') || '121500', 4, 'PERS', 'OPER8',
     '', 'N', '', ' ', NULL, '', NULL, 'OPER8', date('now', 'localtime', '-4 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-7 days') || '0040009', strftime('%Y%m%d', 'now', 'localtime', '-7 days') || '143000', 4, 'RAG', 'OPER7',
     'Per la verifica', 'N', '', ' ', NULL, '', NULL, 'OPER7', date('now', 'localtime', '-7 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-3 days') || '0040005', strftime('%Y%m%d', 'now', 'localtime', '-3 days') || '090000', 2, 'UPROT', 'OPER6',
     'Per la liquidazione', 'N', '', ' ', NULL, '', NULL, 'OPER6', date('now', 'localtime', '-3 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-15 days') || '0040006', strftime('%Y%m%d', 'now', 'localtime', '-15 days') || '093000', 4, 'UPROT', 'OPER9',
     'Verificare e rispondere', 'N', '', ' ', NULL, '', NULL, 'OPER9', date('now', 'localtime', '-15 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-15 days') || '0040006', strftime('%Y%m%d', 'now', 'localtime', '-14 days') || '100000', 3, 'IGIEN', 'OPER9',
     'Presa in carico', 'S', '', ' ', NULL, '', NULL, 'OPER9', date('now', 'localtime', '-14 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-15 days') || '0040006', strftime('%Y%m%d', 'now', 'localtime', '-3 days') || '120000', 5, 'IGIEN', 'OPER9',
     'Sopralluogo eseguito', 'N', '', ' ', NULL, strftime('%Y', 'now', 'localtime', '-6 days') || '0040003', date('now', 'localtime', '-3 days') || ' 00:00:00', 'OPER9', date('now', 'localtime', '-3 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-10 days') || '0040008', strftime('%Y%m%d', 'now', 'localtime', '-10 days') || '101500', 4, 'UPROT', 'OPER6',
     '', 'N', '', ' ', NULL, '', NULL, 'OPER6', date('now', 'localtime', '-10 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-10 days') || '0040008', strftime('%Y%m%d', 'now', 'localtime', '-9 days') || '090000', 3, 'PERS', 'OPER8',
     'Presa in carico', 'S', '', ' ', NULL, '', NULL, 'OPER8', date('now', 'localtime', '-9 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-10 days') || '0040008', strftime('%Y%m%d', 'now', 'localtime', '-1 days') || '110000', 5, 'PERS', 'OPER8',
     'Rimborso disposto', 'N', '', ' ', NULL, strftime('%Y', 'now', 'localtime', '-2 days') || '0040007', date('now', 'localtime', '-1 days') || ' 00:00:00', 'OPER8', date('now', 'localtime', '-1 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-9 days') || '0040010', strftime('%Y%m%d', 'now', 'localtime', '-9 days') || '152000', 4, 'RAG', 'OPER7',
     '', 'N', '', ' ', NULL, '', NULL, 'OPER7', date('now', 'localtime', '-9 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-9 days') || '0040010', strftime('%Y%m%d', 'now', 'localtime', '-8 days') || '090000', 3, 'RAG', 'OPER7',
     'Presa in carico', 'S', '', ' ', NULL, '', NULL, 'OPER7', date('now', 'localtime', '-8 days') || ' 00:00:00'),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-9 days') || '0040010', strftime('%Y%m%d', 'now', 'localtime', '-1 days') || '153000', 5, 'RAG', 'OPER7',
     'Estratto inviato', 'N', '', ' ', NULL, strftime('%Y', 'now', 'localtime', '-6 days') || '0040003', date('now', 'localtime', '-1 days') || ' 00:00:00', 'OPER7', date('now', 'localtime', '-1 days') || ' 00:00:00');

INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione,
    Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
VALUES
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-8 days') || '0040002', strftime('%Y%m%d', 'now', 'localtime', '-8 days') || '110000', 'RAG', 0, 1, date('now', 'localtime', '-8 days') || ' 00:00:00', ''),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-4 days') || '0040004', strftime('%Y%m%d', 'now', 'localtime', '-4 days') || '121500', 'PERS', 1, 1, date('now', 'localtime', '-4 days') || ' 00:00:00', ''),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-7 days') || '0040009', strftime('%Y%m%d', 'now', 'localtime', '-7 days') || '143000', 'PERS', 0, 1, date('now', 'localtime', '-7 days') || ' 00:00:00', ''),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-3 days') || '0040005', strftime('%Y%m%d', 'now', 'localtime', '-3 days') || '090000', 'RAG', 1, 1, date('now', 'localtime', '-3 days') || ' 00:00:00', ''),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-15 days') || '0040006', strftime('%Y%m%d', 'now', 'localtime', '-15 days') || '093000', 'IGIEN', 0, 1, date('now', 'localtime', '-15 days') || ' 00:00:00', ''),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-10 days') || '0040008', strftime('%Y%m%d', 'now', 'localtime', '-10 days') || '101500', 'PERS', 0, 1, date('now', 'localtime', '-10 days') || ' 00:00:00', ''),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-9 days') || '0040010', strftime('%Y%m%d', 'now', 'localtime', '-9 days') || '152000', 'RAG', 0, 1, date('now', 'localtime', '-9 days') || ' 00:00:00', '');

-- Deliveries still waiting to be taken in charge.
INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente)
VALUES
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-8 days') || '0040002', strftime('%Y%m%d', 'now', 'localtime', '-8 days') || '110000', 'RAG', 0),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-4 days') || '0040004', strftime('%Y%m%d', 'now', 'localtime', '-4 days') || '121500', 'PERS', 1),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-7 days') || '0040009', strftime('%Y%m%d', 'now', 'localtime', '-7 days') || '143000', 'PERS', 0),
    ('001', 'E', strftime('%Y', 'now', 'localtime', '-3 days') || '0040005', strftime('%Y%m%d', 'now', 'localtime', '-3 days') || '090000', 'RAG', 1);

INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario, 'S', Tab_CodiceOpeReg, Tab_DataProtocollo
FROM Tab_Protocollo WHERE substr(Tab_NumeroProtocollo, 5, 3) = '004';
