#include "caricalista.h"

#include "core/attesa.h"
#include "core/caricaquery.h"
#include "core/gestionedb.h"
#include "platform/variant/vb.h"

namespace velmo::core {

namespace caricalista_impl {

// The reply of code 101 built from a local recordset: (2) the column descriptions,
// (3) the rows as trimmed texts from row 1.
void leggiRecordset(jet::Recordset& rs, Variant& colonne, Variant& dati)
{
    rs.moveLast();
    rs.moveFirst();
    const int righe = static_cast<int>(rs.recordCount());
    const int campi = rs.fieldCount();
    colonne = Variant::array2(0, campi, 0, 3);
    for (int i = 0; i < campi; ++i) {
        jet::Field campo = rs.fields(i);
        colonne(i, 0) = campo.name();
        colonne(i, 2) = static_cast<int>(campo.type());
    }
    dati = Variant::array2(0, righe, 0, campi);
    const Variant valori = rs.getRows(righe);
    const int letti = valori.ubound(2) + 1;
    for (int n = 0; n < letti; ++n) {
        for (int i = 0; i < campi; ++i)
            dati(n + 1, i) = vb::Trim(valori.at(i, n).text());
    }
}

QString chiaveColonna(int i)
{
    return QStringLiteral("C") + QString::number(i);
}

} // namespace caricalista_impl

void RiempiLista(ui::ListView& lista, const Variant& colonne, const Variant& dati,
                 const Variant& formati, Variant& intestazioni, Variant& larghezze)
{
    const int campi = dati.ubound(2);
    const int righe = dati.ubound(1);
    Variant intestazioniVuote;
    Variant larghezzeVuote;
    if (!intestazioni.isArray())
        intestazioniVuote = Variant::array1(0, campi);
    if (!larghezze.isArray())
        larghezzeVuote = Variant::array1(0, campi);
    Variant& testate = intestazioni.isArray() ? intestazioni : intestazioniVuote;
    Variant& misure = larghezze.isArray() ? larghezze : larghezzeVuote;

    lista.setVisible(false);
    // Painting comes back even when a row raises; the list itself stays hidden then.
    struct Aggiornamenti {
        ui::ListView& lista;
        ~Aggiornamenti() { lista.setUpdatesEnabled(true); }
    } aggiornamenti{lista};
    lista.setUpdatesEnabled(false);
    lista.setAllColumnsShowFocus(true);
    lista.setSelectionBehavior(QAbstractItemView::SelectRows);
    lista.listItems().clear();
    lista.columnHeaders().clear();

    std::vector<QString> chiavi;
    for (int i = 0; i < campi; ++i) {
        if (testate.at(i).isNull() || testate.at(i).text().isEmpty())
            testate(i) = colonne.at(i, 0).text();
        chiavi.push_back(caricalista_impl::chiaveColonna(i));
        lista.columnHeaders().add(chiavi.back(), testate.at(i).text());
    }

    // Alignment before the items, so each sub-item takes its column's alignment as it is
    // added; the first column is the item's own text and stays on the left.
    std::vector<bool> formattata(campi);
    for (int i = 0; i < campi; ++i) {
        formattata[i] = colonnaFormattata(formati, i);
        if (righe >= 1 && i > 0 && formattata[i])
            lista.columnHeaders().item(i + 1)->setAlignment(ui::ColumnHeader::Right);
    }

    // Rows go in the order read; a list that sorted itself is sorted once at the end.
    const bool eraOrdinata = lista.sorted();
    lista.setSorted(false);
    for (int n = 1; n <= righe; ++n) {
        ui::ListItem* voce = nullptr;
        for (int i = 0; i < campi; ++i) {
            QString s = vb::Trim(dati.at(n, i).text());
            double w = larghezzaRichiesta(misure.at(i));
            if (!(w > 0))
                w = s.size();
            if (w < s.size())
                w = s.size();
            misure(i) = valoreLarghezza(w);
            if (formattata[i])
                s = formattaCella(dati.at(n, i).text(), formati.at(i).text());
            if (i == 0)
                voce = lista.listItems().add(QString(), s);
            else
                voce->addSubItem(chiavi[i], s);
        }
    }
    if (righe >= 1) {
        for (int i = 0; i < campi; ++i)
            lista.columnHeaders().item(i + 1)->setWidth(twipsColonna(larghezzaRichiesta(misure.at(i))));
    }
    if (eraOrdinata)
        lista.setSorted(true);
    lista.setSorted(false);
    lista.setVisible(true);
}

Variant CaricaLWDaQuery(ui::ListView& lista, const jet::DatabasePtr& database,
                        const QString& istruzione, const Variant& formati, bool flag,
                        Variant& intestazioni, Variant& larghezze, const QString& nomeSet,
                        int16_t modo, const QString& progId, automation::ObjectPtr& oggetto)
{
    Variant esito = esitoCaricamento();
    const PuntatoreAttesa attesa;
    Variant colonne;
    Variant dati;
    if (modo == 2) {
        const std::optional<Variant> risposta = chiediGriglia(progId, oggetto, nomeSet, istruzione, esito);
        if (!risposta)
            return esito;
        if (!rispostaRiuscita(progId, *risposta, esito))
            return esito;
        if (rispostaVuota(*risposta)) {
            lista.listItems().clear();
            return esito;
        }
        colonne = risposta->at(2);
        dati = risposta->at(3);
    } else {
        const jet::RecordsetPtr rs = apriQueryLocale(QStringLiteral("CaricaLWDaQuery"), database, istruzione, std::nullopt, esito);
        if (!rs)
            return esito;
        if (rs->eof()) {
            lista.listItems().clear();
            return esito;
        }
        caricalista_impl::leggiRecordset(*rs, colonne, dati);
    }
    RiempiLista(lista, colonne, dati, formati, intestazioni, larghezze);
    return esito;
}

} // namespace velmo::core
