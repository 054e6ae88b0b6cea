// The seven periodic lists: their staged rows and heading columns by level and privacy
// right, their filters, and the failures of their staging.

#include "stampe_fixture.h"

using namespace velmo;
using namespace velmo::test;
using reports::FrmStampe;

namespace elenchi_test {

using Opzione = ui::OptionButton* FrmStampe::*;

// Runs a list through the dialog as an operator would, from opening the form to sending the print.
// The tests then compare the staged rows, the preview titles and the messages, which remain
// readable after the form is unloaded.
class Elenchi : public StampeFixture {
protected:
    // The list printed with the dialog's defaults changed by `prepara`; a question is answered Yes.
    void stampa(Opzione opzione, const std::function<void(FrmStampe&)>& prepara = {})
    {
        auto& f = apri();
        // The option is given as a pointer to member because the form does not exist until apri
        // has run, while the tables of cases are built before that.
        ui::OptionButton* o = f.*opzione;
        o->setValue(true);
        emit o->Click();
        // Runs after the option's Click, so the changes of a case are the last word on the
        // dialog's fields before the print starts.
        if (prepara)
            prepara(f);
        // A question would be raised inside Inoltra_Click and block there, so its answer has to be
        // waiting beforehand. Lists that ask nothing leave it unused.
        scriptedUi().queueAnswer(ui::Answer::Yes);
        f.Inoltra_Click();
        f.Unload();
    }
    static std::function<void(FrmStampe&)> periodo(const QDate& dal, const QDate& al)
    {
        // The dates are captured by value because the returned function runs after this call has
        // ended. Both ends are set to midnight, and the list itself must extend the last one to
        // the whole day.
        return [=](FrmStampe& f) {
            f.DataInizio->setValue(Variant(QDateTime(dal, QTime(0, 0))));
            f.DataFine->setValue(Variant(QDateTime(al, QTime(0, 0))));
        };
    }
    static QString messaggioStaging(const QString& rc)
    {
        return QStringLiteral("Attenzione ! Errore In Riempimento TAB_REPORT. RC=") + rc;
    }
};

} // namespace elenchi_test

using namespace elenchi_test;

// Level 9 with the privacy right, the default period (10/05/2025 to 10/06/2025), an
// organisation whose name has an apostrophe.
TEST_F(Elenchi, EachListStagedWithItsHeadingsAndPreviewed)
{
    // The apostrophe would end an SQL text too early if it were not doubled on staging; the rows
    // must give the name back unchanged.
    core::gSessione.DenominazioneEnte = QStringLiteral("Azienda Sanitaria dell'Alto Valdoria");
    const QString ente = core::gSessione.DenominazioneEnte;
    // The heading as it looks from column 9 on: the period in columns 9 and 10, nine empty
    // columns, then the organisation in column 20.
    const QString t9 = QStringLiteral("10/05/2025|10/06/2025||||||||||") + ente;
    // The same heading for lists with more columns of their own: period in 17 and 18, column 19
    // empty, organisation in 20. The number of bars written before it in a row must bring it to
    // column 17.
    const QString t17 = QStringLiteral("10/05/2025|10/06/2025||") + ente;
    struct Caso {
        const char* name;
        Opzione opzione;
        QString titolo;
        QString png;
        QStringList righe;
    };
    // The lists can be checked against each other. The office UPROT has four workload rows for
    // OPER6 and two for OPER9, and its total is 6. The workload row of 06/06 reads 1|3 because
    // that one registration has three documents. In the transmission list 20250020879 appears
    // twice, since it was delivered to two offices.
    const Caso casi[] = {
        {"workload", &FrmStampe::optCarichiLav, "Stampa carichi di lavoro", "carichilavoro.png",
         {"OPER6|Rossi|Mario|UPROT|Ufficio Protocollo|1|1|02/06/2025|" + t9,
          "OPER6|Rossi|Mario|UPROT|Ufficio Protocollo|1|1|03/06/2025|" + t9,
          "OPER6|Rossi|Mario|UPROT|Ufficio Protocollo|1|1|04/06/2025|" + t9,
          "OPER6|Rossi|Mario|UPROT|Ufficio Protocollo|1|3|06/06/2025|" + t9,
          "OPER7|Conti|Marco|RAG|Ragioneria|1|1|07/06/2025|" + t9,
          "OPER8|Ferri|Laura|PERS|Gestione del Personale|1|1|02/06/2025|" + t9,
          "OPER8|Ferri|Laura|PERS|Gestione del Personale|1|1|05/06/2025|" + t9,
          "OPER9|Bruni|Anna|UPROT|Ufficio Protocollo|1|1|03/06/2025|" + t9,
          "OPER9|Bruni|Anna|UPROT|Ufficio Protocollo|1|1|05/06/2025|" + t9}},
        {"totals per office", &FrmStampe::OptDocUfficio, "Riepilogo documenti protocollati per ufficio",
         "totperufficio.png",
         {"Dipartimento Amministrativo|Gestione del Personale|U|2|||||" + t9,
          "Dipartimento Amministrativo|Ragioneria|U|1|||||" + t9, "Protocollo Generale|Ufficio Protocollo|E|6|||||" + t9}},
        {"transmission list: first assignments, one row per office", &FrmStampe::OptTrasmissione,
         "Distinta di trasmissione agli uffici dell'Ente", "distintatrasmissione.png",
         {"Dipartimento Amministrativo|Gestione del Personale|04/06/2025|FORNITURE SANITARIE EMILIANE SRL|20250020879|"
          "04/06/2025|FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE|N||||||||||10/05/2025|10/06/2025|"
              + ente,
          "Dipartimento Amministrativo|Ragioneria|04/06/2025|FORNITURE SANITARIE EMILIANE SRL|20250020879|04/06/2025|"
          "FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE|N||||||||||10/05/2025|10/06/2025|"
              + ente}},
        {"never assigned, both types", &FrmStampe::OptNonAssegnati, "Elenco documenti non assegnati", "nonassegnati.png",
         {"E|20250030001|06/06/2025|ESPOSTO DELL'ASSOCIAZIONE DEL QUARTIERE|COMUNE DI VALDORIA - PIAZZA DEL MUNICIPIO, "
          "1  - VALDORIA|Protocollo Generale - Ufficio Protocollo|N||||||||||" + t17,
          "U|20250030002|07/06/2025|SOLLECITO DI PAGAMENTO RISERVATO|FORNITURE SANITARIE EMILIANE SRL - VIA "
          "DELL'INDUSTRIA, 40  - VALDORIA|Dipartimento Amministrativo - Ragioneria|S||||||||||" + t17}},
        // The organisation's name is followed by the operator's privacy right in this list alone.
        {"not classified", &FrmStampe::OptNonClassif, "Elenco documenti non classificati", "nonclassificati.png",
         {"E|20250020878|03/06/2025|RICHIESTA DI ACCESSO AGLI ATTI DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO|VERDI "
          "GIUSEPPE - VIA DEI MILLE, 7  - VALDORIA|Protocollo Generale - Ufficio Protocollo|S||||||||||" + t17 + "S",
          "E|20250020879|04/06/2025|FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE|FORNITURE "
          "SANITARIE EMILIANE SRL - VIA DELL'INDUSTRIA, 40  - VALDORIA|Protocollo Generale - Ufficio Protocollo|N||||||||||"
              + t17 + "S",
          "U|20250020880|05/06/2025|TRASMISSIONE DELLA GRADUATORIA DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO|COMUNE "
          "DI VALDORIA - PIAZZA DEL MUNICIPIO, 1  - VALDORIA|Dipartimento Amministrativo - Gestione del "
          "Personale|N||||||||||" + t17 + "S",
          "E|20250030001|06/06/2025|ESPOSTO DELL'ASSOCIAZIONE DEL QUARTIERE|COMUNE DI VALDORIA - PIAZZA DEL MUNICIPIO, "
          "1  - VALDORIA|Protocollo Generale - Ufficio Protocollo|N||||||||||" + t17 + "S",
          "U|20250030002|07/06/2025|SOLLECITO DI PAGAMENTO RISERVATO|FORNITURE SANITARIE EMILIANE SRL - VIA "
          "DELL'INDUSTRIA, 40  - VALDORIA|Dipartimento Amministrativo - Ragioneria|S||||||||||" + t17 + "S"}},
        // A delivery to a whole office has no component.
        {"not taken in charge", &FrmStampe::OptNonIncarico, "Elenco documenti non presi in carico", "nonincarico.png",
         {"E|20250020878|03/06/2025|RICHIESTA DI ACCESSO AGLI ATTI DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO|"
          "20250603093015|Dipartimento Amministrativo|Gestione del Personale||S||||||||" + t17,
          "E|20250020879|04/06/2025|FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE|20250604101530|"
          "Dipartimento Amministrativo|Ragioneria|Conti Marco|N||||||||" + t17,
          "E|20250020879|04/06/2025|FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE|20250604101530|"
          "Dipartimento Amministrativo|Gestione del Personale||N||||||||" + t17,
          "U|20250020880|05/06/2025|TRASMISSIONE DELLA GRADUATORIA DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO|"
          "20250605114500|Protocollo Generale|Ufficio Protocollo||N||||||||" + t17}},
        {"archived", &FrmStampe::OptArchiviati, "Elenco documenti archiviati", "docarchiviati.png",
         {"20250020881|05/06/2025|E|FORNITURE SANITARIE EMILIANE SRL|NOTA DI CREDITO N. 12/2025|20250020880|07/06/"
          "2025||Elenco documenti archiviati nel periodo: 10/05/2025 - 10/06/2025|||||||||||" + ente}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        resetScriptedUi();
        titoli.clear();
        // The preview is modal and opens during the print, so its handler is queued first. It
        // records the title, and comparing the titles with a list of one also proves that a single
        // preview was shown.
        anteprime(1, c.png);
        stampa(c.opzione);
        EXPECT_EQ(staged(20), c.righe);
        EXPECT_EQ(titoli, QStringList{c.titolo});
        // Only the transmission list of a period other than today asks first.
        EXPECT_EQ(messaggi(), c.opzione == &FrmStampe::OptTrasmissione
                                  ? QStringList{"Confermi la richiesta di stampa della distinta di trasmissione per il "
                                                "periodo 10/05/2025 - 10/06/2025"}
                                  : QStringList());
    }
}

// The registration numbers (or, for the statistics, the first columns) each level and
// privacy right finds.
TEST_F(Elenchi, LevelAndPrivacyFilters)
{
    // The column to compare differs by list: the registration number is in column 2 for most of
    // these lists, in 5 for the transmission list and in 1 for the archived one.
    struct Caso {
        const char* name;
        int livello;
        Opzione opzione;
        int colonna;
        QStringList attesi; // empty: nothing found
    };
    // Registration 20250030002 is private and the only one of RAG, so level 7 finds nothing
    // unclassified while level 8, which has the right, finds it. The totals are not narrowed in
    // this way: at level 7 Ragioneria is still listed. OPER8 appears twice because the workload
    // has one row for each day.
    const Caso casi[] = {
        {"level 6: own registrations, private ones hidden", 6, &FrmStampe::OptNonClassif, 2,
         {"20250020879", "20250030001"}},
        {"level 7: own office, its only one private", 7, &FrmStampe::OptNonClassif, 2, {}},
        {"level 8: own department with the privacy right", 8, &FrmStampe::OptNonClassif, 2,
         {"20250020880", "20250030002"}},
        {"level 8: deliveries of the department's registrations", 8, &FrmStampe::OptNonIncarico, 2, {"20250020880"}},
        {"level 7: no practice of the office archived", 7, &FrmStampe::OptArchiviati, 1, {}},
        {"level 6: the assignments of own registrations", 6, &FrmStampe::OptTrasmissione, 5,
         {"20250020879", "20250020879"}},
        {"level 7: no registration of the office assigned", 7, &FrmStampe::OptTrasmissione, 5, {}},
        {"level 9: the never assigned of the area", 9, &FrmStampe::OptNonAssegnati, 2, {"20250030001", "20250030002"}},
        {"level 7: the never assigned of the office, private one hidden", 7, &FrmStampe::OptNonAssegnati, 2, {}},
        {"level 8: the operators of the department", 8, &FrmStampe::optCarichiLav, 1, {"OPER7", "OPER8", "OPER8"}},
        {"level 7: the offices of the department", 7, &FrmStampe::OptDocUfficio, 2,
         {"Gestione del Personale", "Ragioneria"}},
        {"level 6: the offices of the department", 6, &FrmStampe::OptDocUfficio, 2, {"Ufficio Protocollo"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        resetScriptedUi();
        // Set before stampa opens the dialog, so the form works with this operator's level from
        // the start.
        operatore(c.livello);
        stampa(c.opzione);
        EXPECT_EQ(colonna(c.colonna), c.attesi);
        // Keeps the errors alone. The transmission list also asks for confirmation, and that
        // question must not count as a failure.
        const QStringList errori = messaggi().filter(QStringLiteral("Attenzione !"));
        // Finding nothing is reported as an error with return code 1, and no preview may then
        // open.
        EXPECT_EQ(errori, c.attesi.isEmpty() ? QStringList{messaggioStaging("1 - Nessun dato trovato")} : QStringList());
        EXPECT_EQ(previste(), c.attesi.isEmpty() ? 0 : 1);
    }
}

TEST_F(Elenchi, NeverAssignedByType)
{
    struct Caso {
        bool entrata, uscita;
        QStringList attesi;
    };
    // With neither box ticked the type is not filtered at all, so the result equals that of both
    // boxes ticked.
    const Caso casi[] = {
        {false, false, {"E", "U"}},
        {true, false, {"E"}},
        {false, true, {"U"}},
        {true, true, {"E", "U"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("Entrata %1, Uscita %2").arg(c.entrata).arg(c.uscita).toStdString());
        stampa(&FrmStampe::OptNonAssegnati, [&](FrmStampe& f) {
            f.EntrataChk->setValue(c.entrata ? 1 : 0);
            f.UscitaChk->setValue(c.uscita ? 1 : 0);
        });
        // Compares the whole table after each print, so rows left over from the previous case
        // would show up as extra letters.
        EXPECT_EQ(colonna(1), c.attesi);
    }
}

TEST_F(Elenchi, TransmissionListFilters)
{
    struct Caso {
        const char* name;
        std::function<void(FrmStampe&)> prepara;
        QStringList attesi; // department|office|number; empty: nothing found
        // The default initialiser lets the cases that end without an error leave this member out.
        QString messaggio{};
    };
    // The code is padded with blanks to six characters before the dash. Dip_Click is called by
    // hand because setting the text is not a choice from the list.
    const auto ufficiAmm = [](FrmStampe& f) {
        f.Dip->setText(QStringLiteral("AMM   - Dipartimento Amministrativo"));
        f.Dip_Click();
    };
    // Movement keys hold date and time, such as 20250604101530, so a period ending at midnight of
    // 04/06 would leave that delivery out. The apostrophe case must end in "no data" and not in a
    // read error, which shows the text reached the query as one value; the semicolon case does end
    // in a read error.
    const Caso casi[] = {
        {"one day covers its whole movement keys", periodo(QDate(2025, 6, 4), QDate(2025, 6, 4)),
         {"Dipartimento Amministrativo|Gestione del Personale|20250020879",
          "Dipartimento Amministrativo|Ragioneria|20250020879"}},
        {"the day before finds nothing", periodo(QDate(2025, 6, 3), QDate(2025, 6, 3)), {}, messaggioStaging("1 - Nessun dato trovato")},
        {"further assignments of that day",
         [&](FrmStampe& f) {
             // The same day finds nothing in the case above; choosing the further assignments is
             // what brings up 20250020878.
             periodo(QDate(2025, 6, 3), QDate(2025, 6, 3))(f);
             f.OptS->setValue(true);
         },
         {"Dipartimento Amministrativo|Gestione del Personale|20250020878"}},
        {"an office of a department",
         [&](FrmStampe& f) {
             // The department is chosen first and the office afterwards, as the dialog's own order
             // requires.
             ufficiAmm(f);
             f.Uff->setText(QStringLiteral("RAG   - Ragioneria"));
         },
         {"Dipartimento Amministrativo|Ragioneria|20250020879"}},
        {"a department without offices chosen", ufficiAmm,
         {"Dipartimento Amministrativo|Gestione del Personale|20250020879",
          "Dipartimento Amministrativo|Ragioneria|20250020879"}},
        {"a department that received nothing",
         [&](FrmStampe& f) { f.Dip->setText(QStringLiteral("SAN   - Dipartimento di Prevenzione")); },
         {}, messaggioStaging("1 - Nessun dato trovato")},
        {"part of the subject, blanks around it", [](FrmStampe& f) { f.TxtOgg->setText(QStringLiteral("  fattura n. 118 ")); },
         {"Dipartimento Amministrativo|Gestione del Personale|20250020879",
          "Dipartimento Amministrativo|Ragioneria|20250020879"}},
        {"a subject with an apostrophe is one text", [](FrmStampe& f) { f.TxtOgg->setText(QStringLiteral("dell'ordine")); },
         {}, messaggioStaging("1 - Nessun dato trovato")},
        {"a subject with a semicolon cuts the query", [](FrmStampe& f) { f.TxtOgg->setText(QStringLiteral("FATTURA; N.")); },
         {}, messaggioStaging("12345 - Errore in Lettura da PROTOCOLLO")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        resetScriptedUi();
        // A row from an earlier print. The cases that find nothing expect an empty table, so they
        // also prove that it is emptied even when no new row follows.
        execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('vecchia')"));
        stampa(&FrmStampe::OptTrasmissione, c.prepara);
        QStringList righe;
        // Sections count from 0, so this keeps columns 1, 2 and 5: department, office and number.
        for (const QString& r : staged(5))
            righe << r.section(u'|', 0, 1) + u'|' + r.section(u'|', 4, 4);
        EXPECT_EQ(righe, c.attesi);
        // The period is copied from the message actually shown, so here only the fixed wording is
        // checked; the dates themselves are compared in the test of the default period. If no
        // message came, value(0) is an empty text and the comparison fails without a crash.
        QStringList attesi{"Confermi la richiesta di stampa della distinta di trasmissione per il periodo "
                           + messaggi().value(0).section(QStringLiteral("periodo "), 1)};
        if (!c.messaggio.isEmpty())
            attesi << c.messaggio;
        EXPECT_EQ(messaggi(), attesi);
        EXPECT_EQ(previste(), c.attesi.isEmpty() ? 0 : 1);
    }
}


// A subject no column can hold is refused by its field before anything is read or staged.
TEST_F(Elenchi, ASubjectNoColumnCanHoldIsRefusedByItsField)
{
    // A QString may hold a null character in the middle or at the end, so the text reaches the
    // field complete and it is the field that must refuse it.
    stampa(&FrmStampe::OptTrasmissione, [](FrmStampe& f) { f.TxtOgg->setText(QStringLiteral("FATTURA") + QChar(0)); });
    // Looks at the latest message alone, so a confirmation asked before it would go unnoticed
    // here; the absence of a preview shows that the print did not go on.
    EXPECT_EQ(messaggi().last(), QStringLiteral("Il campo Oggetto contiene un carattere nullo (NUL), che non si può cercare"));
    EXPECT_EQ(previste(), 0);
}
