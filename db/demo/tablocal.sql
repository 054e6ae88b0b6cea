-- Emergency registrations of session 2 of the electronic register PC01 of 2025 (the
-- session left open in the demo protocol database): the first already transcribed into
-- the general register.
INSERT INTO Tab_ProtocolloEmergenza (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataRegistrazione,
    Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione, Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto,
    Tab_Tipologia, Tab_Intestatario, Tab_Annotazioni, Tab_Categoria, Tab_Classe, Tab_Fascicolo, Tab_NomeImpronta,
    Tab_ProtocolloGenerale, Tab_CodOper, Tab_DatOper, Tab_StatoProtocollo, Tab_DestMultipli, Tab_ProtDocArrivo,
    Tab_DataProtDocArrivo, Tab_ChiaveRegistrazione, Tab_OraProtocollo, Tab_OraRicezione)
VALUES ('999', 'E', '20250000001', '2025-06-09 00:00:00', '2025-06-09 00:00:00', '2025-06-09 00:00:00', 'SED', 'EMERG',
        'EME', 'RICHIESTA COPIA CARTELLA CLINICA', 'LETTERA', 'ROSSI MARIO', '', '', '', '', '', '20250020890', 'OPER9',
        '2025-06-10 00:00:00', 'A', 'ARCHIVIO SANITARIO', ' ', NULL, '2025TPC01002', '14:20:05', '14:00'),
    ('999', 'E', '20250000002', '2025-06-09 00:00:00', '2025-06-09 00:00:00', '2025-06-08 00:00:00', 'SED', 'EMERG',
        'EME', 'FATTURA FORNITURA MATERIALE DI CANCELLERIA', 'FATTURA', 'CARTOLERIA VALDORIA SRL', 'PAGAMENTO A 60 GIORNI',
        '', '', '', '', NULL, 'EMERG', '2025-06-09 00:00:00', 'A', 'UFFICIO ECONOMATO', 'F-2025/118 ',
        '2025-06-05 00:00:00', '2025TPC01002', '14:31:40', ''),
    ('999', 'U', '20250000003', '2025-06-09 00:00:00', '2025-06-09 00:00:00', '2025-06-09 00:00:00', 'SED', 'EMERG',
        'EME', 'CONVOCAZIONE RIUNIONE DI SERVIZIO', 'CIRCOLARE', 'PERSONALE DEL PRONTO SOCCORSO', '', '', '', '', '',
        NULL, 'EMERG', '2025-06-09 00:00:00', 'A', 'PRONTO SOCCORSO', ' ', NULL, '2025TPC01002', '15:02:11', '');
