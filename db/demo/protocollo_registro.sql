-- A year of the general register for the definitive print and the export to CD, run after
-- protocollo.sql by scripts/run only: 2024, three registrations a day on weekdays, a third
-- of them outgoing to two recipients (the principal correspondent and the municipality),
-- every fifth filed in the 2024 competition dossier, one cancelled; those of January to
-- March already saved for a CD ('M'), so the window starts after the last of March.
WITH RECURSIVE giorni(d) AS (
    SELECT date('2024-01-02')
    UNION ALL SELECT date(d, '+1 day') FROM giorni WHERE d < '2024-12-31'
), feriali(d, n) AS (
    SELECT d, row_number() OVER (ORDER BY d) FROM giorni WHERE strftime('%w', d) NOT IN ('0', '6')
), registrazioni(d, k) AS (
    SELECT d, (n - 1) * 3 + 1 FROM feriali
    UNION ALL SELECT d, (n - 1) * 3 + 2 FROM feriali
    UNION ALL SELECT d, (n - 1) * 3 + 3 FROM feriali
)
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataRegistrazione,
    Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione, Tab_CodiceOpeReg, Tab_UfficioRegistrazione,
    Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_Titolo, Tab_StatoProtocollo, Tab_CodOper, Tab_DatOper,
    Tab_SoggPrivacy, Tab_OraProtocollo, Tab_Stampato, Tab_NumeroDocumenti, Tab_DataCancellazione,
    Tab_MotivoCancellazione, Tab_CodiceOpeCanc)
SELECT '001', CASE WHEN k % 3 = 0 THEN 'U' ELSE 'E' END, printf('2024%07d', k), d || ' 00:00:00',
    d || ' 00:00:00', CASE WHEN k % 3 = 0 THEN NULL ELSE d || ' 00:00:00' END, 'PROT', 'OPER9', 'UPROT',
    CASE k % 4 WHEN 0 THEN 'Richiesta di documentazione n. ' WHEN 1 THEN 'Trasmissione fattura n. '
        WHEN 2 THEN 'Convocazione riunione n. ' ELSE 'Risposta a nota n. ' END || k,
    CASE k % 3 WHEN 0 THEN 'LET' WHEN 1 THEN 'FAT' ELSE 'CIR' END, 1 + k % 3,
    CASE WHEN k % 5 = 0 THEN '01' ELSE '' END, CASE WHEN k = 42 THEN 'C' ELSE 'A' END, 'OPER9', d || ' 00:00:00',
    CASE WHEN k % 17 = 0 THEN 'S' ELSE 'N' END, printf('%02d:%02d:00', 8 + k % 3 * 2, k % 60),
    CASE WHEN d < '2024-04-01' THEN 'M' ELSE 'N' END, 1,
    CASE WHEN k = 42 THEN d || ' 00:00:00' END, CASE WHEN k = 42 THEN 'Registrazione doppia' END,
    CASE WHEN k = 42 THEN 'OPER9' END
FROM registrazioni;

INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale, Tab_CodOper, Tab_DatOper)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Intestatario, 'S', 'OPER9', Tab_DataProtocollo
FROM Tab_Protocollo WHERE Tab_NumeroProtocollo LIKE '2024%'
UNION ALL
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, CASE WHEN Tab_Intestatario = 1 THEN 3 ELSE 1 END, 'N',
    'OPER9', Tab_DataProtocollo
FROM Tab_Protocollo WHERE Tab_NumeroProtocollo LIKE '2024%' AND Tab_TipoProtocollo = 'U';

INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria,
    Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza, Tab_CodOper, Tab_DatOper)
SELECT Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, '01', '02', '01', 6, 'P', 'OPER9', Tab_DataProtocollo
FROM Tab_Protocollo WHERE Tab_NumeroProtocollo LIKE '2024%' AND Tab_Titolo = '01';
