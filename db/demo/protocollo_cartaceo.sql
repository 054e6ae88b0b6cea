-- Entries of the paper emergency register 2025/C/CART/1 already transcribed into the
-- general register: its fourth entry (emergency number 4 of 27/05/2025) is 20250020874,
-- so transcribing that entry again is refused; any other entry number of the register is
-- free.
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_Annotazioni, Tab_Categoria, Tab_Classe, Tab_Titolo, Tab_NomeImpronta,
    Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo, Tab_StatoProtocollo, Tab_CodOper,
    Tab_DatOper, Tab_ProtDocArrivo, Tab_DataProtDocArrivo, Tab_SoggPrivacy,
    Tab_ComponenteUfficio, Tab_OraProtocollo, Tab_OraRicezione, Tab_Stampato,
    Tab_NumeroDocumenti)
VALUES
    ('001', 'E', '20250020874', '2025-06-02 00:00:00', '2025-06-02 00:00:00', '2025-05-27 00:00:00', 'PROT',
     'OPER9', 'UPROT', 'RICHIESTA DI CERTIFICATO DI SERVIZIO', 'LET', 3,
     'Trascritta dal registro cartaceo di riserva', '', '', '', 'RICHIESTA DI CERTIFICATO DI SERVIZIO',
     '2025CCART001', '0000004|27/05/2025', 'A', 'OPER9', '2025-06-02 00:00:00', ' ', NULL, 'N', 0,
     '09:10:00', '10:20', 'N', 1);
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
VALUES ('001', 'E', '20250020874', 3, 'S', 'OPER9', '2025-06-02 00:00:00');
