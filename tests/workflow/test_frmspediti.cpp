// The out-tray: the pending deliveries sent from the operator's office and the documents
// that passed through the operator's hands, filtered and limited by level; the taking back
// through the protocol server (code 50), also against another workstation taking the same
// deliveries in charge at the same moment.

#include "incarico_fixture.h"

#include "workflow/frmincarico.h"
#include "workflow/frmspediti.h"
#include "workflow/trasmetti_regole.h"

#include <QProcess>

using namespace velmo;
using namespace velmo::workflow;

namespace test_frmspediti {

// Common ground of the tests: one window at a time, owned by forma, whose list is read back as
// plain strings so that one assertion compares a whole result. A test that needs an operator other
// than OPER9 changes it before opening the window.
class Spediti : public test::IncaricoFixture {
protected:
    void SetUp() override
    {
        IncaricoFixture::SetUp();
        operatore(QStringLiteral("OPER9"));
    }
    void TearDown() override
    {
        // The window goes before the base class takes down the ground it was opened on. Left to
        // the destructor of the member, it would outlive that step.
        forma.reset();
        IncaricoFixture::TearDown();
    }
    // The window as the iter desk opens it: loaded and activated once.
    FrmSpediti& apri()
    {
        // The assignment destroys the window of an earlier call, so a reference obtained from that
        // call must not be used any more.
        forma = ui::createForm(NomeFrmSpediti);
        auto* f = dynamic_cast<FrmSpediti*>(forma.get());
        // The function returns a reference, so it cannot use the ASSERT macros, which need a void
        // function. The exception fails the test instead of going on with a null pointer.
        if (!f)
            throw std::runtime_error("FrmSpediti not built");
        // Loading and activating also run the first search: tests read the list right after this
        // call, without pressing the search button.
        f->load();
        f->activate();
        return *f;
    }
    // Numbers in list order, counted from 1, with repeats kept: a document sent to two recipients
    // appears twice.
    static QStringList numeri(const FrmSpediti& f)
    {
        QStringList out;
        for (int i = 1; i <= f.lswUscita->listItems().count(); ++i)
            out << f.lswUscita->listItems().item(i)->subItem(1);
        return out;
    }
    // Joins the text and sub-items 1 to 6 with a bar, seven fields in all. Field 5 is the time of
    // sending as displayed, field 7 the same time as fourteen digits: 04/06/2025  10:15:30 against
    // 20250604101530.
    static QString linea(const FrmSpediti& f, int i)
    {
        const ui::ListItem* it = f.lswUscita->listItems().item(i);
        QStringList c{it->text()};
        for (int k = 1; k <= 6; ++k)
            c << it->subItem(k);
        return c.join(u'|');
    }
    // Takes raw text and not dates, so that a test can also enter a day that does not exist, such
    // as 31/02/2025, or a word.
    static void periodo(FrmSpediti& f, const char* dal, const char* al)
    {
        f.TxtI->setText(QString::fromLatin1(dal));
        f.TxtF->setText(QString::fromLatin1(al));
    }
    std::unique_ptr<ui::Form> forma;
};

TEST_F(Spediti, UscitaDellUfficioAllApertura)
{
    auto& f = apri();
    EXPECT_EQ(f.caption(), QStringLiteral("Elenco documenti in scadenzario"));
    EXPECT_TRUE(f.OptSpeditiNonInCarico->value());
    // The period at opening covers the seven days up to 10/06/2025. These literals rely on the
    // current time the tests run under, 10 June 2025 at 09:30:15, which also shows in the query
    // text checked for empty dates.
    EXPECT_EQ(f.TxtI->text(), QStringLiteral("03/06/2025"));
    EXPECT_EQ(f.TxtF->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(f.OptE->value(), ui::CheckBox::Checked);
    EXPECT_EQ(f.OptU->value(), ui::CheckBox::Checked);
    EXPECT_EQ(f.cmbTipoDoc->text(), QStringLiteral("AAA - Tutte le tipologie"));
    EXPECT_EQ(f.cmbTipoDoc->list(1), QStringLiteral("CIR - Circolare"));
    EXPECT_TRUE(f.Command1->isEnabled());
    // One line per pending delivery, highest numbers first; the component after " - sig. ".
    ASSERT_EQ(numeri(f), (QStringList{"20250020879", "20250020879", "20250020878"}));
    // Both deliveries of 20250020879 carry the same time, so their order between themselves is not
    // fixed. Sorting puts Gestione before Ragioneria and makes the comparison stable.
    QStringList righe{linea(f, 1), linea(f, 2)};
    righe.sort();
    // Subject and date come from the archive, so the expected lines follow the sample data;
    // strftime turns the stored date into the day/month/year form of the list.
    const QString oggetto879 = leggi(QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20250020879'"));
    const QString data879 = leggi(QStringLiteral(
        "SELECT strftime('%d/%m/%Y', Tab_DataProtocollo) FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20250020879'"));
    EXPECT_EQ(righe, (QStringList{"E|20250020879|" + data879 + "|" + oggetto879 + "|04/06/2025  10:15:30|Gestione del Personale|20250604101530",
                                  "E|20250020879|" + data879 + "|" + oggetto879 + "|04/06/2025  10:15:30|Ragioneria - sig. Conti Marco|20250604101530"}));
}

TEST_F(Spediti, VisibilitaPerLivello)
{
    struct Caso {
        const char* codice;
        int livello;
        const char* ufficio;
        QStringList numeri;
    };
    // OPER9 appears twice in the same office to isolate the level: at 6 the list is empty because
    // OPER6 did the sending, at 9 the same three lines show. The last case is the sum of the three
    // offices: 1 line of PERS, 3 of UPROT and 4 of RAG make 8.
    const Caso casi[] = {
        // Level 6: what the operator sent; levels 7 to 9: what left the office.
        {"OPER6", 6, "UPROT", {"20250020879", "20250020879", "20250020878"}},
        {"OPER9", 6, "UPROT", {}},
        {"OPER9", 9, "UPROT", {"20250020879", "20250020879", "20250020878"}},
        {"OPER8", 8, "PERS", {"20250020880"}},
        {"OPER7", 7, "RAG", {"20250020874", "20250020873", "20250020873", "20250020870"}},
        // Any other level has no clause: every office of the area.
        {"OPER7", 5, "RAG", {"20250020880", "20250020879", "20250020879", "20250020878", "20250020874", "20250020873",
                             "20250020873", "20250020870"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " " + std::to_string(c.livello));
        // Set before the window opens, so that both the search at opening and the one after the
        // click run with the level and office of the case.
        core::gOperatore.Codice = QString::fromLatin1(c.codice);
        core::gOperatore.Livello = static_cast<int16_t>(c.livello);
        core::gOperatore.Ufficio = QString::fromLatin1(c.ufficio);
        auto& f = apri();
        // The wider start takes in the May deliveries, such as 20250020874, which the opening
        // period from 3 June would leave out.
        periodo(f, "01/05/2025", "10/06/2025");
        f.CmdVisualizza_Click();
        EXPECT_EQ(numeri(f), c.numeri);
    }
}

TEST_F(Spediti, FiltriERifiuti)
{
    operatore(QStringLiteral("OPER7"));
    auto& f = apri();
    periodo(f, "01/05/2025", "10/06/2025");
    f.CmdVisualizza_Click();
    // The four lines are the reference for the refusals below: a search that wrongly ran, or
    // cleared the list first, would change this count.
    ASSERT_EQ(numeri(f).size(), 4);

    // Refusals keep the list and put the focus on their box.
    struct Rifiuto {
        const char* anno;
        const char* numero;
        const char* dal;
        const char* al;
        QString messaggio;
    };
    const Rifiuto rifiuti[] = {
        {"2025", "", "01/05/2025", "10/06/2025", QStringLiteral("inserire entrambi i dati relativi all'anno ed al numero di protocollo")},
        {"2025", "12a", "01/05/2025", "10/06/2025", QStringLiteral("specificare valori numerici per i campi relativi all'anno ed al numero di protocollo")},
        {"", "", "31/02/2025", "10/06/2025", QStringLiteral("Inserire una data corretta")},
        {"", "", "01/05/2025", "domani", QStringLiteral("Inserire una data corretta")},
        {"", "", "10/06/2025", "01/05/2025", QStringLiteral("la data finale non può essere minore della data iniziale")},
    };
    for (const Rifiuto& r : rifiuti) {
        // Clears the messages of the previous round, since the check expects exactly one text.
        test::resetScriptedUi();
        f.TxtAProto->setText(QString::fromLatin1(r.anno));
        f.TxtNumero->setText(QString::fromLatin1(r.numero));
        periodo(f, r.dal, r.al);
        f.CmdVisualizza_Click();
        EXPECT_EQ(messaggi(), QStringList{r.messaggio});
        EXPECT_EQ(numeri(f).size(), 4);
    }
    // A text no column can hold is refused by its field before any read.
    test::resetScriptedUi();
    f.TxtAProto->clear();
    f.TxtNumero->clear();
    // The last refused case left the dates in reverse order. With a valid period back in place,
    // the null character is the only reason left to refuse.
    periodo(f, "01/05/2025", "10/06/2025");
    f.R_MitDest->setText(QStringLiteral("ROSSI") + QChar(0));
    f.CmdVisualizza_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Il campo Mittente contiene un carattere nullo (NUL), che non si può cercare")});
    EXPECT_EQ(numeri(f).size(), 4);

    struct Caso {
        const char* nome;
        // Applied to a newly opened window after the wide period is set, so a case changes only
        // what it is about and may also replace the dates.
        std::function<void(FrmSpediti&)> imposta;
        QStringList numeri;
    };
    const Caso casi[] = {
        // A number ignores every other filter, even dates that are none.
        {"numero", [](FrmSpediti& g) {
             // Year and number are put together into the stored form, with the blank dropped and
             // zeros filled in up to seven digits: 2025 and 20873 give 20250020873. With the E box
             // honoured the result would be empty, as the next case shows.
             g.TxtAProto->setText(QStringLiteral("2025"));
             g.TxtNumero->setText(QStringLiteral(" 20873"));
             g.TxtI->setText(QStringLiteral("xx"));
             g.OptE->setValue(ui::CheckBox::Unchecked);
         }, {"20250020873", "20250020873"}},
        {"tipo", [](FrmSpediti& g) { g.OptE->setValue(ui::CheckBox::Unchecked); }, {}},
        {"nessun tipo", [](FrmSpediti& g) {
             // With both boxes off there is no filter on the type, the same as with both on.
             // Turning off E alone empties the list, because the four documents are all of type E.
             g.OptE->setValue(ui::CheckBox::Unchecked);
             g.OptU->setValue(ui::CheckBox::Unchecked);
         }, {"20250020874", "20250020873", "20250020873", "20250020870"}},
        {"oggetto con apostrofo", [](FrmSpediti& g) { g.TxtOgg->setText(QStringLiteral("ll'uff")); }, {"20250020874"}},
        {"tipo di documento", [](FrmSpediti& g) { g.cmbTipoDoc->setText(QStringLiteral("DEL - Delibera")); }, {"20250020873", "20250020873"}},
        {"corrispondente", [](FrmSpediti& g) { g.R_MitDest->setText(QStringLiteral(" o'neil ")); }, {"20250020870"}},
        // Both bounds exclusive: a delivery sent at the first second of the start day is out.
        {"periodo", [](FrmSpediti& g) { periodo(g, "11/05/2025", "31/05/2025"); }, {}},
        {"periodo dal giorno prima", [](FrmSpediti& g) { periodo(g, "10/05/2025", "31/05/2025"); }, {"20250020874", "20250020873", "20250020873"}},
    };
    // Sample data for the cases above, which run only in the loop below. The apostrophes check
    // that the search text reaches the query intact; ll'uff finds DELL'UFFICIO whatever the case,
    // and o'neil is found in spite of the blanks around it.
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Oggetto = 'NOTA DELL''UFFICIO' WHERE Tab_NumeroProtocollo = '20250020874'"));
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Tipologia = 'DEL' WHERE Tab_NumeroProtocollo = '20250020873'"));
    esegui(QStringLiteral("UPDATE Tab_Rubrica SET Tab_Denominazione = 'STUDIO O''NEIL' WHERE Tab_Identificativo = 3"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        // A new window for each case keeps one filter from leaking into the next. From here on f
        // refers to a window that no longer exists.
        auto& g = apri();
        periodo(g, "01/05/2025", "10/06/2025");
        c.imposta(g);
        g.CmdVisualizza_Click();
        EXPECT_EQ(messaggi(), QStringList{});
        EXPECT_EQ(numeri(g), c.numeri);
    }

    // An empty start means today, and the box shows it; an empty end means now.
    auto& g = apri();
    g.TxtI->clear();
    g.TxtF->clear();
    g.CmdVisualizza_Click();
    EXPECT_EQ(g.TxtI->text(), QStringLiteral("10/06/2025"));
    EXPECT_EQ(g.TxtF->text(), QStringLiteral("10/06/2025"));
    // The start becomes midnight of today, the end the current second and not the end of the day.
    // The times are fourteen-digit texts, so comparing them as strings gives the order in time.
    EXPECT_EQ(g.TestoSQL.count(QStringLiteral("Tab_DataSerialeMov>'20250610000000' AND Tab_Iter_Trasmissioni.Tab_DataSerialeMov<'20250610093015'")), 1);
}

TEST_F(Spediti, DocumentiTransitati)
{
    operatore(QStringLiteral("OPER7"));
    auto& f = apri();
    f.OptDocumentiTransitati->setValue(true);
    // The handler is called explicitly after the value is set; the change of the period label is
    // its visible effect.
    f.OptDocumentiTransitati_Click();
    EXPECT_EQ(f.Label2->caption(), QStringLiteral("Data presa in carico: dal"));
    f.CmdVisualizza_Click();
    // Documents already passed on have no pending delivery to withdraw, so the button for taking
    // back is off while this list is shown.
    EXPECT_FALSE(f.Command1->isEnabled());
    ASSERT_EQ(numeri(f), QStringList{"20250020881"});
    // The time of sending and its fourteen-digit form stay empty, as these lines do not stand for
    // a delivery.
    EXPECT_TRUE(f.lswUscita->listItems().item(1)->subItem(4).isEmpty());
    EXPECT_TRUE(f.lswUscita->listItems().item(1)->subItem(6).isEmpty());
    // The correspondent filter joins the address book.
    f.R_MitDest->setText(QStringLiteral("zzz"));
    f.CmdVisualizza_Click();
    EXPECT_TRUE(numeri(f).isEmpty());
    f.R_MitDest->clear();
    // A refused filter leaves the passed-on list empty.
    f.TxtI->setText(QStringLiteral("31/02/2025"));
    f.CmdVisualizza_Click();
    EXPECT_TRUE(numeri(f).isEmpty());
    f.TxtI->setText(QStringLiteral("03/06/2025"));
    // A practice-closed movement of the number, of any type, removes it.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio) VALUES "
                          "('001', 'U', '20250020881', '20250609100000', 5, 'RAG')"));
    // The same search as the one that found 20250020881 at the start, so only the inserted
    // movement can account for the empty list.
    f.CmdVisualizza_Click();
    EXPECT_TRUE(numeri(f).isEmpty());

    f.OptSpeditiNonInCarico->setValue(true);
    f.OptSpeditiNonInCarico_Click();
    EXPECT_EQ(f.Label2->caption(), QStringLiteral("Data Spedizione: dal"));
    f.CmdVisualizza_Click();
    // The button follows the list last read: off after the documents passed on, on again after the
    // pending deliveries.
    EXPECT_TRUE(f.Command1->isEnabled());
}

TEST_F(Spediti, RipresaInCaricoDallaStandIn)
{
    auto& f = apri();
    ASSERT_EQ(numeri(f), (QStringList{"20250020879", "20250020879", "20250020878"}));
    // With nothing ticked the window stops at its own message, and no request reaches the server.
    f.Command1_Click();
    EXPECT_EQ(messaggi(), QStringList{MsgNessunaSpunta});
    EXPECT_TRUE(richieste->empty());

    // 20250020878 was taken in charge meanwhile: the whole request is refused and the list,
    // ticks included, stays as it was.
    esegui(QStringLiteral("DELETE FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '20250020878'"));
    f.lswUscita->listItems().item(2)->setChecked(true);
    f.lswUscita->listItems().item(3)->setChecked(true);
    test::resetScriptedUi();
    f.Command1_Click();
    // Two messages in order: the refusal of the server, which names the document, then the one of
    // the window.
    EXPECT_EQ(messaggi(), (QStringList{QStringLiteral("Il protocollo N. 20250020878 (E) è già stato preso in carico dal "
                                                      "destinatario  (Err.Num=991)"),
                                       MsgRipresaFallita}));
    EXPECT_EQ(numeri(f).size(), 3);
    EXPECT_TRUE(f.lswUscita->listItems().item(3)->checked());
    // Both deliveries of 20250020879 are still there, although its own row was valid: the server
    // applies the request as a whole or not at all.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '20250020879'")),
              QStringLiteral("2"));

    // Ticked twice, taken back once; rows by list position, the last one empty.
    f.lswUscita->listItems().item(3)->setChecked(false);
    f.lswUscita->listItems().item(1)->setChecked(true);
    test::resetScriptedUi();
    f.Command1_Click();
    // Two requests in all: the refused one at position 0 and this one at position 1. The click
    // without ticks added none.
    ASSERT_EQ(richieste->size(), 2u);
    const Variant& p = richieste->at(1).parametri;
    EXPECT_EQ(richieste->at(1).codice, 50);
    ASSERT_EQ(p.count(), 5);
    EXPECT_EQ(p.at(0).text() + "|" + p.at(1).text() + "|" + p.at(2).text(), QStringLiteral("001|PROT|2025"));
    EXPECT_TRUE(p.at(4).isEmpty());
    const Variant& r = p.at(3);
    // Upper bounds count from 0: three lines of the list give four rows, and each row has eight
    // columns.
    ASSERT_EQ(r.ubound(1), 3);
    ASSERT_EQ(r.ubound(2), 7);
    QStringList prima;
    for (int c = 0; c <= 7; ++c)
        prima << r.at(0, c).text();
    EXPECT_EQ(prima.join(u'|'), QStringLiteral("001|E|20250020879|UPROT|OPER9||20250604101530|"));
    // Row 1 belongs to the second ticked line, which repeats the number and time of the first and
    // is left blank. Row 2 is the unticked line, row 3 the extra one at the end.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(r.at(i, 2).isBlank()) << i;
    EXPECT_EQ(messaggi(), QStringList{MsgOperazioneEffettuata});
    // The list is read again, empty now, and the office holds 879 again.
    EXPECT_EQ(numeri(f), QStringList{});
    // A single filled row removed both deliveries, since they belong to the same sending.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '20250020879'")),
              QStringLiteral("0"));
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Ufficio || '|' || Tab_CodiceOpe || '|' || Tab_InCarico FROM Tab_Iter_Documento "
                                   "WHERE Tab_NumeroProtocollo = '20250020879' AND Tab_TipoMovimento = 3")),
              QStringLiteral("UPROT|OPER9|S"));
}

TEST_F(Spediti, RipresaControPresaInCaricoDaUnAltroProcesso)
{
    // Documents sent by the accounts office to the protocol office as a whole: one process
    // takes them in charge (code 16), another takes them back (code 50), in opposite orders.
    constexpr int Quanti = 24;
    // arg() replaces the lowest-numbered marker, %1, and leaves %04d to the printf of SQLite,
    // which turns 7 into 20250080007.
    esegui(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_Oggetto, "
        "Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy) "
        "SELECT '001', 'E', printf('2025008%04d', i), '2025-06-01 00:00:00', 'CORSA', 1, 'A', 'N' FROM n")
               .arg(Quanti));
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe) "
                          "SELECT '001', 'E', Tab_NumeroProtocollo, '20250609120000', 2, 'RAG', 'OPER7' "
                          "FROM Tab_Protocollo WHERE Tab_Oggetto = 'CORSA'"));
    // The progressive number is 2000 plus the last four digits of the document number, so
    // 20250080007 gets 2007. The results are later translated back by the same rule. The time
    // equals that of the movement inserted above, which ties the delivery to its sending.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo, "
                          "Tab_NumeroProtocollo, Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) "
                          "SELECT 2000 + CAST(substr(Tab_NumeroProtocollo, 8) AS INTEGER), '001', 'E', Tab_NumeroProtocollo, "
                          "'20250609120000', 'UPROT', 0 FROM Tab_Protocollo WHERE Tab_Oggetto = 'CORSA'"));
    servers::protocollo::chiudiArchivio();
    QStringList presa;
    QStringList ripresa;
    // The taking in charge names a delivery by its progressive number, the taking back by its time
    // of sending: E:20250080003:2003 against E:20250080003:20250609120000. Prepending reverses the
    // second list, so the two processes start from opposite ends and meet on the way.
    for (int i = 1; i <= Quanti; ++i) {
        const QString numero = QStringLiteral("2025008%1").arg(i, 4, 10, QLatin1Char('0'));
        presa << QStringLiteral("E:%1:%2").arg(numero).arg(2000 + i);
        ripresa.prepend(QStringLiteral("E:%1:20250609120000").arg(numero));
    }
    const auto avvia = [&](const QStringList& argomenti) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_INCARICATORE));
        p->setArguments(argomenti);
        p->start();
        // EXPECT and not ASSERT, because the lambda returns the process.
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    };
    auto a = avvia(QStringList{db} + presa);
    auto b = avvia(QStringList{QStringLiteral("--riprendi"), db} + ripresa);
    // Written only when both processes are running, so that the time spent launching the second
    // gives the first no lead.
    a->write("via\n");
    b->write("via\n");
    a->closeWriteChannel();
    b->closeWriteChannel();
    // Without a finished process its results would be incomplete, so the test stops here. The
    // QProcess destructor then kills whatever is still running.
    ASSERT_TRUE(a->waitForFinished(60000));
    ASSERT_TRUE(b->waitForFinished(60000));
    // A document lost to the other process is a normal outcome, reported on standard output, and
    // must not turn into a failing exit code.
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();

    // Each document went one way: either taken in charge by the protocol office or taken
    // back by the accounts office, never both, and the loser's refusal names it.
    std::map<QString, int> vinti;
    // Reads lines of the form OK or ERR followed by an identifier, and for ERR the error number
    // and text. The taking in charge prints the progressive number, so 2007 becomes 20250080007;
    // the taking back prints the document number itself.
    const auto leggiEsiti = [&](QProcess& p, bool perNumero) {
        for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList c = l.split(u' ');
            const QString numero = perNumero ? c.at(1) : QStringLiteral("2025008%1").arg(c.at(1).toInt() - 2000, 4, 10, QLatin1Char('0'));
            if (c.at(0) == u"OK") {
                ++vinti[numero];
                continue;
            }
            // A failed ASSERT leaves only this lambda; the checks after the call still run.
            ASSERT_EQ(c.at(0), QStringLiteral("ERR")) << l.toStdString();
            EXPECT_EQ(c.at(2), QStringLiteral("991")) << l.toStdString();
            EXPECT_TRUE(l.contains(numero)) << l.toStdString();
        }
    };
    leggiEsiti(*a, false);
    leggiEsiti(*b, true);
    // A document refused to both processes would be missing from the map, and one won by both
    // would count 2. Size and single counts together rule out the two errors.
    EXPECT_EQ(vinti.size(), static_cast<size_t>(Quanti));
    for (const auto& [numero, volte] : vinti)
        EXPECT_EQ(volte, 1) << numero.toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_progressivo > 2000")), QStringLiteral("0"));
    // One movement 3 per document: at the protocol office or back at the accounts office.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(*) FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 3 AND "
                                   "Tab_NumeroProtocollo LIKE '2025008%'")),
              QString::number(Quanti));
    // The total alone could hide an error: one document with two movements and another with none
    // still give 24 rows, but only 23 distinct numbers.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Count(DISTINCT Tab_NumeroProtocollo) FROM Tab_Iter_Documento WHERE "
                                   "Tab_TipoMovimento = 3 AND Tab_NumeroProtocollo LIKE '2025008%'")),
              QString::number(Quanti));
    // SQLite answers ok when the database file is still consistent, here after two processes have
    // written to it at the same time.
    EXPECT_EQ(leggi(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// Calls the building of the rows directly, without window or server, to pin down the layout the
// request relies on.
TEST_F(Spediti, RigheDellaRipresaPerPosizione)
{
    // Three lines, only the third ticked: four rows, the third filled.
    const std::vector<LineaSpedita> linee{{false, "E", "20250000001", "20250601000000"},
                                          {false, "E", "20250000002", "20250601000000"},
                                          {true, "U", "20250000003", "20250602000000"}};
    int riempite = 0;
    const Variant r = righeRipresa(linee, core::gOperatore, &riempite);
    EXPECT_EQ(riempite, 1);
    // The row index is the position of the line, so unticked lines leave empty rows instead of
    // moving the later ones up: the third line lands in row 2, and row 3 stays empty as the
    // closing one.
    ASSERT_EQ(r.ubound(1), 3);
    EXPECT_TRUE(r.at(0, 0).isEmpty());
    EXPECT_TRUE(r.at(1, 0).isEmpty());
    EXPECT_EQ(r.at(2, 2).text(), QStringLiteral("20250000003"));
    EXPECT_EQ(r.at(2, 6).text(), QStringLiteral("20250602000000"));
    EXPECT_TRUE(r.at(2, 7).isEmpty());
    EXPECT_TRUE(r.at(3, 0).isEmpty());
}

} // namespace test_frmspediti
