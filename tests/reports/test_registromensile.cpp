// The monthly general register: the protocol server's code 502 and its staging by the
// periodic prints dialog at installation "KTM".

#include "stampe_fixture.h"

#include "core/gestionedb.h"
#include "reports/stampe_regole.h"

using namespace velmo;
using namespace velmo::test;

namespace registromensile_test {

// The installation code "KTM" makes optRegGen ask for the monthly register, code 502; the last
// test changes it to reach the annual one through the same option.
class RegistroMensile : public StampeFixture {
protected:
    void SetUp() override
    {
        StampeFixture::SetUp();
        // Set after the base fixture's own set-up, so that this is the value in force when a
        // dialog opens.
        core::gParametri.CodiceASL = QStringLiteral("KTM");
    }
    // Calls the server without the dialog. The dates are month first, so "06/04/2025" is 4 June;
    // the fourth parameter selects the area.
    Variant chiedi(const QString& dal, const QString& al, const QString& ente = QStringLiteral("001"))
    {
        Variant p = Variant::array1(0, 4);
        p(0) = QStringLiteral("Azienda");
        p(1) = dal;
        p(2) = al;
        p(3) = ente;
        p(4) = QString();
        return automation::createObject(progIdProtocollo)->Elabora(Variant::integer(502), p);
    }
    // Here the row is the first index and the column the second, and the bounds are taken from the
    // array itself.
    static QString riga(const Variant& r, int i)
    {
        QStringList c;
        for (int k = r.lbound(2); k <= r.ubound(2); ++k)
            c << r.at(i, k).text();
        return c.join(u'|');
    }
    // A reply of rows x 14 columns, cell (i, k) "r<i>c<k>".
    static Variant risposta(int righe)
    {
        // The reply is a list of state, text and data. The function is static so that the lambdas
        // without captures in the tests can call it.
        Variant d = Variant::array2(0, righe - 1, 0, 13);
        for (int i = 0; i < righe; ++i)
            for (int k = 0; k < 14; ++k)
                d(i, k) = QStringLiteral("r%1c%2").arg(i).arg(k);
        return Variant::list({Variant::lng(0), QString(), d});
    }
    // Chooses the register and starts the print as a user would, then returns the dialog still
    // open, so that the caller can go on using it and unload it.
    reports::FrmStampe& stampaMensile(const QDate& dal, const QDate& al)
    {
        auto& f = apri();
        f.DataInizio->setValue(Variant(QDateTime(dal, QTime(0, 0))));
        f.DataFine->setValue(Variant(QDateTime(al, QTime(0, 0))));
        f.optRegGen->setValue(true);
        f.Inoltra_Click();
        return f;
    }
};

} // namespace registromensile_test

using namespace registromensile_test;

TEST_F(RegistroMensile, ServerAnswersTheRowsOfThePeriodAlongTheFirstDimension)
{
    const Variant r = chiedi(QStringLiteral("06/04/2025"), QStringLiteral("06/05/2025"));
    // With any other state the third element need not be an array, so the test stops here and
    // shows the server's text.
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    const Variant d = r.at(2);
    // Upper bound 13 means 14 columns, the width that the staging requires.
    ASSERT_EQ(d.ubound(2), 13);
    QStringList righe;
    for (int i = d.lbound(1); i <= d.ubound(1); ++i)
        righe << riga(d, i);
    // Both days whole, by number then type; the correspondent's name and the classification joined.
    EXPECT_EQ(righe, (QStringList{
                         "E|20250020879|04/06/2025|10:05:12|04/06/2025|FORNITURE SANITARIE EMILIANE SRL|FATTURA N. "
                         "118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE|FAT|PROT|UPROT|N||A|1",
                         "U|20250020880|05/06/2025|11:40:03||COMUNE DI VALDORIA|TRASMISSIONE DELLA GRADUATORIA DEL "
                         "CONCORSO PER COLLABORATORE AMMINISTRATIVO|CIR|AMM|PERS|N||A|1",
                         "E|20250020881|05/06/2025|15:22:51|05/06/2025|FORNITURE SANITARIE EMILIANE SRL|NOTA DI CREDITO "
                         "N. 12/2025|FAT|PROT|UPROT|N|01.03.01|A|1"}));

    struct Caso {
        const char* name;
        QString dal, al, ente;
        QString stato;
    };
    // 31/12/2025 read month first has no month 31, so it gives the error state 5 and not the
    // "1111" of an empty period.
    const Caso casi[] = {
        {"another area", "06/04/2025", "06/05/2025", "002", "1111"},
        {"a day without registrations", "06/08/2025", "06/08/2025", "001", "1111"},
        {"a start that is no day", "31/12/2025", "06/08/2025", "001", "5"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        const Variant v = chiedi(c.dal, c.al, c.ente);
        // Compared as text because the state can be a string or a number.
        EXPECT_EQ(v.at(0).text(), c.stato);
        EXPECT_FALSE(v.at(2).isArray());
    }
}

TEST_F(RegistroMensile, RowsStagedAsTheyComeAndPrinted)
{
    // This row must be gone at the end: the comparison below allows only the three new ones.
    execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('vecchia')"));
    *sostituta = [] { return risposta(3); };
    anteprime(1, QStringLiteral("registromensile.png"));
    // 3 May must reach the server as "05/03/2025", which would be 5 March if day and month were
    // swapped.
    stampaMensile(QDate(2025, 5, 3), QDate(2025, 6, 9));
    ASSERT_EQ(richieste->size(), 1u);
    EXPECT_EQ(richieste->back().codice, 502);
    const Variant p = richieste->back().parametri;
    EXPECT_EQ(QStringList({p.at(0).text(), p.at(1).text(), p.at(2).text(), p.at(3).text(), p.at(4).text()}),
              (QStringList{"Azienda Sanitaria di Valdoria", "05/03/2025", "06/09/2025", "001", ""}));
    QStringList attese;
    for (int i = 0; i < 3; ++i) {
        QStringList c;
        for (int k = 0; k < 14; ++k)
            c << QStringLiteral("r%1c%2").arg(i).arg(k);
        // Fourteen cells joined have 13 bars and the six added make 19, that is 20 fields: the
        // columns from 15 to 20 stay empty.
        attese << c.join(u'|') + QStringLiteral("||||||");
    }
    EXPECT_EQ(staged(20), attese);
    EXPECT_EQ(titoli, QStringList{"Registro mensile del Protocollo"});
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(RegistroMensile, FailuresLeaveTheStagedRowsAndPrintNothing)
{
    // Unlike in the test above, this row must survive each of the failures.
    execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('vecchia')"));
    struct Caso {
        const char* name;
        std::function<Variant()> risposta;
        QString messaggio;
    };
    const Caso casi[] = {
        {"an empty period", [] { return Variant::list({QStringLiteral("1111"), QString()}); },
         "Non esistono documenti protocollati nel periodo in esame."},
        {"an error of the server", [] { return Variant::list({Variant::lng(5), QStringLiteral("x")}); },
         "Server Ole, Errore in stampa registro 5"},
        // A value no staging column can hold, in the second row: nothing of the first stays.
        {"a staging failure",
         [] {
             Variant r = risposta(3);
             // The data is taken out, changed and put back, so that the reply carries the altered
             // cell.
             Variant d = r.at(2);
             // Row 1 is the second one, so a row has already been staged when the value is
             // refused.
             d(1, 4) = Variant::list({QStringLiteral("a"), QStringLiteral("b")});
             r(2) = d;
             return r;
         },
         "Errore UPD_1 Recordset - Stampa Registro Generale"},
        // A reply of another layout: a column short, or one too many.
        {"thirteen columns",
         [] {
             Variant d = Variant::array2(0, 1, 0, 12);
             for (int i = 0; i < 2; ++i)
                 for (int k = 0; k < 13; ++k)
                     d(i, k) = QStringLiteral("r%1c%2").arg(i).arg(k);
             return Variant::list({Variant::lng(0), QString(), d});
         },
         "Server Ole, Errore in stampa registro: la risposta ha 13 colonne invece di 14. Nessun dato stampato."},
        {"fifteen columns",
         [] {
             Variant d = Variant::array2(0, 0, 0, 14);
             for (int k = 0; k < 15; ++k)
                 d(0, k) = QStringLiteral("c%1").arg(k);
             return Variant::list({Variant::lng(0), QString(), d});
         },
         "Server Ole, Errore in stampa registro: la risposta ha 15 colonne invece di 14. Nessun dato stampato."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        resetScriptedUi();
        *sostituta = c.risposta;
        // The load runs twice in each turn, first inside Inoltra_Click and then directly, where
        // its false result can be seen. Messages can therefore repeat, and only the first is
        // compared.
        auto& f = stampaMensile(QDate(2025, 6, 1), QDate(2025, 6, 9));
        EXPECT_FALSE(f.CaricaRegistroMensile(QStringLiteral("x")));
        // One old row and nothing else: neither the emptying nor a partial load has remained.
        EXPECT_EQ(staged(1), QStringList{"vecchia"});
        EXPECT_EQ(previste(), 0);
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().first(), c.messaggio);
        f.Unload();
    }
}

TEST_F(RegistroMensile, AServerThatCannotBeCreatedIsNotCalled)
{
    // Changed before the dialog starts the print, so the creation of the object is what fails; the
    // empty list of requests shows that no call followed.
    core::gSrvProtocollo.ProgID = QStringLiteral("Nessuno.Server");
    stampaMensile(QDate(2025, 6, 1), QDate(2025, 6, 9));
    EXPECT_TRUE(richieste->empty());
    ASSERT_FALSE(scriptedUi().messages().empty());
    const ui::RecordedMessage& m = scriptedUi().messages().back();
    EXPECT_EQ(m.text, "Errore In Creazione OLE e/o linea non disponibile!");
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    EXPECT_EQ(previste(), 0);
}

// Elsewhere than "KTM" the general register is the annual one: the whole year of the chosen
// dates, every subject, the operator's own view; the chronological register asks for the
// chosen period and subject and may span two years.
TEST_F(RegistroMensile, AnnualAndChronologicalRegisters)
{
    core::gParametri.CodiceASL = QStringLiteral("100");
    core::gParametri.TipoRegistro = 1;
    // The option is a pointer to a member because the table is built before any dialog exists; it
    // is resolved on the dialog of each turn.
    struct Caso {
        const char* name;
        ui::OptionButton* FrmStampe::*opzione;
        QDate dal, al;
        QString oggetto;
        QStringList richiesta; // elements 1, 2, 5, 6, 9
        QString titolo, png;
        QString intestazione; // Rep_Campo13|Rep_Campo14|Rep_Campo15 of the first row
    };
    // For the annual register 3 to 5 June widens to the whole of 2025 and the subject is sent
    // empty. The chronological one keeps its dates and sends the subject trimmed, with the
    // apostrophe doubled. An empty heading marks the row that finds no documents.
    const Caso casi[] = {
        {"annual", &reports::FrmStampe::optRegGen, QDate(2025, 6, 3), QDate(2025, 6, 5), "ignorato",
         {"01/01/2025", "12/31/2025", "AMM", "", "S"}, "Registro Annuale del Protocollo", "registroannuale.png",
         "01/01/2025|31/12/2025|Azienda Sanitaria di Valdoria"},
        {"chronological over two years", &reports::FrmStampe::OptGenerale, QDate(2024, 12, 31), QDate(2025, 6, 5),
         "  dell'ordine ", {"12/31/2024", "06/05/2025", "AMM", "dell''ordine", "S"},
         "Registro cronologico del Protocollo", "", ""},
        {"chronological of a subject", &reports::FrmStampe::OptGenerale, QDate(2025, 6, 1), QDate(2025, 6, 9),
         " graduatoria ", {"06/01/2025", "06/09/2025", "AMM", "graduatoria", "S"},
         "Registro cronologico del Protocollo", "registrocronologico.png",
         "01/06/2025|09/06/2025|Azienda Sanitaria di Valdoria"},
    };
    // At level 8 the key in element 5 is the operator's department, "AMM" in all three rows.
    operatore(8);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        resetScriptedUi();
        // Requests, titles and staged rows outlive the dialog, so they are cleared here; otherwise
        // a turn could pass on what the one before it left.
        richieste->clear();
        titoli.clear();
        execSql(locale, QStringLiteral("DELETE FROM Tab_Report"));
        anteprime(1, c.png);
        auto& f = apri();
        f.DataInizio->setValue(Variant(QDateTime(c.dal, QTime(0, 0))));
        f.DataFine->setValue(Variant(QDateTime(c.al, QTime(0, 0))));
        ui::OptionButton* o = f.*c.opzione;
        // At level 8 the dialog opens with optRegGen disabled, so it is enabled by hand to reach
        // the annual register.
        o->setEnabled(true);
        o->setValue(true);
        emit o->Click();
        // Written after the choice, which decides whether the subject box is enabled. For the
        // annual register the text is there all the same and must not reach the request.
        f.TxtOgg->setText(c.oggetto);
        f.Inoltra_Click();
        ASSERT_EQ(richieste->size(), 1u);
        EXPECT_EQ(richieste->back().codice, 503);
        const Variant p = richieste->back().parametri;
        EXPECT_EQ(QStringList({p.at(1).text(), p.at(2).text(), p.at(5).text(), p.at(6).text(), p.at(9).text()}),
                  c.richiesta);
        if (c.intestazione.isEmpty()) {
            // Nothing of the department in the period with that subject.
            EXPECT_EQ(messaggi(), QStringList{"Non esistono documenti protocollati nel periodo in esame."});
            EXPECT_EQ(previste(), 0);
        } else {
            EXPECT_EQ(titoli, QStringList{c.titolo});
            ASSERT_FALSE(staged(15).isEmpty());
            // section() counts fields from 0, so 12 takes the thirteenth to the last, the heading
            // columns Rep_Campo13 to 15.
            EXPECT_EQ(staged(15).first().section(u'|', 12), c.intestazione);
        }
        f.Unload();
    }
}
