// A stored registration into the registration form: every control filled from the
// record, whether it may be changed, its iter with the recipients of each movement, and
// the detail of a linked registration with the privacy masking.

#include "protocollo_fixture.h"

using namespace velmo;
using namespace velmo::core;
using velmo::registration::FrmProtocollo;

namespace {

// Adds nothing to the fixture; the separate type gives these tests a suite of their own.
class ConsultaProtocollo : public test::ProtocolloFixture {};

// Compares the whole form with one stored registration, from the texts to the frames and flags
// that follow from it.
TEST_F(ConsultaProtocollo, EveryControlFilledFromTheStoredRegistration)
{
    FrmProtocollo& f = apri();
    // Opens the search panel first, so that finding it hidden further down shows that displaying a
    // registration closes it.
    f.ELABORATBAR("CERCA");
    mostra(f, "E", "20250020879");

    EXPECT_TRUE(f.OptTipoProtocollo(0)->value());
    EXPECT_FALSE(f.OptTipoProtocollo(1)->value());
    EXPECT_EQ(f.StatoProto->caption(), "A T T I V O");
    EXPECT_EQ(f.StatoProto->tag(), "A");
    EXPECT_EQ(f.StatoProto->toolTip(), "");
    // Texts are compared exactly, including the blank that ends "118/2025 ". The last two boxes
    // must be empty, as this registration has no emergency references.
    const std::pair<ui::TextBox*, QString> caselle[] = {
        {f.txtNumeroProtocollo, "20250020879"}, {f.DataRegistrazione, "04/06/2025"},
        {f.DataProtocollo, "04/06/2025"}, {f.DataRicezione, "04/06/2025"}, {f.OraProtocollo, "10:05:12"},
        {f.OraRicezione, "08:45"}, {f.Text1, "118/2025 "}, {f.Text2, "30/05/2025"}, {f.CodiceMitDest, "2"},
        {f.CodTipoDoc, "FAT"}, {f.CodSedeRic, "PROT"}, {f.CodUfficio, "UPROT"}, {f.CodOperatore, "2"},
        {f.txM, "N"}, {f.TxtNEme, ""}, {f.TxtREme, ""}};
    for (const auto& [casella, atteso] : caselle)
        EXPECT_EQ(casella->text(), atteso) << casella->objectName().toStdString();
    const std::pair<ui::Label*, QString> etichette[] = {
        {f.DescMitDest, "FORNITURE SANITARIE EMILIANE SRL - VIA DELL'INDUSTRIA - VALDORIA"},
        {f.DescTipoDoc, "Fattura"}, {f.DescSedeRic, "Protocollo Generale"}, {f.DescUfficio, "Ufficio Protocollo"},
        {f.DescOperatore, "Rossi Mario"}};
    for (const auto& [etichetta, atteso] : etichette)
        EXPECT_EQ(etichetta->caption(), atteso) << etichetta->objectName().toStdString();
    // Displaying a registration leaves the bare office code in the Tag, without a bar or
    // description.
    EXPECT_EQ(f.CodUfficio->tag(), "UPROT");
    EXPECT_EQ(f.Oggetto->text(), "FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE");
    EXPECT_EQ(f.Annotazioni->text(), "Pagamento a 30 giorni");
    EXPECT_EQ(f.Check1->value(), ui::CheckBox::Unchecked);
    EXPECT_EQ(f.CmdMitt->caption(), "Mittente");
    EXPECT_FALSE(f.Frame4->isHidden());

    EXPECT_TRUE(f.PicRicerca->isHidden());
    // List positions count from 1 here; 0 is what remains when nothing could be displayed.
    EXPECT_EQ(f.IndiceLista, 1);
    EXPECT_EQ(f.IndiceSelezionato, 1);
    EXPECT_TRUE(f.Modificabile);
    EXPECT_FALSE(f.ProtocolloUltimo) << "OPER9's latest is 20250020881";
    EXPECT_FALSE(f.FrP1->isEnabled());
    EXPECT_TRUE(f.FrP2->isEnabled());
    EXPECT_TRUE(f.Frame2->isEnabled());
    EXPECT_EQ(f.DatiProtocollo.count(), 30);
}

// Each case alters one registration, displays it in a new form, runs its own checks and then puts
// the row back, so that cases do not influence one another.
TEST_F(ConsultaProtocollo, StoredValuesShownByTheirRules)
{
    struct Caso {
        const char* nome;
        // Pasted into an UPDATE as it stands, so quotes and column names must already be valid
        // SQL.
        QString modifica; // SET clause on 20250020881 (type E)
        QString tipo;     // type the list row carries
        std::function<void(FrmProtocollo&)> verifica;
    };
    const QString num = "20250020881";
    const Caso casi[] = {
        {"receipt date 01/01/1900 shows empty", "Tab_DataRicezione = '1900-01-01 00:00:00'", "E",
         [](FrmProtocollo& f) { EXPECT_EQ(f.DataRicezione->text(), ""); }},
        {"state other than A or C: cancelled caption, no cancellation fields",
         "Tab_StatoProtocollo = 'X', Tab_CodiceOpeCanc = 'OPER7'", "E",
         [](FrmProtocollo& f) {
             EXPECT_EQ(f.StatoProto->caption(), "C A N C E L L A T O");
             EXPECT_EQ(f.StatoProto->toolTip(), registration::TipCancellato);
             EXPECT_EQ(f.StatoProto->tag(), "X");
             // The stored row does contain OPER7. The box is empty because the cancellation fields
             // are filled for state C, not for other states that merely show the cancelled
             // caption.
             EXPECT_EQ(f.TxtOpeCanc->text(), "");
         }},
        {"cancelled: the cancellation fields",
         "Tab_StatoProtocollo = 'C', Tab_DataCancellazione = '2025-06-07 11:12:13', Tab_MotivoCancellazione = '01', "
         "Tab_NoteCancellazione = 'Doppia', Tab_CodiceOpeCanc = 'OPER7'",
         "E",
         [](FrmProtocollo& f) {
             EXPECT_EQ(f.Text3->text(), "07/06/2025");
             EXPECT_EQ(f.txtCodMotivoCanc->text(), "01");
             EXPECT_EQ(f.TxtNoteCanc->text(), "Doppia");
             EXPECT_EQ(f.TxtOpeCanc->text(), "OPER7");
         }},
        {"type neither E nor U", "Tab_TipoProtocollo = 'X'", "X",
         [](FrmProtocollo& f) {
             EXPECT_FALSE(f.OptTipoProtocollo(0)->value());
             EXPECT_FALSE(f.OptTipoProtocollo(1)->value());
             EXPECT_EQ(f.CmdMitt->caption(), "Destinatario");
         }},
        {"outgoing: the sender's reference is hidden but keeps what is filled after the switch",
         "Tab_TipoProtocollo = 'U'", "U",
         [](FrmProtocollo& f) {
             EXPECT_TRUE(f.OptTipoProtocollo(1)->value());
             EXPECT_TRUE(f.Frame4->isHidden());
             EXPECT_EQ(f.Text1->text(), "12/2025 ");
             EXPECT_FALSE(f.CmdAltri->isHidden());
             EXPECT_EQ(f.btnTB(9)->caption(), "Trasmetti");
         }},
        {"privacy S ticks, anything else clears", "Tab_SoggPrivacy = 'S'", "E",
         [](FrmProtocollo& f) { EXPECT_EQ(f.Check1->value(), ui::CheckBox::Checked); }},
        {"privacy empty", "Tab_SoggPrivacy = ''", "E",
         [](FrmProtocollo& f) { EXPECT_EQ(f.Check1->value(), ui::CheckBox::Unchecked); }},
        {"emergency references", "Tab_ProtocolloTemporaneo = '000001234', Tab_RegistroTemporaneo = '2025E0001012'", "E",
         [](FrmProtocollo& f) {
             // The first seven of nine characters are shown: 000001234 gives 0000012. The register
             // reference is cut into pieces of 4, 1, 4 and 3 characters, so 2025E0001012 becomes
             // 2025/E/0001/012.
             EXPECT_EQ(f.TxtNEme->text(), "0000012");
             EXPECT_EQ(f.TxtREme->text(), "2025/E/0001/012");
         }},
        {"short register reference keeps every separator", "Tab_RegistroTemporaneo = '2025E01'", "E",
         [](FrmProtocollo& f) { EXPECT_EQ(f.TxtREme->text(), "2025/E/01/"); }},
        {"registration without component", "Tab_ComponenteUfficio = 99", "E",
         [](FrmProtocollo& f) {
             // A component number without a match leaves its two fields empty but does not stop
             // the registration from being found, and the office is still described.
             EXPECT_EQ(f.CodOperatore->text(), "");
             EXPECT_EQ(f.DescOperatore->caption(), "");
             EXPECT_EQ(f.DescUfficio->caption(), "Ufficio Protocollo");
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Keeps a copy of the row before it is changed. The table is dropped first because the
        // previous case leaves its own copy behind.
        esegui("DROP TABLE IF EXISTS copia; CREATE TABLE copia AS SELECT * FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + num + "'");
        esegui("UPDATE Tab_Protocollo SET " + c.modifica + " WHERE Tab_NumeroProtocollo = '" + num + "'");
        FrmProtocollo& f = apri();
        mostra(f, c.tipo, num);
        // Confirms that the registration was really displayed, since several cases expect empty
        // fields that a blank form would also show.
        EXPECT_EQ(f.txtNumeroProtocollo->text(), num);
        c.verifica(f);
        f.Unload();
        // Restores the original row from the copy. The checks above are non-fatal, so this runs
        // even when one of them fails.
        esegui("DELETE FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '" + num + "'; INSERT INTO Tab_Protocollo SELECT * FROM copia");
    }
}

// The correspondent's code comes from the registration itself, so it remains visible when the
// description cannot be put together.
TEST_F(ConsultaProtocollo, ACorrespondentWithoutAddressOrMunicipalityShowsAnEmptyDescription)
{
    FrmProtocollo& f = apri();
    esegui("UPDATE Tab_Rubrica SET Tab_Domicilio = NULL WHERE Tab_Identificativo = 2");
    mostra(f, "E", "20250020881");
    EXPECT_EQ(f.CodiceMitDest->text(), "2");
    EXPECT_EQ(f.DescMitDest->caption(), "");
    // A municipality code with no match, tried on another correspondent and another registration,
    // so the NULL address set above plays no part.
    esegui("UPDATE Tab_Rubrica SET Tab_ComuneUbicazione = 'NONE' WHERE Tab_Identificativo = 3");
    mostra(f, "E", "20250020878");
    EXPECT_EQ(f.CodiceMitDest->text(), "3");
    EXPECT_EQ(f.DescMitDest->caption(), "");
}

TEST_F(ConsultaProtocollo, NothingFoundChangesNothing)
{
    FrmProtocollo& f = apri();
    f.LwProtocolli_DblClick(); // no rows
    EXPECT_TRUE(test::scriptedUi().messages().empty());
    f.ELABORATBAR("CERCA");
    // A registration whose document type has no row is not found by the inner joins.
    esegui("UPDATE Tab_Protocollo SET Tab_Tipologia = 'ZZZ' WHERE Tab_NumeroProtocollo = '20250020881'");
    // Set to false beforehand: the true expected below can then only have been written during the
    // failed display.
    f.Modificabile = false;
    mostra(f, "E", "20250020881");
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "");
    EXPECT_FALSE(f.PicRicerca->isHidden());
    // The position stays at 0 and the search panel stays open, so the user is still in the search
    // and can pick another row.
    EXPECT_EQ(f.IndiceLista, 0);
    EXPECT_TRUE(f.Modificabile);
    EXPECT_EQ(gBarra.TastiAttivi, "ESCI;ANNULLA");
}

// With UtenteTipo9 set, a registration may be changed at level 9, when no latest number is known,
// or when it is the latest itself. Without it the level does not help: export, cancellation and
// transcription each forbid changes.
TEST_F(ConsultaProtocollo, WhetherTheRegistrationMayBeChanged)
{
    struct Caso {
        const char* nome;
        bool tipo9;
        int livello;
        QString ultimo;   // the operator's latest number
        QString numero;   // registration shown
        bool modificabile, ultimoProtocollo;
    };
    // With type 9 and level 7, showing 20250020879 is allowed when that is also the latest number
    // and refused when the latest is 20250020881. The export on CD blocks 20250020876 only for the
    // ordinary user.
    const Caso casi[] = {
        {"type 9, level 9 changes anything", true, 9, "20250020881", "20250020879", true, false},
        {"type 9, nothing registered yet", true, 7, "", "20250020879", true, false},
        {"type 9, the latest", true, 7, "20250020879", "20250020879", true, true},
        {"type 9, not the latest", true, 7, "20250020881", "20250020879", false, false},
        {"type 9 ignores the export on CD", true, 9, "", "20250020876", true, false},
        {"ordinary", false, 7, "", "20250020879", true, false},
        {"exported on CD", false, 9, "", "20250020876", false, false},
        {"cancelled", false, 9, "", "20250020875", false, false},
        {"transcribed from an emergency register", false, 9, "", "20250020877", false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        gParametri.UtenteTipo9 = c.tipo9;
        gOperatore.Livello = static_cast<int16_t>(c.livello);
        FrmProtocollo& f = apri();
        // Written after the form opens, replacing the number it may have set, and before the
        // display, which compares it with the registration shown.
        f.UltimoProtocollo = c.ultimo;
        // The list row must carry the type stored with the registration, and 20250020876 is the
        // one outgoing case in the table.
        const QString tipo = c.numero == "20250020876" ? "U" : "E";
        mostra(f, tipo, c.numero);
        EXPECT_EQ(f.txtNumeroProtocollo->text(), c.numero);
        EXPECT_EQ(f.Modificabile, c.modificabile);
        // Both flags and the enabled state of the panel must agree; a difference would leave
        // fields open on a registration that may not be changed.
        EXPECT_EQ(f.ProtocolloModificabile, c.modificabile);
        EXPECT_EQ(f.FrP2->isEnabled(), c.modificabile);
        EXPECT_EQ(f.ProtocolloUltimo, c.ultimoProtocollo);
        f.Unload();
    }
}

// Each movement gives a row, followed for some movement types by a row per recipient. The data
// includes rows that must not appear: a recipient with an unknown office, one belonging to a
// completed movement, and a movement of the other registration type.
TEST_F(ConsultaProtocollo, IterMovementsWithTheirRecipients)
{
    esegui(R"sql(
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni)
VALUES ('001', 'E', '20250020881', '2025061', 7, 'RAG', 'OPER7', 'Inoltrata'),
       ('001', 'E', '20250020881', '20250608100000', 5, 'RAG', 'OPER7', 'Evasa'),
       ('001', 'U', '20250020881', '20250609100000', 2, 'RAG', 'OPER7', 'Altro tipo');
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, Tab_DataEffettivaAssegnazione, Tab_Annotazioni)
VALUES ('001', 'E', '20250020881', '2025061', 'PERS', 1, 1, '2025-06-07 00:00:00', 'A Ferri'),
       ('001', 'E', '20250020881', '2025061', 'UPROT', 0, 2, NULL, ''),
       ('001', 'E', '20250020881', '2025061', 'NOPE', 0, 2, '2025-06-07 00:00:00', 'ufficio che non esiste'),
       ('001', 'E', '20250020881', '20250608100000', 'RAG', 0, 1, '2025-06-08 00:00:00', 'non elencato');
)sql");
    FrmProtocollo& f = apri();
    mostra(f, "E", "20250020881");
    EXPECT_TRUE(f.lswIter->isHidden());
    // Displaying a registration does not fill the iter, as the hidden list above shows; this
    // separate call loads it and makes it visible.
    f.Carica_Iter();
    EXPECT_FALSE(f.lswIter->isHidden());
    QStringList righe;
    for (int i = 1; i <= f.lswIter->listItems().count(); ++i)
        righe << riga(*f.lswIter, i);
    const QString a = "                   a:";
    // Movements follow their key as text: "20250608100000" comes before "2025061" because 0 sorts
    // before 1 in the seventh place. The short key still yields year 2025 and month 06, but a day
    // of one digit and no time. Component 0 leaves the name column empty, and a missing assignment
    // date leaves the first one empty.
    EXPECT_EQ(righe, QStringList({
                         "05/06/2025 15:30:00|Trasmissione|Protocollo Generale|Ufficio Protocollo|OPER9|",
                         "05/06/2025|" + a + "|Dipartimento Amministrativo|Ragioneria||",
                         "06/06/2025 09:00:00|Presa in carico|Dipartimento Amministrativo|Ragioneria|OPER7|Presa in carico",
                         "08/06/2025 10:00:00|Pratica evasa|Dipartimento Amministrativo|Ragioneria|OPER7|Evasa",
                         // A short key: the pieces that exist, every separator.
                         "1/06/2025 ::|Inoltro|Dipartimento Amministrativo|Ragioneria|OPER7|Inoltrata",
                         "|" + a + "|Protocollo Generale|Ufficio Protocollo||",
                         "07/06/2025|" + a + "|Dipartimento Amministrativo|Gestione del Personale|Ferri Laura|A Ferri",
                     }));
    EXPECT_EQ(f.lswIter->columnHeaders().item(4)->text(), "Ufficio");

    // Again at installation 391, for a registration without movements: the list is
    // emptied and keeps its visibility.
    gParametri.CodiceASL = "391";
    // A different registration in the same form, so rows from the previous one would show if the
    // list were not emptied.
    mostra(f, "E", "20250020877");
    f.Carica_Iter();
    EXPECT_EQ(f.lswIter->columnHeaders().item(4)->text(), "Unità Operativa");
    EXPECT_EQ(f.lswIter->listItems().count(), 0);
    EXPECT_FALSE(f.lswIter->isHidden());
}

// Masking needs two things together: the registration is marked with a capital S and the
// operator's right is anything but a capital S. Both comparisons respect case.
TEST_F(ConsultaProtocollo, LinkedRegistrationDetailMasksPrivateOnesByRight)
{
    struct Caso {
        const char* nome;
        QString diritto, privacy;
        bool mascherato;
    };
    const Caso casi[] = {
        {"right S sees", "S", "S", false},  {"right N, private", "N", "S", true},
        {"empty right, private", "", "S", true}, {"lower-case right", "s", "S", true},
        {"right N, not private", "N", "N", false}, {"flag lower-case s is not private", "N", "s", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The right and the privacy flag are set before the form opens and the row is read.
        gOperatore.AbilPrivacy = c.diritto;
        esegui("UPDATE Tab_Protocollo SET Tab_SoggPrivacy = '" + c.privacy + "' WHERE Tab_NumeroProtocollo = '20250020876'");
        FrmProtocollo& f = apri();
        ui::ListItem* it = f.LWCollegati->listItems().add("K1", "U");
        // The double click works from the selected row, which supplies the type as its text and
        // the number as its first sub-item.
        it->setSubItem(1, "20250020876");
        f.LWCollegati->setSelectedItem(it);
        f.LWCollegati_DblClick();
        EXPECT_EQ(f.T0->text(), "U");
        EXPECT_EQ(f.T1->text(), "20250020876");
        EXPECT_EQ(f.T2->text(), "02/06/2025");
        EXPECT_EQ(f.T3->text(), "Lettera");
        EXPECT_EQ(f.Label7->caption(), "Destinatario");
        // The mask has a fixed length: 32 asterisks stand for a name of 14 characters, so it does
        // not follow the length of the hidden text. Correspondent and subject are masked, while
        // the department, office and notes below stay readable.
        EXPECT_EQ(f.T4->text(), c.mascherato ? QString(32, u'*') : "VERDI GIUSEPPE");
        EXPECT_EQ(f.T5->text(), c.mascherato ? QString(35, u'*') : "ESITO DELLA VISITA MEDICA DI IDONEITA' AL SERVIZIO");
        EXPECT_EQ(f.T6->text(), "Dipartimento Amministrativo");
        EXPECT_EQ(f.T7->text(), "Gestione del Personale");
        EXPECT_EQ(f.T10->text(), "Consegnare a mano");
        f.Unload();
    }
    // A new form with an empty list, so there is no selected row for the double click to work
    // from.
    FrmProtocollo& f = apri();
    f.LWCollegati_DblClick();
    EXPECT_EQ(f.T0->text(), "") << "no rows: nothing done";
}


TEST_F(ConsultaProtocollo, LabelKeyPrintsTheRegistrationShown)
{
    FrmProtocollo& f = apri();
    f.ELABORATBAR("CERCA");
    // The registration has to be on display first, because the label is made from what the form
    // shows.
    mostra(f, "E", "20250020879");
    // An ordinary file in the test directory takes the place of the printer port, so the bytes
    // sent can be read back.
    const QString porta = dir.file("lpt1");
    gConfig.PortaCom = porta;
    f.ELABORATBAR("ETICHETTA");
    // The setting is global and is cleared at once, so that later code does not go on writing to
    // this file.
    gConfig.PortaCom.clear();

    const QString inviato = QString::fromLatin1(test::readFile(porta));
    EXPECT_TRUE(inviato.contains("\"20250020879\"")) << inviato.toStdString();
    // The label writes the date with dashes, while the form shows the same date as 04/06/2025.
    EXPECT_TRUE(inviato.contains("\"04-06-2025\"")) << inviato.toStdString();
    EXPECT_TRUE(inviato.contains("Ufficio Protocollo")) << inviato.toStdString();
}

} // namespace
