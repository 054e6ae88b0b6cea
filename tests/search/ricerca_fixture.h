#pragma once
// The registration search window on a protocol database made from db/ (schema and demo
// organisation) with a few registrations of every department, the generic data server
// stand-in behind a recorder of every statement, the window opened as the menu opens it.

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "maintenance/registrazioni.h"
#include "platform/automation/registry.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/variant/vb.h"
#include "search/frmfiltrorprot.h"
#include "search/registrazioni.h"
#include "servers/generic/servergenerale.h"
#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::test {

class RicercaFixture : public ::testing::Test {
protected:
    struct Chiamata {
        int codice = 0;
        QString istruzione;
    };

    void SetUp() override
    {
        using namespace core;
        operatore(9);
        gSessione = DatiSessione{};
        gParametri = ParametriEnte{};
        gConfig.CartellaLavoro = dir.path();
        gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
        clock::pin(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));

        db = createDatabase(dir.file("protocollo.db"), {"protocollo.sql", "demo/protocollo.sql"});
        TabellaSet = Variant::array2(0, 8, 0, 1);
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = db;
        gConfig.PathProtocollo = db;
        gSrvGenerale.ProgID = progId;
        gSrvGenerale.Oggetto.reset();
        search::registraFormRicerca();
        maintenance::registraFormManutenzione();
        area.resize(1260, 860);
        popola();
    }

    void TearDown() override
    {
        host.closeAll();
        core::gSrvGenerale.Oggetto.reset();
        core::TabellaSet = Variant();
        core::gSessione = core::DatiSessione{};
        core::gParametri = core::ParametriEnte{};
        core::gLog.FileLog.clear();
        clock::unpin();
    }

    // The demo operator of that level (OPER6 ... OPER9) with the demo's department, office
    // and privacy right.
    static void operatore(int livello)
    {
        using core::gOperatore;
        gOperatore = core::DatiOperatore{};
        gOperatore.Ente = QStringLiteral("001");
        gOperatore.Livello = int16_t(livello);
        gOperatore.Codice = QStringLiteral("OPER%1").arg(livello);
        switch (livello) {
        case 7:
            gOperatore.Dipartimento = QStringLiteral("AMM");
            gOperatore.Ufficio = QStringLiteral("RAG");
            gOperatore.AbilPrivacy = QStringLiteral("N");
            break;
        case 8:
            gOperatore.Dipartimento = QStringLiteral("AMM");
            gOperatore.Ufficio = QStringLiteral("PERS");
            gOperatore.AbilPrivacy = QStringLiteral("S");
            break;
        default:
            gOperatore.Dipartimento = QStringLiteral("PROT");
            gOperatore.Ufficio = QStringLiteral("UPROT");
            gOperatore.AbilPrivacy = livello == 9 ? QStringLiteral("S") : QStringLiteral("N");
            break;
        }
    }
    // Enabled pairs as the login leaves them: (0, i) department, (1, i) office.
    static Variant coppie(std::initializer_list<std::pair<const char*, const char*>> lista)
    {
        if (lista.size() == 0)
            return Variant();
        Variant c = Variant::array2(0, 1, 0, int(lista.size()) - 1);
        int j = 0;
        for (const auto& [d, u] : lista) {
            c(0, j) = QString::fromLatin1(d);
            c(1, j) = QString::fromLatin1(u);
            ++j;
        }
        return c;
    }

    search::FrmFiltroRProt& apri()
    {
        auto* f = dynamic_cast<search::FrmFiltroRProt*>(host.openChild(search::NomeFrmFiltroRProt));
        if (!f)
            throw std::runtime_error("FrmFiltroRProt not opened");
        return *f;
    }

    // The numbers listed, in the list's order.
    static QStringList numeri(const search::FrmFiltroRProt& f)
    {
        QStringList out;
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            out << f.LwProtocolli->listItems().item(i)->subItem(1);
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
    static QStringList voci(const ui::ComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.listCount(); ++i)
            out << c.list(i);
        return out;
    }
    // Selects the entry of a coded list whose code is `codice` (as a click would).
    static void scegli(ui::ComboBox& c, const QString& codice)
    {
        for (int i = 0; i < c.listCount(); ++i)
            if (c.list(i).section(QStringLiteral(" - "), 0, 0).trimmed() == codice
                || (codice.isEmpty() && c.list(i).startsWith(QStringLiteral("-----")))) {
                // A choice of the entry already shown is a click too.
                if (c.listIndex() == i)
                    c.setListIndex(-1);
                c.setListIndex(i);
                return;
            }
        throw std::runtime_error(("no entry " + codice).toStdString());
    }
    // Selects the listed registration with that number and double-clicks the list.
    static void dettaglio(search::FrmFiltroRProt& f, const QString& numero)
    {
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            if (f.LwProtocolli->listItems().item(i)->subItem(1) == numero) {
                f.LwProtocolli->setSelectedItem(f.LwProtocolli->listItems().item(i));
                f.LwProtocolli_DblClick();
                return;
            }
        throw std::runtime_error(("not listed " + numero).toStdString());
    }

    void esegui(const QString& sql) { execSql(db, sql); }

    // Registrations of 2025 in area 001:
    //   R1 E ...0101 10/03 PROT/UPROT by OPER6, VERDI GIUSEPPE; sent (movement 2) to RAG
    //      and taken in charge (3); emergency number 12 in register 2025E0001012
    //   R2 U ...0102 11/03 AMM/RAG by OPER7, COMUNE DI VALDORIA, private; further
    //      recipients D'ANGELO 50% SRL and ROSSI_MARIO; dossier 02.01.01.1
    //   R3 E ...0103 12/03 AMM/PERS by OPER8, FORNITURE SANITARIE, a bill (FAT),
    //      cancelled for reason 01
    //   R4 U ...0104 13/03 SAN/IGIEN by OPERX, COMUNE DI VALDORIA; assigned (4) to PERS
    //   R5 E ...0105 14/03 SAN/IGIEN by OPERX, VERDI GIUSEPPE, subject "SCONTO 50%"
    //   R6 E ...0106 15/03 SAN/IGIEN by OPERX, a correspondent missing from the address
    //      book: never listed
    // The demo's own registrations are removed first.
    void popola() { esegui(righe()); }
    // Only these registrations: the demo's own are left out.
    static QString righe()
    {
        return QStringLiteral(R"(
DELETE FROM Tab_Protocollo; DELETE FROM Tab_ProtocolloDestinatari; DELETE FROM Tab_Iter_Documento;
DELETE FROM Tab_Iter_Destinatari; DELETE FROM Tab_ProFascicoli;
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico,
    Tab_ComuneUbicazione, Tab_Attivo)
VALUES (901, '001', 'D''ANGELO 50% SRL', 'VIA ROMA', '3', 'L000', 1),
    (902, '001', 'ROSSI_MARIO', 'VIA VERDI', '', 'L001', 1);
INSERT INTO Tab_Fascicoli (Tab_Ente, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Descrizione,
    Tab_Apertura, Tab_Chiusura)
VALUES ('001', '02', '01', '01', 1, 'RICOVERI PROGRAMMATI', '2025-01-02 00:00:00', NULL);
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo,
    Tab_DataRicezione, Tab_OraRicezione, Tab_SedeRicezione, Tab_CodiceOpeReg, Tab_UfficioRegistrazione,
    Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_Annotazioni, Tab_SoggPrivacy, Tab_StatoProtocollo,
    Tab_ComponenteUfficio, Tab_ProtDocArrivo, Tab_DataProtDocArrivo, Tab_ProtocolloTemporaneo,
    Tab_RegistroTemporaneo, Tab_MotivoCancellazione, Tab_DataCancellazione, Tab_CodiceOpeCanc, Tab_NoteCancellazione)
VALUES
 ('001', 'E', '20250000101', '2025-03-10 00:00:00', '2025-03-09 00:00:00', '10:15', 'PROT', 'OPER6', 'UPROT',
  'RICHIESTA DELL''ASSISTITO', 'LET', 3, 'Nota breve', 'N', 'A', 2, '12/A', '2025-03-08 00:00:00', '0000012',
  '2025E0001012', NULL, NULL, NULL, NULL),
 ('001', 'U', '20250000102', '2025-03-11 00:00:00', NULL, '', 'AMM', 'OPER7', 'RAG',
  'ESITO DEL RICOVERO', 'LET', 1, 'Da consegnare', 'S', 'A', 1, '', NULL, '', '', NULL, NULL, NULL, NULL),
 ('001', 'E', '20250000103', '2025-03-12 00:00:00', '2025-03-12 00:00:00', '09:00', 'AMM', 'OPER8', 'PERS',
  'FATTURA ACQUA', 'FAT', 2, '', 'N', 'C', 1, '', NULL, '', '', '01', '2025-03-20 00:00:00', 'OPER9',
  'registrata due volte'),
 ('001', 'U', '20250000104', '2025-03-13 00:00:00', NULL, '', 'SAN', 'OPERX', 'IGIEN',
  'CIRCOLARE IGIENE', 'CIR', 1, '', 'N', 'A', 1, '', NULL, '', '', NULL, NULL, NULL, NULL),
 ('001', 'E', '20250000105', '2025-03-14 00:00:00', NULL, '', 'SAN', 'OPERX', 'IGIEN',
  'SCONTO 50% SU FORNITURA', 'LET', 3, '', 'N', 'A', 1, '', NULL, '', '', NULL, NULL, NULL, NULL),
 ('001', 'E', '20250000106', '2025-03-15 00:00:00', NULL, '', 'SAN', 'OPERX', 'IGIEN',
  'SENZA CORRISPONDENTE', 'LET', 99, '', 'N', 'A', 1, '', NULL, '', '', NULL, NULL, NULL, NULL);
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest, Tab_principale)
VALUES ('001', 'U', '20250000102', 1, 'S'), ('001', 'U', '20250000102', 901, 'N'),
    ('001', 'U', '20250000102', 902, 'N');
INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria,
    Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza)
VALUES ('001', 'U', '20250000102', '02', '01', '01', 1, 'P');
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni)
VALUES ('001', 'E', '20250000101', '20250310093000', 2, 'UPROT', 'OPER6', 'Per competenza'),
    ('001', 'E', '20250000101', '20250311100000', 3, 'RAG', 'OPER7', ''),
    ('001', 'U', '20250000104', '20250313110000', 4, 'IGIEN', 'OPERX', '');
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
VALUES ('001', 'E', '20250000101', '20250310093000', 'RAG', 1, '2025-03-10 00:00:00', 'a Conti'),
    ('001', 'U', '20250000104', '20250313110000', 'PERS', 0, '2025-03-13 00:00:00', '');
)");
    }
    static constexpr const char* R1 = "20250000101";
    static constexpr const char* R2 = "20250000102";
    static constexpr const char* R3 = "20250000103";
    static constexpr const char* R4 = "20250000104";
    static constexpr const char* R5 = "20250000105";

    // Statements received since the last call.
    std::vector<Chiamata> nuoveChiamate()
    {
        std::vector<Chiamata> out(chiamate->begin() + letti, chiamate->end());
        letti = chiamate->size();
        return out;
    }

    ui::ScriptedService& dialoghi = scriptedUi();
    WorkDir dir;
    QString db;
    QMdiArea area;
    ui::MdiHost host{&area};
    size_t letti = 0;

    std::shared_ptr<std::vector<Chiamata>> chiamate = std::make_shared<std::vector<Chiamata>>();
    const QString progId = QStringLiteral("Test.GeneraleRicerca");
    // When set, reads of statements holding this text answer a failure.
    std::shared_ptr<QString> guasto = std::make_shared<QString>();
    // When set, runs before each call reaches the server (another workstation's write).
    std::shared_ptr<std::function<void(int)>> primaDellaChiamata = std::make_shared<std::function<void(int)>>();
    automation::ScopedFactory registrazione{progId, [c = chiamate, g = guasto, p = primaDellaChiamata] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([c, g, p, reale](const Variant& codice, Variant& parametri) {
            const int b = parametri.lbound();
            if (*p)
                (*p)(codice.toInt32());
            c->push_back({codice.toInt32(), parametri.at(b + 1).text()});
            if (!g->isEmpty() && parametri.at(b + 1).text().contains(*g))
                return Variant::list({Variant::integer(99), QStringLiteral("guasto simulato")});
            return reale->Elabora(codice, parametri);
        });
    }};
};

} // namespace velmo::test
