/*
 * Prepares what the browser of classified registrations reads and exports, without running a query
 * itself. The rows of istruzioneAlbero go to nodiAlbero, whose nodes carry keys made of the joined
 * codes. nodoDaChiave splits such a key again, and istruzioneElenco turns the result into the
 * list's statement. voceDaRiga masks and unpacks the listed rows, and riempiFoglio writes them to
 * the sheet, asking its callback for the movements selected by istruzioneIter. The readers take
 * fields by position, so a column moved in a SELECT must be moved in its reader as well.
 */
#include "classification/riepfascicoli_regole.h"

#include "core/istruzioni.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/variant/vb.h"
#include "registration/ricercaprotocolli.h"

namespace velmo::classification {

using core::RaddoppiaApici;

// The inner joins leave out a title without categories and a category without classes, while the
// outer join keeps a class that has no dossiers. nodiAlbero relies on the column order: codes in
// fields 0, 2, 4 and 6, descriptions in 1, 3, 5 and 7, closing date in 8, active flags in 9 to 11.
QString istruzioneAlbero(const QString& ente)
{
    return QStringLiteral("SELECT Tab_Titolo.Tab_Codice, Tab_Titolo.Tab_Descrizione, Tab_Categoria.Tab_Codice AS Expr4,")
        + QStringLiteral("       Tab_Categoria.Tab_Descrizione AS Expr1, Tab_Classe.Tab_Codice AS Expr5, Tab_Classe.Tab_Descrizione AS Expr2,")
        + QStringLiteral("       Tab_Fascicoli.Tab_CodiceFascicolo, Tab_Fascicoli.Tab_Descrizione AS Expr3, Tab_Fascicoli.Tab_Chiusura, ")
        + QStringLiteral("       Tab_Titolo.Tab_Attivo, Tab_Categoria.Tab_Attivo, Tab_Classe.Tab_Attivo ")
        + QStringLiteral("FROM   Tab_Titolo INNER JOIN ")
        + QStringLiteral("       Tab_Categoria ON Tab_Titolo.Tab_Ente = Tab_Categoria.Tab_Ente AND Tab_Titolo.Tab_Codice = Tab_Categoria.Tab_CodiceTitolo INNER JOIN ")
        + QStringLiteral("       Tab_Classe ON Tab_Categoria.Tab_Ente = Tab_Classe.Tab_Ente AND Tab_Categoria.Tab_CodiceTitolo = Tab_Classe.Tab_CodiceTitolo AND ")
        + QStringLiteral("       Tab_Categoria.Tab_Codice = Tab_Classe.Tab_CodiceCategoria LEFT OUTER JOIN ")
        + QStringLiteral("       Tab_Fascicoli ON Tab_Classe.Tab_Ente = Tab_Fascicoli.Tab_Ente AND Tab_Classe.Tab_CodiceTitolo = Tab_Fascicoli.Tab_Titolo AND ")
        + QStringLiteral("       Tab_Classe.Tab_CodiceCategoria = Tab_Fascicoli.Tab_Categoria And Tab_Classe.Tab_Codice = Tab_Fascicoli.Tab_Classe ")
        + QStringLiteral("WHERE  Tab_Titolo.Tab_Ente = '") + RaddoppiaApici(ente) + QStringLiteral("'");
}

namespace regoledetail {

// Only the exact text "0" counts as inactive; an empty flag leaves the node unmarked.
QString marca(const Variant& attivo)
{
    return attivo.text() == u"0" ? MarcaNonAttivo : QString();
}

} // namespace regoledetail

std::vector<NodoAlbero> nodiAlbero(const Variant& righe)
{
    using namespace regoledetail;
    // The caption goes in before the answer is looked at, so the tree has its first node even when
    // there are no rows.
    std::vector<NodoAlbero> nodi{{QString(), QString(), QStringLiteral("ALBERO DELLE CLASSIFICAZIONI")}};
    if (!righe.isArray() || righe.dimensions() != 2)
        return nodi;
    // Fields are counted from the array's own lower bound, so the answer may start at 0 or at 1.
    const int c0 = righe.lbound(1);
    QString titolo, categoria, classe;
    // Leaving out nodes without a description is also what keeps a class without dossiers from
    // getting an empty dossier node, since its outer-joined columns are empty.
    auto aggiungi = [&](const QString& padre, const QString& chiave, const QString& marcaNodo,
                        const Variant& descrizione) {
        if (!descrizione.text().isEmpty())
            nodi.push_back({padre, chiave, marcaNodo + descrizione.text()});
    };
    for (int j = righe.lbound(2); j <= righe.ubound(2); ++j) {
        auto campo = [&](int i) { return righe.at(c0 + i, j); };
        const QString t = campo(0).text(), c = campo(2).text(), cl = campo(4).text(), f = campo(6).text();
        // Keys grow by one code per level: title 1, category 2, class 3 and dossier 14 give "1",
        // "1|2", "1|2|3" and "1|2|3|14". The full path keeps equal codes under different parents
        // apart, and the number of parts tells nodoDaChiave the level.
        const QString kT = t, kC = t + u'|' + c, kCl = kC + u'|' + cl, kF = kCl + u'|' + f;
        // A dossier has no active flag here: any closing date marks it.
        const QString marcaF = campo(8).text().isEmpty() ? QString() : MarcaNonAttivo;
        // A change at one level reopens the levels below it too. After 1/2/3, a row 1/4/3 gives
        // level 1, so the category and also the class are added, although the class code is still
        // 3.
        int livello; // first level whose code changed: 0 title, 1 category, 2 class, 3 none
        if (t != titolo)
            livello = 0;
        else if (c != categoria)
            livello = 1;
        else if (cl != classe)
            livello = 2;
        else
            livello = 3;
        if (livello <= 0) {
            titolo = t;
            aggiungi(QString(), kT, marca(campo(9)), campo(1));
        }
        if (livello <= 1) {
            categoria = c;
            aggiungi(kT, kC, marca(campo(10)), campo(3));
        }
        if (livello <= 2) {
            classe = cl;
            aggiungi(kC, kCl, marca(campo(11)), campo(5));
        }
        // Dossiers are not compared with the row before, because the statement gives one row per
        // dossier.
        aggiungi(kCl, kF, marcaF, campo(7));
    }
    return nodi;
}

Variant righeCaricaAlbero(const std::vector<NodoAlbero>& nodi)
{
    // The upper bound is the node count less one, so the array needs at least one node; the
    // caption from nodiAlbero provides it.
    Variant righe = Variant::array2(0, 2, 0, int(nodi.size()) - 1);
    for (size_t j = 0; j < nodi.size(); ++j) {
        righe(0, int(j)) = nodi[j].padre;
        righe(1, int(j)) = nodi[j].chiave;
        righe(2, int(j)) = nodi[j].testo;
    }
    return righe;
}

std::optional<NodoElenco> nodoDaChiave(const QString& chiave)
{
    const QStringList parti = chiave.split(u'|');
    // A list needs a full class. "1|2" has two parts and gives nullopt, "1|2|3" names a class, and
    // "1|2|3|14" a dossier in it.
    if (parti.size() < 3)
        return std::nullopt;
    NodoElenco n{parti.at(0), parti.at(1), parti.at(2), std::nullopt};
    // Without a fourth part fascicolo stays unset, and istruzioneElenco then lists the whole class
    // whatever the dossier.
    if (parti.size() > 3)
        n.fascicolo = parti.at(3);
    return n;
}

QString operatoreData(const QString& testo)
{
    static const QStringList ammessi = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                                        QStringLiteral(">="), QStringLiteral("<=")};
    // The operator travels into the statement as it stands: only the five of the list may.
    return ammessi.contains(testo) ? testo : QStringLiteral(">=");
}

QString istruzioneElenco(const NodoElenco& nodo, const QString& operatore, const std::optional<QDate>& data,
                         const VisibilitaElenco& chi)
{
    // DISTINCT is needed because the outer join to the recipients repeats a registration once per
    // recipient. No recipient column is selected, so a registration sent to three offices
    // collapses to one row. The recipients are joined only for the visibility conditions added
    // further down.
    QString sql = QStringLiteral("SELECT DISTINCT ")
        + QStringLiteral("       Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, ")
        + QStringLiteral("       Tab_Protocollo.Tab_Oggetto, Tab_Rubrica.Tab_Denominazione , Tab_Protocollo.Tab_SoggPrivacy,  ")
        + QStringLiteral("       Tab_Rubrica.Tab_Domicilio + ', ' + Tab_Rubrica.Tab_NumeroCivico + ' - ' + Tab_Comuni.Com_CAP + '   ' + Tab_Comuni.Com_COMUNE AS indirizzo ")
        + QStringLiteral("FROM   Tab_Comuni RIGHT OUTER JOIN  ")
        + QStringLiteral("       Tab_Protocollo INNER JOIN  ")
        + QStringLiteral("       Tab_ProFascicoli ON Tab_Protocollo.Tab_Ente = Tab_ProFascicoli.Tab_Ente AND  ")
        + QStringLiteral("       Tab_Protocollo.Tab_TipoProtocollo = Tab_ProFascicoli.Tab_TipoProtocollo AND  ")
        + QStringLiteral("       Tab_Protocollo.Tab_NumeroProtocollo = Tab_ProFascicoli.Tab_NumeroProtocollo INNER JOIN  ")
        + QStringLiteral("       Tab_Rubrica ON Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo AND Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica ON  ")
        + QStringLiteral("       Tab_Comuni.Com_CodCom = Tab_Rubrica.Tab_ComuneUbicazione LEFT OUTER JOIN  ")
        + QStringLiteral("       Tab_Uffici INNER JOIN  ")
        + QStringLiteral("       Tab_Iter_Destinatari ON Tab_Uffici.Tab_Ufficio = Tab_Iter_Destinatari.Tab_UfficioDestinatario AND  ")
        + QStringLiteral("       Tab_Uffici.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente ON Tab_Protocollo.Tab_NumeroProtocollo = Tab_Iter_Destinatari.Tab_NumeroProtocollo AND  ")
        + QStringLiteral("       Tab_Protocollo.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente ")
        + QStringLiteral("WHERE (Tab_ProFascicoli.Tab_Titolo='");

    // Codes were typed by an operator in the scheme's editors: quoted like any typed text.
    sql += RaddoppiaApici(nodo.titolo) + QStringLiteral("') AND (Tab_ProFascicoli.Tab_Categoria='")
        + RaddoppiaApici(nodo.categoria) + QStringLiteral("')")
        + QStringLiteral("       AND (Tab_ProFascicoli.Tab_Classe='") + RaddoppiaApici(nodo.classe);
    // The class value is still inside an open quote at this point, and each branch has to close
    // it. The dossier code is compared as a number without quotes, so it passes through Val:
    // "00014" becomes 14, and text that is no number becomes 0.
    if (nodo.fascicolo) {
        sql += QStringLiteral("') AND (Tab_ProFascicoli.Tab_CodiceFascicolo=")
            + QString::number(qint64(vb::Val(*nodo.fascicolo))) + QStringLiteral(") ");
    } else {
        sql += QStringLiteral("') ");
    }
    sql += QStringLiteral("       AND (Tab_Protocollo.Tab_Ente ='") + RaddoppiaApici(chi.ente) + QStringLiteral("') ");

    // The date is written month first, so 5 March 2024 becomes '03/05/2024'. Without a date the
    // operator is ignored.
    if (data)
        sql += QStringLiteral(" AND (Tab_Protocollo.Tab_DataProtocollo") + operatoreData(operatore)
            + QStringLiteral("'") + data->toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral("')");

    // Levels 7 and 8 append this text while one parenthesis is still open, so it must supply the
    // closing one, even when the operator has no enabled pairs.
    const QString gruppo = registration::gruppoCoppie(chi.coppie);
    switch (chi.livello) {
    // Level 6 sees only what was registered under the operator's own code.
    case 6:
        sql += QStringLiteral(" and Tab_Protocollo.Tab_CodiceOpeReg='") + RaddoppiaApici(chi.codice)
            + QStringLiteral("'");
        break;
    // Level 7 sees what its office registered in its department, and also what was sent to that
    // office. The inner parentheses keep the AND pair together as one alternative of the OR.
    case 7:
        sql += QStringLiteral(" and ((Tab_SedeRicezione='") + RaddoppiaApici(chi.dipartimento)
            + QStringLiteral("' AND Tab_UfficioRegistrazione='") + RaddoppiaApici(chi.ufficio)
            + QStringLiteral("') OR (Tab_Iter_Destinatari.Tab_UfficioDestinatario = '") + RaddoppiaApici(chi.ufficio)
            + QStringLiteral("') ") + gruppo;
        break;
    // Level 8 widens both tests to the department: received there, or sent to an office that
    // belongs to it.
    case 8:
        sql += QStringLiteral(" and (Tab_SedeRicezione='") + RaddoppiaApici(chi.dipartimento)
            + QStringLiteral("' OR Tab_Uffici.Tab_Dipartimento ='") + RaddoppiaApici(chi.dipartimento)
            + QStringLiteral("' ") + gruppo;
        break;
    // Levels other than 6, 7 and 8 add no condition and list the whole area.
    default:
        break;
    }
    return sql + QStringLiteral(" ORDER by Tab_Protocollo.Tab_NumeroProtocollo ");
}

// Field 5, the privacy flag, is tested but not carried into the item, so the address comes from
// field 6. The braces fill VoceElenco in the order of its members.
VoceElenco voceDaRiga(const Variant& righe, int riga, const QString& abilPrivacy)
{
    const int c0 = righe.lbound(1);
    auto campo = [&](int i) { return righe.at(c0 + i, riga).text(); };
    VoceElenco v{campo(0), campo(1), campo(2), campo(3), campo(4), campo(6)};
    // Only the exact flag "N" leaves a registration open to everyone, so an empty or unexpected
    // flag is masked too. An operator with "S" sees it in full. Type, number and date stay
    // readable in either case.
    if (campo(5) != u"N" && abilPrivacy != u"S") {
        v.oggetto = AsterischiElenco;
        v.corrispondente = AsterischiElenco;
        v.indirizzo = AsterischiElenco; // the address names the correspondent too
    }
    return v;
}

// The outer join keeps a movement that has no recipients, with an empty recipient office.
// Tab_Uffici is joined three times under different names, for the registering, the moving and the
// receiving office. The descending order matters to riempiFoglio, which takes the first row as the
// current state.
QString istruzioneIter(const QString& ente, const QString& numero)
{
    return QStringLiteral("SELECT Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione, Tab_TipoMovimento.Tab_Descrizione AS Stato, ")
        + QStringLiteral("       Tab_Uffici_1.Tab_Descrizione AS Ufficioinviante, Tab_Uffici_2.Tab_Descrizione AS UfficioIncarico ")
        + QStringLiteral("FROM   Tab_Uffici Tab_Uffici_2 INNER JOIN Tab_Iter_Destinatari ON Tab_Uffici_2.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente AND ")
        + QStringLiteral("       Tab_Uffici_2.Tab_Ufficio = Tab_Iter_Destinatari.Tab_UfficioDestinatario RIGHT OUTER JOIN ")
        + QStringLiteral("       Tab_Iter_Documento INNER JOIN Tab_Protocollo ON Tab_Iter_Documento.Tab_Ente = Tab_Protocollo.Tab_Ente AND ")
        + QStringLiteral("       Tab_Iter_Documento.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo INNER JOIN ")
        + QStringLiteral("       Tab_Dipartimenti ON Tab_Protocollo.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("       Tab_Protocollo.Tab_SedeRicezione = Tab_Dipartimenti.Dipa_CodDipartimento INNER JOIN ")
        + QStringLiteral("       Tab_Uffici ON Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente AND Tab_Protocollo.Tab_SedeRicezione = Tab_Uffici.Tab_Dipartimento AND ")
        + QStringLiteral("       Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio INNER JOIN ")
        + QStringLiteral("       Tab_TipoMovimento ON Tab_Iter_Documento.Tab_TipoMovimento = Tab_TipoMovimento.Tab_Codice INNER JOIN ")
        + QStringLiteral("       Tab_Uffici Tab_Uffici_1 ON Tab_Iter_Documento.Tab_Ente = Tab_Uffici_1.Tab_Ente AND Tab_Iter_Documento.Tab_Ufficio = Tab_Uffici_1.Tab_Ufficio ON ")
        + QStringLiteral("       Tab_Iter_Destinatari.Tab_Ente = Tab_Iter_Documento.Tab_Ente AND ")
        + QStringLiteral("       Tab_Iter_Destinatari.Tab_TipoProtocollo = Tab_Iter_Documento.Tab_TipoProtocollo AND ")
        + QStringLiteral("       Tab_Iter_Destinatari.Tab_NumeroProtocollo = Tab_Iter_Documento.Tab_NumeroProtocollo AND ")
        + QStringLiteral("       Tab_Iter_Destinatari.Tab_DataSerialeMov = Tab_Iter_Documento.Tab_DataSerialeMov ")
        + QStringLiteral("WHERE (Tab_Protocollo.Tab_Ente = '") + RaddoppiaApici(ente)
        + QStringLiteral("') AND (Tab_Iter_Documento.Tab_NumeroProtocollo = '") + RaddoppiaApici(numero)
        + QStringLiteral("') ") + QStringLiteral("ORDER BY Tab_Iter_Documento.Tab_DataSerialeMov DESC");
}

QStringList intestazioniFoglio()
{
    return {QStringLiteral("Tipo"),
            QStringLiteral("N. Protocollo"),
            QStringLiteral("Data Protocollo"),
            QStringLiteral("Oggetto"),
            QStringLiteral("Mittente"),
            QStringLiteral("Indirizzo Mittente"),
            QStringLiteral("Destinatario"),
            QStringLiteral("Indirizzo Destinatario"),
            QStringLiteral("Stato Avanzamento"),
            QStringLiteral("Ufficio Eseguente"),
            QStringLiteral("Uffici Destinatari")};
}

namespace regoledetail {

// The list's date as a date cell, so the sheet sorts and filters it as a date; a text
// that is not a plain day stays text.
void scriviData(spreadsheet::Workbook& foglio, int riga, const QString& testo)
{
    // A text that parses but carries a time other than midnight also stays text, so the time is
    // not lost.
    const auto d = vb::parseDate(testo);
    if (d && d->time() == QTime(0, 0))
        foglio.setDate(riga, 2, d->date());
    else
        foglio.setText(riga, 2, testo);
}

} // namespace regoledetail

std::optional<QString> riempiFoglio(spreadsheet::Workbook& foglio, const QString& intestazione,
                                    const QString& nodo, const std::vector<VoceElenco>& voci,
                                    const LetturaIter& leggiIter)
{
    // The letters stand for column indexes from 0 and must follow the order of intestazioniFoglio:
    // E is 4, the fifth heading.
    enum Colonna { A, B, C, D, E, F, G, H, I, J, K };
    foglio.setText(0, A, intestazione);
    foglio.setText(1, A, nodo);
    const QStringList titoli = intestazioniFoglio();
    for (int c = 0; c < titoli.size(); ++c)
        foglio.setText(3, c, titoli.at(c));

    // The counter is raised before each write, so the first item lands in index 4, the sheet's row
    // 5. It runs apart from the item index because one item can take several rows.
    int riga = 3; // rows from 0: the headings' row
    for (const VoceElenco& v : voci) {
        ++riga;
        // For type "E" the correspondent is the sender and fills E and F, while the department and
        // office go in G as recipient. For other types the sides swap: correspondent in G and H,
        // department and office in E. The address column on the office's side stays empty.
        const bool entrata = v.tipo == u"E";
        foglio.setText(riga, A, v.tipo);
        foglio.setText(riga, B, v.numero);
        regoledetail::scriviData(foglio, riga, v.data);
        foglio.setText(riga, D, v.oggetto);
        foglio.setText(riga, entrata ? E : G, v.corrispondente);
        foglio.setText(riga, entrata ? F : H, v.indirizzo);

        const Variant iter = leggiIter(v.numero);
        // The bounds are checked before the first row is read. An array without rows does not pass
        // and ends in the failed branch below.
        if (iter.isArray() && iter.dimensions() == 2 && iter.ubound(2) >= iter.lbound(2)) {
            const int c0 = iter.lbound(1);
            const int prima = iter.lbound(2);
            auto campo = [&](int i, int r) { return iter.at(c0 + i, r).text(); };
            foglio.setText(riga, entrata ? G : E, campo(0, prima) + QStringLiteral(" - ") + campo(1, prima));
            foglio.setText(riga, I, campo(2, prima));
            foglio.setText(riga, J, campo(3, prima));
            foglio.setText(riga, K, campo(4, prima));
            const QString stato = campo(2, prima);
            const bool presoInCarico = stato.toUpper() == u"PRESO IN CARICO DA";
            // Further rows with the same state as the latest movement are its other recipients,
            // one sheet row for each. The first different state ends the loop: with states X, X, Y
            // the item takes two rows, and an X after the Y is not reached.
            for (int r = prima + 1; r <= iter.ubound(2) && campo(2, r) == stato; ++r) {
                ++riga;
                foglio.setText(riga, K, campo(4, r));
                // The executing office is repeated only for this state; for the others the added
                // rows show just the recipient office.
                if (presoInCarico)
                    foglio.setText(riga, J, campo(3, r));
            }
        } else if (!(iter.isString() && iter.text() == u"§§§")) {
            // The first failed read stops the export, and the rows written so far stay in the
            // sheet. An answer of "§§§" is no failure: the item keeps its own columns and the next
            // one follows.
            return v.numero;
        }
    }
    return std::nullopt;
}

} // namespace velmo::classification
