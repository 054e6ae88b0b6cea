/*
 * Decodes a typed code into a code and a description, using one list box shared by the registered
 * fields when several rows match. decodifica writes a single row straight into the field, clears
 * after none, and hands several to mostra. mostra stores the field's tag on the list and the
 * measured code width in larghezza_; scegli reads both back to cut the chosen row into its parts,
 * while abbandona needs the tag alone. Rows are fixed-width text, so rigaDecodifica and
 * campiDecodifica must agree on the layout.
 */
#include "core/decodifica.h"

#include "core/cursore.h"
#include "platform/ui/controls/textbox.h"
#include "platform/variant/vb.h"

#include <algorithm>

namespace velmo::core {

QString testoCampo(const Variant& v)
{
    return v.text();
}

int larghezzaCodici(const QStringList& codici, const FormatoRiga& f)
{
    int w = f.codice;
    // With `taglia` the codes are cut to f.codice, so longer ones do not widen the column.
    // Otherwise a width of 4 grows to 6 for "ABCDEF".
    if (f.taglia)
        return w;
    for (const QString& c : codici)
        w = std::max(w, static_cast<int>(c.size()));
    return w;
}

// With `zeri` and width 5, code "42" becomes "00042 - " followed by the description, cut or padded
// to its fixed length. An `intera` row is the code text alone.
QString rigaDecodifica(const QString& codice, const QString& descrizione, const FormatoRiga& f,
                       int larghezza)
{
    if (f.intera)
        return codice;
    const int w = std::max(larghezza, f.codice);
    QString c = f.taglia ? codice.left(w) : codice;
    if (c.size() < w)
        c = f.zeri ? QString(w - c.size(), QLatin1Char('0')) + c
                   : c + QString(w - c.size(), QLatin1Char(' '));
    QString d = descrizione.left(f.descrizione);
    d += QString(f.descrizione - d.size(), QLatin1Char(' '));
    return c + QStringLiteral(" - ") + d;
}

std::pair<QString, QString> campiDecodifica(const QString& riga, const FormatoRiga& f, int larghezza)
{
    if (f.intera)
        return {riga, QString()};
    const int w = std::max(larghezza, f.codice);
    // The separator takes three characters. In "00042 - Carta" with width 5 the description starts
    // at 8; `conSpazio` starts at 7 and so keeps the blank before it. The code loses its padding
    // blanks but not its zeros, and the description keeps its trailing blanks.
    return {riga.left(w).trimmed(), riga.mid(f.conSpazio ? w + 2 : w + 3, f.scelta > 0 ? f.scelta : f.descrizione)};
}

// ---------------------------------------------------------------- ListaDecodifica

ListaDecodifica::ListaDecodifica(ui::ListBox* lista, QWidget* form) : lista_(lista), form_(form) {}

// Registering a tag again replaces its earlier field.
void ListaDecodifica::registra(Campo campo)
{
    const QString tag = campo.tag;
    campi_[tag] = std::move(campo);
}

const ListaDecodifica::Campo* ListaDecodifica::campo(const QString& tag) const
{
    const auto it = campi_.find(tag);
    return it == campi_.end() ? nullptr : &it->second;
}

// A null pointer or another kind of widget reads as an empty text; impostaTesto likewise ignores
// it.
QString ListaDecodifica::testo(const QWidget* w)
{
    if (const auto* t = qobject_cast<const ui::TextBox*>(w))
        return t->text();
    if (const auto* a = qobject_cast<const ui::TextArea*>(w))
        return a->text();
    return QString();
}

void ListaDecodifica::impostaTesto(QWidget* w, const QString& testo)
{
    if (auto* t = qobject_cast<ui::TextBox*>(w))
        t->setText(testo);
    else if (auto* a = qobject_cast<ui::TextArea*>(w))
        a->setText(testo);
}

EsitoDecodifica ListaDecodifica::decodifica(const QString& tag, const Variant& perCodice,
                                            const std::function<Variant()>& perDescrizione)
{
    const Campo* c = campo(tag);
    if (!c)
        return EsitoDecodifica::Nessuna;
    // Guarded pointers become null if the widget is destroyed while the steps below run, and a
    // null one is skipped.
    const QPointer<QWidget> codice = c->codice;
    const QPointer<ui::Label> descrizione = c->descrizione;

    // A read of one row answers a one-dimensional array: that row decodes the field.
    if (perCodice.isArray() && perCodice.dimensions() == 1) {
        const int lb = perCodice.lbound();
        const QString cod = perCodice.ubound() >= lb ? testoCampo(perCodice(lb)) : QString();
        const QString des = perCodice.ubound() >= lb + 1 ? testoCampo(perCodice(lb + 1)) : QString();
        impostaTesto(codice, cod);
        if (descrizione)
            descrizione->setCaption(des);
        return EsitoDecodifica::Una;
    }
    Variant righe = perCodice;
    // The first dimension holds the fields, the second the rows: bounds 0 to 1 and 0 to 2 mean
    // three rows of code and description.
    const auto haRighe = [](const Variant& r) {
        return r.isArray() && r.dimensions() == 2 && r.ubound(2) >= r.lbound(2);
    };
    // The search by description is passed as a function so that it runs just when the code found
    // no rows.
    if (!haRighe(righe) && perDescrizione)
        righe = perDescrizione();
    if (!haRighe(righe)) {
        // `svuotaSeNessuna` decides whether the typed code stays for correction; the description
        // is cleared in both cases.
        if (c->svuotaSeNessuna)
            impostaTesto(codice, QString());
        if (descrizione)
            descrizione->setCaption(QString());
        return EsitoDecodifica::Nessuna;
    }
    if (righe.ubound(2) == righe.lbound(2)) {
        const int r = righe.lbound(2);
        const int f = righe.lbound(1);
        impostaTesto(codice, testoCampo(righe(f, r)));
        if (descrizione)
            descrizione->setCaption(righe.ubound(1) > f ? testoCampo(righe(f + 1, r)) : QString());
        return EsitoDecodifica::Una;
    }
    mostra(tag, righe);
    return EsitoDecodifica::Lista;
}

void ListaDecodifica::mostra(const QString& tag, const Variant& righe)
{
    const Campo* c = campo(tag);
    if (!lista_ || !c)
        return;
    CursoreAttesa();
    lista_->clear();
    if (righe.isArray() && righe.dimensions() == 2) {
        const int f = righe.lbound(1);
        const bool descrizioni = righe.ubound(1) > f;
        QStringList codici;
        // A first pass collects the codes, because the common width must be known before a row can
        // be built.
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r)
            codici << testoCampo(righe(f, r));
        larghezza_ = larghezzaCodici(codici, c->formato);
        // `i` counts from 0 to match `codici`, whatever the lower bound of the rows.
        int i = 0;
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r, ++i)
            lista_->addItem(rigaDecodifica(codici.at(i),
                                           descrizioni ? testoCampo(righe(f + 1, r)) : QString(),
                                           c->formato, larghezza_));
    }
    CursoreNormale();
    lista_->setTag(tag);
    // Placed while still to be shown, so that the list appears at its final position.
    colloca(*c);
    lista_->setVisible(true);
    // isHidden tests the list's own state, so this also holds while the window itself is not yet
    // on screen.
    if (!lista_->isHidden()) {
        lista_->setFocus(Qt::OtherFocusReason);
        if (c->inPrimoPiano)
            lista_->raise();
        if (c->primaRigaScelta && lista_->listCount() > 0)
            lista_->setListIndex(0);
    }
}

void ListaDecodifica::colloca(const Campo& c)
{
    // `posizione` wins over the description label as anchor; without either the list keeps its
    // geometry. The anchor must lie inside `form_` for mapTo to work.
    QWidget* sopra = c.posizione ? c.posizione.data() : static_cast<QWidget*>(c.descrizione.data());
    if (!sopra || !form_)
        return;
    const QPoint p = sopra->mapTo(form_, QPoint(0, 0));
    int w = c.dimensione.isValid() ? c.dimensione.width() : static_cast<int>(sopra->width() * c.fattoreLarghezza);
    int h = c.dimensione.isValid() ? c.dimensione.height() : static_cast<int>(sopra->height() * c.altezzaRighe);
    // In a window 400 high, a list 120 high at 350 moves up to 280; one taller than the window
    // starts at 0.
    int top = p.y();
    // A list that would run off the bottom of the window opens upwards as far as needed.
    if (form_->height() > 0 && top + h > form_->height())
        top = std::max(0, form_->height() - h);
    // The width is cut at the right edge instead: at 450 in a window 600 wide, 200 becomes 150.
    if (form_->width() > 0)
        w = std::min(w, std::max(0, form_->width() - p.x()));
    lista_->setGeometry(p.x(), top, w, h);
}

void ListaDecodifica::scegli()
{
    if (!lista_)
        return;
    lista_->setVisible(false);
    // The tag goes through a number, so a field is found here just when it was registered under a
    // plain whole number: "12" matches, "012" would be looked up as "12".
    const QString tag = QString::number(static_cast<int>(vb::Val(lista_->tag())));
    const QString riga = lista_->text();
    const auto it = campi_.find(tag);
    if (it != campi_.end()) {
        const Campo& c = it->second;
        // `larghezza_` is still the width of the last filling, the one this row was built with.
        const auto [cod, des] = campiDecodifica(riga, c.formato, larghezza_);
        if (c.formato.intera) {
            impostaTesto(c.codice, riga);
        } else {
            impostaTesto(c.codice, cod);
            if (c.descrizione)
                c.descrizione->setCaption(des);
        }
        if (c.codice)
            c.codice->setFocus(Qt::OtherFocusReason);
    }
    // Cleared last, since the chosen text is read from the list above.
    lista_->clear();
}

void ListaDecodifica::abbandona()
{
    // A list already hidden, for instance by scegli, leaves the fields alone, so a late call
    // cannot wipe a choice just made.
    if (!lista_ || lista_->isHidden())
        return;
    lista_->setVisible(false);
    const QString tag = QString::number(static_cast<int>(vb::Val(lista_->tag())));
    const auto it = campi_.find(tag);
    // A field of whole rows keeps its text when the list is abandoned.
    if (it == campi_.end() || it->second.formato.intera)
        return;
    impostaTesto(it->second.codice, QString());
    if (it->second.descrizione)
        it->second.descrizione->setCaption(QString());
}

// Unlike abbandona, leaves the fields as they are.
void ListaDecodifica::nascondi()
{
    if (lista_)
        lista_->setVisible(false);
}

bool ListaDecodifica::mostrata() const
{
    return lista_ && !lista_->isHidden();
}

} // namespace velmo::core
