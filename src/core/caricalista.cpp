#include "caricalista.h"

#include "core/attesa.h"
#include "core/caricaquery.h"
#include "core/gestionedb.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"

namespace velmo::core {

namespace caricalista_impl {

QString chiaveColonna(int i)
{
    return QStringLiteral("C") + QString::number(i);
}

// Fills the list from `righe` rows of `nomi.size()` fields; testo(n, i) answers the
// data text of field i in row n (from 1), as the server's reply holds it.
template <class Testo>
void riempi(ui::ListView& lista, const QStringList& nomi, int righe, Testo testo, const Variant& formati,
            Variant& intestazioni, Variant& larghezze)
{
    const int campi = static_cast<int>(nomi.size());
    Variant intestazioniVuote;
    Variant larghezzeVuote;
    Variant& testate = argomentoOVuoto(intestazioni, intestazioniVuote, campi);
    Variant& misure = argomentoOVuoto(larghezze, larghezzeVuote, campi);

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
            testate(i) = nomi.at(i);
        chiavi.push_back(chiaveColonna(i));
        lista.columnHeaders().add(chiavi.back(), testate.at(i).text());
    }

    // Alignment before the items, so each sub-item takes its column's alignment as it is
    // added; the first column is the item's own text and stays on the left.
    const std::vector<RegolaColonna> regole = regoleColonne(formati, misure, campi);
    for (int i = 1; i < campi; ++i) {
        if (righe >= 1 && regole[static_cast<size_t>(i)].formattata)
            lista.columnHeaders().item(i + 1)->setAlignment(ui::ColumnHeader::Right);
    }

    // Each column ends as wide as its longest text, or the request when wider.
    std::vector<double> larghezza(static_cast<size_t>(campi));
    for (int i = 0; i < campi; ++i)
        larghezza[static_cast<size_t>(i)] = regole[static_cast<size_t>(i)].richiesta;

    // Rows go in the order read; a list that sorted itself is sorted once at the end.
    const bool eraOrdinata = lista.sorted();
    lista.setSorted(false);
    // The rows are made before the list holds them and shown in one step.
    lista.listItems().addBlock(righe, [&](ui::ListItem& voce, int r) {
        const int n = r + 1;
        for (int i = 0; i < campi; ++i) {
            const RegolaColonna& regola = regole[static_cast<size_t>(i)];
            const QString dato = testo(n, i);
            QString s = vb::Trim(dato);
            double& w = larghezza[static_cast<size_t>(i)];
            w = std::max(w, static_cast<double>(s.size()));
            if (regola.formattata)
                s = formattaCella(dato, regola.formato);
            if (i == 0)
                voce.setText(s);
            else
                voce.addSubItem(chiavi[static_cast<size_t>(i)], s);
        }
    });
    if (righe >= 1) {
        for (int i = 0; i < campi; ++i) {
            const double w = larghezza[static_cast<size_t>(i)];
            misure(i) = valoreLarghezza(w);
            lista.columnHeaders().item(i + 1)->setWidth(twipsColonna(w));
        }
    }
    if (eraOrdinata)
        lista.setSorted(true);
    lista.setSorted(false);
    lista.setVisible(true);
}

} // namespace caricalista_impl

void RiempiLista(ui::ListView& lista, const Variant& colonne, const Variant& dati,
                 const Variant& formati, Variant& intestazioni, Variant& larghezze)
{
    QStringList nomi;
    for (int i = 0; i < dati.ubound(2); ++i)
        nomi << colonne.at(i, 0).text();
    caricalista_impl::riempi(
        lista, nomi, dati.ubound(1), [&dati](int n, int i) { return dati.at(n, i).text(); }, formati, intestazioni,
        larghezze);
}

Variant CaricaLWDaQuery(ui::ListView& lista, const jet::DatabasePtr& database,
                        const QString& istruzione, const Variant& formati, bool flag,
                        Variant& intestazioni, Variant& larghezze, const QString& nomeSet,
                        int16_t modo, const QString& progId, automation::ObjectPtr& oggetto)
{
    Variant esito = esitoCaricamento();
    const PuntatoreAttesa attesa;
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
        RiempiLista(lista, risposta->at(2), risposta->at(3), formati, intestazioni, larghezze);
        return esito;
    }
    const jet::RecordsetPtr rs = apriQueryLocale(QStringLiteral("CaricaLWDaQuery"), database, istruzione, std::nullopt, esito);
    if (!rs)
        return esito;
    if (rs->eof()) {
        lista.listItems().clear();
        return esito;
    }
    // The rows as the server would send them: every value as a trimmed text.
    rs->moveLast();
    rs->moveFirst();
    const int righe = static_cast<int>(rs->recordCount());
    QStringList nomi;
    for (int i = 0; i < rs->fieldCount(); ++i)
        nomi << rs->fields(i).name();
    // Read a block at a time while the items are made, the recordset letting go of each
    // block it hands over: the whole result as values beside the recordset's rows and the
    // items would hold every row three times at once.
    rs->releaseRowsHandedOver();
    constexpr int kBlocco = 4096;
    Variant blocco;
    int primo = 0; // the row (from 0) of the block's first
    int quanti = 0;
    const auto cella = [&](int n, int i) {
        const int r = n - 1;
        if (r >= primo + quanti) {
            primo += quanti;
            blocco = Variant();
            blocco = rs->getRows(kBlocco);
            quanti = blocco.isArray() ? blocco.ubound(2) + 1 : 0;
        }
        return r < primo + quanti ? vb::Trim(blocco.at(i, r - primo).text()) : QString();
    };
    caricalista_impl::riempi(lista, nomi, righe, cella, formati, intestazioni, larghezze);
    return esito;
}

Variant CaricaElencoProtocollo(ui::ListView& lista, const QString& istruzione, const QString& titoli,
                               const QString& larghezze)
{
    Variant intestazioni = vb::Split(titoli, QStringLiteral(";"));
    Variant colonne = vb::Split(larghezze, QStringLiteral(";"));
    return CaricaLWDaQuery(lista, gDBProtocollo, istruzione, Variant(), false, intestazioni, colonne,
                           QStringLiteral("PROTOCOLLO"), 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
}

ui::ListItem* RigaScelta(const ui::ListView& lista)
{
    if (lista.listItems().count() == 0)
        return nullptr;
    ui::ListItem* voce = lista.selectedItem();
    if (!voce || vb::Trim(voce->text()).isEmpty())
        return nullptr;
    return voce;
}

} // namespace velmo::core
