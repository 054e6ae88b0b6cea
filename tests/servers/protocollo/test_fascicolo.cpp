// Code 303: new dossiers and their codes, rewrites of stored ones.

#include "protocollo_fixture.h"

namespace velmo::test {

// Builds requests for code 303 in three parts: campi makes the field rows, filtro the key of a
// dossier, and registra303 puts them in order and sends them. The area, title and category are
// fixed, so the tests vary just the class, the code and the contents.
class Fascicolo : public ProtocolloFixture {
protected:
    // The ten-row, three-column field array of the dossier editor.
    static Variant campi(const QString& classe, double codice, const QString& descrizione, const Variant& apertura,
                         const Variant& chiusura)
    {
        // The bounds are inclusive, which gives the ten rows and three columns. Columns 0 and 1
        // receive name and value; column 2 is left unset.
        Variant c = Variant::array2(0, 9, 0, 2);
        // The closing date is named Tab_chiusura when it is null and Tab_Chiusura when it has a
        // value. The tests send both, so the column must be found whatever the case of its name.
        const std::pair<const char*, Variant> righe[] = {
            {"Tab_Ente", QStringLiteral("001")},           {"Tab_titolo", QStringLiteral("01")},
            {"Tab_Categoria", QStringLiteral("02")},       {"Tab_Classe", classe},
            {"Tab_Codicefascicolo", codice},               {"Tab_Descrizione", descrizione},
            {"Tab_Apertura", apertura},
            {chiusura.isNull() ? "Tab_chiusura" : "Tab_Chiusura", chiusura},
            {"Tab_CodOper", QStringLiteral("OPER9")},      {"Tab_DatOper", QStringLiteral("12/12/2026")},
        };
        for (int i = 0; i < 10; ++i) {
            c(i, 0) = QString::fromLatin1(righe[i].first);
            c(i, 1) = righe[i].second;
        }
        return c;
    }

    static QString filtro(const QString& codice, const QString& classe = QStringLiteral("003"))
    {
        // The code stands unquoted, as a number, and the names vary in case and spacing, which the
        // server's key parsing must accept. An empty code leaves "Tab_CodiceFascicolo= " with
        // nothing after it: allowed for a new dossier, refused for a rewrite.
        return QStringLiteral("Tab_CodiceFascicolo= ") + codice + QStringLiteral(" AND Tab_Classe= '") + classe
            + QStringLiteral("' AND tab_ente='001' AND Tab_Categoria='02' AND tab_Titolo='01'");
    }

    Variant registra303(const QString& op, const QString& chiave, const Variant& c)
    {
        return elabora(303, Variant::list({op, chiave, c, QString(), QString(), Variant(), Variant()}));
    }
};

// Each new dossier sends code 0 and gets its real code back in position 2 of the answer. Codes run
// per class: 003 gives 1 and then 2, while the first dossier of 004 gives 1 again.
TEST_F(Fascicolo, NuoviFascicoliPrendonoIlCodiceSuccessivoDellaClasse)
{
    // The dossier editor sends the filter without a code, the quick dossier an empty one.
    Variant r = registra303(QStringLiteral("A"), filtro(QString()),
                            campi(QStringLiteral("003"), 0, QStringLiteral("LAVORI STRADALI"), QStringLiteral("12/01/2026"),
                                  Variant::null()));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2).number(), 1);
    r = registra303(QStringLiteral("A"), QString(),
                    campi(QStringLiteral("003"), 0, QStringLiteral("ILLUMINAZIONE"), QStringLiteral("12/12/2026"), Variant::null()));
    EXPECT_EQ(r.at(2).number(), 2);
    r = registra303(QStringLiteral("A"), QString(),
                    campi(QStringLiteral("004"), 0, QStringLiteral("ALTRA CLASSE"), QStringLiteral("12/12/2026"), Variant::null()));
    EXPECT_EQ(r.at(2).number(), 1);

    // Without ifnull the null closing date would turn the whole joined text into NULL. The opening
    // date shows that text dates are read month first: 12/01/2026 is stored as 1 December.
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Descrizione || '|' || Tab_Apertura || '|' || ifnull(Tab_Chiusura, 'null') "
                                    "FROM Tab_Fascicoli WHERE Tab_Classe='003' AND Tab_CodiceFascicolo=1")),
              QStringLiteral("LAVORI STRADALI|2026-12-01 00:00:00|null"));
}

// The steps depend on each other: the new dossier gets code 1, the first rewrite closes it, and
// the second sends a null closing date to open it again. A null must therefore be written to the
// column, not skipped as a field without a value.
TEST_F(Fascicolo, RiscritturaChiusuraERiapertura)
{
    ASSERT_EQ(registra303(QStringLiteral("A"), QString(),
                          campi(QStringLiteral("003"), 0, QStringLiteral("LAVORI"), QStringLiteral("12/01/2026"), Variant::null()))
                  .at(0)
                  .number(),
              0);
    Variant r = registra303(QStringLiteral("R"), filtro(QStringLiteral("1")),
                            campi(QStringLiteral("003"), 1, QStringLiteral("LAVORI CONCLUSI"), QStringLiteral("12/01/2026"),
                                  QStringLiteral("12/10/2026")));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT Tab_Descrizione || '|' || ifnull(Tab_Chiusura, 'null') FROM Tab_Fascicoli")),
              QStringLiteral("LAVORI CONCLUSI|2026-12-10 00:00:00"));
    r = registra303(QStringLiteral("R"), filtro(QStringLiteral("1")),
                    campi(QStringLiteral("003"), 1, QStringLiteral("LAVORI"), QStringLiteral("12/01/2026"), Variant::null()));
    ASSERT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(valore(QStringLiteral("SELECT ifnull(Tab_Chiusura, 'null') FROM Tab_Fascicoli")), QStringLiteral("null"));

    struct Caso {
        const char* nome;
        QString op;
        QString filtro;
        QString messaggio;
    };
    // These cases ask for a rewrite of a missing dossier, a key without a code, a key followed by
    // more text, and an operation other than A or R. The third key begins correctly with code 1:
    // the filter must match as a whole, since accepting just its valid start would rewrite that
    // dossier.
    const Caso casi[] = {
        {"fascicolo inesistente", QStringLiteral("R"), filtro(QStringLiteral("9")),
         QStringLiteral("Il fascicolo da aggiornare non esiste in archivio")},
        {"chiave senza codice", QStringLiteral("R"), filtro(QString()), QStringLiteral("Chiave del fascicolo mancante o incompleta")},
        {"chiave con altro", QStringLiteral("R"), filtro(QStringLiteral("1")) + QStringLiteral(" OR 1=1"),
         QStringLiteral("Chiave del fascicolo mancante o incompleta")},
        {"operazione sconosciuta", QStringLiteral("C"), filtro(QStringLiteral("1")),
         QStringLiteral("Operazione sul fascicolo non prevista: C")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The description MAI marks the refused rewrites. The count at the end of the test looks
        // for it, so a request that answered 991 but still wrote would be found.
        r = registra303(c.op, c.filtro,
                        campi(QStringLiteral("003"), 1, QStringLiteral("MAI"), QStringLiteral("12/01/2026"), Variant::null()));
        EXPECT_EQ(r.at(0).number(), 991);
        EXPECT_EQ(r.at(1).text(), c.messaggio);
    }
    // A new dossier needs its class.
    r = registra303(QStringLiteral("A"), QString(),
                    campi(QString(), 0, QStringLiteral("SENZA CLASSE"), QStringLiteral("12/01/2026"), Variant::null()));
    // The code of a new dossier is counted within its class, so without one there is no sequence
    // to take it from.
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(conta(QStringLiteral("SELECT Count(*) FROM Tab_Fascicoli WHERE Tab_Descrizione='MAI'")), 0);
}

} // namespace velmo::test
