// Step 2: the incoming document of step 1 assigned to the accounts office with a deadline;
// that office's clerk takes it in charge and, within the same second, transmits it to the
// personnel office, takes it back, and closes the practice with the outgoing registration
// as closing note; the practice is found among the closed ones and in the iter search.
#include "giornata.h"
#include "passi.h"

#include "core/records.h"
#include "platform/variant/vb.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "registration/frmprotocollo.h"
#include "workflow/frmgestiter.h"
#include "workflow/frmriepiloghiiter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <optional>

namespace velmo::giornata {

namespace {

// Drives the workflow windows as two operators in turn, using the registration numbers kept in the
// shared Giornata object. Modal windows are answered by a handler queued just before the button
// that opens them is pressed; it fills the window in and presses its confirming button. Results
// are then checked through the messages shown, the rows of the lists and direct queries on the
// workflow tables. The order matters, because each movement works on the state left by the one
// before. The helpers assegna and apriRegistrazione are also called by later steps, so they take
// the step's label as an argument.
constexpr const char* Passo = "step 2 (assign, take in charge, transmit, take back, close)";

// An item of a drop-down list chosen by the code its text starts with.
void scegliVoce(QComboBox* c, const QString& codice)
{
    // A missing control is recorded as a non-fatal failure, so the caller carries on and the
    // remaining controls are still tried.
    if (!c) {
        ADD_FAILURE() << Passo << ": the drop-down list is not on the window";
        return;
    }
    QStringList voci;
    for (int i = 0; i < c->count(); ++i) {
        voci << c->itemText(i);
        // Only the text before the first dash is compared, trimmed and in full: "AMM - Affari"
        // matches "AMM", while "AMM2 - Altro" does not. An item without a dash is compared whole.
        if (c->itemText(i).section(u'-', 0, 0).trimmed() == codice) {
            c->setCurrentIndex(i);
            // Pending events run before returning, so a queued reaction to this choice is finished
            // when destinatario turns to the next list.
            QApplication::processEvents();
            return;
        }
    }
    // Reached only when no item matched. The selection is left as it was, and the texts collected
    // in voci show what was on offer.
    ADD_FAILURE() << Passo << ": the list " << c->objectName().toStdString() << " offers no \"" << codice.toStdString()
                  << "\"; it offers " << visti(voci).toStdString();
}

// The offices chosen in an assignment or transmission window and added to its list.
void destinatario(QWidget& w, const QString& dipartimento, const QString& ufficio, const QString& componente,
                  bool competenza)
{
    // The choice goes from department to office to person, and Command1 comes last because it acts
    // on whatever the lists and the option hold at that moment.
    scegliVoce(controllo<QComboBox>(&w, QStringLiteral("CboDip")), dipartimento);
    scegliVoce(controllo<QComboBox>(&w, QStringLiteral("cboUff")), ufficio);
    // An empty componente leaves the person's list untouched, which is how passo2 addresses the
    // personnel office without naming anybody.
    if (!componente.isEmpty())
        scegliVoce(controllo<QComboBox>(&w, QStringLiteral("CboComp")), componente);
    premi(controllo<QAbstractButton>(&w, competenza ? QStringLiteral("OptCompetenza") : QStringLiteral("OptCopiaConoscenza")),
          Passo);
    premi(controllo<QAbstractButton>(&w, QStringLiteral("Command1")), Passo);
}

// The text may stand anywhere in the row, so a registration number is found whichever column shows
// it. An empty testo would match the first row there is.
bool rigaCon(const QTreeWidget* l, const QString& testo)
{
    for (const QString& r : righe(l))
        if (r.contains(testo))
            return true;
    return false;
}

} // namespace

// Runs one whole assignment on an open registration window. Its checks are non-fatal, so the
// caller continues after a failure and must judge for itself whether the assignment exists.
void assegna(registration::FrmProtocollo& f, const QString& dipartimento, const QString& ufficio,
             const QString& componente, const QString& scadenza, const char* passo)
{
    bool visto = false;
    dialoghi().reset();
    // Queued before the button is pressed, since the window has to be answered while that press is
    // still being handled. The captures are by reference, so the handler must run before this
    // function returns.
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        destinatario(w, dipartimento, ufficio, componente, true);
        colonneIntere(controllo<QTreeWidget>(&w, QStringLiteral("Lwdestinatari")), passo);
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtDataProc")), scadenza);
        premi(controllo<QAbstractButton>(&w, QStringLiteral("cmdRegistraSped")), passo);
    });
    premi(f.btnTB(9), passo);
    // If no window opened, the handler never ran and none of its own checks could fail; this flag
    // is what reveals it.
    EXPECT_TRUE(visto) << passo << ": \"Assegna\" opened no assignment window";
    EXPECT_TRUE(messaggi().contains(QStringLiteral("Operazione effettuata con successo")))
        << passo << ": the assignment showed " << visti(messaggi()).toStdString();
}

// Opens the registration window, searches for the number and double-clicks its row. The result is
// null if the menu, the window or the row fails, so callers must test it before use.
registration::FrmProtocollo* apriRegistrazione(const QString& numero, const char* passo)
{
    if (!menu(QStringLiteral("mnuProtDoc"), passo))
        return nullptr;
    auto* f = finestra<registration::FrmProtocollo>(registration::NomeFrmProtocollo);
    if (!f) {
        ADD_FAILURE() << passo << ": \"Protocollo Documenti\" opened no registration window";
        return nullptr;
    }
    barra(QStringLiteral("CERCA"), passo);
    // A number is four leading characters followed by a zero-padded progressive. "20240000123" is
    // searched as "2024" and "123", because the conversion to an integer drops the zeros.
    scrivi(f->TxtAProto, numero.left(4));
    scrivi(f->TxtNumero, QString::number(numero.mid(4).toInt()));
    premi(f->btnAvviaRic, passo);
    return doppioClicRiga(f->LwProtocolli, numero, passo, 1) ? f : nullptr;
}

void passo2()
{
    Giornata& g = giornata();
    // The fatal checks leave passo2 at once. Without an incoming number every search and query
    // below would be meaningless.
    ASSERT_FALSE(g.entrata.isEmpty()) << Passo << ": step 1 left no incoming registration to assign";
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();

    // Assigned for competence to Conti Marco of the accounts office, due in three days.
    auto* f = apriRegistrazione(g.entrata, Passo);
    ASSERT_TRUE(f);
    // The deadline is kept in the shared state as well as typed into the window, so both hold the
    // same text.
    g.scadenza = dataTraGiorni(3);
    assegna(*f, QStringLiteral("AMM"), QStringLiteral("RAG"), QStringLiteral("1"), g.scadenza, Passo);
    f->close();

    // The accounts office's clerk: his in-tray.
    ASSERT_TRUE(accedi(QStringLiteral("OPER7"), QStringLiteral("demo7"), Passo));
    dialoghi().reset();
    ASSERT_TRUE(menu(QStringLiteral("mnuiter"), Passo));
    auto* d = finestra<workflow::FrmGestIter>(workflow::NomeFrmGestIter);
    // The desk stays open and d is used again for the transmission, the taking back, the closing
    // and the archive, so nothing before "Documenti Archiviati" may close it.
    ASSERT_TRUE(d) << Passo << ": \"Iter Documento\" opened no desk";
    // A quick clerk: taken in charge and transmitted on within one second of the clock.
    std::optional<StessoSecondo> unSecondo;
    // The optional lets the object end before the function does: it must cover both the taking in
    // charge and the transmission, and no more. It is set up before the clock is read, so that
    // secondo names the second in which both are made.
    unSecondo.emplace();
    const QString secondo = clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        auto* arrivo = controllo<QTreeWidget>(&w, QStringLiteral("lswArrivo"));
        // The button is pressed only if the row could be ticked, so the window is not confirmed
        // without the document.
        if (spunta(arrivo, g.entrata, Passo, 1))
            premi(controllo<QAbstractButton>(&w, QStringLiteral("cmdInCarico")), Passo);
    });
    premi(d->CmdInCarico, Passo);
    EXPECT_TRUE(visto) << Passo << ": the in-tray did not open";
    // The assignment left a row addressed to RAG in this table, and taking in charge must remove
    // it. The count is compared as text because leggi gives its result as a string.
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '%1' "
                                   "AND Tab_UfficioDestinatario = 'RAG'")
                        .arg(g.entrata)),
              QStringLiteral("0"))
        << Passo << ": the delivery to the accounts office is still waiting after \"Prendi in Carico\"; messages: "
        << visti(messaggi()).toStdString();

    // On the desk: transmitted to the personnel office for information, then taken back.
    dialoghi().reset();
    premi(d->CmdVisualizza, Passo);
    // If the row cannot be selected, the transmission, its key checks and the taking back are all
    // skipped together, as each depends on the one before.
    if (clicRiga(d->lswinCarico, g.entrata, Passo, 1)) {
        visto = false;
        dialoghi().queueModal([&](QWidget& w) {
            visto = true;
            destinatario(w, QStringLiteral("AMM"), QStringLiteral("PERS"), {}, false);
            premi(controllo<QAbstractButton>(&w, QStringLiteral("cmdRegistraSped")), Passo);
        });
        premi(d->btnTB(2), Passo);
        EXPECT_TRUE(visto) << Passo << ": \"Trasmetti\" opened no window";
        EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '%1' "
                                       "AND Tab_UfficioDestinatario = 'PERS'")
                            .arg(g.entrata)),
                  QStringLiteral("1"))
            << Passo << ": the transmission to the personnel office is not recorded; messages: "
            << visti(messaggi()).toStdString();
        // Both movements have been made by now, so the clock is released before the keys are
        // compared and the transmission is taken back.
        unSecondo.reset();
        // Both in the iter, in the order they were made: the transmission keyed a second later.
        const auto chiave = [&](int tipo) {
            return leggi(QStringLiteral("SELECT Tab_DataSerialeMov FROM Tab_Iter_Documento WHERE Tab_NumeroProtocollo = '%1' "
                                        "AND Tab_TipoMovimento = %2 ORDER BY Tab_DataSerialeMov")
                             .arg(g.entrata)
                             .arg(tipo));
        };
        EXPECT_EQ(chiave(3), secondo) << Passo << ": the taking in charge is not keyed by the second it was made in";
        // The second is added to a date and not to the digits, so that it carries: 20240131235959
        // becomes 20240201000000, whereas plain arithmetic would give an impossible 60 seconds.
        EXPECT_EQ(chiave(2), QDateTime::fromString(secondo, QStringLiteral("yyyyMMddHHmmss"))
                                 .addSecs(1)
                                 .toString(QStringLiteral("yyyyMMddHHmmss")))
            << Passo << ": the transmission made in the second of the taking in charge is not keyed after it";

        dialoghi().reset();
        visto = false;
        dialoghi().queueModal([&](QWidget& w) {
            visto = true;
            // The option is set before the list is loaded, and the row is looked for only
            // afterwards. Command1 is pressed only when the transmitted document has been ticked.
            premi(controllo<QAbstractButton>(&w, QStringLiteral("OptSpeditiNonInCarico")), Passo);
            premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdVisualizza")), Passo);
            if (spunta(controllo<QTreeWidget>(&w, QStringLiteral("lswUscita")), g.entrata, Passo, 1))
                premi(controllo<QAbstractButton>(&w, QStringLiteral("Command1")), Passo);
        });
        premi(d->CmdSpediti, Passo);
        EXPECT_TRUE(visto) << Passo << ": \"Documenti spediti\" opened no window";
        // The same query gave 1 after the transmission, so 0 here shows that the row was withdrawn
        // and not that it never existed.
        EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Iter_Trasmissioni WHERE Tab_NumeroProtocollo = '%1' "
                                       "AND Tab_UfficioDestinatario = 'PERS'")
                            .arg(g.entrata)),
                  QStringLiteral("0"))
            << Passo << ": the transmission to the personnel office was not taken back; messages: "
            << visti(messaggi()).toStdString();
    }
    // Has no effect when the branch above already released the clock; it matters when the row was
    // not found and that branch was skipped.
    unSecondo.reset();

    // Closed with the outgoing registration as closing note.
    dialoghi().reset();
    premi(d->CmdVisualizza, Passo);
    // Without an outgoing number the closing is skipped with no failure at this point, since there
    // would be nothing to cite as closing note.
    if (clicRiga(d->lswinCarico, g.entrata, Passo, 1) && !g.uscita.isEmpty()) {
        visto = false;
        dialoghi().queueModal([&](QWidget& w) {
            visto = true;
            // Here the progressive keeps its zeros, unlike in the searches: "20240000124" is
            // entered as "2024" and "0000124".
            scrivi(controllo<QWidget>(&w, QStringLiteral("TxtAPChiusura")), g.uscita.left(4));
            scrivi(controllo<QWidget>(&w, QStringLiteral("TxtNPChiusura")), g.uscita.mid(4));
            scrivi(controllo<QWidget>(&w, QStringLiteral("TxtMotivo")), QStringLiteral("PAGAMENTO SOLLECITATO"));
            premi(controllo<QAbstractButton>(&w, QStringLiteral("cbok")), Passo);
        });
        premi(d->btnTB(4), Passo);
        EXPECT_TRUE(visto) << Passo << ": \"Evadi Pratica\" opened no window";
        // Type 5 is the closing movement, and exactly one is expected: 0 means it was not
        // recorded, 2 that it was recorded twice.
        EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Iter_Documento WHERE Tab_NumeroProtocollo = '%1' AND "
                                       "Tab_TipoMovimento = 5")
                            .arg(g.entrata)),
                  QStringLiteral("1"))
            << Passo << ": the practice is not closed; messages: " << visti(messaggi()).toStdString();
    }

    // Among the closed practices.
    dialoghi().reset();
    QStringList archiviati;
    dialoghi().queueModal([&](QWidget& w) {
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtAProto")), g.entrata.left(4));
        scrivi(controllo<QWidget>(&w, QStringLiteral("TxtNumero")), QString::number(g.entrata.mid(4).toInt()));
        premi(controllo<QAbstractButton>(&w, QStringLiteral("CmdVisualizza")), Passo);
        // The rows are copied as text while the window is open, because its list is not to be
        // relied on once the modal call has ended.
        archiviati = righe(controllo<QTreeWidget>(&w, QStringLiteral("lswUscita")));
        colonneIntere(controllo<QTreeWidget>(&w, QStringLiteral("lswUscita")), Passo);
    });
    premi(d->CmdArchiviati, Passo);
    // No separate flag is needed here: if the window never opened, archiviati is empty and cannot
    // contain the number.
    EXPECT_TRUE(archiviati.join(u'\n').contains(g.entrata))
        << Passo << ": the closed practice is not among \"Documenti Archiviati\": " << visti(archiviati).toStdString()
        << "; messages: " << visti(messaggi()).toStdString();
    barra(QStringLiteral("ESCI"), Passo);

    // The iter search from today: the registration the office received.
    dialoghi().reset();
    ASSERT_TRUE(menu(QStringLiteral("MnuRiepiloghiIter"), Passo));
    auto* ricerca = finestra<workflow::FrmRiepiloghiIter>(workflow::NomeFrmRiepiloghiIter);
    ASSERT_TRUE(ricerca) << Passo << ": \"Iter Documenti\" opened no search window";
    // An offset of 0 days gives today, so the search begins on the day the movements above were
    // made.
    scrivi(ricerca->DataDaTxt, dataTraGiorni(0));
    barra(QStringLiteral("CERCA"), Passo);
    EXPECT_TRUE(rigaCon(ricerca->LwProtocolli, g.entrata))
        << Passo << ": the iter search does not find " << g.entrata.toStdString() << ": "
        << visti(righe(ricerca->LwProtocolli)).toStdString() << "; messages: " << visti(messaggi()).toStdString();
    barra(QStringLiteral("ESCI"), Passo);
}

} // namespace velmo::giornata
