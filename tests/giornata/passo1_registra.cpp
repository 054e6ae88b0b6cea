// Step 1: the protocol office's clerk logs in by keyboard, registers a document in and
// one out with their correspondents and a classification, and prints the receipt.
#include "giornata.h"
#include "passi.h"

#include "core/records.h"
#include "platform/report/control.h"
#include "registration/frmprotocollo.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QPrinter>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {

constexpr const char* Passo = "step 1 (register and print the receipt)";

// The classification picker played: title, category and class typed with Return, the
// dossier chosen in the list, "Registra" pressed.
void classifica(registration::FrmProtocollo& f, const QString& titolo, const QString& categoria,
                const QString& classe, const QString& fascicolo)
{
    // Set by the player itself, so it tells whether the window opened at all. The player is queued
    // before "Nuova classe" is pressed, because that press runs the modal window and returns after
    // it; the captured locals are still alive then.
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        scrivi(controllo<QWidget>(&w, QStringLiteral("CodTitolo")), titolo + QStringLiteral("\r"));
        scrivi(controllo<QWidget>(&w, QStringLiteral("CodCategoria")), categoria + QStringLiteral("\r"));
        scrivi(controllo<QWidget>(&w, QStringLiteral("CodClasse")), classe + QStringLiteral("\r"));
        auto* elenco = controllo<ui::ListBox>(&w, QStringLiteral("LstSchedario"));
        bool trovato = false;
        // A missing list box leaves trovato false and is reported like a missing dossier. The loop
        // does not stop at the first match: each entry containing the text is selected, so the
        // text passed has to identify one dossier.
        for (int i = 0; elenco && i < elenco->listCount(); ++i)
            if (elenco->list(i).contains(fascicolo)) {
                elenco->setSelected(i, true);
                trovato = true;
            }
        EXPECT_TRUE(trovato) << Passo << ": the dossier \"" << fascicolo.toStdString()
                             << "\" is not in the classification window's list";
        premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdRegistra")), Passo);
    });
    premi(f.CmdNClasse, Passo);
    EXPECT_TRUE(visto) << Passo << ": \"Nuova classe\" opened no classification window; messages: "
                       << visti(messaggi()).toStdString();
}

// A new registration typed and saved; answers its number ("" when it was not saved).
QString registra(registration::FrmProtocollo& f, bool entrata, const QString& corrispondente,
                 const QString& tipo, const QString& oggetto)
{
    // Starts the dialog service afresh, because the save below is expected to show no message at
    // all.
    dialoghi().reset();
    if (!barra(QStringLiteral("NUOVO"), Passo))
        return {};
    // Option 0 is incoming and 1 outgoing, which the register stores as E and U; the query after
    // the save checks that pairing.
    premi(f.OptTipoProtocollo(entrata ? 0 : 1), Passo);
    scrivi(f.CodiceMitDest, corrispondente + QStringLiteral("\r"));
    // The Return after the code makes the form look the correspondent up. An empty name means that
    // the code was not found, and the failure says so before the save adds others.
    EXPECT_FALSE(f.DescMitDest->caption().isEmpty())
        << Passo << ": the correspondent " << corrispondente.toStdString() << " typed with Return shows no name";
    scrivi(f.CodTipoDoc, tipo + QStringLiteral("\r"));
    scrivi(f.Oggetto, oggetto);
    classifica(f, QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("Fornitori 2025"));
    EXPECT_EQ(f.LWClassifica->listItems().count(), 1) << Passo << ": the chosen dossier is not listed";
    // The result is not used: an unusable key is reported by barra itself, and the checks below
    // then show what state the form was left in.
    barra(QStringLiteral("REGISTRA"), Passo);
    const QStringList m = messaggi();
    EXPECT_TRUE(m.isEmpty()) << Passo << ": saving showed " << visti(m).toStdString();
    EXPECT_TRUE(barraDiStato().contains(QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!")))
        << Passo << ": the status bar says " << barraDiStato().toStdString();
    const QString numero = f.txtNumeroProtocollo->text();
    // A saved registration shows a number of exactly 11 characters. Any other length is reported
    // and answered with "", which the caller takes as not saved, and the register is not queried
    // for a number that does not exist.
    EXPECT_EQ(numero.size(), 11) << Passo << ": no protocol number shown after the save";
    if (numero.size() != 11)
        return {};
    // Joining the columns lets one comparison cover them all; for the outgoing letter it expects
    // "U|SOLLECITO DI PAGAMENTO N. 30|1|OPER9". In SQL a NULL in any of them makes the whole text
    // NULL, so a column left unfilled fails too. OPER9 is fixed here because this step logs in as
    // that operator.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_TipoProtocollo || '|' || Tab_Oggetto || '|' || Tab_Intestatario || '|' || "
                                   "Tab_CodiceOpeReg FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '%1'")
                        .arg(numero)),
              QStringLiteral("%1|%2|%3|OPER9").arg(entrata ? QStringLiteral("E") : QStringLiteral("U"), oggetto, corrispondente))
        << Passo << ": the register does not hold registration " << numero.toStdString() << " as typed";
    // The first three parts are the codes typed in the picker. The last is the code of the
    // dossier, which was chosen by its name, so this proves that the name led to dossier 1.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_Titolo || '.' || Tab_Categoria || '.' || Tab_Classe || '.' || "
                                   "Tab_CodiceFascicolo FROM Tab_ProFascicoli WHERE Tab_NumeroProtocollo = '%1'")
                        .arg(numero)),
              QStringLiteral("01.03.01.1"))
        << Passo << ": registration " << numero.toStdString() << " is not classified in the chosen dossier";
    return numero;
}

} // namespace

// Covers only the keyboard login, so a fault there is reported apart from the registrations. If
// the program did not come up, passo1 tries again through accedi, which starts it anew.
void passo1Login()
{
    Giornata& g = giornata();
    avvia([](QWidget& login) {
        loginDaTastiera(login, QStringLiteral("OPER9"), QStringLiteral("demo9"), "step 1 (log in by keyboard)");
    });
    ASSERT_TRUE(g.avviato) << "step 1 (log in by keyboard): the main window did not come up after the login; "
                           << "messages: " << visti(messaggi()).toStdString();
    EXPECT_EQ(core::gOperatore.Codice, QStringLiteral("OPER9"));
}

// The order follows what the form shows: the outgoing registration comes first and receives its
// further recipient while still displayed, and the incoming one comes last because the receipt is
// printed from the form's current registration.
void passo1()
{
    Giornata& g = giornata();
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    ASSERT_TRUE(menu(QStringLiteral("mnuProtDoc"), Passo));
    // Null when the window is not open or is of another type. The assertion after it leaves the
    // step, since everything below works on this form.
    auto* f = finestra<registration::FrmProtocollo>(registration::NomeFrmProtocollo);
    ASSERT_TRUE(f) << Passo << ": \"Protocollo Documenti\" opened no registration window";

    g.uscita = registra(*f, false, QStringLiteral("1"), QStringLiteral("LET"), QStringLiteral("SOLLECITO DI PAGAMENTO N. 30"));
    // A further recipient of the outgoing one, chosen from the address book.
    if (!g.uscita.isEmpty()) {
        bool visto = false;
        dialoghi().queueModal([&](QWidget& w) {
            visto = true;
            premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdAggiungi")), Passo);
            premi(controllo<QAbstractButton>(&w, QStringLiteral("Optdestinatari")), Passo);
            premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdRicerca")), Passo);
            // The newly found correspondent is joined to the recipients only if its row could be
            // ticked; spunta has already reported a missing row. CmdRegistra is pressed in both
            // cases.
            if (spunta(controllo<QTreeWidget>(&w, QStringLiteral("LwSele")), QStringLiteral("2"), Passo))
                premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdConcatena")), Passo);
            premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdRegistra")), Passo);
        });
        premi(f->CmdAltri, Passo);
        EXPECT_TRUE(visto) << Passo << ": \"Altri destinatari\" opened no window";
        // Exactly one row is expected: 0 means that the recipient was not stored, 2 that it was
        // stored twice.
        EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_ProtocolloDestinatari WHERE Tab_NumeroProtocollo = '%1' "
                                       "AND Tab_MittDest = 2")
                            .arg(g.uscita)),
                  QStringLiteral("1"))
            << Passo << ": the further recipient of " << g.uscita.toStdString()
            << " is not stored; messages: " << visti(messaggi()).toStdString();
    }
    g.entrata = registra(*f, true, QStringLiteral("2"), QStringLiteral("FAT"), QStringLiteral("FATTURA N. 31 DEL FORNITORE"));
    // Two saves must give two numbers. If both failed, the two empty strings are equal and this
    // fails as well.
    EXPECT_NE(g.entrata, g.uscita);

    // The receipt of the incoming one, still shown on the form, printed and read back.
    int stampe = 0;
    const QString pdf = g.lavoro + QStringLiteral("/ricevuta.pdf");
    // Replaces the printer with one writing a PDF into the test's folder and counts how often the
    // program asks for one, so the receipt can be read back without a real printer.
    report::setPrinterFactory([&](const QString&) {
        ++stampe;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    barra(QStringLiteral("STAMPA"), Passo);
    // The factory refers to locals of this function, so it is removed as soon as the print is
    // done; a later print would otherwise use variables that no longer exist.
    report::setPrinterFactory({});
    EXPECT_EQ(stampe, 1) << Passo << ": \"Stampa\" printed nothing; messages: " << visti(messaggi()).toStdString();
    if (stampe == 1) {
        // Runs of spaces and line breaks become single spaces, so a subject wrapped over two lines
        // of the receipt still matches.
        const QString testo = test::pdfPages(pdf).join(u' ').simplified();
        // Only the last 7 of the number's 11 characters are looked for on the receipt.
        for (const QString& atteso : {g.entrata.right(7), QStringLiteral("FATTURA N. 31 DEL FORNITORE")})
            EXPECT_TRUE(testo.contains(atteso)) << Passo << ": the receipt does not show \"" << atteso.toStdString()
                                                << "\"; it reads: " << testo.toStdString();
    }
    f->close();
}

} // namespace velmo::giornata
