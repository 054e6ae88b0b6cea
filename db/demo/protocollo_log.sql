-- Demo of the two logs: changes of operators and accesses to scanned documents and
-- attachments in the days before the file is made (so the access log's default period
-- shows them). The operators' own insert rows come from the database's log triggers.

-- OPERX was reactivated for a day, then deactivated again; OPER7's data were changed.
UPDATE Tab_Operatori SET Op_Attivo = 'S', Op_Codoper = 'OPER9' WHERE Op_Codice_Operatore = 'OPERX';
UPDATE Tab_Operatori SET Op_Attivo = 'N', Op_Codoper = 'OPER9' WHERE Op_Codice_Operatore = 'OPERX';
UPDATE Tab_Operatori SET Op_Email = Op_Email, Op_Codoper = 'OPER9' WHERE Op_Codice_Operatore = 'OPER7';
UPDATE Log_Tab_Operatori SET Op_DataOperazione_Log = '2025-01-02 09:00:00' WHERE Op_TipoOperazione_Log = 'I';
UPDATE Log_Tab_Operatori SET Op_DataOperazione_Log = strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (40 - ID) || ' days')
    WHERE Op_TipoOperazione_Log = 'U';

-- Attachments: a plain text and a compressed one of 20250020879, one of the private
-- registration 20250020876.
INSERT INTO Tab_Allegati (Id_allegato, num_ProtocolloGenerale, Cod_ente, Descrizione_allegato,
    nome_allegato, tipo_doc_allegato, allegato, Compresso, Criptato)
VALUES
    (901, '20250020879', '001', 'Fattura 118/2025', 'fattura118.txt', 'TXT', X'46617474757261206E2E203131382F323032350A466F726E69747572652053616E69746172696520456D696C69616E652073726C0A496D706F72746F3A20312E3235302C3030206575726F0A', '0', '0'),
    (902, '20250020879', '001', 'Verbale di collaudo', 'verbale.txt', 'TXT', X'504B03041400000008009CBE915D140006CB52000000660000000B00000076657262616C652E7478742D8BBB0D80300C057BA6C8040C40CF0AF42671244B4E9EE47C0AA6C7419477A7BBD86E520E895529449422AD09AA1B71743912FE9A6155FA305AAD5067936F75E024919EF5EDDBD9A4E30899268C27D4D50B504B010214031400000008009CBE915D140006CB52000000660000000B000000000000000000000080010000000076657262616C652E747874504B05060000000001000100390000007B0000000000', '1', '0'),
    (903, '20250020876', '001', 'Esito visita medica', 'esito_visita.txt', 'TXT', X'457369746F2064656C6C6120766973697461206D65646963612064692069646F6E6569746120616C2073657276697A696F3A2069646F6E656F2E0A', '0', '0');

INSERT INTO Log_ACCESSI_PROTO (DataAccesso, Utente, NomeComputer, MacAddress, Funzione, Ente, NumProtocollo, IDAllegato)
VALUES
    (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-6 days'), 'OPER6', 'PROT-PC01',
     'Scheda Ethernet: 00-1A-2B-3C-4D-01', 'FrmVisDocu1 - Preview Immagine', '001', '20250020878', NULL),
    (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-4 days'), 'OPER9', 'PROT-PC02',
     'Scheda Ethernet: 00-1A-2B-3C-4D-02', 'FRMProtAllegati - Preview Allegati', '001', '20250020879', 901),
    (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 days'), 'OPER7', 'RAG-PC01',
     'Scheda Ethernet: 00-1A-2B-3C-4D-03', 'FRMProtAllegati - Preview Allegati', '001', '20250020879', 902),
    (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 days'), 'OPER8', 'PERS-PC01',
     'Scheda Ethernet: 00-1A-2B-3C-4D-04', 'FRMProtAllegati - Preview Allegati', '001', '20250020876', 903),
    (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 days'), 'OPER9', 'PROT-PC02',
     'Scheda Ethernet: 00-1A-2B-3C-4D-02', 'FrmVisDocu1 - Preview Immagine', '001', '20250020879', NULL);
