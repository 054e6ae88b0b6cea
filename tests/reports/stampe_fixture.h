#pragma once
// The periodic prints on the shared session fixture (OPER9, area 001, clock pinned at
// 10/06/2025 09:30:15, so the dialog's default period runs from 10/05/2025) over the demo
// register, with a local database for the staged rows and the report definitions of the
// source tree. Added to the demo:
//   E 20250030001  06/06 by OPER6 (UPROT), unclassified, taken in charge by its own office only
//                  (never assigned), subject with an apostrophe
//   U 20250030002  07/06 by OPER7 (RAG), unclassified, private, never assigned
//   E 20250020881  its practice closed on 07/06 by 20250020880 (archived)

#include "platform/ui/forms/screenshot.h"
#include "reports/frmstampe.h"
#include "reports/registrazioni.h"
#include "support/sessione_fixture.h"

namespace velmo::test {

class StampeFixture : public SessioneFixture {
protected:
    QString righeDiProva() const override
    {
        return QStringLiteral(R"sql(
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataRegistrazione,
    Tab_DataProtocollo, Tab_SedeRicezione, Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia,
    Tab_Intestatario, Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_StatoProtocollo, Tab_SoggPrivacy, Tab_OraProtocollo,
    Tab_NumeroDocumenti)
VALUES
 ('001', 'E', '20250030001', '2025-06-06 00:00:00', '2025-06-06 00:00:00', 'PROT', 'OPER6', 'UPROT',
  'ESPOSTO DELL''ASSOCIAZIONE DEL QUARTIERE', 'LET', 1, '', '', '', 'A', 'N', '10:00:00', 3),
 ('001', 'U', '20250030002', '2025-06-07 00:00:00', '2025-06-07 00:00:00', 'AMM', 'OPER7', 'RAG',
  'SOLLECITO DI PAGAMENTO RISERVATO', 'LET', 2, '', '', '', 'A', 'S', '11:00:00', 1);
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_ProtoEvasione, Tab_DataChiusuraProcedimento)
VALUES
 ('001', 'E', '20250030001', '20250606100000', 3, 'UPROT', 'OPER6', '', NULL),
 ('001', 'U', '20250030002', '20250607110000', 3, 'RAG', 'OPER7', '', NULL),
 ('001', 'E', '20250020881', '20250607120000', 5, 'RAG', 'OPER7', '20250020880', '2025-06-07 00:00:00');
)sql");
    }

    void SetUp() override
    {
        SessioneFixture::SetUp();
        locale = preparaStampe();
        reports::registraFormStampe();
    }

    void TearDown() override
    {
        core::gDBTabLocal.reset();
        SessioneFixture::TearDown();
    }

    static void operatore(int livello) { operatoreDemo(livello); }

    reports::FrmStampe& apri() { return apriForm<reports::FrmStampe>(reports::NomeFrmStampe); }

    QStringList staged(int n) const { return righeReport(locale, n); }
    // One staged column of every row.
    QStringList colonna(int n) const
    {
        const QString r = querySql(locale, QStringLiteral("SELECT group_concat(IFNULL(Rep_Campo%1,''), '\n') FROM "
                                                          "(SELECT * FROM Tab_Report ORDER BY ID)")
                                               .arg(n, 2, 10, QLatin1Char('0')));
        return r.isEmpty() || r == u"<null>" ? QStringList() : r.split(u'\n');
    }
    int righeStaged() const { return querySql(locale, QStringLiteral("SELECT count(*) FROM Tab_Report")).toInt(); }

    // Titles of the previews shown from now on; a PNG of the next one when named.
    void anteprime(int quante = 1, const QString& png = {})
    {
        for (int i = 0; i < quante; ++i)
            scriptedUi().queueModal([this, png, i](QWidget& w) {
                titoli << w.windowTitle();
                if (!png.isEmpty() && i == 0)
                    ui::saveScreenshot(w, file(png));
            });
    }
    int previste() const { return int(scriptedUi().modals().size()); }
    QString file(const QString& nome) const
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + nome;
    }

    QString locale;
    QStringList titoli;
};

} // namespace velmo::test
