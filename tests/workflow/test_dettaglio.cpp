// The delivery detail over the in-tray: the fields, the privacy mark, the iter history
// with the recipients of each delivery, and the viewer and attachments by name.

#include "incarico_fixture.h"

#include "platform/ui/controls/textbox.h"

using namespace velmo;
using namespace velmo::workflow;

namespace test_dettaglio {

// Tests of the detail panel that opens over the in-tray, on the data of IncaricoFixture. A test
// sets the operator, opens the in-tray and calls apri() on a practice; it then reads the panel's
// fields or presses its buttons by index: 0 leaves, 1 opens the viewer, 2 the attachments, 3 shows
// or hides the iter. The operator comes first because the list and the masking depend on it.
class Dettaglio : public test::IncaricoFixture {
protected:
    void apri(FrmInCarico& f, const QString& numero)
    {
        // The row is looked up by number, so the tests do not rely on the order of the list. The
        // double click works on the selected row, hence the selection before it.
        f.lswArrivo->setSelectedItem(f.lswArrivo->listItems().item(linea(f, numero)));
        f.lswArrivo_DblClick();
    }
};

TEST_F(Dettaglio, DoppioClicSuElencoVuotoNonFaNulla)
{
    operatore(QStringLiteral("OPER6"));
    auto& f = apriInCarico();
    // This option is chosen because it leaves OPER6 with an empty list once the search is run
    // again.
    f.ChkAltri->setValue(true);
    f.Command1_Click();
    // The test makes sense only on an empty list: with a row present the double click could
    // rightly open the panel.
    ASSERT_EQ(f.lswArrivo->listItems().count(), 0);
    f.lswArrivo_DblClick();
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(Dettaglio, CampiDellaConsegnaEStoriaConDestinatari)
{
    operatore(QStringLiteral("OPER8"));
    auto& f = apriInCarico();
    apri(f, QStringLiteral("20250020879"));
    EXPECT_FALSE(f.Picture1->isHidden());
    EXPECT_TRUE(f.lswIter->isHidden());
    EXPECT_EQ(f.TxtTipoProto->text(), QStringLiteral("E"));
    EXPECT_EQ(f.txtNumeroProto->text(), QStringLiteral("20250020879"));
    // Compared with the list and not with a fixed date: the panel must show what the row shows.
    // Item 1 is taken to be the practice just opened.
    EXPECT_EQ(f.TxtDataP->text(), f.lswArrivo->listItems().item(1)->subItem(2));
    // Date and time are two spaces apart here, while the same moment in the iter below has a
    // single space.
    EXPECT_EQ(f.TxtDT->text(), QStringLiteral("04/06/2025  10:15:30"));
    EXPECT_EQ(f.TxtUff->text(), QStringLiteral("Protocollo Generale - Ufficio Protocollo"));
    EXPECT_EQ(f.TxtTT->text(), QStringLiteral("Trasmesso per Copia Conoscenza"));
    EXPECT_EQ(f.TxtMD->text(), QStringLiteral("FORNITURE SANITARIE EMILIANE SRL"));
    EXPECT_EQ(f.TxtNT->text(), QStringLiteral("Verificare la congruità con l'ordine"));
    // The demo's deadline falls three days after the day the database was made.
    const QString scadenza = leggi(QStringLiteral("SELECT strftime('%d/%m/%Y', Tab_DataEvasione) FROM Tab_Iter_Documento "
                                                  "WHERE Tab_NumeroProtocollo = '20250020879'"));
    EXPECT_EQ(f.TxtDE->text(), scadenza);
    // No urgency on this delivery, so the field stays empty.
    EXPECT_TRUE(f.TxtEmergenza->text().isEmpty());

    // "Iter": the assignment with its two recipients right after it.
    f.btnTB_Click(3);
    ASSERT_FALSE(f.lswIter->isHidden());
    // One assignment and two recipients. Stops here if the count differs, because the lines that
    // follow are read by position.
    ASSERT_EQ(f.lswIter->listItems().count(), 3);
    // The helper riga joins the columns of a line with '|', so a whole movement is compared at
    // once.
    EXPECT_EQ(riga(*f.lswIter, 1), QStringLiteral("04/06/2025 10:15:30|Assegnazione|Protocollo Generale|Ufficio Protocollo|"
                                                  "OPER6|Verificare la congruità con l'ordine"));
    EXPECT_EQ(f.lswIter->listItems().item(2)->subItem(1), QStringLiteral("                   a:"));
    // The two recipients (same assignment date); an office as a whole leaves the component empty.
    QStringList destinatari{riga(*f.lswIter, 2).section(u'|', 2), riga(*f.lswIter, 3).section(u'|', 2)};
    // Sorted before comparing, since equal dates leave the order of the two open. The first two
    // columns, date and "a:", were cut away by section.
    destinatari.sort();
    EXPECT_EQ(destinatari, (QStringList{"Dipartimento Amministrativo|Gestione del Personale||",
                                        "Dipartimento Amministrativo|Ragioneria|Conti Marco|Liquidare entro la scadenza"}));
    // The heading of this column depends on the ASL code; the next test sets 391 and finds another
    // one.
    EXPECT_EQ(f.lswIter->columnHeaders().item(4)->text(), QStringLiteral("Ufficio"));
    // Pressed again: hidden and cleared.
    f.btnTB_Click(3);
    EXPECT_TRUE(f.lswIter->isHidden());
    // The lines are removed as well as hidden, so pressing the button again does not add them
    // twice.
    EXPECT_EQ(f.lswIter->listItems().count(), 0);
    // "Esci" hides the panel and keeps its fields.
    f.btnTB_Click(0);
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_EQ(f.txtNumeroProto->text(), QStringLiteral("20250020879"));
}

// Checks the order of the iter and which movements show their recipients, on a practice given
// three more movements.
TEST_F(Dettaglio, MovimentiInOrdineDestinatariSoloSotto247)
{
    operatore(QStringLiteral("OPER9"));
    // Set before the in-tray is opened; it changes the heading checked at the end.
    core::gParametri.CodiceASL = QStringLiteral("391");
    // By date the types run 3, 7, 5, so a list sorted by type would not pass. Recipients are added
    // both to the 7 of 20 May and to the 3 of 12 May, with no assignment date.
    esegui(QStringLiteral(
        "INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni) VALUES "
        "('001', 'E', '20250020873', '20250512090000', 3, 'PERS', 'OPER8', 'preso'),"
        "('001', 'E', '20250020873', '20250520090000', 7, 'PERS', 'OPER8', 'inoltro'),"
        "('001', 'E', '20250020873', '20250525090000', 5, 'PERS', 'OPER8', 'chiusa');"
        "INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, Tab_DataEffettivaAssegnazione) VALUES "
        "('001', 'E', '20250020873', '20250520090000', 'IGIEN', 1, 1, NULL),"
        "('001', 'E', '20250020873', '20250512090000', 'IGIEN', 0, 1, NULL);"));
    auto& f = apriInCarico();
    apri(f, QStringLiteral("20250020873"));
    f.btnTB_Click(3);
    QStringList testi;
    for (int i = 1; i <= f.lswIter->listItems().count(); ++i)
        testi << f.lswIter->listItems().item(i)->text() + u' ' + f.lswIter->listItems().item(i)->subItem(1).trimmed();
    // The recipient stored under the type 3 movement of 12 May does not appear, while the one
    // under type 7 does. Its missing assignment date gives an empty first column, which is why
    // that entry begins with a space.
    EXPECT_EQ(testi, (QStringList{"11/05/2025 00:00:00 Assegnazione", "11/05/2025 a:", "11/05/2025 a:",
                                  "12/05/2025 09:00:00 Presa in carico", "20/05/2025 09:00:00 Inoltro", " a:",
                                  "25/05/2025 09:00:00 Pratica evasa"}))
        << testi.join(u'\n').toStdString();
    EXPECT_EQ(f.lswIter->columnHeaders().item(4)->text(), QStringLiteral("Unità Operativa"));
    // A movement without notes and a deadline left empty.
    EXPECT_TRUE(f.TxtNT->text().isEmpty());
    EXPECT_TRUE(f.TxtDE->text().isEmpty());
}

// Without the privacy right the practice can still be opened, but its subject and correspondent
// are masked.
TEST_F(Dettaglio, RiservatoPerIlPannelloIntero)
{
    operatore(QStringLiteral("OPER9"), QStringLiteral("N"));
    auto& f = apriInCarico();
    apri(f, QStringLiteral("20250020872"));
    // Subject and correspondent have masks of different lengths, 41 and 36 asterisks, while the
    // deadline stays readable.
    EXPECT_EQ(f.OggettoX->text(), QString(41, QLatin1Char('*')));
    EXPECT_EQ(f.TxtMD->text(), QString(36, QLatin1Char('*')));
    EXPECT_EQ(f.TxtDE->text(), QStringLiteral("30/06/2025"));
    f.btnTB_Click(1);
    f.btnTB_Click(2);
    // One refusal for each of the two buttons, and the next check makes sure that no window was
    // opened behind the message.
    EXPECT_EQ(messaggi(), (QStringList{MsgDocumentoRiservato, MsgDocumentoRiservato}));
    EXPECT_TRUE(test::scriptedUi().modals().empty());
}

TEST_F(Dettaglio, VisoreEAllegatiApertiPerNome)
{
    operatore(QStringLiteral("OPER9"));
    QStringList ricevuti;
    // Registers a form that has the text boxes a caller may fill and, once activated, adds its
    // name, title and filled boxes to ricevuti.
    const auto finta = [&](const QString& nome) {
        ui::registerForm(nome, [&ricevuti, nome] {
            auto f = std::make_unique<ui::Form>(nome);
            // One set of boxes serves both forms. Those the caller does not fill stay empty and
            // are skipped when the record is made.
            for (const char* c : {"txtAnno", "TxtNumero", "TxtEU", "lblnumprot", "TxtForm"})
                new ui::TextBox(QString::fromLatin1(c), f.get());
            // The fields are read on activation, after the caller has filled them; at creation
            // they would still be empty. The lambda keeps a plain pointer because the form itself
            // is handed over on return.
            QObject::connect(f.get(), &ui::Form::activated, f.get(), [&ricevuti, p = f.get()] {
                QStringList v{p->objectName(), p->windowTitle()};
                // Children come in the order they were created, so the record has txtAnno before
                // TxtNumero and TxtEU, as the comparison below expects.
                for (ui::TextBox* t : p->findChildren<ui::TextBox*>())
                    if (!t->text().isEmpty())
                        v << t->objectName() + u'=' + t->text();
                ricevuti << v.join(u'|');
            });
            return f;
        });
    };
    finta(QStringLiteral("FrmVisDocu1"));
    finta(QStringLiteral("frmProtAllegati"));
    auto& f = apriInCarico();
    apri(f, QStringLiteral("20250020873"));
    // Queued before the click that opens the window. The activation is called by hand, since the
    // record is made on that signal.
    test::scriptedUi().queueModal([](QWidget& w) { dynamic_cast<ui::Form&>(w).activate(); });
    f.btnTB_Click(1);
    test::scriptedUi().queueModal([](QWidget& w) { dynamic_cast<ui::Form&>(w).activate(); });
    f.btnTB_Click(2);
    // Both windows must have left a record before they are read by position.
    ASSERT_EQ(ricevuti.size(), 2) << ricevuti.join(u'\n').toStdString();
    EXPECT_TRUE(ricevuti.at(0).startsWith(
        QStringLiteral("FrmVisDocu1|Visualizza i Documenti Scannerizzati collegati al Protocollo 20250020873|")));
    // The viewer gets the number in parts: 20250020873 becomes the year 2025 and the sequence
    // 0020873, zeros included, with the type E in a box of its own.
    EXPECT_TRUE(ricevuti.at(0).contains(QStringLiteral("txtAnno=2025|TxtNumero=0020873|TxtEU=E")))
        << ricevuti.at(0).toStdString();
    // The attachments window gets the whole number instead, along with the name of the form that
    // called it.
    EXPECT_TRUE(ricevuti.at(1).contains(QStringLiteral("lblnumprot=20250020873|TxtForm=FRMINCARICO")))
        << ricevuti.at(1).toStdString();
}

} // namespace test_dettaglio
