// Step 4: a message waiting at the e-mail desk registered (its sender gets the receipt),
// and a notice of the incoming registration sent to its office; both read at the test
// mail server.
#include "giornata.h"
#include "passi.h"

#include "documents/frmprotemail.h"
#include "registration/frmprotocollo.h"
#include "support/smtp_prova.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {
// Starts a local mail server, points the area's settings at it and checks the two messages the
// program sends. The first is the receipt for a pending e-mail registered at the desk, the second
// the notice of the incoming registration to its office. The server lives for the whole of passo4
// and its list of received messages grows, so the receipt is at position 0 and the notice at
// position 1. The settings are changed before a new login, and the clerk's mailbox before the
// notice is sent.
constexpr const char* Passo = "step 4 (e-mail desk and notice)";

// The cell of a grid holding that text clicked with the mouse.
bool clicCella(QTableView* griglia, const QString& testo, int colonnaClic)
{
    // A missing grid gives false without recording a failure, whereas a missing row is reported
    // below.
    if (!griglia)
        return false;
    QAbstractItemModel* m = griglia->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        // The row is chosen by its first column, trimmed and compared in full, while the click
        // lands in colonnaClic. With "1" and column 1, the second cell of the row that starts with
        // 1 is clicked.
        if (m->index(r, 0).data().toString().trimmed() != testo)
            continue;
        const QModelIndex cella = m->index(r, colonnaClic);
        // Scrolling comes first because the rectangle is measured in the viewport's coordinates;
        // for a row out of view its centre would lie outside the visible area.
        griglia->scrollTo(cella);
        const QPoint p = griglia->visualRect(cella).center();
        QWidget* v = griglia->viewport();
        avanti();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The event carries the buttons still held down after it: the left one for the press,
            // none for the release. Sending is synchronous, so the event can live on the stack.
            QMouseEvent e(t, QPointF(p), v->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(v, &e);
        }
        QApplication::processEvents();
        return true;
    }
    // Reached only when no row matched; the first column is gathered so that the failure shows
    // what the grid did hold.
    QStringList prime;
    for (int r = 0; r < m->rowCount(); ++r)
        prime << m->index(r, 0).data().toString();
    ADD_FAILURE() << Passo << ": the grid has no row " << testo.toStdString() << "; its first column: "
                  << visti(prime).toStdString();
    return false;
}
} // namespace

void passo4()
{
    Giornata& g = giornata();
    test::ServerSmtpProva posta(g.lavoro + QStringLiteral("/posta"));
    // The port is written into the settings next, so the step stops here if the server got none.
    ASSERT_GT(posta.porta(), 0);
    // The area's mail server is the test one, as the administrator sets it for the area.
    leggi(QStringLiteral("UPDATE Tab_Enti SET Ente_Posta_SMTP = '127.0.0.1', Ente_Posta_POP = '127.0.0.1', "
                         "Ente_Posta_PortaServer = '%1' WHERE Ente_Codice = '001'")
              .arg(posta.porta()));
    // The session is ended and opened again after the update, so that the one sending the mail
    // starts with the new server settings.
    esci();
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();

    // The desk: the first pending message registered with correspondent 1.
    ASSERT_TRUE(menu(QStringLiteral("mnuProtEml"), Passo));
    auto* d = finestra<documents::FrmProtEmail>(QStringLiteral("FrmProtEmail"));
    ASSERT_TRUE(d) << Passo << ": \"Protocollo E-Mail\" opened no desk";
    premi(d->cbcarica, Passo);
    // If the cell cannot be clicked, nothing is registered, but the checks on the number still run
    // and report the messages shown.
    if (clicCella(d->flxProtEml, QStringLiteral("1"), 1)) {
        scrivi(d->txtMitNuovo, QStringLiteral("1"));
        premi(d->cbprotocolla, Passo);
    }
    const QString numero = d->ProtoGenerale->text();
    // Eleven characters are the four leading ones plus a seven-digit progressive, the same form
    // that apriRegistrazione takes apart.
    EXPECT_EQ(numero.size(), 11) << Passo << ": the message got no registration number; messages: "
                                 << visti(messaggi()).toStdString();
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '%1'").arg(numero)),
              QStringLiteral("Richiesta certificato di servizio"))
        << Passo << ": the registration of the message is not in the register";
    auto ricevuti = posta.ricevuti();
    // Fatal, because the next lines read element 0 of the list.
    ASSERT_EQ(ricevuti.size(), 1) << Passo << ": the sender's receipt did not reach the mail server";
    EXPECT_EQ(ricevuti[0][QStringLiteral("rcpt_tos")].toArray()[0].toString(), QStringLiteral("mario.verdi@example.org"));
    EXPECT_TRUE(ricevuti[0][QStringLiteral("body")].toString().contains(numero))
        << Passo << ": the receipt does not give the number " << numero.toStdString();
    d->close();

    // The clerk's mailbox needs no login on this server: its user name cleared.
    ASSERT_FALSE(g.entrata.isEmpty()) << Passo << ": step 1 left no incoming registration";
    dialoghi().reset();
    dialoghi().queueModal([&](QWidget& w) {
        scrivi(controllo<QWidget>(&w, QStringLiteral("Text2")), QStringLiteral("a.bruni@valdoria.invalid"));
        scrivi(controllo<QWidget>(&w, QStringLiteral("UsernameTxt")), QString());
        premi(controllo<QAbstractButton>(&w, QStringLiteral("Command2")), Passo);
    });
    // The result of menu is not tested; the query that follows shows whether the window was opened
    // and its change stored.
    menu(QStringLiteral("MnuCemail"), Passo);
    EXPECT_EQ(leggi(QStringLiteral("SELECT coalesce(Op_UserNameEmail, '') FROM Tab_Operatori WHERE "
                                   "Op_Codice_Operatore = 'OPER9'")),
              QString())
        << Passo << ": the mailbox user name was not cleared; messages: " << visti(messaggi()).toStdString();

    // The notice of the incoming registration to its office.
    dialoghi().reset();
    auto* f = apriRegistrazione(g.entrata, Passo);
    ASSERT_TRUE(f);
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        auto* indirizzi = controllo<QListWidget>(&w, QStringLiteral("LstDestinatari"));
        // One address has to be selected before "Inoltra". With an empty list the failure is
        // recorded and the button is still pressed, so that the window gets its answer.
        if (indirizzi && indirizzi->count() > 0)
            indirizzi->item(0)->setSelected(true);
        else
            ADD_FAILURE() << Passo << ": the notice window lists no address of the office";
        premi(controllo<QAbstractButton>(&w, QStringLiteral("Inoltra")), Passo);
    });
    premi(f->btnTB(6), Passo);
    EXPECT_TRUE(visto) << Passo << ": \"E-Mail\" opened no notice window; messages: " << visti(messaggi()).toStdString();
    ricevuti = posta.ricevuti();
    // The count includes the receipt sent earlier, so 2 means that exactly one more message
    // arrived. It is fatal because element 1 is read next.
    ASSERT_EQ(ricevuti.size(), 2) << Passo << ": the notice did not reach the mail server; messages: "
                                  << visti(messaggi()).toStdString();
    // Only the seven-digit progressive is looked for, "0000123" out of "20240000123", and either
    // the subject or the body may carry it, so the notice is free to write the leading part
    // differently.
    EXPECT_TRUE(ricevuti[1][QStringLiteral("subject")].toString().contains(g.entrata.right(7)) ||
                ricevuti[1][QStringLiteral("body")].toString().contains(g.entrata.right(7)))
        << Passo << ": the notice does not name registration " << g.entrata.toStdString() << ": "
        << ricevuti[1][QStringLiteral("subject")].toString().toStdString();
    f->close();
}

} // namespace velmo::giornata
