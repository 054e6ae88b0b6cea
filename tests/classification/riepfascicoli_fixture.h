#pragma once
// The browser of classified registrations on the shared session and database (the demo
// organisation with its classification scheme), the form opened as the menu opens it.

#include "classification/frmriepfascicoli.h"
#include "classification/registrazioni.h"
#include "support/sessione_fixture.h"

namespace velmo::test {

class RiepFascicoliFixture : public SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        core::gParametri.CodiceASL.clear();
        core::gOperatore.Abilitazioni.clear();
        // Reads whose statement holds the text of `guasto` fail.
        *rifiuta = [g = guasto](int, const Variant& p) {
            return !g->isEmpty() && p.at(p.lbound() + 1).text().contains(*g);
        };
        classification::registraFormClassificazione();
    }

    classification::FrmRiepFascicoli& apri()
    {
        return apriForm<classification::FrmRiepFascicoli>(classification::NomeFrmRiepFascicoli);
    }

    // A click on the tree node with that key.
    static void clic(classification::FrmRiepFascicoli& f, const QString& chiave)
    {
        ui::TreeNode* n = f.TrwAlbero->nodes().item(chiave);
        if (!n)
            throw std::runtime_error(("no node " + chiave).toStdString());
        f.TrwAlbero->setSelectedItem(n);
        f.TrwAlbero_NodeClick(n);
    }

    // The numbers listed, in the list's order.
    static QStringList numeri(const classification::FrmRiepFascicoli& f)
    {
        QStringList out;
        for (int i = 1; i <= f.LwNomi->listItems().count(); ++i)
            out << f.LwNomi->listItems().item(i)->subItem(1);
        return out;
    }
    // A row of a list view: its text and every sub-item, joined with "|".
    static QString riga(const ui::ListView& l, int i)
    {
        const ui::ListItem* it = l.listItems().item(i);
        QStringList out{it->text()};
        for (int c = 1; c < l.columnHeaders().count(); ++c)
            out << it->subItem(c);
        return out.join(u'|');
    }
    // Selects the listed registration with that number and double-clicks the list.
    static void dettaglio(classification::FrmRiepFascicoli& f, const QString& numero)
    {
        for (int i = 1; i <= f.LwNomi->listItems().count(); ++i)
            if (f.LwNomi->listItems().item(i)->subItem(1) == numero) {
                f.LwNomi->setSelectedItem(f.LwNomi->listItems().item(i));
                f.LwNomi_DblClick();
                return;
            }
        throw std::runtime_error(("not listed " + numero).toStdString());
    }

    // Registrations filed under the demo class 02.01.01 ("Ricoveri"), in two dossiers of
    // their own (1 open, 2 closed):
    //   R1 E 20250030001 31/03/2025 PROT/UPROT by OPER6, correspondent 3, dossier 1; its
    //      latest movement sent to three offices;
    //   R2 U 20250030002 01/04/2025 AMM/PERS by OPER8, correspondent 1, private, dossier 1;
    //      sent to RAG, then taken in charge twice in a row ("Preso in carico da");
    //   R3 E 20250030003 02/04/2025 SAN/IGIEN by OPERX, correspondent 2, dossiers 1 and 2;
    //      no movement of its own but listed among the recipients of UPROT and PERS;
    //   R4 E 20250030004 AMM/RAG by OPER7, a correspondent missing from the address book,
    //      dossier 2: never listed;
    //   R5 U 20250030005 04/04/2025 SAN/IGIEN by OPERX, correspondent 1, privacy flag
    //      empty, dossier 2.
    void popola()
    {
        // The municipalities' postal code, which the address of a listed registration reads.
        if (querySql(db, "SELECT count(*) FROM pragma_table_info('Tab_Comuni') WHERE lower(name) = 'com_cap'") == u"0")
            esegui("ALTER TABLE Tab_Comuni ADD COLUMN Com_CAP TEXT(5) COLLATE ITALIANO");
        esegui("UPDATE Tab_Comuni SET Com_CAP = '09100' WHERE Com_Codcom = 'L000'");
        esegui(R"(
INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Descrizione,
    Tab_Apertura, Tab_Chiusura)
VALUES ('001', '02', '01', '01', 1, 'RICOVERI PROGRAMMATI', '2025-01-02 00:00:00', NULL),
    ('001', '02', '01', '01', 2, 'Ricoveri 2024', '2024-01-02 00:00:00', '2024-12-31 00:00:00');
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo,
    Tab_DataRicezione, Tab_OraRicezione, Tab_SedeRicezione, Tab_CodiceOpeReg, Tab_UfficioRegistrazione,
    Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_Annotazioni, Tab_SoggPrivacy, Tab_StatoProtocollo,
    Tab_ComponenteUfficio, Tab_ProtDocArrivo, Tab_DataProtDocArrivo, Tab_ProtocolloTemporaneo,
    Tab_RegistroTemporaneo, Tab_Titolo, Tab_Categoria, Tab_Classe)
VALUES
 ('001', 'E', '20250030001', '2025-03-31 00:00:00', '2025-03-30 00:00:00', '10:15', 'PROT', 'OPER6', 'UPROT',
  'RICHIESTA "URGENTE" DI RICOVERO DELL''ASSISTITO', 'LET', 3, 'Nota <riservata> & "breve"', 'N', 'A', 2,
  '12/A', '2025-03-28 00:00:00', '0000012', '2025E0001012', '', '', ''),
 ('001', 'U', '20250030002', '2025-04-01 00:00:00', NULL, '', 'AMM', 'OPER8', 'PERS',
  'ESITO DEL RICOVERO', 'LET', 1, 'Da consegnare', 'S', 'A', 1, ' ', NULL, '', '', '', '', ''),
 ('001', 'E', '20250030003', '2025-04-02 00:00:00', '2025-04-02 00:00:00', '09:00', 'SAN', 'OPERX', 'IGIEN',
  'DIMISSIONI', 'FAT', 2, '', 'N', 'C', 9, '', NULL, ' ', '', '', '', ''),
 ('001', 'E', '20250030004', '2025-04-03 00:00:00', NULL, '', 'AMM', 'OPER7', 'RAG',
  'SENZA CORRISPONDENTE', 'LET', 99, '', 'N', 'A', 1, '', NULL, '', '', '', '', ''),
 ('001', 'U', '20250030005', '2025-04-04 00:00:00', NULL, '', 'SAN', 'OPERX', 'IGIEN',
  'TRASFERIMENTO', 'LET', 1, 'riservato', '', 'A', 1, '', NULL, '', '', '', '', '');
INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria,
    Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza)
VALUES ('001', 'E', '20250030001', '02', '01', '01', 1, 'P'),
    ('001', 'U', '20250030002', '02', '01', '01', 1, 'P'),
    ('001', 'E', '20250030003', '02', '01', '01', 1, 'P'),
    ('001', 'E', '20250030003', '02', '01', '01', 2, 'P'),
    ('001', 'E', '20250030004', '02', '01', '01', 2, 'P'),
    ('001', 'U', '20250030005', '02', '01', '01', 2, 'P');
INSERT INTO Tab_TipoMovimento (Tab_Codice, Tab_Descrizione) VALUES (8, 'Preso in carico da');
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni)
VALUES ('001', 'E', '20250030001', '20250331093000', 3, 'UPROT', 'OPER6', 'prima'),
    ('001', 'E', '20250030001', '20250331143005', 2, 'UPROT', 'OPER6', 'Per competenza'),
    ('001', 'U', '20250030002', '20250401100000', 2, 'PERS', 'OPER8', ''),
    ('001', 'U', '20250030002', '20250402100000', 8, 'IGIEN', 'OPERX', ''),
    ('001', 'U', '20250030002', '20250403100000', 8, 'RAG', 'OPER7', '');
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
VALUES ('001', 'E', '20250030001', '20250331143005', 'PERS', 1, '2025-03-31 00:00:00', 'a Ferri'),
    ('001', 'E', '20250030001', '20250331143005', 'RAG', 0, '2025-04-01 00:00:00', ''),
    ('001', 'E', '20250030001', '20250331143005', 'IGIEN', 0, NULL, ''),
    ('001', 'U', '20250030002', '20250401100000', 'RAG', 0, '2025-04-01 00:00:00', ''),
    ('001', 'U', '20250030002', '20250402100000', 'UPROT', 0, '2025-04-02 00:00:00', ''),
    ('001', 'U', '20250030002', '20250403100000', 'PERS', 0, '2025-04-03 00:00:00', ''),
    ('001', 'E', '20250030003', '20250402100000', 'UPROT', 0, '2025-04-02 00:00:00', ''),
    ('001', 'E', '20250030003', '20250402100000', 'PERS', 0, '2025-04-02 00:00:00', '');
)");
    }
    static constexpr const char* R1 = "20250030001";
    static constexpr const char* R2 = "20250030002";
    static constexpr const char* R3 = "20250030003";
    static constexpr const char* R5 = "20250030005";
    static constexpr const char* Classe = "02|01|01";
    // Statements of code 110 received since the last call.
    std::vector<Chiamata> nuoveChiamate()
    {
        std::vector<Chiamata> out(chiamate->begin() + letti, chiamate->end());
        letti = chiamate->size();
        return out;
    }

    ui::ScriptedService& dialoghi = scriptedUi();
    size_t letti = 0;
    // When set, reads of statements holding this text answer a failure.
    std::shared_ptr<QString> guasto = std::make_shared<QString>();
};

} // namespace velmo::test
