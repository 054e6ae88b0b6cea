#include "riepfascicoli_fixture.h"

#include "classification/riepfascicoli_regole.h"
#include "support/xlsxreader.h"

#include "platform/system/system.h"

#include <QFileDialog>

using namespace velmo;
using namespace velmo::classification;
using namespace velmo::test;

namespace riepfascicoli_esporta {

class Esporta : public RiepFascicoliFixture {
protected:
    void SetUp() override
    {
        RiepFascicoliFixture::SetUp();
        popola();
        core::gOperatore.AbilPrivacy = QStringLiteral("N");
    }
    // The save dialog answered with `file` ("" keeps the proposed name, in the work folder).
    void scegli(const QString& file)
    {
        dialoghi.queueModal([this, file](QWidget& w) {
            auto& d = dynamic_cast<QFileDialog&>(w);
            proposto = d.selectedFiles().value(0);
            cartella = d.directory().absolutePath();
            filtro = d.nameFilters().join(u';');
            if (file.isEmpty())
                d.setDirectory(dir.path());
            else
                d.selectFile(file);
            QMetaObject::invokeMethod(&d, "accept");
        });
    }
    QString proposto, cartella, filtro;
};

} // namespace riepfascicoli_esporta

using namespace riepfascicoli_esporta;

// The list of a class as the sheet holds it: headings, incoming and outgoing columns, the
// further recipients of the latest movement on lines of their own (with the sending
// office when that movement is a taking in charge), a registration without iter, masked
// texts, quotes, date cells and cells left empty.
TEST_F(Esporta, ListReadBackFromTheWorkbook)
{
    auto& f = apri();
    clic(f, Classe);
    ASSERT_EQ(numeri(f), (QStringList{R1, R2, R3, R5}));
    nuoveChiamate();
    scegli(QString());
    f.CmdEsporta_Click();
    EXPECT_TRUE(proposto.endsWith("/Protocolli Classificati.xlsx")) << proposto.toStdString();
    EXPECT_EQ(cartella, QDir(velmo::system::documentsFolder()).absolutePath()) << "proposed in the documents";
    EXPECT_EQ(filtro, "File Excel (*.xlsx)");
    EXPECT_EQ(dialoghi.modals().at(0).objectName, "CDiag1");
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{riepfascicoli::MsgCompletato});
    EXPECT_TRUE(f.isEnabled());

    const auto chiamate = nuoveChiamate();
    ASSERT_EQ(chiamate.size(), 4u) << "one iter read per listed registration";
    EXPECT_EQ(chiamate[1].insieme, "Protocollo");
    EXPECT_EQ(chiamate[1].istruzione, istruzioneIter("001", R2));

    const auto s = leggiXlsx(dir.file("Protocolli Classificati.xlsx"));
    ASSERT_TRUE(s.letto) << s.errore.toStdString();
    EXPECT_EQ(s.testo("A1"), "Documenti appartenenti alla classe:");
    EXPECT_EQ(s.testo("A2"), "02.01.01 - RICOVERI");
    EXPECT_EQ(s.riga(3, 11), QStringList(11, QString()));
    EXPECT_EQ(s.riga(4, 11), intestazioniFoglio());
    const QString stelle(35, u'*');

    QStringList r5 = s.riga(5, 11);
    const QString ufficioR1 = r5.takeLast();
    EXPECT_EQ(r5, (QStringList{"E", R1, r5[2], "RICHIESTA \"URGENTE\" DI RICOVERO DELL'ASSISTITO", "VERDI GIUSEPPE",
                               f.LwNomi->listItems().item(1)->subItem(5), "Protocollo Generale - Ufficio Protocollo", "",
                               "Trasmissione", "Ufficio Protocollo"}));
    EXPECT_EQ(s.cella("C5")->data(), QDate(2025, 3, 31));
    EXPECT_EQ(s.cella("B5")->tipo, "s");
    QStringList destinatari{ufficioR1, s.testo("K6"), s.testo("K7")};
    destinatari.sort();
    EXPECT_EQ(destinatari, (QStringList{"Gestione del Personale", "Igiene Pubblica", "Ragioneria"}));
    for (int r : {6, 7}) {
        QStringList riga = s.riga(r, 10);
        EXPECT_EQ(riga, QStringList(10, QString())) << "row " << r << ": K only";
    }

    EXPECT_EQ(s.riga(8, 11), (QStringList{"U", R2, s.testo("C8"), stelle, "Dipartimento Amministrativo - Gestione del Personale",
                                          "", stelle, stelle, "Preso in carico da",
                                          "Ragioneria", "Gestione del Personale"}));
    EXPECT_EQ(s.cella("C8")->data(), QDate(2025, 4, 1));
    EXPECT_EQ(s.riga(9, 11), (QStringList{"", "", "", "", "", "", "", "", "", "Igiene Pubblica", "Ufficio Protocollo"}));

    EXPECT_EQ(s.riga(10, 11), (QStringList{"E", R3, s.testo("C10"), "DIMISSIONI", "FORNITURE SANITARIE EMILIANE SRL",
                                           f.LwNomi->listItems().item(3)->subItem(5), "", "", "", "", ""}));
    EXPECT_FALSE(s.cella("G10")) << "no iter: nothing written";
    EXPECT_EQ(s.riga(11, 8), (QStringList{"U", R5, s.testo("C11"), stelle, "", "", stelle, stelle}));
    EXPECT_EQ(s.ultimaRiga(), 11);
}

// The sheet follows the list as sorted, and heads it with the last listing: a dossier.
TEST_F(Esporta, SortedListOfADossier)
{
    auto& f = apri();
    clic(f, "02|01|01|1");
    f.LwNomi_ColumnClick(f.LwNomi->columnHeaders().item(2));
    f.LwNomi_ColumnClick(f.LwNomi->columnHeaders().item(2));
    ASSERT_EQ(numeri(f), (QStringList{R3, R2, R1}));
    const QString file = dir.file("fascicolo.xlsx");
    scegli(file);
    f.CmdEsporta_Click();
    const auto s = leggiXlsx(file);
    EXPECT_EQ(s.testo("A1"), "Documenti inseriti nel fascicolo:");
    EXPECT_EQ(s.testo("A2"), "02.01.01.1 - RICOVERI PROGRAMMATI");
    EXPECT_EQ(s.testo("B5"), R3);
    EXPECT_EQ(s.testo("B6"), R2);
    EXPECT_EQ(s.testo("B8"), R1);
}

// Nothing listed: no dialog. Dialog cancelled: nothing, no message. A failed iter read
// names the registration and writes no file; a file that cannot be written is reported,
// never announced as generated. The form is enabled again every time.
TEST_F(Esporta, NothingWrittenUnlessComplete)
{
    auto& f = apri();
    f.CmdEsporta_Click();
    EXPECT_TRUE(dialoghi.modals().empty());

    clic(f, Classe);
    dialoghi.queueModal([](QWidget& w) { QMetaObject::invokeMethod(&w, "reject"); });
    f.CmdEsporta_Click();
    EXPECT_EQ(dialoghi.modals().size(), 1u);
    EXPECT_TRUE(dialoghi.messages().empty());

    *guasto = QStringLiteral("Tab_Iter_Documento.Tab_NumeroProtocollo = '20250030002'");
    const QString file = dir.file("elenco.xlsx");
    scegli(file);
    f.CmdEsporta_Click();
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{riepfascicoli::MsgErroreIter + R2});
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(f.isEnabled());

    guasto->clear();
    resetScriptedUi();
    // The folder chosen in the dialog is gone by the time the file is written.
    QDir().mkpath(dir.file("manca"));
    dialoghi.queueModal([this](QWidget& w) {
        auto& d = dynamic_cast<QFileDialog&>(w);
        d.selectFile(dir.file("manca/elenco.xlsx"));
        QMetaObject::invokeMethod(&d, "accept");
        QDir(dir.file("manca")).removeRecursively();
    });
    f.CmdEsporta_Click();
    ASSERT_EQ(dialoghi.messages().size(), 1u);
    EXPECT_TRUE(dialoghi.messages().at(0).text.startsWith(riepfascicoli::MsgNonSalvato));
    EXPECT_TRUE(f.isEnabled());
}

// A recipient whose office is not among the offices is left out of its movement's lines;
// a movement left without recipients still gives its own line.
TEST_F(Esporta, RecipientsOfAnUnknownOfficeLeftOut)
{
    esegui(R"(
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe)
VALUES ('001', 'U', '20250030005', '20250404100000', 2, 'IGIEN', 'OPERX');
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente)
VALUES ('001', 'E', '20250030001', '20250331143005', 'NOUFF', 0),
    ('001', 'U', '20250030005', '20250404100000', 'NOUFF', 0);
)");
    // Each line's movement and recipient office.
    auto righe = [](const char* numero) {
        const Variant v = core::Caricadati(QStringLiteral("Protocollo"), istruzioneIter("001", numero), core::gSrvGenerale.ProgID,
                                           core::gSrvGenerale.Oggetto, 2);
        QStringList out;
        for (int r = v.lbound(2); r <= v.ubound(2); ++r)
            out << v.at(v.lbound(1) + 2, r).text() + u'|' + v.at(v.lbound(1) + 4, r).text();
        out.sort();
        return out;
    };
    EXPECT_EQ(righe(R1), (QStringList{"Presa in carico|", "Trasmissione|Gestione del Personale", "Trasmissione|Igiene Pubblica",
                                      "Trasmissione|Ragioneria"}));
    EXPECT_EQ(righe(R5), QStringList{"Trasmissione|"});
}
