// Step 7: a document registered under a past number, then the legal register: the
// definitive print of the registrations after the last saved one and their export for
// the CD. Every listed registration must be on the printed register and in the files,
// and marked.
#include "giornata.h"
#include "passi.h"

#include "core/records.h"
#include "platform/system/system.h"
#include "platform/variant/vb.h"
#include "platform/ui/controls/listview.h"
#include "recovery/frmrecuperaproto.h"
#include "reports/frmstamparegistro.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {
constexpr const char* Passo = "step 7 (past number, definitive print, CD export)";
}

void passo7()
{
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();

    // A registration under a past number, early in the year: a low number fits only the
    // dates before the year's other registrations (in the first days of a year, last year's).
    const QDate oggi = clock::now().date();
    const QDate data(oggi.dayOfYear() > 3 ? oggi.year() : oggi.year() - 1, 1, 2);
    const QString anno = QString::number(data.year());
    const QString passato = anno + QStringLiteral("0000100");
    ASSERT_TRUE(menu(QStringLiteral("MnuRecuperaProto"), Passo));
    auto* r = finestra<recovery::FrmRecuperaProto>(recovery::NomeFrmRecuperaProto);
    ASSERT_TRUE(r) << Passo << ": \"Recupera Protocolli\" opened no window";
    barra(QStringLiteral("NUOVO"), Passo);
    premi(r->OptTipoProtocollo(0), Passo);
    scrivi(r->TxtAnnoProtocollo, anno);
    scrivi(r->txtNumeroProtocollo, QStringLiteral("100"));
    scrivi(r->DataProtocollo, data.toString(QStringLiteral("dd/MM/yyyy")));
    scrivi(r->OraRicezione, QStringLiteral("10:30"));
    scrivi(r->CodiceMitDest, QStringLiteral("2\r"));
    scrivi(r->CodTipoDoc, QStringLiteral("FAT\r"));
    scrivi(r->Oggetto, QStringLiteral("FATTURA RITROVATA IN ARCHIVIO"));
    scrivi(r->CodSedeRic, QStringLiteral("AMM\r"));
    scrivi(r->CodUfficio, QStringLiteral("RAG\r"));
    scrivi(r->CodOperatore, QStringLiteral("1\r"));
    barra(QStringLiteral("REGISTRA"), Passo);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Registrazione effettuata con successo")}) << Passo;
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_TipoProtocollo || '|' || Tab_Oggetto FROM Tab_Protocollo WHERE "
                                   "Tab_NumeroProtocollo = '%1'")
                        .arg(passato)),
              QStringLiteral("E|FATTURA RITROVATA IN ARCHIVIO"))
        << Passo << ": the past number is not in the register";
    barra(QStringLiteral("ESCI"), Passo);

    // The definitive print and the export, in "Scarico Protocolli su CD".
    dialoghi().reset();
    QStringList elencati;
    QString stampato, cartella;
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        auto& f = dynamic_cast<reports::FrmStampaRegistro&>(w);
        premi(f.AvviaRicerca, Passo);
        for (const QString& riga : righe(f.LwProtocolli))
            elencati << riga.section(u'|', 1, 1);
        // The preview: printed from it to the printer (a PDF file here), then closed.
        const QString pdf = giornata().lavoro + QStringLiteral("/registro.pdf");
        dialoghi().queueModal([&](QWidget& anteprima) {
            auto* dialogo = qobject_cast<QPrintPreviewDialog*>(&anteprima);
            auto* pagine = anteprima.findChild<QPrintPreviewWidget*>();
            if (!dialogo || !pagine) {
                ADD_FAILURE() << Passo << ": the register's preview has no pages to print";
                return;
            }
            dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialogo->printer()->setOutputFileName(pdf);
            // The preview's own print, to its printer.
            pagine->print();
        });
        premi(f.btnStampa, Passo);
        stampato = test::pdfPages(pdf).join(u' ');
        premi(f.btnMasterizz, Passo);
        cartella = system::programFolder() + QStringLiteral("/documenti/appoggio/");
        premi(f.btnUscita, Passo);
    });
    menu(QStringLiteral("mnuregprotgiorn"), Passo);
    ASSERT_TRUE(visto) << Passo << ": \"Scarico Protocolli su CD\" did not open";
    EXPECT_TRUE(elencati.contains(passato)) << Passo << ": the past-number registration " << passato.toStdString()
                                            << " is not listed; listed: " << visti(elencati).toStdString();

    QString esportato;
    for (const QFileInfo& f : QDir(cartella).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& t : QDir(f.filePath()).entryInfoList({QStringLiteral("*_Tab_protocollo_*")}))
            esportato += QString::fromLatin1(test::readFile(t.filePath()));
    for (const QString& numero : elencati) {
        const QString marca =
            leggi(QStringLiteral("SELECT Tab_Stampato FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '%1'").arg(numero));
        EXPECT_TRUE(stampato.contains(numero.right(7)))
            << Passo << ": registration " << numero.toStdString() << " was listed, and is marked \""
            << marca.toStdString() << "\", but is not on the printed register";
        EXPECT_TRUE(esportato.contains(numero))
            << Passo << ": registration " << numero.toStdString() << " was listed but is not in the CD files";
        EXPECT_EQ(marca, QStringLiteral("M")) << Passo << ": registration " << numero.toStdString()
                                              << " is not marked saved";
    }
    // And the other way: whatever the files hold was on the printed register.
    for (const QString& riga : esportato.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString numero = riga.section(u'|', 2, 2);
        EXPECT_TRUE(stampato.contains(numero.right(7)))
            << Passo << ": registration " << numero.toStdString() << " is in the CD files but not on the printed register";
    }
    EXPECT_FALSE(elencati.isEmpty()) << Passo << ": nothing was listed; messages: " << visti(messaggi()).toStdString();
}

} // namespace velmo::giornata
