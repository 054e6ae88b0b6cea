/*
 * Prints grids and list views as fixed-pitch text tables on a QPrinter, one text line per row. The
 * flex-grid and list-view listings share Listato for title, heading and rows, and run inside
 * stampa, which handles a failure. The code-table print has its own class, StampaCodici, which
 * sizes the columns from their texts and breaks the pages itself. Overloads without a printer take
 * one from stampanteListati and pass it on. In each path the orientation is settled before the
 * heading, the rows follow, and fine() closes the document.
 */
#include "stampagriglia.h"

#include "core/attesa.h"
#include "core/errore_corrente.h"
#include "core/stampante.h"
#include "core/testi.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QPageLayout>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace velmo::core {

namespace stampagriglia_impl {

constexpr int ColonnaRighe = 4;
constexpr double TwipsPerCarattereGriglia = 120.0;
constexpr double TwipsPerCarattereLista = 99.0;
constexpr double SpazioTraRighe = 60.0;     // twips below every line of a list
constexpr double FondoPagina = 1500.0;      // a list line starting lower ends the page
constexpr double AltezzaPiePagina = 1400.0; // the closing rule, above the paper's bottom

// Fonts and widths of one listing.
struct Aspetto {
    QString carattere;
    double puntiTitolo;
    double puntiRighe;
    int larghezzaTitolo;
};

// Rounds halves to the even number: at 120 twips per character, 300 twips (2.5) give 2 and 420
// (3.5) give 4. A very narrow column can therefore come out as 0.
int caratteri(double twips, double perCarattere)
{
    return static_cast<int>(vb::roundHalfEven(twips / perCarattere));
}

QString cella(const QString& testo, int larghezza)
{
    return Allinea(testo, larghezza) + QStringLiteral("  ");
}

// The steps every listing shares, on one printer.
class Listato {
public:
    Listato(QPrinter& stampante, const Aspetto& aspetto, const QString& titolo, bool finoACapo) :
        p_(stampante), aspetto_(aspetto), titolo_(titolo),
        colonna_(colonnaTitolo(titolo, aspetto.larghezzaTitolo, finoACapo))
    {
    }

    StampanteTesto& stampante() { return p_; }

    // Must run before any other output of the listing. An Empty orientation leaves the printer's
    // own; 1 stays 1 and every other number becomes 2. Bold is still on at the end, until
    // intestazione switches it off.
    void inizia(const Variant& orientamento)
    {
        p_.impostaCarattere(aspetto_.carattere, aspetto_.puntiTitolo, true);
        if (!orientamento.isEmpty())
            p_.impostaOrientamento(orientamento.number() == 1 ? 1 : 2);
        p_.aCapo();
        titolo();
        p_.impostaDimensione(aspetto_.puntiRighe);
    }

    void titolo()
    {
        p_.tab(colonna_ - 2);
        p_.tab(colonna_);
        p_.scrivi(titolo_);
        p_.aCapo();
    }

    // For the pages after the first: bold and the title size have to be set again because
    // intestazione left the printer on plain row type.
    void ripetiTitolo()
    {
        p_.impostaGrassetto(true);
        p_.impostaDimensione(aspetto_.puntiTitolo);
        titolo();
        p_.impostaDimensione(aspetto_.puntiRighe);
    }

    // The x position read right after the text is kept in fineIntestazione_, which gives the rule
    // below the heading its right end. piePagina uses the same value, so a heading must have been
    // printed before the first page foot.
    void intestazione(const QString& riga)
    {
        p_.aCapo();
        p_.tab(ColonnaRighe);
        p_.impostaGrassetto(true);
        p_.scrivi(riga);
        fineIntestazione_ = p_.x();
        p_.impostaGrassetto(false);
        p_.impostaDimensione(aspetto_.puntiRighe);
        p_.aCapo();
        p_.linea(p_.x(), p_.y(), fineIntestazione_, p_.y());
        p_.aCapo();
    }

    void riga(const QString& testo)
    {
        p_.tab(ColonnaRighe);
        p_.scrivi(testo);
        p_.aCapo();
        p_.scrivi(QStringLiteral(" "));
    }

    void piePagina(double altezzaRegola)
    {
        p_.linea(p_.x(), altezzaRegola, fineIntestazione_, altezzaRegola);
        p_.tab(ColonnaRighe);
        p_.scrivi(QStringLiteral("Pagina n. ") + QString::number(p_.pagina()));
        p_.aCapo();
    }

private:
    StampanteTesto p_;
    Aspetto aspetto_;
    QString titolo_;
    int colonna_;
    double fineIntestazione_ = 0;
};

// Runs a listing; a failure is shown and the document dropped.
template <class Corpo>
void stampa(Listato& listato, Corpo corpo)
{
    // Lives until the function returns, message box included. The body has to call fine() itself
    // as its last step; when it raises before that, interrompi() ends the document instead.
    const PuntatoreAttesa attesa;
    try {
        corpo();
    } catch (const std::exception& e) {
        listato.stampante().interrompi();
        const ErroreCorrente errore = erroreDa(e);
        ui::msgBox(QStringLiteral("Errore di Stampa: ") + QString::number(errore.numero) + QStringLiteral(" - ")
                   + errore.descrizione);
    }
}

// The grids are read through their current cell, which is left on the last cell read.
QString testoCella(ui::FlexGrid& griglia, int r, int c)
{
    griglia.setRow(r);
    griglia.setCol(c);
    return griglia.text();
}

// Columns of width 0 are not skipped here, unlike in the list-view print: they still add the two
// blanks of cella. A column of 1200 twips asks for 10 characters and then gets those blanks.
QString rigaGriglia(ui::FlexGrid& griglia, int r)
{
    QString riga;
    for (int c = 0; c < griglia.cols(); ++c)
        riga += cella(testoCella(griglia, r, c), caratteri(griglia.colWidth(c), TwipsPerCarattereGriglia));
    return riga;
}

// Widths of the code-table print: the longest trimmed text of each column plus 2.
std::vector<int> larghezzeDaTesti(ui::FlexGrid& griglia)
{
    // A negative column count would turn into a huge size_t, so it is clamped to 0.
    std::vector<int> larghezze(static_cast<size_t>(std::max(griglia.cols(), 0)), 0);
    for (int c = 0; c < griglia.cols(); ++c) {
        int massimo = 0;
        // Row 0 is measured too, so a heading longer than its data widens the column: a heading of
        // 11 characters over codes of 3 gives 13.
        for (int r = 0; r < griglia.rows(); ++r)
            massimo = std::max(massimo, static_cast<int>(vb::Trim(testoCella(griglia, r, c)).size()));
        larghezze[static_cast<size_t>(c)] = massimo + 2;
    }
    return larghezze;
}

// The widths must come from the same grid with the same number of columns, as they are indexed
// without a check. No blanks are added between columns, since larghezzeDaTesti has already counted
// 2 into each width.
QString rigaAllineata(ui::FlexGrid& griglia, int r, const std::vector<int>& larghezze)
{
    QString riga;
    for (int c = 0; c < griglia.cols(); ++c)
        riga += Allinea(testoCella(griglia, r, c), larghezze[static_cast<size_t>(c)]);
    return riga;
}

constexpr double TwipsPerUnitaCarattere = 120.0;
constexpr double MargineFondoGriglia = 2000.0; // a row ending lower closes the page
constexpr double ScostamentoRiquadro = 100.0;  // the title box stands off the text
constexpr double CodaRiquadro = 200.0;

class StampaCodici {
public:
    StampaCodici(QPrinter& stampante, ui::FlexGrid& griglia, const QString& titolo,
                 const QString& sottotitolo) :
        p_(stampante), griglia_(griglia), titolo_(titolo), sottotitolo_(sottotitolo)
    {
    }

    StampanteTesto& stampante() { return p_; }

    // The widths are worked out once, before the first heading, because the heading and the rows
    // of every page are laid out with them.
    void stampa(int orientamento)
    {
        p_.impostaOrientamento(orientamento);
        larghezze_ = larghezzeDaTesti(griglia_);
        int totale = 0;
        for (int l : larghezze_)
            totale += l;
        // Characters that fit across the page in the requested orientation: 10800 printable twips
        // give 90 - 3 = 87, so columns adding up to 88 switch the print to orientation 2. The sum
        // is not tested again after the switch.
        const int utile = static_cast<int>(vb::roundHalfEven(p_.larghezzaStampabile() / TwipsPerUnitaCarattere - 3));
        if (totale > utile)
            p_.impostaOrientamento(2);

        intestazionePagina();
        // Starts at 1 because row 0 is the heading, which intestazionePagina prints on every page.
        for (int r = 1; r < griglia_.rows(); ++r) {
            p_.tab(ColonnaRighe);
            p_.scrivi(rigaAllineata(griglia_, r, larghezze_));
            p_.aCapo();
            // Tested after the row is written, so the margin must leave room for the foot printed
            // below. With a printable height of 16000 the page closes once y passes 14000.
            if (p_.y() > p_.altezzaStampabile() - MargineFondoGriglia) {
                p_.impostaGrassetto(true);
                p_.aCapo();
                p_.aCapo();
                p_.tab(ColonnaRighe);
                p_.scrivi(QStringLiteral("Pag. ") + QString::number(p_.pagina()));
                p_.aCapo();
                p_.impostaGrassetto(false);
                p_.nuovaPagina();
                intestazionePagina();
            }
        }
        p_.fine();
    }

private:
    // Sets font, size and weight from scratch, so it does not depend on what the previous page
    // left behind. The subtitle belongs to the title: with an empty title neither is printed.
    void intestazionePagina()
    {
        p_.impostaCarattere(QStringLiteral("Courier"), 12, true);
        p_.aCapo();
        if (!titolo_.isEmpty()) {
            const int inizio = colonnaTitolo(titolo_, 70, false);
            // Two columns left of the title, where the box begins. A title of 6 characters starts
            // at column (70 - 6) / 2 = 32 and its box at 30.
            p_.tab(inizio - 2);
            const double sinistra = p_.x();
            const double alto = p_.y() - ScostamentoRiquadro;
            p_.tab(inizio);
            p_.scrivi(titolo_);
            const double destra = p_.x() + CodaRiquadro;
            p_.aCapo();
            const double basso = p_.y() + ScostamentoRiquadro;
            // The box is drawn after the text because its right edge is known only then. When that
            // edge would pass the printable width, the box and its extra line feed are left out
            // and the title stands alone.
            if (destra < p_.larghezzaStampabile()) {
                p_.riquadro(sinistra, alto, destra, basso);
                p_.aCapo();
            }
            if (!vb::Trim(sottotitolo_).isEmpty()) {
                p_.tab(ColonnaRighe);
                p_.scrivi(sottotitolo_);
            }
        }
        p_.aCapo();
        p_.aCapo();
        p_.impostaDimensione(10);
        p_.aCapo();
        p_.tab(ColonnaRighe);
        p_.scrivi(rigaAllineata(griglia_, 0, larghezze_));
        // Taken before the line feed, while x still marks the end of the heading; the rule below
        // runs up to it.
        const double fine = p_.x();
        p_.impostaGrassetto(false);
        p_.impostaDimensione(10);
        p_.aCapo();
        p_.linea(p_.x(), p_.y(), fine, p_.y());
        p_.aCapo();
    }

    StampanteTesto p_;
    // Held by reference and read again for every row, so the grid must outlive the job and keep
    // its columns while it runs.
    ui::FlexGrid& griglia_;
    QString titolo_;
    QString sottotitolo_;
    std::vector<int> larghezze_;
};

int caratteriColonna(const ui::ListView& lista, int colonna)
{
    return caratteri(lista.columnHeaders().item(colonna)->width(), TwipsPerCarattereLista);
}

} // namespace stampagriglia_impl

// Centres by length and rounds halves to even: in 70 columns a title of 11 characters gives 29.5,
// hence 30, and one of 13 gives 28.5, hence 28. With finoACapo only the first line counts, its CR
// included: "Elenco\rMarzo" counts as 7. A title longer than the width starts at 0.
int colonnaTitolo(const QString& titolo, int larghezza, bool finoACapo)
{
    qsizetype lunghezza = titolo.size();
    if (finoACapo) {
        const qsizetype ritorno = titolo.indexOf(QLatin1Char('\r'));
        if (ritorno >= 0)
            lunghezza = ritorno + 1;
    }
    const int colonna = static_cast<int>(vb::roundHalfEven((larghezza - static_cast<double>(lunghezza)) / 2));
    return colonna < 0 ? 0 : colonna;
}

void StampaFlexGrid(ui::FlexGrid& griglia, const QString& titolo, const Variant& orientamento)
{
    const std::unique_ptr<QPrinter> stampante = stampanteListati();
    StampaFlexGrid(griglia, titolo, orientamento, *stampante);
}

void StampaFlexGrid(ui::FlexGrid& griglia, const QString& titolo, const Variant& orientamento,
                    QPrinter& stampante)
{
    using namespace stampagriglia_impl;
    Listato listato(stampante, {QStringLiteral("Courier"), 12, 10, 70}, titolo, false);
    stampa(listato, [&] {
        StampanteTesto& p = listato.stampante();
        listato.inizia(orientamento);
        listato.intestazione(rigaGriglia(griglia, 0));
        for (int r = 1; r < griglia.rows(); ++r) {
            const double inizio = p.y();
            listato.riga(rigaGriglia(griglia, r));
            // The printer went on to a new page while printing the line.
            if (p.y() < inizio) {
                listato.intestazione(rigaGriglia(griglia, 0));
                // Reading the heading again moved the grid's current row to 0; this puts it back
                // on the row just printed.
                griglia.setRow(r);
            }
        }
        p.fine();
    });
}

void StampaGriglia(ui::FlexGrid& griglia, const QString& titolo, const QString& sottotitolo,
                   const Variant& orientamento)
{
    const std::unique_ptr<QPrinter> stampante = stampanteListati();
    StampaGriglia(griglia, titolo, sottotitolo, orientamento, *stampante);
}

void StampaGriglia(ui::FlexGrid& griglia, const QString& titolo, const QString& sottotitolo,
                   const Variant& orientamento, QPrinter& stampante)
{
    using namespace stampagriglia_impl;
    CursoreAttesa();
    // StampaCodici may turn the page for a wide table, so the caller's orientation is remembered
    // and put back on both ways out.
    const QPageLayout::Orientation ricordato = stampante.pageLayout().orientation();
    StampaCodici lavoro(stampante, griglia, titolo, sottotitolo);
    try {
        // Only 2 selects orientation 2; Empty and every other number mean 1. The listings built on
        // Listato do the opposite and treat every number but 1 as 2.
        lavoro.stampa(!orientamento.isEmpty() && orientamento.number() == 2 ? 2 : 1);
    } catch (const std::exception& e) {
        // Pages already drawn are dropped: a half table on paper would pass for the whole.
        lavoro.stampante().interrompi();
        // Restored before the box, so the operator does not answer it under the wait pointer.
        CursoreNormale();
        const ErroreCorrente errore = erroreDa(e);
        ui::msgBox(QStringLiteral("Errore di Stampa: ") + QString::number(errore.numero) + QStringLiteral(" - ")
                   + errore.descrizione);
        stampante.setPageOrientation(ricordato);
        return;
    }
    stampante.setPageOrientation(ricordato);
    CursoreNormale();
}

void StampaListView(ui::ListView& lista, const QString& titolo, const Variant& orientamento)
{
    const std::unique_ptr<QPrinter> stampante = stampanteListati();
    StampaListView(lista, titolo, orientamento, *stampante);
}

void StampaListView(ui::ListView& lista, const QString& titolo, const Variant& orientamento,
                    QPrinter& stampante)
{
    using namespace stampagriglia_impl;
    const int larghezzaTitolo = orientamento.number() == 1 ? 70 : 100;
    // The title may hold several lines separated by CR, so it is centred on the first one.
    Listato listato(stampante, {QStringLiteral("Courier NEW"), 11, 9, larghezzaTitolo}, titolo, true);
    stampa(listato, [&] {
        StampanteTesto& p = listato.stampante();
        listato.inizia(orientamento);
        const ui::ColumnHeaders& colonne = lista.columnHeaders();
        QString intestazione;
        for (int c = 1; c <= colonne.count(); ++c) {
            const int w = caratteriColonna(lista, c);
            // A column that rounds to 0 characters is left out; the rows apply the same test,
            // otherwise their cells would slide under the wrong headings. At 99 twips per
            // character, 49 twips drop a column and 50 keep it.
            if (w >= 1)
                intestazione += cella(colonne.item(c)->text(), w);
        }
        listato.intestazione(intestazione);
        // Read after inizia, which may have changed the orientation and with it the page length.
        const double lunghezza = p.lunghezzaPagina();
        const int voci = lista.listItems().count();
        for (int n = 1; n <= voci; ++n) {
            const ui::ListItem* voce = lista.listItems().item(n);
            QString riga;
            for (int c = 1; c <= colonne.count(); ++c) {
                const int w = caratteriColonna(lista, c);
                // Columns count from 1 and the first is the item's own text, so column 3 is
                // subItem(2).
                if (w >= 1)
                    riga += cella(c == 1 ? voce->text() : voce->subItem(c - 1), w);
            }
            const double inizio = p.y();
            listato.riga(riga);
            p.impostaY(p.y() + SpazioTraRighe);
            // Looks at where the line began, not where it ended. On a page of 16000 twips the
            // limit is 14500: a line starting at 14450 leaves the page open, and the next one,
            // starting below the limit, is still printed there before the page closes.
            if (inizio > lunghezza - FondoPagina) {
                listato.piePagina(p.y());
                p.nuovaPagina();
                listato.ripetiTitolo();
                listato.intestazione(intestazione);
            }
        }
        // The last page gets its rule at a fixed height, 14600 on a page of 16000, while a full
        // page has it right under its last line. An empty list still prints title, heading and
        // this foot.
        listato.piePagina(lunghezza - AltezzaPiePagina);
        p.fine();
    });
}

} // namespace velmo::core
