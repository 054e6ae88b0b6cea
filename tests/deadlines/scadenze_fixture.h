#pragma once
// The deadline windows on the shared session fixture (OPER9, area 001, clock pinned at
// 10/06/2025 09:30:15) with practices assigned for competence around that day, a local
// database for the staged report rows and the report definitions of the source tree.

#include "deadlines/registrazioni.h"
#include "maintenance/registrazioni.h"
#include "platform/report/control.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forms/screenshot.h"
#include "support/sessione_fixture.h"

#include <QPrinter>

namespace velmo::test {

class ScadenzeFixture : public SessioneFixture {
protected:
    // Practices (movement 4, competence), on 10/06/2025 09:30:
    //   P1 E ...0201 RAG (AMM), by OPER6, due 09/06 (overdue 1 day), COMUNE DI VALDORIA
    //   P2 E ...0202 UPROT (PROT), by OPER9, due 10/06 00:00 (overdue 0 days), VERDI GIUSEPPE
    //   P3 U ...0203 PERS (AMM), by OPER8, due 12/06, private, FORNITURE SANITARIE
    //   P4 E ...0204 RAG (AMM), due 01/06, closed (movement 5)
    //   P5 U ...0201 (the number of P1, outgoing) RAG, due 05/06, closed (movement 5)
    //   P6 E ...0206 IGIEN (SAN), due 20/06, O'NEIL ANNA
    // P1 has a reminder of the accounts office.
    QString righeDiProva() const override
    {
        return QStringLiteral(R"sql(
DELETE FROM Tab_Iter_Documento; DELETE FROM Tab_Iter_Destinatari; DELETE FROM Tab_Iter_Trasmissioni;
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico,
    Tab_ComuneUbicazione, Tab_Attivo)
VALUES (950, '001', 'O''NEIL ANNA', 'VIA LUNGA', '2', 'L001', 1);
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo,
    Tab_DataRicezione, Tab_OraRicezione, Tab_SedeRicezione, Tab_CodiceOpeReg, Tab_UfficioRegistrazione,
    Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_Annotazioni, Tab_SoggPrivacy, Tab_StatoProtocollo,
    Tab_ComponenteUfficio, Tab_ProtDocArrivo, Tab_DataProtDocArrivo, Tab_ProtocolloTemporaneo, Tab_RegistroTemporaneo)
VALUES
 ('001', 'E', '20250000201', '2025-05-02 00:00:00', '2025-05-01 00:00:00', '10:15', 'PROT', 'OPER9', 'UPROT',
  'RICHIESTA DI RIMBORSO', 'LET', 1, 'Urgente', 'N', 'A', 1, '45/B', '2025-04-30 00:00:00', '0000012', '2025T0AB1007'),
 ('001', 'E', '20250000202', '2025-05-03 00:00:00', NULL, '', 'PROT', 'OPER9', 'UPROT',
  'DOMANDA DI ACCESSO AGLI ATTI', 'LET', 3, '', 'N', 'A', 1, '', NULL, '', ''),
 ('001', 'U', '20250000203', '2025-05-04 00:00:00', NULL, '', 'AMM', 'OPER8', 'PERS',
  'PROCEDIMENTO DISCIPLINARE', 'LET', 2, 'Riservata', 'S', 'A', 1, '', NULL, '', ''),
 ('001', 'E', '20250000204', '2025-05-05 00:00:00', NULL, '', 'PROT', 'OPER9', 'UPROT',
  'FATTURA GIA PAGATA', 'LET', 2, '', 'N', 'A', 1, '', NULL, '', ''),
 ('001', 'U', '20250000201', '2025-05-06 00:00:00', NULL, '', 'AMM', 'OPER7', 'RAG',
  'RISPOSTA GIA INVIATA', 'LET', 1, '', 'N', 'A', 1, '', NULL, '', ''),
 ('001', 'E', '20250000206', '2025-05-07 00:00:00', NULL, '', 'PROT', 'OPER9', 'UPROT',
  'SEGNALAZIONE IGIENICA', 'LET', 950, '', 'N', 'A', 1, '', NULL, '', '');
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni, Tab_DataEvasione)
VALUES
 ('001', 'E', '20250000201', '20250502101500', 4, 'UPROT', 'OPER6', 'Istruire la pratica', '2025-06-09 00:00:00'),
 ('001', 'E', '20250000202', '20250503090000', 4, 'UPROT', 'OPER9', '', '2025-06-10 00:00:00'),
 ('001', 'U', '20250000203', '20250504090000', 4, 'PERS', 'OPER8', '', '2025-06-12 00:00:00'),
 ('001', 'E', '20250000204', '20250505090000', 4, 'UPROT', 'OPER9', '', '2025-06-01 00:00:00'),
 ('001', 'E', '20250000204', '20250520090000', 5, 'RAG', 'OPER7', 'Evasa', NULL),
 ('001', 'U', '20250000201', '20250506090000', 4, 'RAG', 'OPER7', '', '2025-06-05 00:00:00'),
 ('001', 'U', '20250000201', '20250521090000', 5, 'RAG', 'OPER7', 'Evasa', NULL),
 ('001', 'E', '20250000206', '20250507090000', 4, 'UPROT', 'OPER9', '', '2025-06-20 00:00:00');
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
VALUES
 ('001', 'E', '20250000201', '20250502101500', 'RAG', 1, 1, '2025-05-02 00:00:00', 'a Conti'),
 ('001', 'E', '20250000201', '20250502101500', 'PERS', 0, 2, '2025-05-02 00:00:00', ''),
 ('001', 'E', '20250000202', '20250503090000', 'UPROT', 0, 1, '2025-05-03 00:00:00', ''),
 ('001', 'U', '20250000203', '20250504090000', 'PERS', 0, 1, '2025-05-04 00:00:00', ''),
 ('001', 'E', '20250000204', '20250505090000', 'RAG', 0, 1, '2025-05-05 00:00:00', ''),
 ('001', 'U', '20250000201', '20250506090000', 'RAG', 0, 1, '2025-05-06 00:00:00', ''),
 ('001', 'E', '20250000206', '20250507090000', 'IGIEN', 0, 1, '2025-05-07 00:00:00', '');
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest, Tab_principale)
VALUES ('001', 'U', '20250000203', 2, 'S'), ('001', 'U', '20250000203', 3, 'N');
INSERT INTO Tab_ProSolleciti (Tab_Ente, Tab_Protocollo, Tab_DataSollecito, Tab_UfficioCompetente,
    Tab_PersonaContattata, Tab_Risposta)
VALUES ('001', '20250000201', '2025-06-05 00:00:00', 'RAG', 'Conti Marco', 'In lavorazione');
)sql");
    }

    void SetUp() override
    {
        SessioneFixture::SetUp();
        locale = preparaStampe();
        deadlines::registraFormScadenze();
        maintenance::registraFormManutenzione();
    }

    void TearDown() override
    {
        core::gDBTabLocal.reset();
        SessioneFixture::TearDown();
    }

    static void operatore(int livello) { operatoreDemo(livello); }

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
    QStringList staged(int n) const { return righeReport(locale, n); }
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }

    QString locale;
    static constexpr const char* P1 = "20250000201";
    static constexpr const char* P2 = "20250000202";
    static constexpr const char* P3 = "20250000203";
    static constexpr const char* P6 = "20250000206";
};

} // namespace velmo::test
