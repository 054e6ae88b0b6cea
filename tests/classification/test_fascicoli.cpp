// The dossier editor of a class: its list, a new dossier coded by the protocol server,
// a change, a closing and a reopening, the checks of the dates, the deletion of a dossier
// no registration uses, an inactive class, and the server's failures.
#include "classificazione_fixture.h"

#include "classification/frmfascicoli.h"
#include "classification/registrafascicolo.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/updatetabella.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::classification;

namespace test_fascicoli {

// Opens the dossier editor directly, filling the boxes that the class editor would fill, and
// presses its buttons by index. A save goes through the protocol server: the requests it receives
// are kept in richieste, and sostituta can put another reply in its place. Outcomes are read from
// the buttons, the list, the messages and the dossier table.
class EditorFascicoli : public test::ClassificazioneFixture {
protected:
    // The editor as the class editor opens it, for a class of the demo scheme.
    std::unique_ptr<frmFascicoli> apri(const QString& titolo, const QString& categoria, const QString& classe,
                                       const QString& attiva = QStringLiteral("1"))
    {
        // The boxes are filled before activate(), because the activation reads the list and sets
        // the buttons for the class they name. The class's active state travels in the tag of its
        // code box: "1" allows new dossiers, "0" does not.
        auto f = ui::makeForm<frmFascicoli>();
        f->txtTit->setText(titolo);
        f->TxtDTit->setText(QStringLiteral("Titolo"));
        f->txtCat->setText(categoria);
        f->TxtDcat->setText(QStringLiteral("Categoria"));
        f->TxtCla->setText(classe);
        f->TxtCla->setTag(attiva);
        f->TxtDCla->setText(QStringLiteral("Classe"));
        f->activate();
        return f;
    }
    // The captions of the enabled buttons in the order of their indexes, joined with ";". One
    // comparison thus covers both the buttons offered and those held back.
    static QString bottoni(const frmFascicoli& f)
    {
        QStringList out;
        for (int i : f.Bottoni.indexes())
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->caption();
        return out.join(u';');
    }
    // One dossier of area 001 as description, opening, closing, operator and date of the last
    // write. A null closing becomes an empty text, since joining a null would make the whole
    // result null; an open dossier therefore shows "||" after its opening date.
    QString fascicolo(const QString& filtro)
    {
        return leggi("SELECT Tab_Descrizione || '|' || substr(Tab_Apertura, 1, 10) || '|' || "
                     "ifnull(substr(Tab_Chiusura, 1, 10), '') || '|' || Tab_CodOper || '|' || substr(Tab_DatOper, 1, 10) "
                     "FROM Tab_Fascicoli WHERE Tab_Ente = '001' AND " + filtro);
    }
};

// Follows a new dossier from the form to the server's request, then to the stored row and back
// into the list. The code is not typed: it comes back in the server's reply.
TEST_F(EditorFascicoli, ANewDossierGetsItsCodeFromTheServerAndJoinsTheList)
{
    auto f = apri(QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"));
    EXPECT_EQ(f->caption(), QStringLiteral("Fascicoli di Archiviazione  Documenti"));
    EXPECT_EQ(righe(*f->lwClassi), QStringList({"1|Fornitori 2025|02/01/2025|", "2|NOTE DI CREDITO 2025|02/01/2025|"}))
        << "by description, closed ones too";
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Nuovo"));
    EXPECT_EQ(statoBarra(), QStringLiteral("Anagrafiche fascicoli"));
    EXPECT_FALSE(f->Frame1->isEnabled());

    f->Bottoni_Click(frmFascicoli::Nuovo);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Annulla"));
    // The opening date is proposed as the working day, so the description is all that has to be
    // typed here.
    EXPECT_EQ(f->TxtA->text(), QStringLiteral("10/06/2025"));
    EXPECT_FALSE(f->lwClassi->isEnabled());
    // The apostrophe has to reach the table intact through the statement that stores the row, and
    // the accented letter has to stay small.
    digita(f->TxtDesCate, QStringLiteral("gare d'appalto è"));
    f->Bottoni_Click(frmFascicoli::Registra);
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();

    // Stops the test when nothing was sent, because front() of an empty vector is undefined.
    ASSERT_EQ(richieste->size(), 1u);
    const Variant& r = richieste->front().parametri;
    // The request holds the kind of operation, the filter that names the row, and a table of
    // fields with the name in column 0 and the value in column 1. "A" goes for a new dossier and
    // "R" for a changed one.
    EXPECT_EQ(r.at(0).text(), QStringLiteral("A"));
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Tab_CodiceFascicolo=  AND Tab_Classe= '01' AND tab_ente='001' AND "
                                             "Tab_Categoria='03' AND tab_Titolo='01'"))
        << "no code in the filter of a new dossier";
    EXPECT_EQ(r.at(2).at(4, 1).number(), 0);
    // The closing date is among the fields sent even though its box is empty.
    EXPECT_EQ(r.at(2).at(7, 0).text(), QStringLiteral("Tab_chiusura"));
    EXPECT_EQ(core::gCondizione, r.at(1).text());
    // The class already had dossiers 1 and 2, so the new one is stored under 3.
    EXPECT_EQ(fascicolo("Tab_CodiceFascicolo = 3 AND Tab_Classe = '01' AND Tab_Categoria = '03'"),
              QStringLiteral("GARE D'APPALTO è|2025-06-10||OPER9|2025-06-10"));
    EXPECT_EQ(righe(*f->lwClassi).size(), 3);
    // The list is sorted by description and not by code: dossier 3, "GARE", lands between
    // "Fornitori" and "NOTE".
    EXPECT_EQ(righe(*f->lwClassi).at(1), QStringLiteral("3|GARE D'APPALTO è|10/06/2025|"));
    EXPECT_TRUE(f->TxtCodCate->text().isEmpty()) << "the detail is cleared after the save";
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Nuovo"));
    EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"));
    EXPECT_FALSE(core::gSrvProtocollo.Oggetto) << "the server lives for one call";
}

// Saves the same dossier twice, first with a closing date and then without it, to show that
// emptying the box really clears the stored date.
TEST_F(EditorFascicoli, ChangedClosedAndReopened)
{
    auto f = apri(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"));
    doppioClic(*f, *f->lwClassi, QStringLiteral("7"), &frmFascicoli::lwClassi_DblClick);
    // Cancella is enabled for any dossier picked, even one with registrations like this; the
    // refusal comes when the button is pressed. The toolbar editors instead hold their key back.
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Cancella;Annulla"));
    EXPECT_EQ(f->TxtCodCate->text(), QStringLiteral("7"));
    // The same date takes three forms along the way: 15/01/2025 in the box, 01/15/2025 in the
    // request, 2025-01-15 in the table. With a day above 12, a swap of day and month cannot go
    // unnoticed.
    EXPECT_EQ(f->TxtA->text(), QStringLiteral("15/01/2025"));
    EXPECT_TRUE(f->TxtC->text().isEmpty());
    // The closing date lies after the working day, 10 June: it is compared with the opening date,
    // and a future closing is accepted.
    f->TxtC->setText(QStringLiteral("30/06/2025"));
    f->Bottoni_Click(frmFascicoli::Registra);
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    const Variant& r = richieste->back().parametri;
    EXPECT_EQ(r.at(0).text(), QStringLiteral("R"));
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Tab_CodiceFascicolo= 7 AND Tab_Classe= '01' AND tab_ente='001' AND "
                                             "Tab_Categoria='02' AND tab_Titolo='01'"));
    EXPECT_EQ(r.at(2).at(6, 1).text(), QStringLiteral("01/15/2025")) << "every field goes, the opening date too";
    EXPECT_EQ(fascicolo("Tab_CodiceFascicolo = 7 AND Tab_Classe = '01' AND Tab_Categoria = '02'"),
              QStringLiteral("Concorso collaboratore amministrativo 2025|2025-01-15|2025-06-30|OPER9|2025-06-10"));
    // Dossier 6 is still second, so the order ignores case: "Concorso collaboratore" comes before
    // "CONCORSO INFERMIERI". Compared byte by byte, the capitals would have come first.
    EXPECT_EQ(righe(*f->lwClassi).at(1), QStringLiteral("6|CONCORSO INFERMIERI 2024|01/02/2024|20/12/2024"));

    doppioClic(*f, *f->lwClassi, QStringLiteral("7"), &frmFascicoli::lwClassi_DblClick);
    EXPECT_EQ(f->TxtC->text(), QStringLiteral("30/06/2025"));
    f->TxtC->clear();
    f->Bottoni_Click(frmFascicoli::Registra);
    // The closing field is sent with its box empty too. Left out of the request, the old date
    // could not be cleared.
    EXPECT_EQ(richieste->back().parametri.at(2).at(7, 0).text(), QStringLiteral("Tab_chiusura"));
    EXPECT_EQ(fascicolo("Tab_CodiceFascicolo = 7 AND Tab_Classe = '01' AND Tab_Categoria = '02'"),
              QStringLiteral("Concorso collaboratore amministrativo 2025|2025-01-15||OPER9|2025-06-10"))
        << "reopened";
}

// A detail that fails a check is stopped in the form: the message appears, the editor stays on the
// new dossier and the server receives no request.
TEST_F(EditorFascicoli, ADetailThatFailsItsChecksIsNotSent)
{
    auto f = apri(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"));
    struct Caso {
        const char* nome;
        QString descrizione, apertura, chiusura, messaggio;
        const char* fuoco;
    };
    // The cases cover a blank description, a day that does not exist, a missing opening date, an
    // unfinished closing date, and a closing before the opening. An empty closing is allowed, so
    // it does not add a second error to the first three.
    const Caso casi[] = {
        {"no description", " ", "10/06/2025", "", "inserire la descrizione del fascicolo", "TxtDesCate"},
        {"31 February", "X", "31/02/2024", "", "inserire una data corretta", "TxtA"},
        {"no opening date", "X", "", "", "inserire una data corretta", "TxtA"},
        {"closing not a date", "X", "10/06/2025", "1/13/", "inserire una data corretta", "TxtC"},
        {"closing a day before", "X", "10/06/2025", "09/06/2025",
         "la data di chiusura fascicolo non può essere minore della data di apertura fascicolo", "TxtC"},
    };
    f->Bottoni_Click(frmFascicoli::Nuovo);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // All three boxes are set again for every case, so nothing is left over from the one
        // before.
        f->TxtDesCate->setText(c.descrizione);
        f->TxtA->setText(c.apertura);
        f->TxtC->setText(c.chiusura);
        f->Bottoni_Click(frmFascicoli::Registra);
        EXPECT_EQ(messaggi(), QStringList{c.messaggio});
        EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Annulla")) << "still a new dossier";
        test::resetScriptedUi();
    }
    EXPECT_TRUE(richieste->empty());
    // The boxes still hold the last case, description "X" and opening 10/06/2025. Moving the
    // closing from the 9th to the 10th is the one change needed for the save to pass, which fixes
    // the limit: the same day is allowed, the day before is not.
    f->TxtC->setText(QStringLiteral("10/06/2025"));
    f->Bottoni_Click(frmFascicoli::Registra);
    EXPECT_TRUE(messaggi().isEmpty()) << "closing on the opening day is accepted";
    EXPECT_EQ(richieste->size(), 1u);
}

// A dossier counts as used as soon as a registration is filed in it, whatever main classification
// that registration has. Dossiers 2 and 7 cover the two situations, and dossier 6 is the free one.
TEST_F(EditorFascicoli, OnlyADossierNoRegistrationIsFiledInIsDeleted)
{
    // Dossier 2 of 01/03/01 holds the credit note, whose main classification is that class;
    // dossier 7 of 01/02/01 holds the ranking, whose main classification is empty; dossier
    // 6 of the same class holds nothing.
    const QString refuso = QStringLiteral(
        "Cancellazione del fascicolo non effettuabile. Il fascicolo  è già stato usato in fase di registrazione di un "
        "protocollo");
    auto f = apri(QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"));
    doppioClic(*f, *f->lwClassi, QStringLiteral("2"), &frmFascicoli::lwClassi_DblClick);
    EXPECT_TRUE(f->FascicoloUsato);
    // No answer is queued here: the refusal has to come in place of the question, and it must be
    // the single message recorded.
    f->Bottoni_Click(frmFascicoli::Cancella);
    EXPECT_EQ(messaggi(), QStringList{refuso});
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Fascicoli WHERE Tab_Classe = '01' AND Tab_Categoria = '03'"),
              QStringLiteral("2"));
    f->Bottoni_Click(frmFascicoli::Annulla);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Nuovo"));
    f->Unload();
    test::resetScriptedUi();

    // Deleting dossier 7 would leave the ranking's link naming no dossier, and the next
    // dossier of the class, given code 7 again, would inherit it.
    auto g = apri(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"));
    doppioClic(*g, *g->lwClassi, QStringLiteral("7"), &frmFascicoli::lwClassi_DblClick);
    EXPECT_TRUE(g->FascicoloUsato) << "filed in, whatever the registration's main classification";
    g->Bottoni_Click(frmFascicoli::Cancella);
    EXPECT_EQ(messaggi(), QStringList{refuso});
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Fascicoli WHERE Tab_CodiceFascicolo = 7"), QStringLiteral("1"));
    g->Bottoni_Click(frmFascicoli::Annulla);
    test::resetScriptedUi();

    doppioClic(*g, *g->lwClassi, QStringLiteral("6"), &frmFascicoli::lwClassi_DblClick);
    EXPECT_FALSE(g->FascicoloUsato);
    test::scriptedUi().queueAnswer(ui::Answer::No);
    g->Bottoni_Click(frmFascicoli::Cancella);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?")});
    EXPECT_EQ(g->lwClassi->listItems().count(), 2);
    // After the No the dossier is still in the detail, so the second press needs no new pick.
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    g->Bottoni_Click(frmFascicoli::Cancella);
    EXPECT_EQ(righe(*g->lwClassi), QStringList{"7|Concorso collaboratore amministrativo 2025|15/01/2025|"});
    EXPECT_EQ(bottoni(*g), QStringLiteral("Esci;Nuovo"));
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Fascicoli WHERE Tab_CodiceFascicolo = 6"), QStringLiteral("0"));
}

// The flag set at the double click can be out of date by the time Cancella is pressed. The use of
// the dossier therefore has to be looked up again at that moment, before the operator is asked to
// confirm.
TEST_F(EditorFascicoli, ADossierLinkedAfterItWasPickedIsNotDeleted)
{
    const QString link = QStringLiteral(
        "INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria, "
        "Tab_Classe, Tab_CodiceFascicolo) VALUES ('001', 'E', '20250009999', '01', '02', '01', 6)");
    auto f = apri(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"));
    doppioClic(*f, *f->lwClassi, QStringLiteral("6"), &frmFascicoli::lwClassi_DblClick);
    EXPECT_FALSE(f->FascicoloUsato);
    esegui(link); // another workstation files a registration into it
    f->Bottoni_Click(frmFascicoli::Cancella);
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Cancellazione del fascicolo non effettuabile. Il fascicolo  è già "
                                                     "stato usato in fase di registrazione di un protocollo")});
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Fascicoli WHERE Tab_CodiceFascicolo = 6"), QStringLiteral("1"));
    EXPECT_TRUE(f->Frame1->isEnabled()) << "the dossier stays in the detail";
}

// Runs the delete with its condition directly, without the form and its checks. The condition
// itself has to exclude a dossier in use, so that there is no gap between the last check and the
// delete.
TEST_F(EditorFascicoli, TheDeleteItselfKeepsADossierThatALinkOrARegistrationNames)
{
    // What the delete runs, whatever the checks before it found: a dossier filed in by
    // another workstation between the last check and the delete is not deleted.
    const core::EsitoDB aperto = core::GestioneDB(1, core::gConfig.PathProtocollo, false, false);
    ASSERT_TRUE(aperto.Esito);
    // Title 01 and class 01 are fixed; the category and the dossier code vary. A delete that
    // matches no row still reports status 0, so the number of rows affected is what tells a kept
    // dossier from a deleted one.
    const auto cancella = [&](const char* categoria, const char* codice) {
        const Variant r = core::Delete_SQL(aperto.Db, QStringLiteral("Tab_fascicoli"),
                                           condizioneCancellaFascicolo(QStringLiteral("001"), QStringLiteral("01"),
                                                                       QString::fromLatin1(categoria),
                                                                       QStringLiteral("01"), QString::fromLatin1(codice)));
        EXPECT_EQ(r.at(r.lbound()).number(), 0);
        return aperto.Db->recordsAffected();
    };
    EXPECT_EQ(cancella("03", "2"), 0) << "a registration of the class is filed in it";
    EXPECT_EQ(cancella("02", "7"), 0) << "a link names it";
    esegui(QStringLiteral("INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_Titolo, Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo) VALUES "
                          "('001', 'E', '20250009999', '01', '02', '01', 6)"));
    EXPECT_EQ(cancella("02", "6"), 0) << "linked just now";
    esegui(QStringLiteral("DELETE FROM Tab_ProFascicoli WHERE Tab_CodiceFascicolo = 6"));
    // The same call that gave 0 while the link existed gives 1 once it is gone, so the earlier 0
    // was due to the link and not to a filter that matches no dossier.
    EXPECT_EQ(cancella("02", "6"), 1);
    // Dossiers 2 and 7 remain and 6 is gone.
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Fascicoli WHERE Tab_CodiceFascicolo IN (2, 6, 7)"), QStringLiteral("2"));
    if (aperto.Esito == 1)
        core::GestioneDB(2, aperto.Db);
}

// The class's state holds back new dossiers only. Those it already has can be picked, changed and
// saved as usual.
TEST_F(EditorFascicoli, AnInactiveClassKeepsItsDossiersEditableButTakesNoNewOne)
{
    auto f = apri(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("0"));
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci"));
    // Nuovo is not enabled, but its handler is called directly: it has to check the class itself,
    // say why and leave the detail closed.
    f->Bottoni_Click(frmFascicoli::Nuovo);
    EXPECT_FALSE(f->Frame1->isEnabled());
    EXPECT_EQ(messaggi(), QStringList{MsgClasseNonAttiva});
    doppioClic(*f, *f->lwClassi, QStringLiteral("1"), &frmFascicoli::lwClassi_DblClick);
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Cancella;Annulla"));
    f->TxtDesCate->setText(QStringLiteral("CORSI 2024"));
    f->Bottoni_Click(frmFascicoli::Registra);
    // The description, the operator and the date of the write are new, while the opening and
    // closing dates go through the save unchanged.
    EXPECT_EQ(fascicolo("Tab_Classe = '03' AND Tab_Categoria = '02'"),
              QStringLiteral("CORSI 2024|2024-01-10|2025-03-01|OPER9|2025-06-10"));
    // Back to Esci alone after the save, without Nuovo, because the class is still inactive.
    EXPECT_EQ(bottoni(*f), QStringLiteral("Esci"));
}

// Whatever goes wrong on the server's side, the form has to end in the same state: a message, the
// failure text in the status bar, the detail still open with its contents, and the server object
// released.
TEST_F(EditorFascicoli, WhatTheOperatorIsToldWhenTheServerFails)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QStringList messaggi;
    };
    // A reply is a list of status, text and dossier code. Status 991 is reported by its number;
    // status 0 with an empty code is still a failure, since the new dossier could not be
    // identified; a reply with code "7" but no status fails too, and its message ends where the
    // number would stand.
    const Caso casi[] = {
        {"status not 0",
         [&] { *sostituta = [](int) { return Variant::list({Variant(991), QStringLiteral("no"), Variant()}); }; },
         {QStringLiteral("Server Ole, Errore in Registrazione Protocollo 991")}},
        {"error raised by the call",
         [&] { *sostituta = [](int) -> Variant { throw RuntimeError(440, QStringLiteral("Errore di automazione")); }; },
         {QStringLiteral("Server Ole, Errore in Registrazione Fascicolo 440 Errore di automazione")}},
        {"success without the new dossier's code",
         [&] { *sostituta = [] { return Variant::list({Variant(0), QString(), QString()}); }; },
         {QStringLiteral("Server Ole, Errore in Registrazione Fascicolo : risposta del server senza codice")}},
        // A reply that carries no status is no success, whatever else it holds.
        {"reply without a status",
         [&] { *sostituta = [] { return Variant::list({Variant(), QString(), QStringLiteral("7")}); }; },
         {QStringLiteral("Server Ole, Errore in Registrazione Protocollo ")}},
        {"server not created",
         [&] { core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Registrato"); },
         {QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!")}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto f = apri(QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"));
        f->Bottoni_Click(frmFascicoli::Nuovo);
        f->TxtDesCate->setText(QStringLiteral("NUOVO"));
        // The failure is set up after the form is open and filled in, so that it affects the save
        // and not the loading of the list.
        c.prepara();
        f->Bottoni_Click(frmFascicoli::Registra);
        EXPECT_EQ(messaggi().last(), c.messaggi.last());
        EXPECT_EQ(statoBarra(), QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"));
        EXPECT_EQ(bottoni(*f), QStringLiteral("Esci;Registra;Annulla")) << "the operator may retry";
        // The text typed is kept, so a retry does not mean entering the dossier again.
        EXPECT_EQ(f->TxtDesCate->text(), QStringLiteral("NUOVO"));
        // The object is released after a failure as it is after a success, also when the call
        // raised an error or the object was not created.
        EXPECT_FALSE(core::gSrvProtocollo.Oggetto);
        *sostituta = nullptr;
        // The reply and the program identifier are both restored in every round, whichever of them
        // the case had changed, so that one case does not affect the next.
        core::gSrvProtocollo.ProgID = progIdProtocollo;
        test::resetScriptedUi();
    }
    // Counted after all the cases: no failed save left a row behind.
    EXPECT_EQ(leggi("SELECT COUNT(*) FROM Tab_Fascicoli WHERE Tab_Descrizione = 'NUOVO'"), QStringLiteral("0"));
}

} // namespace test_fascicoli
