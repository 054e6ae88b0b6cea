// The notice of a registration (FrmEmail), the free message (FrmEmailGen) and the
// mailbox settings (FrmCambiaEmail), sending to a real SMTP server on 127.0.0.1.

#include "posta_fixture.h"

#include "documents/frmcambiaemail.h"
#include "documents/frmemail.h"
#include "documents/frmemailgen.h"
#include "documents/posta.h"

namespace velmo::test {
namespace {

using documents::FrmCambiaEmail;
using documents::FrmEmail;
using documents::FrmEmailGen;

// Fixture for the notice window: it adds the recipients to choose from, opens FrmEmail filled in,
// and reads back the iter rows that a sent notice leaves.
class Notifica : public PostaFixture {
protected:
    // Progressives 7 and 8 differ in their end date, which falls before and after the pinned day
    // of 10 June 2025; 9 has no end date but only "@" as address. The UPDATE puts "@" on the
    // offices other than UPROT, which is what leaves UAMM with nothing to offer.
    QString righeDiProva() const override
    {
        // A component gone in 2024 and one leaving next year, and an office without addresses.
        return QStringLiteral(
            "INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo, Tab_DataFine, "
            "Tab_PostaElettronica) VALUES ('001','PROT','UPROT',7,'2024-12-31 00:00:00','ex@valdoria.invalid'), "
            "('001','PROT','UPROT',8,'2026-12-31 00:00:00','nuovo@valdoria.invalid'), "
            "('001','PROT','UPROT',9,NULL,'@');"
            "UPDATE Tab_Uffici SET Tab_Email='@' WHERE Tab_Ufficio<>'UPROT';");
    }

    // The office code is set before activate(), because activation reads the addresses for that
    // office. The caller owns the window returned.
    std::unique_ptr<FrmEmail> apri(const QString& ufficio = QStringLiteral("UPROT"))
    {
        auto f = std::unique_ptr<FrmEmail>(dynamic_cast<FrmEmail*>(ui::createForm(QStringLiteral("FrmEmail")).release()));
        f->CodDest->setCaption(ufficio);
        f->TxtOgg->setText(QStringLiteral("Notifica Ricezione documento prot. N. 2025-0020878  del 03/06/2025"));
        f->TxtCorpo->setText(QStringLiteral("PROTOCOLLO N. 2025-0020878  DEL 03/06/2025\nOGGETTO:                 città"));
        f->NProto->setCaption(QStringLiteral("20250020878"));
        f->setMember("TipoProtocollo", QStringLiteral("E"));
        f->activate();
        return f;
    }
    // Keeps the order of the list, so comparing the result also checks the sorting.
    static QStringList voci(const FrmEmail& f)
    {
        QStringList out;
        for (int i = 0; i < f.LstDestinatari->listCount(); ++i)
            out << f.LstDestinatari->list(i);
        return out;
    }
    // Sets each row either on or off, so a call replaces the earlier choice. The text must match
    // the row exactly, trailing space included; an address that is not listed selects nothing and
    // raises no error.
    static void scegli(FrmEmail& f, const QStringList& indirizzi)
    {
        for (int i = 0; i < f.LstDestinatari->listCount(); ++i)
            f.LstDestinatari->setSelected(i, indirizzi.contains(f.LstDestinatari->list(i)));
    }
    // Gives one "office:component:address" entry per recipient row, joined by commas. The join
    // uses area, number and serial date together, so that a recipient is tied to its own movement,
    // and the inner ORDER BY is there to make the result independent of insertion order. In SQLite
    // a NULL part makes the whole entry NULL, and group_concat then leaves it out.
    QString destinatariIter() const
    {
        return leggi(QStringLiteral(
            "SELECT group_concat(x, ',') FROM (SELECT d.Tab_UfficioDestinatario || ':' || d.Tab_Componente || ':' || "
            "d.Tab_Annotazioni AS x FROM Tab_Iter_Destinatari d JOIN Tab_Iter_Documento m ON m.Tab_Ente=d.Tab_Ente AND "
            "m.Tab_NumeroProtocollo=d.Tab_NumeroProtocollo AND m.Tab_DataSerialeMov=d.Tab_DataSerialeMov "
            "WHERE m.Tab_TipoMovimento=7 AND m.Tab_NumeroProtocollo='20250020878' ORDER BY 1)"));
    }
};

TEST_F(Notifica, OffersTheOfficeAndItsCurrentComponentsOnce)
{
    auto f = apri();
    // The office's address as stored, then the components by address; the one gone is not offered.
    EXPECT_EQ(voci(*f), (QStringList{"protocollo@valdoria.invalid ", "a.bruni@valdoria.invalid", "m.rossi@valdoria.invalid",
                                     "nuovo@valdoria.invalid"}));
    // Five recipients stand behind four visible rows: the component with "@" is kept here with an
    // empty address but not listed. From there on the two indexes differ: list row 1 is recipient
    // 2.
    ASSERT_EQ(f->destinatari().size(), 5u);
    // Progressive 0 stands for the office itself; the iter row of the office carries the same 0.
    EXPECT_EQ(f->destinatari()[0].progressivo, "0");
    EXPECT_TRUE(f->destinatari()[1].indirizzo.isEmpty()); // "@": not accepted
    EXPECT_TRUE(messaggi().isEmpty());

    // A second activation keeps the list and the selection.
    scegli(*f, {"m.rossi@valdoria.invalid"});
    // The number of data calls so far is the witness: an activation that read the addresses again
    // would raise it.
    const size_t letture = chiamate->size();
    f->activate();
    EXPECT_EQ(chiamate->size(), letture);
    EXPECT_TRUE(f->LstDestinatari->selected(2));

    // The address of this office was overwritten with "@" by righeDiProva, so the list stays empty
    // and the operator is told on opening.
    auto vuoto = apri(QStringLiteral("UAMM"));
    EXPECT_EQ(voci(*vuoto), QStringList());
    EXPECT_EQ(messaggi().back(), documents::email::MsgNessunIndirizzo);
}

TEST_F(Notifica, SendsWithTheMailboxAndRecordsOneIterRowPerAddress)
{
    auto& server = smtp(QStringLiteral("a.bruni"), QStringLiteral("Segreta!1"));
    auto f = apri();
    // The office's address is picked with its trailing space, as listed. The space is still in the
    // request parameter checked below, but gone from the envelope the server receives.
    scegli(*f, {"protocollo@valdoria.invalid ", "m.rossi@valdoria.invalid"});
    f->Inoltra_Click();
    EXPECT_EQ(messaggi(), QStringList{documents::posta::MsgTrasmissione});
    EXPECT_TRUE(f->isUnloaded());

    const auto m = server.ricevuti();
    ASSERT_EQ(m.size(), 1);
    // The login name and the envelope sender as the server saw them; both come from the operator's
    // mailbox, not from anything typed in this window.
    EXPECT_EQ(m[0]["utente"].toString(), "a.bruni");
    EXPECT_EQ(m[0]["mail_from"].toString(), "a.bruni@valdoria.invalid");
    const QJsonArray a = m[0]["rcpt_tos"].toArray();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].toString(), "protocollo@valdoria.invalid");
    EXPECT_EQ(a[1].toString(), "m.rossi@valdoria.invalid");
    // The text box holds "\n"; the body arrives with "\r\n", the line end SMTP requires.
    EXPECT_EQ(m[0]["body"].toString(),
              QStringLiteral("PROTOCOLLO N. 2025-0020878  DEL 03/06/2025\r\nOGGETTO:                 città"));
    // The request: addresses joined by ";", the mailbox password as the server needs it.
    const Variant& r = invii->at(0).parametri;
    EXPECT_EQ(r.at(6).text(), "protocollo@valdoria.invalid ;m.rossi@valdoria.invalid");
    EXPECT_EQ(r.at(11).text(), "Segreta!1");

    // Code 53: the office with progressive 0, the component with its own.
    ASSERT_EQ(richieste->size(), 1u);
    EXPECT_EQ(richieste->back().codice, 53);
    // The serial date is year, month, day, hour, minute and second run together: 10 June 2025,
    // 09:30:15.
    EXPECT_EQ(richieste->back().parametri.at(5).text(), "20250610093015"); // the server clock (pinned)
    EXPECT_EQ(destinatariIter(), "UPROT:0:protocollo@valdoria.invalid,UPROT:2:m.rossi@valdoria.invalid");
}

TEST_F(Notifica, NothingLeavesWithoutAddressOrBody)
{
    // The first click has a body but no address, the second an address but a body of blanks and
    // line breaks, so each message has a single cause. Such a body counts as empty.
    auto f = apri();
    f->Inoltra_Click();
    scegli(*f, {"a.bruni@valdoria.invalid"});
    f->TxtCorpo->setText(QStringLiteral("\n  \n\n"));
    f->Inoltra_Click();
    EXPECT_EQ(messaggi(), (QStringList{documents::email::MsgNessunDestinatario, documents::email::MsgCorpoVuoto}));
    EXPECT_TRUE(invii->empty());
    // A failed check leaves the window open, so the operator can correct the input and try again.
    EXPECT_FALSE(f->isUnloaded());
}

TEST_F(Notifica, AFailedSendIsToldAndTheWindowStaysReady)
{
    // Nothing listens on this port, so the connection itself fails, before the server could judge
    // the message.
    core::gSessione.PortaServerPosta = QString::number(ServerSmtpProva::portaChiusa());
    auto f = apri();
    scegli(*f, {"a.bruni@valdoria.invalid"});
    f->Inoltra_Click();
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].startsWith(documents::posta::MsgErroreStato + "7 - Invio non riuscito")) << messaggi()[0].toStdString();
    // The iter row is written after a successful send; a notice that did not leave must not appear
    // in the history of the document.
    EXPECT_TRUE(richieste->empty()); // no iter record
    EXPECT_FALSE(f->isUnloaded());
    // Both buttons must work again after the failure, or the operator could neither retry nor
    // leave.
    EXPECT_TRUE(f->Inoltra->isEnabled());
    EXPECT_TRUE(f->Esci->isEnabled());
    // In this window the label is still shown after a failure; in the free message window it is
    // hidden again.
    EXPECT_FALSE(f->LblNotifica->isHidden());
}

TEST_F(Notifica, IterRecordFailuresAreToldAndUnknownAddressesAreNoRows)
{
    // SalvaInIter is called directly in the first two steps, without sending, to test the matching
    // of addresses to recipients by itself.
    auto f = apri();
    // An address that matches nothing sends no empty row.
    f->SalvaInIter({QStringLiteral("a.bruni@valdoria.invalid"), QStringLiteral("altro@altrove.invalid")});
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join("|").toStdString();
    // Two addresses went in and one row comes out: the one without a matching recipient is dropped
    // before the request is built.
    EXPECT_EQ(richieste->back().parametri.at(8).count(1), 1);
    EXPECT_EQ(destinatariIter(), "UPROT:1:a.bruni@valdoria.invalid");

    // Only unknown addresses: the server refuses, the operator is told.
    f->SalvaInIter({QStringLiteral("altro@altrove.invalid")});
    // With no row left the request still goes out, and the refusal comes back as the text followed
    // by its error number.
    EXPECT_EQ(messaggi().back(), "Nessun destinatario della notifica  (Err.Num=991)");

    // A refusal of the server after a sent notice: told, and the notice still counts as sent.
    *sostituta = [] { return Variant::list({Variant::lng(991), QStringLiteral("Protocollo bloccato")}); };
    auto& server = smtp(QStringLiteral("a.bruni"), QStringLiteral("Segreta!1"));
    scegli(*f, {"a.bruni@valdoria.invalid"});
    f->Inoltra_Click();
    // mid(1) skips the message of the previous step. The refused iter row is told first and the
    // successful transmission after it, so the operator learns that the notice did leave.
    EXPECT_EQ(messaggi().mid(1), (QStringList{"Protocollo bloccato  (Err.Num=991)", documents::posta::MsgTrasmissione}));
    EXPECT_EQ(server.ricevuti().size(), 1);
}

// Fixture for the free message window. It adds no rows of its own, so the offices keep the
// addresses they were loaded with.
class MessaggioLibero : public PostaFixture {
protected:
    // As for the notice, the office is set before activate(), which fills TxtDirigente from it.
    // The body is left blank for each test to fill.
    std::unique_ptr<FrmEmailGen> apri(const QString& ufficio = QStringLiteral("UPROT"))
    {
        auto f = std::unique_ptr<FrmEmailGen>(
            dynamic_cast<FrmEmailGen*>(ui::createForm(QStringLiteral("FrmEmailGen")).release()));
        f->CodDest->setCaption(ufficio);
        f->TxtOgg->setText(QStringLiteral("Sollecito completamento pratica prot. N. 2025-0020878  del 03/06/2025"));
        f->NProto->setCaption(QStringLiteral("20250020878"));
        f->activate();
        return f;
    }
};

TEST_F(MessaggioLibero, DefaultAddressAndTheFourChecks)
{
    auto f = apri();
    // The stored address is shown with its trailing space; the trimming happens on sending.
    EXPECT_EQ(f->TxtDirigente->text(), "protocollo@valdoria.invalid ");
    // An office that does not exist gives an empty field and not an error.
    EXPECT_EQ(apri(QStringLiteral("NESSUNO"))->TxtDirigente->text(), "");

    struct Caso {
        const char* indirizzo;
        const char* oggetto;
        const char* corpo;
        QString messaggio; // "" : sent
    };
    // Each row has one bad field, so its message has one cause. The address needs an "@" and more
    // than three characters: "a@b" is refused, while "a@bc" passes and the check of the subject
    // speaks next. "abcd" is long enough but has no "@". Blanks count as empty in the three
    // fields.
    const Caso casi[] = {
        {"  ", "o", "c", documents::emailgen::MsgIndirizzoVuoto},
        {"a@b", "o", "c", documents::emailgen::MsgIndirizzoErrato},
        {"abcd", "o", "c", documents::emailgen::MsgIndirizzoErrato},
        {"@", "o", "c", documents::emailgen::MsgIndirizzoErrato},
        {"a@bc", "   ", "c", documents::emailgen::MsgOggettoVuoto},
        {"a@bc", "o", "  ", documents::emailgen::MsgCorpoVuoto},
    };
    for (const Caso& c : casi) {
        // Clears the messages recorded so far, so that each pass sees just its own. The same
        // window serves all the cases, which also shows that a refusal leaves it usable.
        resetScriptedUi();
        f->TxtDirigente->setText(QString::fromUtf8(c.indirizzo));
        f->TxtOgg->setText(QString::fromUtf8(c.oggetto));
        f->TxtCorpo->setText(QString::fromUtf8(c.corpo));
        f->Inoltra_Click();
        EXPECT_EQ(messaggi(), QStringList{c.messaggio}) << c.indirizzo;
    }
    EXPECT_TRUE(invii->empty());
}

TEST_F(MessaggioLibero, SendsWithoutCredentialsAndCloses)
{
    auto& server = smtp();
    auto f = apri();
    f->TxtDirigente->setText(QStringLiteral(" dirigente@valdoria.invalid "));
    f->TxtCorpo->setText(QStringLiteral("  La pratica è ferma.\nGrazie.  "));
    f->Inoltra_Click();
    EXPECT_EQ(messaggi(), QStringList{documents::posta::MsgTrasmissione});
    EXPECT_TRUE(f->isUnloaded());
    const Variant& r = invii->at(0).parametri;
    // Nine parameters, while the notice reads its password at position 11: without a mailbox login
    // the credentials are left out of the request.
    EXPECT_EQ(r.count(), 9);
    EXPECT_EQ(r.at(4).text(), "dirigente@valdoria.invalid");
    // Blanks at both ends are cut and the inner line break becomes "\r\n" already in the request,
    // so the server receives the same text.
    EXPECT_EQ(r.at(6).text(), QStringLiteral("La pratica è ferma.\r\nGrazie."));
    const auto m = server.ricevuti();
    ASSERT_EQ(m.size(), 1);
    // Null here means that the client did not log in at all.
    EXPECT_TRUE(m[0]["utente"].isNull());
    EXPECT_EQ(m[0]["subject"].toString(), "Sollecito completamento pratica prot. N. 2025-0020878  del 03/06/2025");
    EXPECT_EQ(m[0]["body"].toString(), QStringLiteral("La pratica è ferma.\r\nGrazie."));
}

TEST_F(MessaggioLibero, ARefusalIsToldAndTheButtonsComeBack)
{
    // A working server is up on purpose: the refusal must come from the missing sender and carry
    // 991, not the 7 of a failed connection.
    auto& server = smtp();
    Q_UNUSED(server);
    auto f = apri();
    // Cleared after the window was opened, which shows that the sender is taken when sending and
    // not on activation.
    core::gOperatore.Email.clear(); // no sender: the server refuses
    f->TxtDirigente->setText(QStringLiteral("dirigente@valdoria.invalid"));
    f->TxtCorpo->setText(QStringLiteral("x"));
    f->Inoltra_Click();
    ASSERT_EQ(messaggi().size(), 1);
    EXPECT_TRUE(messaggi()[0].startsWith(documents::posta::MsgErroreStato + "991 - Indirizzo e-mail del mittente"));
    EXPECT_TRUE(f->Inoltra->isEnabled());
    EXPECT_TRUE(f->LblNotifica->isHidden());
    EXPECT_FALSE(f->isUnloaded());
}

// Fixture for the mailbox settings: it opens the window for the session's operator and reads the
// stored row back.
class CambioEmail : public PostaFixture {
protected:
    std::unique_ptr<FrmCambiaEmail> apri()
    {
        auto f = std::unique_ptr<FrmCambiaEmail>(
            dynamic_cast<FrmCambiaEmail*>(ui::createForm(QStringLiteral("FrmCambiaEmail")).release()));
        f->activate();
        return f;
    }
    // The argument is pasted into the SQL as a column name, so pass only literal names.
    QString colonna(const QString& c) const
    {
        return leggi(QStringLiteral("SELECT ") + c + QStringLiteral(" FROM Tab_Operatori WHERE Op_Codice_Operatore='OPER9'"));
    }
};

TEST_F(CambioEmail, SavesTheMailboxWithThePasswordEnciphered)
{
    auto f = apri();
    // Text1 shows the address in force; the new values go into Text2, UsernameTxt and Text3.
    EXPECT_EQ(f->Text1->text(), "a.bruni@valdoria.invalid");
    f->Text2->setText(QStringLiteral(" anna.bruni@valdoria.invalid "));
    f->UsernameTxt->setText(QStringLiteral(" anna "));
    f->Text3->setText(QStringLiteral("Nuova#2025"));
    f->Command2_Click();
    EXPECT_EQ(messaggi(), QStringList{documents::cambiaemail::MsgFatto});
    // Address and user name are stored without the blanks typed around them.
    EXPECT_EQ(colonna("Op_Email"), "anna.bruni@valdoria.invalid");
    EXPECT_EQ(colonna("Op_UserNameEmail"), "anna");
    const QString cifrata = colonna("Op_PwdEmail");
    EXPECT_NE(cifrata, "Nuova#2025");
    EXPECT_FALSE(cifrata.contains("Nuova"));
    // With true as last argument Cifra deciphers; the key must be the one in force when the value
    // was saved.
    EXPECT_EQ(core::Cifra(0, core::chiaviCifratura().Password, cifrata, true), "Nuova#2025");
    // The session sends with the new values at once.
    EXPECT_EQ(core::gOperatore.Email, "anna.bruni@valdoria.invalid");
    EXPECT_EQ(core::gOperatore.UserEmail, "anna");
    // The session holds the password in readable form, because sending needs it, while the table
    // holds the enciphered one.
    EXPECT_EQ(core::gOperatore.PwdEmail, "Nuova#2025");
    EXPECT_EQ(f->Text1->text(), "anna.bruni@valdoria.invalid");
    // Joining the three texts checks in one go that each input field was emptied after saving.
    EXPECT_EQ(f->Text2->text() + f->UsernameTxt->text() + f->Text3->text(), "");
}

TEST_F(CambioEmail, TheKeyIsASettingAndEmptyCredentialsAreAccepted)
{
    // The keys are global to the process, so the old set is kept here and put back below;
    // otherwise later tests would work with the wrong key.
    const core::ChiaviCifratura prima = core::chiaviCifratura();
    core::ChiaviCifratura altra = prima;
    altra.Password = QStringLiteral("ALTRACHIAVE");
    core::impostaChiaviCifratura(altra);
    auto f = apri();
    // A lone "@" is accepted here as the operator's address, although the free message window
    // refuses it as a recipient.
    f->Text2->setText(QStringLiteral("@"));
    f->Text3->setText(QStringLiteral("x1"));
    f->Command2_Click();
    const QString cifrata = colonna("Op_PwdEmail");
    // The old key is back before the checks, so the deciphering below has to name the key used for
    // saving.
    core::impostaChiaviCifratura(prima);
    EXPECT_EQ(messaggi(), QStringList{documents::cambiaemail::MsgFatto});
    EXPECT_EQ(core::Cifra(0, QStringLiteral("ALTRACHIAVE"), cifrata, true), "x1");
    // A user name left blank is stored as empty text and not refused.
    EXPECT_EQ(colonna("Op_UserNameEmail"), "");
}

TEST_F(CambioEmail, RefusedAddressesAndAFailedWriteChangeNothing)
{
    auto f = apri();
    f->Command2_Click();
    f->Text2->setText(QStringLiteral("anna.valdoria.invalid"));
    f->Command2_Click();
    *rifiuta = [](int codice, const Variant&) { return codice == 120; };
    // From here rifiuta turns down requests with code 120, so a valid address passes the checks
    // and fails at the write.
    f->Text2->setText(QStringLiteral("anna@valdoria.invalid"));
    f->Text3->setText(QStringLiteral("pw"));
    f->Command2_Click();
    // (the data server's own refusal is told by the table writer before the window's message)
    ASSERT_GE(messaggi().size(), 3);
    // The first two messages and the last are pinned; what the table writer says in between is
    // left open.
    EXPECT_EQ(messaggi().mid(0, 2), (QStringList{documents::cambiaemail::MsgIndirizzoVuoto,
                                                 documents::cambiaemail::MsgIndirizzoErrato}));
    EXPECT_EQ(messaggi().back(), documents::cambiaemail::MsgErrore);
    EXPECT_EQ(colonna("Op_Email"), "a.bruni@valdoria.invalid");
    // The session takes the new values after a successful write. Changing it earlier would let it
    // send with an address that the table does not have.
    EXPECT_EQ(core::gOperatore.Email, "a.bruni@valdoria.invalid");
    EXPECT_EQ(core::gOperatore.PwdEmail, "Segreta!1");
    EXPECT_EQ(f->Text2->text(), "anna@valdoria.invalid"); // kept as typed
}

// Derives from Notifica to reuse its rows, apri() and scegli(); the pictures get a test suite name
// of their own.
class SchermatePosta : public Notifica {};

TEST_F(SchermatePosta, TheThreeWindows)
{
    auto n = apri();
    n->TxtCorpo->setText(QStringLiteral("PROTOCOLLO N. 2025-0020878  DEL 03/06/2025\nMITTENTE:                "
                                        "Comune di Valdoria\nTIPO DOCUMENTO:          lettera\n"
                                        "OGGETTO:                 RICHIESTA DI ACCESSO AGLI ATTI"));
    scegli(*n, {"m.rossi@valdoria.invalid"});
    n->show();
    salva(*n, QStringLiteral("frmemail.png"));

    auto g = std::unique_ptr<FrmEmailGen>(dynamic_cast<FrmEmailGen*>(ui::createForm(QStringLiteral("FrmEmailGen")).release()));
    g->CodDest->setCaption(QStringLiteral("UPROT"));
    g->TxtOgg->setText(QStringLiteral("Sollecito completamento pratica prot. N. 2025-0020878  del 03/06/2025"));
    // The body is typed after activation, as an operator would do; office and subject have to be
    // there before.
    g->activate();
    g->TxtCorpo->setText(QStringLiteral("La pratica risulta ancora aperta.\nSi prega di completarla."));
    g->show();
    salva(*g, QStringLiteral("frmemailgen.png"));

    auto c = std::unique_ptr<FrmCambiaEmail>(
        dynamic_cast<FrmCambiaEmail*>(ui::createForm(QStringLiteral("FrmCambiaEmail")).release()));
    c->activate();
    c->Text2->setText(QStringLiteral("anna.bruni@valdoria.invalid"));
    c->UsernameTxt->setText(QStringLiteral("anna.bruni"));
    c->Text3->setText(QStringLiteral("segreta"));
    c->show();
    salva(*c, QStringLiteral("frmcambiaemail.png"));
    // The password field masks what is typed, so the saved picture does not show it.
    EXPECT_EQ(c->Text3->echoMode(), QLineEdit::Password);
}

} // namespace
} // namespace velmo::test
