// The e-mail desk: the pending messages, a message read and shown, the definitive
// registration with its receipt to a real SMTP server, two desks on one message, the
// cancellation, and the correspondent and document-type lookups.

#include "posta_fixture.h"

#include "documents/frmprotemail.h"
#include "documents/frmprotemailcanc.h"
#include "documents/posta.h"
#include "servers/immagini/serverimmagini.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace velmo::test {
namespace {

using documents::FrmProtEmail;
using documents::FrmProtEmailCanc;
namespace pe = documents::protemail;

class ProtEmail : public PostaFixture {
protected:
    // Set in the constructor because it runs before SetUp, which prepares the database. The script
    // with the tables precedes the demo rows that fill them.
    ProtEmail()
    {
        schema = {QStringLiteral("protocollo.sql"), QStringLiteral("demo/protocollo.sql"),
                  QStringLiteral("demo/protocollo_email.sql")};
    }
    // Each row misses the list for one reason: 5 has state C, 6 already carries a definitive
    // number, the third belongs to area 002 and 7 has a type without description. The row of area
    // 002 repeats number 1, so a provisional number identifies a message only together with its
    // area.
    QString righeDiProva() const override
    {
        // Not listed: cancelled, registered, another area's, a type code nobody knows.
        return QStringLiteral(
            "INSERT INTO Tab_ProtocEmailProvvis (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocolloProvv, "
            "Tab_DataInvioEml, Tab_Intestatario, Tab_Oggetto, Tab_Tipologia, Tab_StatoProtocollo, "
            "Tab_ProtocolloGenerale) VALUES "
            "('001','E',5,'x','a@b.it','cancellato','LET','C',NULL),"
            "('001','E',6,'x','a@b.it','registrato','LET','A','20250000001'),"
            "('002','E',1,'x','a@b.it','altra area','LET','A',NULL),"
            "('001','E',7,'x','a@b.it','tipo ignoto','ZZZ','A',NULL);");
    }
    // The base class goes first, so that its own preparation cannot overwrite the image server and
    // the office set here. PROT then appears as the receiving office of the desk.
    void SetUp() override
    {
        PostaFixture::SetUp();
        core::gSrvImmagini = {nullptr, progIdImmagini};
        core::gParametri.CodiceDIP = QStringLiteral("PROT");
    }
    // Lets go of the image server before the base class takes the rest down, the reverse of SetUp.
    void TearDown() override
    {
        core::gSrvImmagini = {};
        PostaFixture::TearDown();
    }

    // Returns with the pending list already loaded, which riga() and scegli() need. The result is
    // a reference: the test does not own the window.
    FrmProtEmail& apri()
    {
        auto& f = apriForm<FrmProtEmail>(QStringLiteral("FrmProtEmail"));
        f.cbcarica_Click();
        return f;
    }
    // The grid row of a provisional number.
    static int riga(const FrmProtEmail& f, int provvisorio)
    {
        // Row 0 holds the headings. The result -1 means that the number is not listed, and tests
        // use it to show that a message has left the list.
        for (int r = 1; r < f.flxProtEml->rows(); ++r)
            if (f.flxProtEml->textMatrix(r, 0) == QString::number(provvisorio))
                return r;
        return -1;
    }
    // The column switches between 1 and 2 so that the current cell changes at each call, even on
    // the same row; setting the column it already has would be no change. The number must be in
    // the list, since riga() otherwise gives -1.
    static void scegli(FrmProtEmail& f, int provvisorio)
    {
        f.flxProtEml->setRow(riga(f, provvisorio));
        f.flxProtEml->setCol(f.flxProtEml->col() == 1 ? 2 : 1);
    }
    // colonne is an SQL expression, so several columns can be joined into one text. The area is
    // fixed because area 002 has a number 1 as well.
    QString provvisorio(int n, const QString& colonne) const
    {
        return leggi(QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM Tab_ProtocEmailProvvis WHERE Tab_Ente='001' "
                                                                         "AND Tab_NumeroProtocolloProvv=%1").arg(n));
    }
    // Counts the definitive registrations made from one provisional message. This is how the tests
    // tell one registration from two.
    int registrazioni(int n) const
    {
        return conta(QStringLiteral("SELECT Count(*) FROM Tab_Protocollo WHERE Tab_ProtocolloTemporaneo='%1'").arg(n));
    }

    const QString progIdImmagini = QStringLiteral("Test.Immagini");
    // Must stay below progIdImmagini: members are built in the order of declaration, and this one
    // reads the name. The factory lasts as long as the fixture and runs the real image server
    // under a test name.
    automation::ScopedFactory serverImmagini{
        progIdImmagini, [] { return std::make_shared<servers::immagini::ServerImmagini>(); }};
};

TEST_F(ProtEmail, ListsThePendingMessagesOfTheArea)
{
    auto& f = apri();
    // Five rows are the heading plus the four pending messages.
    ASSERT_EQ(f.flxProtEml->rows(), 5);
    QStringList numeri;
    for (int r = 1; r < 5; ++r)
        numeri << f.flxProtEml->textMatrix(r, 0);
    // Sorted first, so the test does not depend on the order of the grid.
    numeri.sort();
    EXPECT_EQ(numeri, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(f.flxProtEml->textMatrix(riga(f, 2), 7), "Fattura");
    EXPECT_FALSE(f.cbcarica->isEnabled());
    EXPECT_EQ(f.CodiceSedeRicezione.text(), "PROT");
    // These columns have no width but still hold data: riga() reads the provisional number from
    // column 0, and the type description checked above sits in column 7.
    for (int c : {0, 4, 5, 6, 7})
        EXPECT_EQ(f.flxProtEml->colWidth(c), 0) << c;
}

TEST_F(ProtEmail, EachMessageIsStagedAndShownTheMalformedOneToo)
{
    auto& f = apri();
    QDir().mkpath(FrmProtEmail::cartellaTemp());
    // A file of someone else in the same folder. Its name does not fit msg*.eml, so closing the
    // desk must leave it alone.
    const QString altrui = QDir(FrmProtEmail::cartellaTemp()).filePath(QStringLiteral("altrui.eml"));
    ASSERT_TRUE(writeFile(altrui, "non mio"));
    struct Caso {
        int numero;
        const char* file;
        const char* mostrato;
    };
    const Caso casi[] = {
        {1, "semplice.eml", "Oggetto: Richiesta certificato di servizio"},
        {2, "html_allegati.eml", "Allegati: fattura.pdf, ddt.txt"},
        {3, "accentato.eml", "Oggetto: Sospensione attività – sede di Forlì"},
        {4, "malformato.eml", "non è leggibile"},
    };
    for (const Caso& c : casi) {
        scegli(f, c.numero);
        // The staged file is named after the grid row, not after the provisional number. The rows
        // stay put in this test because nothing is registered or cancelled.
        const QString file = QDir(FrmProtEmail::cartellaTemp()).filePath(QStringLiteral("msg%1.eml").arg(riga(f, c.numero)));
        // Comparing the bytes shows that the message comes through the image server and onto the
        // disk unaltered.
        EXPECT_EQ(readFile(file), readFile(fixture(QStringLiteral("email/") + QString::fromLatin1(c.file)))) << c.file;
        EXPECT_TRUE(f.OLEOutlook->text().contains(QString::fromUtf8(c.mostrato))) << c.file;
        EXPECT_EQ(f.txtNumeroProtocollo->text(), QString::number(c.numero));
        EXPECT_EQ(f.TipoProto->caption(), "ENTRATA");
        EXPECT_EQ(f.txtDataProtocollo->text(), "10/06/2025");
    }
    // These fields belong to the last message of the loop, the malformed one: its type comes from
    // the database, so it is known even when the text cannot be read.
    EXPECT_EQ(f.CodTipoDoc->text(), "LET");
    EXPECT_TRUE(f.OLEOutlook->isReadOnly());
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join("|").toStdString();
    // The blob read names the area and the type of the message.
    EXPECT_TRUE(f.PicCampi->isEnabled());

    f.Cb_chiudi_Click();
    EXPECT_TRUE(QFile::exists(altrui)); // not the desk's own
    EXPECT_EQ(QDir(FrmProtEmail::cartellaTemp()).entryList({"msg*.eml"}, QDir::Files), QStringList());
}

TEST_F(ProtEmail, RegistersTheMessageAndSendsTheReceipt)
{
    auto& server = smtp();
    auto& f = apri();
    scegli(f, 1);
    // The correspondent is given by number; a name in this field would stop the registration.
    f.txtMitNuovo->setText(QStringLiteral("1"));
    f.Text1->setText(QStringLiteral("123/A"));
    f.Text2->setText(QStringLiteral("31/05/2025"));
    f.cbprotocolla_Click();
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join("|").toStdString();

    const QString numero = f.ProtoGenerale->text();
    // Eleven characters: four for the year and seven for the running number, as in 20250000042.
    ASSERT_EQ(numero.size(), 11);
    EXPECT_EQ(registrazioni(1), 1);
    // The date typed as day/month/year must be readable by strftime, so it has to be stored as a
    // real date and not as typed.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Intestatario || '|' || Tab_Tipologia || '|' || Tab_Oggetto || '|' || "
                                   "Tab_SedeRicezione || '|' || Tab_ProtDocArrivo || '|' || "
                                   "strftime('%d/%m/%Y', Tab_DataProtDocArrivo) FROM Tab_Protocollo "
                                   "WHERE Tab_NumeroProtocollo='") + numero + "'"),
              "1|LET|Richiesta certificato di servizio|PROT|123/A|31/05/2025");
    // After registration the state is still A. What marks the message as done is the definitive
    // number in its row, and this keeps it out of the list.
    EXPECT_EQ(provvisorio(1, "Tab_ProtocolloGenerale || '|' || Tab_StatoProtocollo || '|' || Tab_CodOper"),
              numero + "|A|OPER9");
    const Variant& r = richieste->back().parametri;
    // The provisional number travels with the registration; registrazioni() counts by this field.
    EXPECT_EQ(r.at(2).at(17, 1).text(), "1"); // Tab_ProtocolloTemporaneo
    EXPECT_EQ(r.at(6).text(), "SI");

    const auto m = server.ricevuti();
    ASSERT_EQ(m.size(), 1);
    // The receipt goes to the bare address, without the display name that stands beside it in the
    // message header.
    EXPECT_EQ(m[0]["rcpt_tos"].toArray()[0].toString(), "mario.verdi@example.org");
    EXPECT_EQ(m[0]["subject"].toString(), pe::OggettoRicevuta);
    EXPECT_EQ(m[0]["body"].toString(), pe::CorpoRicevuta + numero);
    // The list moved on.
    EXPECT_EQ(riga(f, 1), -1);
    // The heading and the three messages still pending.
    EXPECT_EQ(f.flxProtEml->rows(), 4);
    EXPECT_TRUE(f.cbcancella->isEnabled());
    // "Protocolla" again on the registered message is refused.
    f.cbprotocolla_Click();
    // The desk still shows the registered message with its definitive number, so a second press is
    // stopped here and no second registration is made.
    EXPECT_EQ(messaggi(), QStringList{pe::MsgGiaProtocollata});
}

TEST_F(ProtEmail, TwoDesksOnOneMessageMakeOneRegistration)
{
    // The other workstation's desk: an instance of its own.
    auto& primo = apri();
    // Created directly and not through apri(), to get a second window next to the first. Both load
    // the list before either registers, so both believe that message 2 is free.
    auto altro = ui::createForm(QStringLiteral("FrmProtEmail"));
    auto& secondo = dynamic_cast<FrmProtEmail&>(*altro);
    secondo.activate();
    secondo.cbcarica_Click();
    for (FrmProtEmail* f : {&primo, &secondo}) {
        scegli(*f, 2);
        f->txtMitNuovo->setText(QStringLiteral("2"));
    }
    // The receipt of the first desk is made to fail. That does not undo the registration, and its
    // message is cleared before the second desk acts.
    core::gSessione.PortaServerPosta = QString::number(ServerSmtpProva::portaChiusa());
    primo.cbprotocolla_Click();
    resetScriptedUi();
    secondo.cbprotocolla_Click();
    // The second desk gets this one message: it finds the message taken before it has registered
    // anything.
    EXPECT_EQ(messaggi(), QStringList{pe::MsgPresaAltrove});
    EXPECT_EQ(registrazioni(2), 1);
    EXPECT_EQ(conta("SELECT Count(*) FROM Tab_Protocollo WHERE Tab_ProtocolloTemporaneo='2'"), 1);
    EXPECT_TRUE(secondo.ProtoGenerale->text().isEmpty());
    // The desk that lost also drops the row, so its operator is not offered the message again.
    EXPECT_EQ(riga(secondo, 2), -1);
}

TEST_F(ProtEmail, AFailedRegistrationGivesTheMessageBackAFailedReceiptKeepsIt)
{
    auto& f = apri();
    scegli(f, 3);
    f.txtMitNuovo->setText(QStringLiteral("3"));
    *sostituta = [] { return Variant::list({Variant::lng(991), QStringLiteral("Numerazione bloccata")}); };
    f.cbprotocolla_Click();
    EXPECT_EQ(messaggi(), QStringList{pe::MsgErroreRegistrazione + "991"});
    // The dash stands for NULL. After the refusal the message is free again, with state A and no
    // number; had it stayed taken, no desk could register it later.
    EXPECT_EQ(provvisorio(3, "Tab_StatoProtocollo || '|' || ifnull(Tab_ProtocolloGenerale, '-')"), "A|-");
    EXPECT_EQ(registrazioni(3), 0);

    // The receipt cannot leave: told, and the registration stands.
    *sostituta = nullptr;
    resetScriptedUi();
    core::gSessione.PortaServerPosta = QString::number(ServerSmtpProva::portaChiusa());
    // The same window and the same choice are used again without reloading, which proves that the
    // message was really given back.
    f.cbprotocolla_Click();
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].startsWith(documents::posta::MsgErroreStato + "7 - ")) << messaggi()[0].toStdString();
    EXPECT_EQ(registrazioni(3), 1);
    // The number on screen is the one stored, even though the receipt did not leave.
    EXPECT_EQ(provvisorio(3, "Tab_ProtocolloGenerale"), f.ProtoGenerale->text());
    EXPECT_EQ(riga(f, 3), -1);
}

TEST_F(ProtEmail, ChecksBeforeRegistering)
{
    auto& f = apri();
    f.cbprotocolla_Click(); // no cell chosen
    scegli(f, 1);
    // Together with the correspondent, still empty, this leaves three fields missing at once.
    f.CodTipoDoc->clear();
    f.CodiceSedeRicezione = Variant();
    f.cbprotocolla_Click();
    f.txtMitNuovo->setText(QStringLiteral("ROSSI"));
    f.CodTipoDoc->setText(QStringLiteral("LET"));
    f.CodiceSedeRicezione = QStringLiteral("PROT");
    f.cbprotocolla_Click();
    // One message for each press. The second gathers the three missing fields, one to a line; the
    // third complains that the correspondent is a name and not a number.
    EXPECT_EQ(messaggi(), (QStringList{pe::MsgScegliDaProtocollare,
                                       "ATTENZIONE \r\n" + pe::MsgMittente + "\r\n" + pe::MsgTipoDocumento + "\r\n" +
                                           pe::MsgSede + "\r\n",
                                       "ATTENZIONE \r\n" + pe::MsgMittenteNumero + "\r\n"}));
    // The checks come before anything is requested, so no number is used up and the message stays
    // free.
    EXPECT_TRUE(richieste->empty());
    EXPECT_TRUE(f.cbcancella->isEnabled());
    EXPECT_EQ(provvisorio(1, "Tab_StatoProtocollo"), "A");
}

TEST_F(ProtEmail, CancellationWithAReason)
{
    auto& f = apri();
    f.cbcancella_Click();
    EXPECT_EQ(messaggi(), QStringList{pe::MsgScegliDaCancellare});
    scegli(f, 4);
    f.cbcancella_Click();
    // The reason window is found by its registered name. While it is open the desk cannot register
    // the message that is about to be cancelled.
    auto* c = dynamic_cast<FrmProtEmailCanc*>(ui::findForm(QStringLiteral("frmProtEmailCanc")));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(f.cbprotocolla->isEnabled());
    c->cbok_Click(); // no reason
    EXPECT_EQ(messaggi().back(), documents::protemailcanc::MsgMotivo + "\r\n");
    // Three blanks are accepted as a reason and stored as typed; only an empty field is refused.
    c->Txtmotivo->setText(QStringLiteral("   "));
    c->cbok_Click();
    EXPECT_EQ(messaggi().size(), 2) << messaggi().join("|").toStdString();
    // Besides state and reason, the row records the operator and the office that cancelled.
    EXPECT_EQ(provvisorio(4, "Tab_StatoProtocollo || '|' || Tab_MotivoCancellazione || '|' || Tab_CodiceOpeCanc || '|' || "
                             "Tab_UfficioCancellazione"),
              "C|   |OPER9|UPROT");
    EXPECT_EQ(riga(f, 4), -1);
    EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
    EXPECT_TRUE(f.cbprotocolla->isEnabled());
    // After OK the window is gone, so c has to be looked up again before its next use.
    EXPECT_EQ(ui::findForm(QStringLiteral("frmProtEmailCanc")), nullptr);

    // Closed without "OK": nothing written, the desk as it was.
    scegli(f, 1);
    f.cbcancella_Click();
    c = dynamic_cast<FrmProtEmailCanc*>(ui::findForm(QStringLiteral("frmProtEmailCanc")));
    ASSERT_NE(c, nullptr);
    c->Unload();
    // The button comes back when the window closes, by whatever way. If that hung on OK alone, the
    // desk would stay locked after a plain close.
    EXPECT_TRUE(f.cbprotocolla->isEnabled());
    EXPECT_EQ(f.txtNumeroProtocollo->text(), "1");
    EXPECT_EQ(provvisorio(1, "Tab_StatoProtocollo"), "A");
}

TEST_F(ProtEmail, LookupsQuoteWhatIsTyped)
{
    auto& f = apri();
    scegli(f, 1);
    // Types a text, presses Enter in the chosen field and returns the SQL of the last data call.
    // The key is a variable because the handlers take it by reference and may change it.
    const auto invio = [&](ui::TextBox* t, const QString& testo, bool mittente) {
        t->setText(testo);
        int k = ui::key::Return;
        if (mittente)
            f.txtMitNuovo_KeyPress(k);
        else
            f.CodTipoDoc_KeyPress(k);
        return chiamate->back().istruzione;
    };
    // A name is searched by its beginning. The single match then replaces the typed text with its
    // number and shows the name beside it.
    EXPECT_TRUE(invio(f.txtMitNuovo, "VERDI", true).contains("Tab_denominazione LIKE 'VERDI*'"));
    EXPECT_EQ(f.txtMitNuovo->text(), "3");
    EXPECT_EQ(f.DescMit->caption(), "VERDI GIUSEPPE");
    // The apostrophe is doubled so that it stays inside the SQL text; a single one would end it
    // early. Nothing matches here, so the field is emptied.
    EXPECT_TRUE(invio(f.txtMitNuovo, "D'ANNA", true).contains("LIKE 'D''ANNA*'"));
    EXPECT_TRUE(f.txtMitNuovo->text().isEmpty());
    // Digits are looked up as the identifier and compared as a number, without quotes or wildcard.
    EXPECT_TRUE(invio(f.txtMitNuovo, "2", true).contains("tab_identificativo=2"));
    EXPECT_EQ(f.DescMit->caption(), "FORNITURE SANITARIE EMILIANE SRL");
    // For the document type the same text is tried on both code and description, and must be
    // quoted in both places.
    EXPECT_TRUE(invio(f.CodTipoDoc, "F'A", false).contains("(tab_codice LIKE 'F''A*' OR Tab_descrizione LIKE 'F''A*')"));
    invio(f.CodTipoDoc, "FAT", false);
    EXPECT_EQ(f.DescTipoDoc->caption(), "Fattura");
    // A letter typed goes in upper case.
    int a = 'r';
    f.txtMitNuovo_KeyPress(a);
    // The handler changes the key through the reference, so the field receives the capital letter.
    EXPECT_EQ(a, 'R');
    // Enter on the list with nothing chosen takes nothing.
    f.ListDecod->clear();
    f.ListDecod->setTag(QStringLiteral("2"));
    int k = ui::key::Return;
    f.ListDecod_KeyPress(k);
    // The list is empty, so the type found above must stay in place and not be overwritten with
    // nothing.
    EXPECT_EQ(f.CodTipoDoc->text(), "FAT");
}

TEST_F(ProtEmail, TwoProcessesOnOneMessageMakeOneRegistration)
{
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> scrivanie;
    for (int i = 0; i < 2; ++i) {
        // Each process gets a folder of its own, because the staged files have the same names in
        // both. The database is what they share and compete for.
        const QString cartella = dir.file(QStringLiteral("postazione%1").arg(i));
        QDir().mkpath(cartella);
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VELMO_SCRIVANIA_EMAIL));
        p->setArguments({db, cartella, QStringLiteral("2"), QStringLiteral("2")});
        p->start();
        ASSERT_TRUE(p->waitForStarted(60000));
        scrivanie.push_back(std::move(p));
    }
    // Both ready, then both press "Protocolla".
    for (auto& p : scrivanie) {
        // A ready signal can bring part of a line, hence the loop. If nothing comes within the
        // minute the loop ends and the check below fails, so the test does not hang.
        while (!p->canReadLine() && p->waitForReadyRead(60000)) {
        }
        ASSERT_EQ(p->readLine().trimmed(), "pronta");
    }
    // The go-ahead is written after both have reported ready. Sending it inside the loop above
    // would let the first finish before the second had loaded its list.
    for (auto& p : scrivanie)
        p->write("via\n");
    QStringList numeri;
    for (auto& p : scrivanie) {
        // Closes the input once the pending text is written, so a process still reading sees the
        // end.
        p->closeWriteChannel();
        ASSERT_TRUE(p->waitForFinished(120000));
        // The process that loses must also end normally: finding the message taken is an expected
        // outcome, not a failure.
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        numeri << QString::fromLatin1(p->readAllStandardOutput()).trimmed();
    }
    // The loser prints an empty line, so one number must be left after the empty texts are
    // removed.
    numeri.removeAll(QString());
    ASSERT_EQ(numeri.size(), 1) << numeri.join("|").toStdString();
    EXPECT_EQ(registrazioni(2), 1);
    EXPECT_EQ(provvisorio(2, "Tab_ProtocolloGenerale || '|' || Tab_StatoProtocollo"), numeri[0] + "|A");
}

// Stand-ins of the classification and quick-correspondent windows, which only record
// what the desk gives them.
class FinestraRegistrata : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString FormChiamante MEMBER FormChiamante)
public:
    // The boxes carry the names under which the desk fills them in. The window is their parent and
    // deletes them.
    explicit FinestraRegistrata(const QString& nome) : ui::Form(nome)
    {
        for (const char* t : {"TxtTipoProtocollo", "txtNumProtocollo", "Text1"})
            new ui::TextBox(QString::fromLatin1(t), this);
    }
    QString FormChiamante;
    // Shared by all the instances, because the desk creates the windows itself and the test holds
    // no pointer to them. It must be cleared before use.
    static inline QStringList visti;

protected:
    // Records the window name, the caller and each box on activation, so a value that the desk set
    // later would be missing from the entry.
    void Form_Activate() override
    {
        QStringList v{objectName(), FormChiamante};
        for (auto* t : findChildren<ui::TextBox*>())
            v << t->objectName() + "=" + t->text();
        visti << v.join(QLatin1Char('|'));
    }
};

TEST_F(ProtEmail, ClassificationAndNewCorrespondentReachTheirWindows)
{
    FinestraRegistrata::visti.clear();
    // The name is captured by value because the factory runs after the loop has ended. From here
    // both names open the recording window.
    for (const char* nome : {"FrmClassifica", "frmMittLight"})
        ui::registerForm(QString::fromLatin1(nome),
                         [n = QString::fromLatin1(nome)] { return std::make_unique<FinestraRegistrata>(n); });
    auto& f = apri();
    f.Command1_Click(); // no definitive number yet: nothing opens
    EXPECT_TRUE(FinestraRegistrata::visti.isEmpty());
    scegli(f, 1);
    // Setting the number by hand is enough to open the classification, with no real registration.
    f.ProtoGenerale->setText(QStringLiteral("20250000042"));
    f.Command1_Click();
    f.CmdMitt_Click();
    // The classification window gets the type, the number and the editing mode but no caller; the
    // correspondent window gets just the name of the calling form.
    EXPECT_EQ(FinestraRegistrata::visti,
              (QStringList{"FrmClassifica||TxtTipoProtocollo=E|txtNumProtocollo=20250000042|Text1=Modificabile",
                           "frmMittLight|FrmProtEmail|TxtTipoProtocollo=|txtNumProtocollo=|Text1="}));
}

// A suite of its own for the pictures, with the rows and helpers of the desk fixture.
class SchermateProtEmail : public ProtEmail {};

TEST_F(SchermateProtEmail, TheDeskWithAMessageShown)
{
    auto& f = apri();
    // Sized before the desk is maximised inside it, so both pictures have the same dimensions.
    area.resize(1200, 820);
    f.showMaximized();
    scegli(f, 2);
    f.txtMitNuovo->setText(QStringLiteral("2"));
    f.DescMit->setCaption(QStringLiteral("FORNITURE SANITARIE EMILIANE SRL"));
    salva(area, QStringLiteral("frmprotemail.png"));
    scegli(f, 3);
    salva(area, QStringLiteral("frmprotemail_accentato.png"));
}

} // namespace
} // namespace velmo::test

#include "test_protemail.moc"
