// Closing a practice from the desk and from the registration form (checks, the movement
// sent, a closing corrected), the closed practices and the iter search.

#include "incarico_fixture.h"

#include "workflow/archivia_regole.h"
#include "workflow/frmarchiviati.h"
#include "workflow/frmarchivia.h"
#include "workflow/frmarchpratica.h"
#include "workflow/frmgestiter.h"
#include "workflow/frmriepiloghiiter.h"
#include "workflow/riepiloghi_regole.h"

#include "platform/ui/forms/screenshot.h"

#include <QCoreApplication>

using namespace velmo;
using namespace velmo::workflow;

namespace test_archiviazione {

// Practices assigned for competence (clock pinned on 10 June 2025), and a closing note:
//   30001 E 2 May, protocol office, by OPER6;   30002 U 3 May, accounts office, by OPER7;
//   30003 E 4 May private, personnel office;    30100 U 9 June, the closing note;
//   30101 E 8 June, cancelled.
constexpr const char* Pratiche = R"sql(
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto,
    Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy, Tab_Tipologia) VALUES
    ('001', 'E', '20250030001', '2025-05-02 00:00:00', 'RICHIESTA DI RIMBORSO', 1, 'A', 'N', 'LET'),
    ('001', 'U', '20250030002', '2025-05-03 00:00:00', 'PARERE SUL BILANCIO', 2, 'A', 'N', 'LET'),
    ('001', 'E', '20250030003', '2025-05-04 00:00:00', 'ESPOSTO RISERVATO', 3, 'A', 'S', 'LET'),
    ('001', 'U', '20250030100', '2025-06-09 00:00:00', 'RISPOSTA AL RICHIEDENTE', 1, 'A', 'N', 'LET'),
    ('001', 'E', '20250030101', '2025-06-08 00:00:00', 'ANNULLATA', 1, 'C', 'N', 'LET');
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_InCarico, Tab_DataEvasione) VALUES
    ('001', 'E', '20250030001', '20250502100000', 4, 'UPROT', 'OPER6', 'N', '2025-06-09 00:00:00'),
    ('001', 'U', '20250030002', '20250503100000', 4, 'RAG', 'OPER7', 'N', '2025-06-20 00:00:00'),
    ('001', 'E', '20250030003', '20250504100000', 4, 'PERS', 'OPER8', 'N', NULL);
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, Tab_DataEffettivaAssegnazione) VALUES
    ('001', 'E', '20250030001', '20250502100000', 'UPROT', 2, 1, '2025-05-02 00:00:00'),
    ('001', 'U', '20250030002', '20250503100000', 'RAG', 0, 1, '2025-05-03 00:00:00'),
    ('001', 'E', '20250030003', '20250504100000', 'PERS', 0, 1, '2025-05-04 00:00:00');
)sql";

// Tests of closing a practice, of the closed practices window and of the iter search, run against
// the database of IncaricoFixture with the Pratiche rows added. The forms are driven by setting
// their fields and calling their handlers directly. Results are then read back in two ways: the
// messages shown, through messaggi(), and the rows written, through chiusure(). The pure checks
// are tested apart, without a database.
class Archiviazione : public test::IncaricoFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the inserts below write into tables that this class does not
        // create.
        IncaricoFixture::SetUp();
        esegui(QString::fromUtf8(Pratiche));
        // Practice 20250020879 gets a movement of type 3 by OPER8, dated 8 June at 10:00. Its
        // serial, 20250608100000, is what the desk test later expects to find as the last
        // movement.
        esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                              "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_InCarico) VALUES "
                              "('001', 'E', '20250020879', '20250608100000', 3, 'PERS', 'OPER8', 'S')"));
    }
    // Creates a form by its registered name and hands it over as its concrete type, so a test can
    // reach its public controls. The name and F must agree, otherwise the cast gives null and the
    // test stops with an exception.
    template <class F>
    std::unique_ptr<F> crea(const QString& nome)
    {
        auto forma = ui::createForm(nome);
        auto* f = dynamic_cast<F*>(forma.get());
        // At this point forma still owns the form, so the throw destroys it and nothing leaks.
        if (!f)
            throw std::runtime_error("form not created");
        // Ownership moves only after the cast has succeeded. Without the release two unique_ptr
        // would delete the same form.
        forma.release();
        return std::unique_ptr<F>(f);
    }
    // The closing movements: "type number serial|note|closing date|notes".
    QString chiusure() const
    {
        // The inner query sorts by number before the rows are joined with ';'. In SQL a NULL in
        // one of the joined columns makes the whole text NULL, and group_concat skips it: a
        // closing without a note must hold an empty string, not NULL, to appear here.
        return leggi(QStringLiteral(
            "SELECT group_concat(Tab_TipoProtocollo || Tab_NumeroProtocollo || ' ' || Tab_DataSerialeMov || '|' || "
            "Tab_ProtoEvasione || '|' || strftime('%d/%m/%Y', Tab_DataChiusuraProcedimento) || '|' || "
            "Tab_Annotazioni, ';') FROM (SELECT * FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 5 "
            "ORDER BY Tab_NumeroProtocollo)"));
    }
};

// Runs the checks of the desk closing as plain functions, with today's date passed in, so neither
// a window nor the pinned clock is needed.
TEST(ChiusuraScrivania, ChecksInOrder)
{
    const QDate oggi(2025, 6, 10);
    // The document is of 4 June and today is 10 June, and both ends are accepted: 04/06 and 10/06
    // pass, 03/06 and 11/06 do not. Year and number made of spaces count as no note at all, while
    // one without the other is refused. In the row before the last, 2025 and 20879 make
    // 20250020879, the document's own number.
    const struct {
        const char* data;
        const char* anno;
        const char* numero;
        const char* messaggio; // "" when accepted
        const char* campo;
    } casi[] = {
        {"31/02/2025", "", "", "Inserire una data corretta", "TxtDataChiusura"},
        {"03/06/2025", "", "", "La data di chiusura non può essere minore della data di protocollazione del documento o "
                               "maggiore della data corrente", "TxtDataChiusura"},
        {"11/06/2025", "", "", "La data di chiusura non può essere minore della data di protocollazione del documento o "
                               "maggiore della data corrente", "TxtDataChiusura"},
        {"04/06/2025", "", "", "", ""},
        {"10/06/2025", "  ", " ", "", ""},
        {"10/06/2025", "", "12", "Inserire l'anno del protocollo della nota di chiusura", "TxtAPChiusura"},
        {"10/06/2025", "03", "12", "Inserire correttamente l'anno del protocollo della nota di chiusura", "TxtAPChiusura"},
        {"10/06/2025", "2025", "", "Inserire il numero di protocollo della nota di chiusura", "TxtNPChiusura"},
        {"10/06/2025", "2025", "1x", "Inserire correttamente il numero di protocollo della nota di chiusura",
         "TxtNPChiusura"},
        {"10/06/2025", "2025", "20879", "II numero di protocollo della nota di chiusura deve essere diverso da quello del "
                                        "documento in questione.", "TxtNPChiusura"},
        {"10/06/2025", "2025", "12", "", ""},
    };
    // A new structure for each row, so no value is carried over from the previous case.
    for (const auto& k : casi) {
        ChiusuraScrivania c;
        c.tipo = QStringLiteral("E");
        c.numero = QStringLiteral("20250020879");
        c.dataProtocollo = QStringLiteral("04/06/2025");
        c.dataChiusura = QString::fromLatin1(k.data);
        c.annoNota = QString::fromLatin1(k.anno);
        c.numeroNota = QString::fromLatin1(k.numero);
        // The outcome pairs the message with the name of the control at fault; both are empty when
        // the closing is accepted.
        const EsitoControllo e = controllaChiusuraScrivania(c, oggi);
        // The expected messages hold accented letters, so they are read as UTF-8; the inputs are
        // plain ASCII and Latin-1 is enough.
        EXPECT_EQ(e.messaggio, QString::fromUtf8(k.messaggio)) << k.data << ' ' << k.anno << ' ' << k.numero;
        EXPECT_EQ(e.campo, QString::fromLatin1(k.campo));
    }
    // The sequence is trimmed and padded to seven digits after the year: 2025 and " 12 " give 2025
    // followed by 0000012.
    EXPECT_EQ(numeroDaAnnoESequenza(QStringLiteral("2025"), QStringLiteral(" 12 ")), QStringLiteral("20250000012"));
    // The second step looks at the date found for the note. Here the document is of 4 June and the
    // closing of 8 June; type and number stay empty.
    ChiusuraScrivania c;
    c.dataProtocollo = QStringLiteral("04/06/2025");
    c.dataChiusura = QStringLiteral("08/06/2025");
    // An empty Variant stands for a note that was not found.
    EXPECT_EQ(controllaNotaScrivania(c, Variant()).messaggio,
              QStringLiteral("il numero di protocollo inserito non esiste in archivio"));
    // A note of 9 June is later than the closing of 8 June, so the closing date is the field to
    // correct.
    EXPECT_EQ(controllaNotaScrivania(c, Variant::date(2025, 6, 9)).campo, QStringLiteral("TxtDataChiusura"));
    // A note of 1 June comes before the document of 4 June. The message carries the note's own
    // date, to show which one clashes.
    EXPECT_EQ(controllaNotaScrivania(c, Variant::date(2025, 6, 1)).messaggio,
              QStringLiteral("La data di protocollo da evadere non può essere maggiore della data di protocollazione del "
                             "documento di chiusura (01/06/2025)"));
    // The same day is enough: a note of 4 June can close a document of 4 June.
    EXPECT_TRUE(controllaNotaScrivania(c, Variant::date(2025, 6, 4)).ok());
    // Without a note the "con nota" part is left out, and a reason made of spaces adds nothing
    // after the line break.
    EXPECT_EQ(testoChiusura(QStringLiteral("10/06/2025"), {}, QStringLiteral("  ")),
              QStringLiteral("Pratica evasa in data 10/06/2025\r\n"));
}

// Follows a closing from the selection on the desk to the row written, then checks that the
// practice cannot be closed twice, first from the disabled buttons and then from the server's
// answer.
TEST_F(Archiviazione, ClosingFromTheDeskAndTheDeskAfterwards)
{
    operatore(QStringLiteral("OPER8"));
    auto* desk = dynamic_cast<FrmGestIter*>(host.openChild(NomeFrmGestIter));
    ASSERT_TRUE(desk);
    // List items count from 1. Setting the selection is followed by an explicit call of the click
    // handler, which is what the test relies on to load the practice.
    desk->lswinCarico->setSelectedItem(desk->lswinCarico->listItems().item(1));
    desk->lswinCarico_ItemClick();
    // Clears what opening the desk may have left, so the messages read later belong to the
    // closing.
    test::resetScriptedUi();
    // A first try with a note that does not exist stays open; the second goes through.
    test::scriptedUi().queueModal([](QWidget& w) {
        // This body plays the user inside the modal window, so it has to be queued before the
        // button that opens it is pressed. The cast to a reference throws if another window comes
        // up.
        auto& f = dynamic_cast<FrmArchivia&>(w);
        EXPECT_EQ(f.TxtDataChiusura->text(), QStringLiteral("10/06/2025"));
        // The window receives the serial of the last movement, here the one added by SetUp.
        EXPECT_EQ(f.UltimoMov->text(), QStringLiteral("20250608100000"));
        f.TxtAPChiusura->setText(QStringLiteral("2025"));
        // The table does hold 20250030101, but as an incoming document in state C, and it gets the
        // same answer as a number that is absent.
        f.TxtNPChiusura->setText(QStringLiteral("30101"));
        f.cbok_Click();
        // A refusal must leave the window loaded, so the note can be corrected without typing the
        // rest again.
        EXPECT_FALSE(f.isUnloaded());
        f.TxtNPChiusura->setText(QStringLiteral("30100"));
        f.TxtMotivo->setText(QStringLiteral("  Risposto  "));
        f.cbok_Click();
        EXPECT_TRUE(f.isUnloaded());
    });
    // The click returns after the queued body has run, so the checks that follow see the finished
    // closing.
    desk->btnTB_Click(4);
    // One message in all: the refused first try. The successful closing from this window says
    // nothing.
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("il numero di protocollo inserito non esiste in archivio")});
    // The serial of the new movement is the pinned clock, 10 June 2025 at 09:30:15. The reason
    // loses its outer spaces and follows the standard sentence on a new line.
    EXPECT_EQ(chiusure(), QStringLiteral("E20250020879 20250610093015|20250030100|10/06/2025|Pratica evasa in data "
                                         "10/06/2025 con nota Prot. N. 20250030100\r\nRisposto"));
    // The desk is back on its list; the practice shows closed.
    EXPECT_EQ(desk->SSTab1->tab(), 0);
    // The practice is chosen again because the state of the buttons is worked out from its last
    // movement when it is clicked.
    desk->lswinCarico->setSelectedItem(desk->lswinCarico->listItems().item(1));
    desk->lswinCarico_ItemClick();
    EXPECT_EQ(desk->TipoUltimoMovimento, 5);
    // With a closing, type 5, as last movement these four buttons must be off, among them number
    // 4, which opened the closing window above.
    for (int i : {2, 3, 4, 6})
        EXPECT_FALSE(desk->btnTB(i)->isEnabled()) << i;

    // A second closing of the same practice is refused by the server; the window stays open.
    test::resetScriptedUi();
    // The window is created directly, since the desk no longer offers the button. This is the way
    // to reach the refusal that comes from the server and not from the checks on the form.
    auto f = crea<FrmArchivia>(NomeFrmArchivia);
    f->TxtTipoProtocollo->setText(QStringLiteral("E"));
    f->txtNumProtocollo->setText(QStringLiteral("20250020879"));
    f->TxtdPro->setText(QStringLiteral("04/06/2025"));
    f->cbok_Click();
    EXPECT_FALSE(f->isUnloaded());
    // Stops here if there is no message, because the next line reads the first one.
    ASSERT_EQ(messaggi().size(), 1);
    // Just the fixed beginning is compared; the text that follows it is left free.
    EXPECT_TRUE(messaggi().at(0).startsWith(MsgErroreArchiviazione)) << messaggi().at(0).toStdString();
}

// Starts from the note and looks for the practice to close, the reverse of the desk. The same
// window is then opened twice more on the same note, first to correct the closing and then to move
// it to another practice.
TEST_F(Archiviazione, ClosingWithANoteAndItsCorrection)
{
    operatore(QStringLiteral("OPER9"));
    // The note's date, year and number must be in place before activate(), which uses them to look
    // for a closing already made with this note. The number keeps its seven digits, so 2025 and
    // 0030100 make 20250030100.
    const auto apri = [this] {
        auto f = crea<FrmArchPratica>(NomeFrmArchPratica);
        f->TxtDChiusura->setText(QStringLiteral("09/06/2025"));
        f->TxtAPChiusura->setText(QStringLiteral("2025"));
        f->TxtNPChiusura->setText(QStringLiteral("0030100"));
        f->activate();
        return f;
    };
    auto f = apri();
    // The open practices by deadline, with their delay; none without a deadline has one.
    QStringList righe;
    // Each line is cut down to the last five digits of the number and the delay, for example
    // "30001:1".
    for (int i = 1; i <= f->LwProtocolli->listItems().count(); ++i) {
        const ui::ListItem* it = f->LwProtocolli->listItems().item(i);
        righe << it->subItem(2).right(5) + u':' + it->subItem(8);
    }
    // The delay is today less the deadline: 10 June less 9 June gives 1, 10 June less 20 June
    // gives -10, and a NULL deadline leaves the column empty.
    EXPECT_TRUE(righe.contains(QStringLiteral("30001:1"))) << righe.join(u',').toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("30002:-10")));
    EXPECT_TRUE(righe.contains(QStringLiteral("30003:")));
    // The tag holds the serial of the closing being corrected. Empty means this note has closed
    // nothing yet and a new movement will be written.
    EXPECT_TRUE(f->TxtDataChiusura->tag().isEmpty());
    EXPECT_EQ(f->TxtDataChiusura->text(), QStringLiteral("10/06/2025"));

    // U 30100 is the note itself. U 30001 is not found because that number exists as E, so the
    // type is part of the key, and 30101 is cancelled. In the last row 8 June is well after the
    // practice of 2 May but one day before the note of 9 June: the closing cannot precede its
    // note.
    const struct {
        const char* tipo;
        const char* anno;
        const char* numero;
        const char* data;
        const char* messaggio;
    } rifiuti[] = {
        {"X", "2025", "30001", "10/06/2025", "Inserire 'E' per documenti in Entrata e 'U' per documenti in Uscita "},
        {"E", "25", "30001", "10/06/2025", "Inserire correttamente l'anno del protocollo del documento da archiviare"},
        {"E", "2025", "", "10/06/2025", "Inserire il numero di protocollo del documento da archiviare"},
        {"U", "2025", "30100", "10/06/2025", "II numero di protocollo della nota di chiusura deve essere diverso da "
                                             "quello del documento da archiviare."},
        {"U", "2025", "30001", "10/06/2025", "il protocollo inserito non esiste in archivio o è stato annullato"},
        {"E", "2025", "30101", "10/06/2025", "il protocollo inserito non esiste in archivio o è stato annullato"},
        {"E", "2025", "30001", "08/06/2025", "La data di chiusura non può essere minore della data di protocollazione "
                                            "del documento o maggiore della data corrente"},
    };
    for (const auto& k : rifiuti) {
        // Without the reset the messages of the earlier rows would add up and the comparison with
        // a single one would fail.
        test::resetScriptedUi();
        f->TxtTArch->setText(QString::fromLatin1(k.tipo));
        f->TxtAArch->setText(QString::fromLatin1(k.anno));
        f->TxtNArch->setText(QString::fromLatin1(k.numero));
        f->TxtDataChiusura->setText(QString::fromLatin1(k.data));
        f->cbok_Click();
        EXPECT_EQ(messaggi(), QStringList{QString::fromUtf8(k.messaggio)}) << k.tipo << k.anno << k.numero;
    }
    // No refused attempt may leave a movement behind; this also gives the successful closing below
    // a clean start.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 5")), 0);

    // A practice chosen from the list is closed with this note.
    f->TxtTArch->clear();
    f->TxtAArch->clear();
    f->TxtNArch->clear();
    f->TxtDataChiusura->setText(QStringLiteral("10/06/2025"));
    // The row is found by its full number, because its position depends on the deadlines of the
    // other practices in the list.
    for (int i = 1; i <= f->LwProtocolli->listItems().count(); ++i)
        if (f->LwProtocolli->listItems().item(i)->subItem(2) == u"20250030001")
            f->LwProtocolli->setSelectedItem(f->LwProtocolli->listItems().item(i));
    f->LwProtocolli_DblClick();
    // The three fields were emptied before the double click, so these values can come only from
    // the chosen row. Its number is split into the year 2025 and the sequence 0030001.
    EXPECT_EQ(f->TxtTArch->text() + f->TxtAArch->text() + f->TxtNArch->text(), QStringLiteral("E20250030001"));
    f->TxtMotivo->setText(QStringLiteral("Chiusa"));
    test::resetScriptedUi();
    f->cbok_Click();
    // This window confirms a new closing with a message, unlike the one opened from the desk.
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Archiviazione effettuata con successo")});
    EXPECT_TRUE(f->isUnloaded());
    EXPECT_EQ(chiusure(), QStringLiteral("E20250030001 20250610093015|20250030100|10/06/2025|Pratica evasa in data "
                                         "10/06/2025 con nota Prot. N. 20250030100\r\nChiusa"));

    // Opened again on the same note: the closing is shown and corrected in place, then moved
    // to another practice.
    f = apri();
    // The serial of the closing found is now in the tag, which is what turns the next save into a
    // correction.
    EXPECT_EQ(f->TxtDataChiusura->tag(), QStringLiteral("20250610093015"));
    EXPECT_EQ(f->TxtTArch->text() + f->TxtAArch->text() + f->TxtNArch->text(), QStringLiteral("E20250030001"));
    // The practice being corrected is shown in the fields above but is not offered again among the
    // open ones.
    for (int i = 1; i <= f->LwProtocolli->listItems().count(); ++i)
        EXPECT_NE(f->LwProtocolli->listItems().item(i)->subItem(2), QStringLiteral("20250030001"))
            << "the closed one is no longer listed";
    // On a correction the text is stored as typed, less the outer spaces: the sentence "Pratica
    // evasa in data" is not put in front again.
    f->TxtMotivo->setText(QStringLiteral(" Corretta "));
    test::resetScriptedUi();
    f->cbok_Click();
    // The clock is pinned, so an equal serial alone would prove little. What shows the update in
    // place is that there is still a single closing.
    EXPECT_EQ(chiusure(), QStringLiteral("E20250030001 20250610093015|20250030100|10/06/2025|Corretta"));
    f = apri();
    // Another practice is picked while the note and the text loaded with the closing stay as they
    // are.
    for (int i = 1; i <= f->LwProtocolli->listItems().count(); ++i)
        if (f->LwProtocolli->listItems().item(i)->subItem(2) == u"20250030002")
            f->LwProtocolli->setSelectedItem(f->LwProtocolli->listItems().item(i));
    f->LwProtocolli_DblClick();
    test::resetScriptedUi();
    f->cbok_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Archiviazione effettuata con successo")});
    // The closing of E 30001 is gone and the one of U 30002 has taken its place, with the same
    // note and text: one note keeps one closing.
    EXPECT_EQ(chiusure(), QStringLiteral("U20250030002 20250610093015|20250030100|10/06/2025|Corretta"));
}

// Covers the list of closed practices, its criteria and refusals, the detail with the iter, and
// what an operator without full rights gets to see.
TEST_F(Archiviazione, ClosedPracticesSearchDetailAndMasks)
{
    // The closings are written straight into the table, so this test does not depend on the
    // closing windows. The private practice 30003 is closed without a note, as an empty string.
    esegui(QStringLiteral(
        "INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_InCarico, Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, "
        "Tab_Annotazioni) VALUES "
        "('001', 'E', '20250030001', '20250605100000', 5, 'UPROT', 'OPER6', 'N', '20250030100', '2025-06-05 00:00:00', "
        "'Pratica evasa'), "
        "('001', 'E', '20250030003', '20250606100000', 5, 'PERS', 'OPER8', 'N', '', '2025-06-06 00:00:00', 'Riservata')"));
    // The list is already filled on activation, with the default criteria; no search button is
    // pressed.
    const auto apri = [this] {
        auto f = crea<FrmArchiviati>(NomeFrmArchiviati);
        f->activate();
        return f;
    };
    const auto numeri = [](const FrmArchiviati& f) {
        QStringList out;
        for (int i = 1; i <= f.lswUscita->listItems().count(); ++i)
            out << f.lswUscita->listItems().item(i)->subItem(1).right(5);
        return out;
    };
    operatore(QStringLiteral("OPER9"));
    auto f = apri();
    // The default start is 60 days before the pinned 10 June, which gives 11 April.
    EXPECT_EQ(f->TxtI->text(), QStringLiteral("11/04/2025"));
    // 30003, closed on 6 June, stands above 30001, closed on 5 June. The steps below rely on this
    // when they take item 2 as 30001.
    EXPECT_EQ(numeri(*f), (QStringList{QStringLiteral("30003"), QStringLiteral("30001")}));
    const ui::ListItem* it = f->lswUscita->listItems().item(2);
    EXPECT_EQ(it->subItem(6), QStringLiteral("20250030100"));
    EXPECT_EQ(it->subItem(7), QStringLiteral("Pratica evasa"));

    // A number alone, whatever the other criteria; the refusals.
    f->TxtAProto->setText(QStringLiteral("2025"));
    f->TxtNumero->setText(QStringLiteral("30001"));
    // No practice has this subject, so finding 30001 all the same shows that the number sets the
    // other criteria aside.
    f->TxtOgg->setText(QStringLiteral("nulla di simile"));
    f->CmdVisualizza_Click();
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("30001")});
    // A year needs its number; "2O25" has a letter O in place of the zero; 31 February is no date;
    // 9 March comes before the start of 10 March.
    const struct {
        const char* anno;
        const char* numero;
        const char* dal;
        const char* al;
        QString messaggio;
    } rifiuti[] = {
        {"2025", "", "", "", MsgAnnoENumero},
        {"2O25", "1", "", "", MsgNumerici},
        {"", "", "31/02/2025", "", MsgDataCorretta},
        {"", "", "10/03/2025", "09/03/2025", MsgFinePrimaInizio},
    };
    for (const auto& k : rifiuti) {
        test::resetScriptedUi();
        f->TxtAProto->setText(QString::fromLatin1(k.anno));
        f->TxtNumero->setText(QString::fromLatin1(k.numero));
        f->TxtI->setText(QString::fromLatin1(k.dal));
        f->TxtF->setText(QString::fromLatin1(k.al));
        f->CmdVisualizza_Click();
        EXPECT_EQ(messaggi(), QStringList{k.messaggio});
        // The criteria are checked before the list is emptied, so the row of the last good search
        // is still there.
        EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("30001")}) << "the list keeps its rows";
    }
    // A subject with a quote and a wildcard is sought as typed.
    f->TxtI->clear();
    // Both dates go, along with year and number, so the subject is the one criterion left.
    f->TxtF->clear();
    f->TxtOgg->setText(QStringLiteral("100%"));
    f->TxtAProto->clear();
    f->TxtNumero->clear();
    f->CmdVisualizza_Click();
    // The outer percent signs are the wildcards of the search. The typed one is put in square
    // brackets, which makes it an ordinary character in a SQL Server LIKE.
    EXPECT_TRUE(f->TestoSQL.contains(QStringLiteral("LIKE '%100[%]%'")));
    EXPECT_EQ(f->lswUscita->listItems().count(), 0);

    // The detail with the iter and its recipients.
    f = apri();
    // The window is new, so its list is back to the default criteria and item 2 is 30001 again.
    f->lswUscita->setSelectedItem(f->lswUscita->listItems().item(2));
    f->lswUscita_DblClick();
    EXPECT_FALSE(f->Picture1->isHidden());
    EXPECT_EQ(f->txtNumeroProto->text(), QStringLiteral("20250030001"));
    // Three lines: the assignment of 2 May, its one recipient, and the closing of 5 June. The
    // recipient comes right under its movement, marked "a:" and with the person's name in place of
    // a type.
    ASSERT_EQ(f->lswIter->listItems().count(), 3);
    EXPECT_EQ(f->lswIter->listItems().item(2)->subItem(1), QStringLiteral("                   a:"));
    EXPECT_EQ(f->lswIter->listItems().item(2)->subItem(4), QStringLiteral("Rossi Mario"));
    f->btnTB_Click(0);
    EXPECT_TRUE(f->Picture1->isHidden());

    // Level 6 sees the practices with its own movements; without the privacy right a private
    // one only through them.
    operatore(QStringLiteral("OPER6"), QStringLiteral("N"));
    // 30001 has movements made by OPER6, while those of 30003 belong to OPER8.
    f = apri();
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("30001")});
    operatore(QStringLiteral("OPER9"), QStringLiteral("N"));
    f = apri();
    // OPER9 saw both practices at the start. With the privacy right taken away, 30003, marked S,
    // drops out of the list altogether.
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("30001")});
    // A masked subject blocks the documents and attachments.
    f->OggettoX->setText(QString(10, u'*'));
    test::resetScriptedUi();
    f->btnTB_Click(1);
    f->btnTB_Click(2);
    // One message for each button, and no window opened.
    EXPECT_EQ(messaggi().size(), 2);
    EXPECT_TRUE(test::scriptedUi().modals().empty());
}

// Repeats one search as operators of different levels, then tries the refusal of a broken text,
// the filter by receiving office and the heading of the printed summary.
TEST_F(Archiviazione, IterSearchByLevelSidesAndMasks)
{
    auto forma = ui::createForm(NomeFrmRiepiloghiIter);
    // The form stays owned by forma until the end of the test; f is just a typed view of it, and
    // the cast throws if the name gives another class.
    auto& f = dynamic_cast<FrmRiepiloghiIter&>(*forma);
    const auto numeri = [&f] {
        QStringList out;
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            out << f.LwProtocolli->listItems().item(i)->subItem(1).right(5);
        return out;
    };
    EXPECT_EQ(f.NumRisultatiCmb->text(), QStringLiteral("150"));
    // The default start is 30 days before the pinned 10 June.
    EXPECT_EQ(f.DataDaTxt->text(), QStringLiteral("11/05/2025"));
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 0) << "nothing before the first search";
    // With the default start the practices of early May, such as 30001 of 2 May, would fall
    // outside the search.
    f.DataDaTxt->setText(QStringLiteral("01/01/2025"));
    // OPER9 gets the full list and OPER8 loses just 30001. OPER7 finds 30002, where the movement
    // is its own, but neither 30001 nor 30003; for OPER6 it is 30001 that remains of the three.
    // 30100 and 30101 have no movements and appear for nobody.
    const struct {
        const char* operatore;
        QStringList numeri;
    } livelli[] = {
        {"OPER9", {"30003", "30002", "30001", "20881", "20880", "20879", "20878", "20874", "20873", "20872", "20871",
                   "20870"}},
        {"OPER8", {"30003", "30002", "20881", "20880", "20879", "20878", "20874", "20873", "20872", "20871", "20870"}},
        {"OPER7", {"30002", "20881", "20879", "20874", "20873", "20871", "20870"}},
        {"OPER6", {"30001", "20879", "20878", "20870"}},
    };
    // The same window serves all four operators, so every search has to clear the list and read
    // the current operator again.
    for (const auto& l : livelli) {
        operatore(QString::fromLatin1(l.operatore));
        f.ELABORATBAR(QStringLiteral("CERCA"));
        EXPECT_EQ(numeri(), l.numeri) << l.operatore;
    }
    // The level is changed directly on the current operator. Level 5 gets an empty list, not an
    // unfiltered one.
    core::gOperatore.Livello = 5;
    f.ELABORATBAR(QStringLiteral("CERCA"));
    EXPECT_TRUE(numeri().isEmpty());

    // A text no column can hold is refused by its field before any read.
    operatore(QStringLiteral("OPER9"));
    // Fills the list again after the empty result; otherwise the check that it is kept would have
    // nothing to see.
    f.ELABORATBAR(QStringLiteral("CERCA"));
    test::resetScriptedUi();
    // 0xD800 is the first half of a surrogate pair, and without its second half it is not a
    // character.
    f.MittDestTxt->setText(QStringLiteral("ROSSI") + QChar(0xD800));
    f.ELABORATBAR(QStringLiteral("CERCA"));
    EXPECT_EQ(test::scriptedUi().messageTexts(),
              QStringList{QStringLiteral("Il campo Mitt/Dest contiene un carattere incompleto (surrogato isolato), che non si "
                                         "può cercare")});
    EXPECT_EQ(numeri().size(), 12) << "the list is kept";
    // Left in place, the broken text would have the next searches refused too.
    f.MittDestTxt->clear();

    // Receiving department and office, then the top of the list.
    operatore(QStringLiteral("OPER9"), QStringLiteral("N"));
    // Choosing an entry and calling its click handler are two steps. The order counts: the
    // department fills the offices, and the office fills the people.
    f.InviatoADipCmb->setListIndex(f.InviatoADipCmb->findText(QStringLiteral("AMM - Dipartimento Amministrativo")));
    f.InviatoADipCmb_Click();
    // One leading entry plus two offices; with the department reset further down, the leading
    // entry alone remains.
    EXPECT_EQ(f.InviatoAUfficioCmb->count(), 3);
    f.InviatoAUfficioCmb->setListIndex(f.InviatoAUfficioCmb->findText(QStringLiteral("PERS - Gestione del Personale")));
    f.InviatoAUfficioCmb_Click();
    EXPECT_EQ(f.InviatoAComponenteCmb->itemText(1), QStringLiteral("Ferri Laura "));
    f.ELABORATBAR(QStringLiteral("CERCA"));
    // The filter looks at who received the document, so what stays is the deliveries to PERS.
    EXPECT_EQ(numeri(), (QStringList{"30003", "20879", "20878", "20873"}));
    // 30003 is private and the operator lacks the right. Here the practice is still listed, with
    // its text masked, while the closed practices window leaves it out.
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->subItem(3), QString(39, u'*'));
    EXPECT_TRUE(f.TestoSQL.contains(QStringLiteral(" AND RicezioneUfficio.Tab_Ufficio = 'PERS' ")));
    f.NumRisultatiCmb->setListIndex(0);
    f.InviatoADipCmb->setListIndex(0);
    f.InviatoADipCmb_Click();
    EXPECT_EQ(f.InviatoAUfficioCmb->count(), 1);
    // Criteria left empty add no line to the heading: with the department alone there is the
    // period and one line under it.
    EXPECT_EQ(intestazioneRiepiloghi(QStringLiteral("01/01/2025"), QStringLiteral("10/06/2025"),
                                     QStringLiteral("AMM - Dipartimento Amministrativo"), {}, {}, {}, {}, {}),
              QStringLiteral("Riepilogo documenti trasmessi dal 01/01/2025 al 10/06/2025\r\tInviati da Dipartimento: "
                             "AMM - Dipartimento Amministrativo"));
}

// Pictures of the four windows, for a person to look at (VELMO_SCREENSHOT_DIR keeps them).
TEST_F(Archiviazione, Schermate)
{
    // Without the variable the pictures go into the fixture's own folder. The path is read in the
    // system's encoding, as environment values are.
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    const QString cartella = env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env);
    // The window has to be shown and its events processed before the picture, so that it is laid
    // out and painted. The test checks that the file is saved, not what it shows.
    const auto salva = [&](QWidget& w, const char* nome) {
        w.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(ui::saveScreenshot(w, cartella + u'/' + QString::fromLatin1(nome))) << nome;
    };
    operatore(QStringLiteral("OPER9"));
    auto a = crea<FrmArchivia>(NomeFrmArchivia);
    a->TxtTipoProtocollo->setText(QStringLiteral("E"));
    a->txtNumProtocollo->setText(QStringLiteral("20250020879"));
    a->TxtdPro->setText(QStringLiteral("04/06/2025"));
    a->TxtAPChiusura->setText(QStringLiteral("2025"));
    a->TxtNPChiusura->setText(QStringLiteral("30100"));
    a->TxtMotivo->setText(QStringLiteral("Risposto al richiedente"));
    salva(*a, "frmarchivia.png");

    auto p = crea<FrmArchPratica>(NomeFrmArchPratica);
    p->TxtDChiusura->setText(QStringLiteral("09/06/2025"));
    p->TxtAPChiusura->setText(QStringLiteral("2025"));
    p->TxtNPChiusura->setText(QStringLiteral("0030100"));
    p->activate();
    // The first row will do, whichever it is: the double click fills the fields, and no closing is
    // sent.
    p->LwProtocolli->setSelectedItem(p->LwProtocolli->listItems().item(1));
    p->LwProtocolli_DblClick();
    salva(*p, "frmarchpratica.png");

    // The row must be there before the next window is activated, since its list is read at that
    // moment.
    esegui(QStringLiteral(
        "INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_InCarico, Tab_ProtoEvasione, Tab_DataChiusuraProcedimento, "
        "Tab_Annotazioni) VALUES ('001', 'E', '20250030001', '20250605100000', 5, 'UPROT', 'OPER6', 'N', "
        "'20250030100', '2025-06-05 00:00:00', 'Pratica evasa in data 05/06/2025')"));
    auto z = crea<FrmArchiviati>(NomeFrmArchiviati);
    z->activate();
    salva(*z, "frmarchiviati.png");
    // With one closing in the table, item 1 is the row just inserted.
    z->lswUscita->setSelectedItem(z->lswUscita->listItems().item(1));
    z->lswUscita_DblClick();
    salva(*z, "frmarchiviati_dettaglio.png");

    auto forma = ui::createForm(NomeFrmRiepiloghiIter);
    auto& r = dynamic_cast<FrmRiepiloghiIter&>(*forma);
    // The start goes back to January so that the picture has rows to show.
    r.DataDaTxt->setText(QStringLiteral("01/01/2025"));
    r.ELABORATBAR(QStringLiteral("CERCA"));
    r.resize(1200, 640);
    salva(r, "frmriepiloghiiter.png");
}

} // namespace test_archiviazione
