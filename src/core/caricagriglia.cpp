/*
 * Loads the result of a query into a grid, header in row 0 and records from row 1.
 * CaricaGrigliaDaQuery turns repainting off, applies the caller's headers and widths, then hands
 * over to caricaLocale or caricaRemoto. Both empty the grid with PreparaGriglia and pass their
 * rows to Riempimento, which trims, formats and sizes cell by cell. Riempimento also writes the
 * widths into the column descriptions that the two loaders return in `esito`.
 */
#include "caricagriglia.h"

#include "core/attesa.h"
#include "core/caricaquery.h"
#include "core/gestionedb.h"
#include "platform/variant/vb.h"

#include <QIcon>

#include <vector>

namespace velmo::core {

namespace caricagriglia_impl {

// Rows read from a forward-only recordset per call of GetRows.
constexpr int RigheBlocco = 4096;

// Writes the rows of a load into the grid, one cell at a time.
class Riempimento {
public:
    // Keeps references to the grid and to `colonne`, so both must outlive it. The formatting rules
    // are worked out once per column here, not once per cell.
    Riempimento(ui::FlexGrid& griglia, const Variant& formati, const Variant& larghezze,
                Variant& colonne, int campi) :
        griglia_(griglia), colonne_(colonne), campi_(campi),
        regole_(regoleColonne(formati, larghezze, campi)),
        intestazioneFormattata_(static_cast<size_t>(campi), false)
    {
    }

    // Makes room for the rows up to `ultima` at once: the grid ends as it would with one
    // appended row per record, without a relayout of its rows for each of them.
    void prepara(int ultima)
    {
        // `ultima` is a grid row, and row 0 is the header: 50 records need 51 rows. The grid is
        // only ever enlarged here, so a short result keeps the two rows it started with.
        if (ultima >= griglia_.rows())
            griglia_.setRows(ultima + 1);
    }

    // Row n (from 1) with the texts of its fields.
    template <class Testo>
    void riga(int n, Testo testo)
    {
        if (n >= griglia_.rows())
            griglia_.addItem(QString());
        for (int i = 0; i < campi_; ++i)
            cella(n, i, vb::Trim(testo(i)));
    }

private:
    void cella(int n, int i, QString s)
    {
        const RegolaColonna& regola = regole_[static_cast<size_t>(i)];
        // The width is that of this row: the request, or the text when longer.
        const double w = std::max(regola.richiesta > 0 ? regola.richiesta : 0.0, static_cast<double>(s.size()));
        // Overwritten by each row, so the last one decides: with a request of 6, a text of 10
        // followed by one of 4 leaves 6.
        colonne_(i, 1) = valoreLarghezza(w);
        // The alignment calls below act on the current cell, so row and column have to be selected
        // first.
        griglia_.setRow(n);
        griglia_.setCol(i);
        const int twips = twipsColonna(w);
        if (griglia_.colWidth(i) != twips)
            griglia_.setColWidth(i, twips);
        griglia_.setCellAlignment(ui::FlexGrid::LeftBottom);
        if (regola.formattata) {
            // Formatted after the width was taken, so separators or decimals added by the mask do
            // not widen the column.
            s = formattaCella(s, regola.formato);
            griglia_.setCellAlignment(ui::FlexGrid::RightBottom);
            // The header follows its column's format once; treating it again would
            // change nothing.
            if (!intestazioneFormattata_[static_cast<size_t>(i)]) {
                griglia_.setTextMatrix(0, i, formattaCella(griglia_.textMatrix(0, i), regola.formato));
                intestazioneFormattata_[static_cast<size_t>(i)] = true;
            }
        }
        griglia_.setTextMatrix(n, i, s);
    }

    ui::FlexGrid& griglia_;
    Variant& colonne_;
    const int campi_;
    // Initialised from the constructor's own arguments, one entry per field, and indexed by field
    // number.
    const std::vector<RegolaColonna> regole_;
    std::vector<bool> intestazioneFormattata_;
};

void caricaLocale(ui::FlexGrid& griglia, const jet::DatabasePtr& database,
                     const QString& istruzione, const Variant& formati, Variant& intestazioni,
                     Variant& larghezze, Variant& esito)
{
    // Emptied before the query is opened, so a query that fails leaves a blank grid and not the
    // previous result.
    PreparaGriglia(griglia, 2);
    const jet::RecordsetPtr rs = apriQueryLocale(QStringLiteral("CaricaGrigliaDaQuery"), database, istruzione,
                                                 jet::option::ForwardOnly, esito);
    if (!rs)
        return;
    const int campi = rs->fieldCount();
    // The upper bound is the field count itself, so 3 fields give rows 0 to 3 and the last stays
    // Empty. The server's reply is read with the same convention in caricaRemoto.
    Variant colonne = Variant::array2(0, campi, 0, 3);
    Variant intestazioniVuote;
    Variant larghezzeVuote;
    Variant& testate = argomentoOVuoto(intestazioni, intestazioniVuote, campi);
    Variant& misure = argomentoOVuoto(larghezze, larghezzeVuote, campi);
    griglia.setCols(campi);

    for (int i = 0; i < campi; ++i) {
        jet::Field campo = rs->fields(i);
        const QString nome = campo.name();
        if (vb::Trim(testate.at(i).text()).isEmpty())
            testate(i) = nome;
        colonne(i, 0) = nome;
        const double richiesta = larghezzaRichiesta(misure.at(i));
        // A starting width for a result without records: the request, or the length of the field
        // name, so "Comune" gives 6. Loaded rows replace it.
        colonne(i, 1) = valoreLarghezza(richiesta > 0 ? richiesta : nome.size());
        colonne(i, 2) = static_cast<int>(campo.type());
    }
    for (int i = 0; i < campi; ++i) {
        griglia.setTextMatrix(0, i, testate.at(i).text());
        griglia.setMergeCol(i, true);
    }

    Riempimento riempimento(griglia, formati, misure, colonne, campi);
    // Each block the recordset hands over is its last copy of those rows.
    rs->releaseRowsHandedOver();
    // Counts records across blocks, while `r` restarts in each. With 5000 records the first block
    // enlarges the grid to 4097 rows and the second, of 904, to 5001.
    int n = 0;
    while (!rs->eof()) {
        const Variant blocco = rs->getRows(RigheBlocco);
        const int letti = blocco.ubound(2) + 1;
        riempimento.prepara(n + letti);
        for (int r = 0; r < letti; ++r)
            riempimento.riga(++n, [&](int i) { return blocco.at(i, r).text(); });
    }
    esito(0) = 0;
    // Taken after the last row, because Riempimento has been changing the widths in `colonne`
    // through its reference.
    esito(1) = colonne;
    GestioneDB(4, rs);
}

void caricaRemoto(ui::FlexGrid& griglia, const QString& istruzione, const Variant& formati,
                  const Variant& intestazioni, const Variant& larghezze, const QString& nomeSet,
                  const QString& progId, automation::ObjectPtr& oggetto, Variant& esito)
{
    // Asked before PreparaGriglia, so without a reply the rows already shown are not cleared.
    const std::optional<Variant> risposta = chiediGriglia(progId, oggetto, nomeSet, istruzione, esito);
    if (!risposta)
        return;
    PreparaGriglia(griglia, 2);
    if (!rispostaRiuscita(progId, *risposta, esito))
        return;
    if (rispostaVuota(*risposta))
        return;
    Variant colonne = risposta->at(2);
    const Variant& dati = risposta->at(3);
    // The reply is indexed (row, field), the reverse of getRows. Rows are read from 1 and fields
    // from 0, so upper bounds of 20 and 3 mean 20 records of 3 fields.
    const int campi = dati.ubound(2);
    const int righe = dati.ubound(1);

    const bool conIntestazioni = intestazioni.isArray();
    // Headers from the caller decide the number of columns; otherwise the reply does, and its
    // field names become the headers.
    griglia.setCols(conIntestazioni ? intestazioni.ubound() + 1 : campi);
    for (int i = 0; i < campi; ++i)
        griglia.setTextMatrix(0, i, conIntestazioni ? intestazioni.at(i).text() : colonne.at(i, 0).text());

    Riempimento riempimento(griglia, formati, larghezze, colonne, campi);
    riempimento.prepara(righe);
    for (int n = 1; n <= righe; ++n)
        riempimento.riga(n, [&](int i) { return dati.at(n, i).text(); });
    esito(0) = 0;
    esito(1) = colonne;
}

} // namespace caricagriglia_impl

void PreparaGriglia(ui::FlexGrid& griglia, const Variant& righe)
{
    const double richieste = righe.number();
    // Halves go to the even number: 6.5 gives 6 rows and 7.5 gives 8.
    griglia.setRows(richieste < 2 ? 2 : static_cast<int>(vb::roundHalfEven(richieste)));
    // Stops at the fixed rows, so header texts survive the clearing.
    for (int r = griglia.rows() - 1; r >= griglia.fixedRows(); --r) {
        for (int c = 0; c < griglia.cols(); ++c) {
            griglia.setTextMatrix(r, c, QString());
            griglia.setRow(r);
            griglia.setCol(c);
            griglia.setCellPicture(QIcon());
            griglia.setCellAlignment(ui::FlexGrid::LeftCenter);
        }
    }
}

Variant CaricaGrigliaDaQuery(ui::FlexGrid& griglia, const jet::DatabasePtr& database,
                             const QString& istruzione, const Variant& formati, bool flag,
                             Variant& intestazioni, Variant& larghezze, const QString& nomeSet,
                             int16_t modo, const QString& progId, automation::ObjectPtr& oggetto)
{
    Variant esito = esitoCaricamento();
    const PuntatoreAttesa attesa;
    // Cell by cell without a repaint each; the grid shows the result when done.
    struct Ridisegno {
        ui::FlexGrid& griglia;
        // Read before repainting is turned off below. The destructor puts this value back even
        // when a load raises, and a grid that was already not repainting stays so.
        const bool prima = griglia.redraw();
        ~Ridisegno() { griglia.setRedraw(prima); }
    } ridisegno{griglia};
    griglia.setRedraw(false);
    // Needs both arrays. Done ahead of the load, so the grid has its titles and widths even when
    // no row arrives.
    if (intestazioni.isArray() && larghezze.isArray()) {
        griglia.setCols(intestazioni.ubound() + 1);
        for (int i = 0; i <= intestazioni.ubound(); ++i) {
            griglia.setTextMatrix(0, i, intestazioni.at(i).text());
            griglia.setColWidth(i, twipsColonna(larghezzaRichiesta(larghezze.at(i))));
        }
    }
    if (modo == 2)
        caricagriglia_impl::caricaRemoto(griglia, istruzione, formati, intestazioni, larghezze, nomeSet,
                                         progId, oggetto, esito);
    else
        caricagriglia_impl::caricaLocale(griglia, database, istruzione, formati, intestazioni, larghezze, esito);
    return esito;
}

} // namespace velmo::core
