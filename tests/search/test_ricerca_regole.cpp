// The search statement without a window: the criteria checks, each criterion's clause,
// the visibility filter by level and the coded list entries.

#include "search/ricerca_regole.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::search;

namespace ricerca_regole {

Ricercatore chi(int livello, Variant coppie = Variant())
{
    Ricercatore r;
    r.ente = QStringLiteral("001");
    r.codice = QStringLiteral("OPER") + QString::number(livello);
    r.dipartimento = QStringLiteral("AMM");
    r.ufficio = QStringLiteral("RAG");
    r.livello = livello;
    r.coppie = coppie;
    return r;
}

Variant unaCoppia()
{
    Variant c = Variant::array2(0, 1, 0, 1);
    c(0, 0) = QStringLiteral("AMM");
    c(1, 0) = QStringLiteral("PERS");
    c(0, 1) = QStringLiteral("SAN");
    c(1, 1) = QStringLiteral("IGIEN");
    return c;
}

CriteriFiltro vuoti()
{
    CriteriFiltro c;
    c.righe = QStringLiteral("150");
    c.confronto = QStringLiteral("=");
    return c;
}

QString dopoArea(const QString& sql)
{
    return sql.section(QStringLiteral("WHERE Tab_Protocollo.Tab_Ente='001'  "), 1);
}

} // namespace ricerca_regole

using namespace ricerca_regole;

// The criteria that refuse the search, with their message and the box to go back to; a
// number or emergency number that passes is padded with zeros.
TEST(RicercaRegole, CriteriaChecks)
{
    struct Caso {
        const char* anno;
        const char* numero;
        const char* emergenza;
        const char* messaggio;
        const char* fuoco;
    } casi[] = {
        {"2025", "", "", "inserire entrambi i dati relativi all'anno ed al numero di protocollo", "txtAnno"},
        {" ", "12", "", "inserire entrambi i dati relativi all'anno ed al numero di protocollo", "txtAnno"},
        {"20x5", "12", "", "specificare valori numerici per i campi relativi all'anno ed al numero di protocollo",
         "txtAnno"},
        {"2025", "1a", "", "specificare valori numerici per i campi relativi all'anno ed al numero di protocollo",
         "txtAnno"},
        {"", "", "7x", "inserire un valore numerico", "TxtNumEme"},
        {"2025", "12", "", "", ""},
        {"", "", "12", "", ""},
    };
    for (const Caso& k : casi) {
        CriteriFiltro c = vuoti();
        c.anno = QString::fromLatin1(k.anno);
        c.numero = QString::fromLatin1(k.numero);
        c.numeroEmergenza = QString::fromLatin1(k.emergenza);
        const IstruzioneRicerca r = istruzioneRicerca(c, chi(9));
        EXPECT_EQ(r.messaggio, QString::fromUtf8(k.messaggio)) << k.anno << "/" << k.numero << "/" << k.emergenza;
        EXPECT_EQ(r.fuoco, QString::fromLatin1(k.fuoco));
        EXPECT_EQ(r.valida(), r.istruzione.size() > 0);
    }
}

// A typed text no column can hold is refused by its field's name before any read, not
// by the engine's refusal of the statement.
TEST(RicercaRegole, ATextNoColumnCanHoldIsRefusedByItsField)
{
    const QString nul = QStringLiteral("ROSSI") + QChar(0);
    const QString surrogato = QStringLiteral("ACQUA ") + QChar(0xD800);
    CriteriFiltro c = vuoti();
    c.mittDest = nul;
    IstruzioneRicerca r = istruzioneRicerca(c, chi(9));
    EXPECT_EQ(r.messaggio, QStringLiteral("Il campo Mittente/Destinatario contiene un carattere nullo (NUL), che non si può cercare"));
    EXPECT_EQ(r.fuoco, QStringLiteral("CodiceMitDest"));
    EXPECT_TRUE(r.istruzione.isEmpty());
    c = vuoti();
    c.oggetto = surrogato;
    r = istruzioneRicerca(c, chi(9));
    EXPECT_EQ(r.messaggio, QStringLiteral("Il campo Oggetto contiene un carattere incompleto (surrogato isolato), che non si "
                                          "può cercare"));
    EXPECT_EQ(r.fuoco, QStringLiteral("Oggetto"));
}

// A number or an emergency number is the only criterion besides the area and the
// visibility filter; date, names, type of document, subject and E/U are then ignored.
TEST(RicercaRegole, NumberBeatsOtherCriteria)
{
    CriteriFiltro c = vuoti();
    c.anno = QStringLiteral("2025");
    c.numero = QStringLiteral("12");
    c.data = QDate(2025, 3, 10);
    c.mittDest = QStringLiteral("ROSSI");
    c.oggetto = QStringLiteral("FATTURA");
    c.tipoDocumento = QStringLiteral("FAT - Fattura");
    c.uscita = false;
    EXPECT_EQ(dopoArea(istruzioneRicerca(c, chi(6)).istruzione),
              " and (Tab_protocollo.Tab_numeroProtocollo='20250000012')  AND ( Tab_Protocollo.Tab_CodiceOpeReg='OPER6')"
              " ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");
    c.anno.clear();
    c.numero.clear();
    c.numeroEmergenza = QStringLiteral("12");
    EXPECT_EQ(dopoArea(istruzioneRicerca(c, chi(9)).istruzione),
              " and (tab_protocollo.Tab_ProtocolloTemporaneo like '%0000012%')  ORDER BY "
              "tab_protocollo.Tab_NumeroProtocollo DESC");
}

// Every free criterion in its order, typed quotes doubled and wildcards kept as typed;
// the head reads as many rows as chosen.
TEST(RicercaRegole, FreeCriteria)
{
    CriteriFiltro c = vuoti();
    c.righe = QStringLiteral("1000");
    c.data = QDate(2025, 3, 9);
    c.confronto = QStringLiteral(">=");
    c.mittDest = QStringLiteral(" D'ANGELO 50%_[x] ");
    c.tipoDocumento = QStringLiteral("FAT - Fattura");
    c.oggetto = QStringLiteral("l'esito");
    c.entrata = false;
    const QString sql = istruzioneRicerca(c, chi(9)).istruzione;
    EXPECT_TRUE(sql.startsWith("SELECT distinct top 1000  Tab_Protocollo.Tab_TipoProtocollo, ")) << sql.toStdString();
    EXPECT_EQ(dopoArea(sql),
              " and Tab_Protocollo.Tab_DataProtocollo >='03/09/2025'"
              " AND (Tab_Rubrica.Tab_denominazione like '%D''ANGELO 50[%][_][[]x]%' OR Tab_Rubrica_1.Tab_denominazione"
              " like '%D''ANGELO 50[%][_][[]x]%')"
              " and Tab_protocollo.Tab_Tipologia='FAT' and Tab_protocollo.Tab_oggetto like '%l''esito%'"
              " and tab_protocollo.Tab_TipoProtocollo='U' ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");

    // Both types ticked, or none, and the dash entry of the document types: no criterion.
    for (bool tipo : {true, false}) {
        CriteriFiltro d = vuoti();
        d.entrata = d.uscita = tipo;
        d.tipoDocumento = VoceNessuna;
        EXPECT_EQ(dopoArea(istruzioneRicerca(d, chi(9)).istruzione),
                  " ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");
    }
}

// A date with no comparison (or one not of the list) cannot be compared: the operator is
// told instead of reading a refused statement as "nothing found".
TEST(RicercaRegole, DateNeedsComparison)
{
    for (const char* confronto : {"", "<>", "= 1 OR 1=1 --"}) {
        CriteriFiltro c = vuoti();
        c.data = QDate(2025, 3, 9);
        c.confronto = QString::fromLatin1(confronto);
        const IstruzioneRicerca r = istruzioneRicerca(c, chi(9));
        EXPECT_FALSE(r.valida()) << confronto;
        EXPECT_EQ(r.messaggio, messaggi::ConfrontoData);
    }
}

// The visibility filter by level without a department chosen, with and without enabled
// pairs; a level the rules do not name sees what level 6 sees.
TEST(RicercaRegole, VisibilityByLevel)
{
    const QString coppie = "OR ((Tab_SedeRicezione='AMM' AND Tab_UfficioRegistrazione='PERS')  OR "
                           "(Tab_SedeRicezione='SAN' AND Tab_UfficioRegistrazione='IGIEN') ) ";
    struct Caso {
        int livello;
        bool conCoppie;
        QString filtro;
    } casi[] = {
        {6, true, " and Tab_Protocollo.Tab_CodiceOpeReg='OPER6'"},
        {7, false,
         " and (Tab_SedeRicezione='AMM' AND Tab_UfficioRegistrazione='RAG') OR "
         "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = 'RAG') "},
        {7, true,
         " and (Tab_SedeRicezione='AMM' AND Tab_UfficioRegistrazione='RAG') OR "
         "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = 'RAG')  "
             + coppie},
        {8, false, " AND (Tab_Protocollo.Tab_SedeRicezione='AMM' OR Tab_Uffici.Tab_Dipartimento ='AMM') "},
        {8, true, " AND (Tab_Protocollo.Tab_SedeRicezione='AMM' OR Tab_Uffici.Tab_Dipartimento ='AMM')  " + coppie},
        {9, true, ""},
        {0, false, " and Tab_Protocollo.Tab_CodiceOpeReg='OPER0'"},
        {10, true, " and Tab_Protocollo.Tab_CodiceOpeReg='OPER10'"},
    };
    for (const Caso& k : casi) {
        const Ricercatore r = chi(k.livello, k.conCoppie ? unaCoppia() : Variant());
        EXPECT_EQ(filtroStruttura(QString(), QStringLiteral("RAG   - Ragioneria"), r), k.filtro)
            << k.livello << " " << k.conCoppie;
        const QString sql = istruzioneRicerca(vuoti(), r).istruzione;
        if (k.filtro.isEmpty())
            EXPECT_EQ(dopoArea(sql), " ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");
        else
            EXPECT_EQ(dopoArea(sql), " AND (" + k.filtro.mid(4) + ") ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");
    }
}

// A department chosen, with or without an office: the structure clause, narrowed by what
// the operator's level allows (its own registrations at level 6 and at a level the rules do
// not name; the level's clause, pairs included, at levels 7 and 8).
TEST(RicercaRegole, DepartmentAndOffice)
{
    const QString dip = QStringLiteral("AMM   - Dipartimento Amministrativo");
    const QString uff = QStringLiteral("PERS  - Gestione del Personale");
    const QString soloDip = " and (Tab_Protocollo.Tab_SedeRicezione='AMM' OR Tab_Uffici.Tab_Dipartimento ='AMM') ";
    const QString dipUff = " and ((Tab_Protocollo.Tab_SedeRicezione='AMM' OR Tab_Uffici.Tab_Dipartimento ='AMM')  and "
                           "(Tab_Protocollo.Tab_UfficioRegistrazione='PERS' OR "
                           "Tab_Iter_Destinatari.Tab_UfficioDestinatario = 'PERS'))";
    EXPECT_EQ(filtroStruttura(dip, VoceNessuna, chi(9)), soloDip);
    const QString coppie = "OR ((Tab_SedeRicezione='AMM' AND Tab_UfficioRegistrazione='PERS')  OR "
                           "(Tab_SedeRicezione='SAN' AND Tab_UfficioRegistrazione='IGIEN') ) ";
    EXPECT_EQ(filtroStruttura(dip, QString(), chi(8, unaCoppia())),
              soloDip + " and ( (Tab_Protocollo.Tab_SedeRicezione='AMM' OR Tab_Uffici.Tab_Dipartimento ='AMM')  "
                  + coppie + ")");
    EXPECT_EQ(filtroStruttura(dip, uff, chi(7)),
              dipUff + " and ( (Tab_SedeRicezione='AMM' AND Tab_UfficioRegistrazione='RAG') OR "
                       "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = 'RAG') )");
    EXPECT_EQ(filtroStruttura(dip, uff, chi(6)), dipUff + " and Tab_Protocollo.Tab_CodiceOpeReg='OPER6'");
    EXPECT_EQ(filtroStruttura(dip, QString(), chi(3)), soloDip + " and Tab_Protocollo.Tab_CodiceOpeReg='OPER3'");
}

// Coded entries and their codes; the result row with its state and privacy mask.
TEST(RicercaRegole, EntriesAndRows)
{
    EXPECT_EQ(voceCodice("LET", "Lettera", 3), "LET - Lettera");
    EXPECT_EQ(voceCodice("AMM", "Amm.", 5), "AMM   - Amm.");
    EXPECT_EQ(codiceVoce("AMM   - Amm.", 5), "AMM");
    EXPECT_EQ(codiceVoce(VoceNessuna, 5), "");
    EXPECT_EQ(codiceVoce("", 5), "");

    Variant r = Variant::array2(0, 7, 0, 1);
    const char* righe[2][8] = {{"U", "20250000102", "11/03/2025", "ESITO", "COMUNE", "A", "S", "OPER7"},
                               {"E", "20250000103", "12/03/2025", "FATTURA", "FORNITURE", "C", "N", "OPER8"}};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 8; ++i)
            r(i, j) = QString::fromLatin1(righe[j][i]);
    struct Caso {
        const char* privacy;
        bool mascherato;
    } casi[] = {{"N", true}, {"S", false}, {"", false}, {"n", false}};
    for (const Caso& k : casi) {
        const VoceRisultato v = voceRisultato(r, 0, QString::fromLatin1(k.privacy));
        EXPECT_EQ(v.oggetto, k.mascherato ? QString(41, u'*') : "ESITO") << k.privacy;
        EXPECT_EQ(v.corrispondente, k.mascherato ? QString(41, u'*') : "COMUNE");
        EXPECT_EQ(v.stato, "Attivo");
        EXPECT_EQ(v.operatore, "OPER7");
        const VoceRisultato w = voceRisultato(r, 1, QString::fromLatin1(k.privacy));
        EXPECT_EQ(w.oggetto, "FATTURA");
        EXPECT_EQ(w.stato, "Cancellato");
    }
    EXPECT_EQ(registroEmergenza("2025E0001012"), "2025/E/0001/012");
    EXPECT_TRUE(istruzioneAltriDocumenti("001", "0012").endsWith("Tab_Intestatario = 12 ORDER BY Tab_DataProtocollo DESC"));
    EXPECT_TRUE(istruzioneAltriDocumenti("001", "").endsWith("Tab_Intestatario = 0 ORDER BY Tab_DataProtocollo DESC"));
}
