/*
 * Gives the structure editors their common form rows, operator messages and database calls. The
 * checks and the delete answer a bool and, on a failed check or read, have already told the
 * operator why, so a caller only has to stop on false. Reads of a first row go through primaRiga
 * and writes through scriviTabella. A write or a delete acts on the rows named by the global
 * gCondizione, which the caller must set beforehand, and leaves its result in the global
 * gEsitoUpdate, where the next write replaces it.
 */
#include "structure/strutturacomune.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/frmtreestruttura.h"
#include "structure/regole.h"

#include <QGridLayout>
#include <QPalette>
#include <QHBoxLayout>

#include <algorithm>

namespace velmo::structure {

using namespace velmo::core;

ui::TextBox* casellaIntestazione(const QString& nome, QWidget* padre)
{
    auto* t = new ui::TextBox(nome, padre);
    t->setLocked(true);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, QColor(224, 224, 224));
    t->setPalette(p);
    return t;
}

QString dataGiornoMese(const Variant& valore)
{
    // Null is tested first, so the text is read only from a value that holds one.
    if (valore.isNull() || valore.isEmpty() || valore.text().isEmpty())
        return QString();
    // A stored text that is not a date is shown as it stands, so the operator still sees what the
    // row holds.
    if (!vb::IsDate(valore))
        return valore.text();
    return vb::Format(Variant(vb::CDate(valore)), QStringLiteral("dd/mm/yyyy"));
}

ui::Label* etichettaDecodifica(const QString& nome, QWidget* padre)
{
    auto* l = new ui::Label(nome, QString(), padre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(300);
    return l;
}

// The label takes its name and parent from the field, so the field needs both before the call.
// Callers pass the returned number to the next row: row 3 answers 4.
int rigaCampo(QGridLayout* g, int riga, const QString& caption, QWidget* campo, int larghezza)
{
    auto* l = new ui::Label(QStringLiteral("lbl") + campo->objectName(), caption, campo->parentWidget());
    g->addWidget(l, riga, 0);
    if (larghezza > 0) {
        campo->setMaximumWidth(larghezza);
        g->addWidget(campo, riga, 1, Qt::AlignLeft);
    } else {
        // With no width given the field spans columns 1 and 2, as wide as a code box and its name
        // label together in rigaDecodifica.
        g->addWidget(campo, riga, 1, 1, 2);
    }
    return riga + 1;
}

int rigaDecodifica(QGridLayout* g, int riga, const QString& caption, QWidget* codice, ui::Label* nome)
{
    auto* l = new ui::Label(QStringLiteral("lbl") + codice->objectName(), caption, codice->parentWidget());
    codice->setMaximumWidth(70);
    g->addWidget(l, riga, 0);
    g->addWidget(codice, riga, 1, Qt::AlignLeft);
    g->addWidget(nome, riga, 2);
    return riga + 1;
}

// The layout comes back without a parent: the caller must install it in a widget or another
// layout, which then owns it.
QHBoxLayout* barraPulsanti(QWidget* extra, const ui::ControlArray<ui::CommandButton>& bottoni)
{
    auto* h = new QHBoxLayout;
    if (extra)
        h->addWidget(extra);
    // The stretch takes the spare width, which keeps the buttons on the right even when there is
    // no extra widget.
    h->addStretch(1);
    for (int i : bottoni.indexes())
        h->addWidget(bottoni(i));
    return h;
}

// The constant false lets a check end with a single return of this call, as codiceLibero does.
bool rifiutaCampo(const QString& messaggio, QWidget* campo)
{
    ui::msgBox(messaggio, ui::Buttons::Ok);
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
    return false;
}

bool nonUsato(const QStringList& letture, const QString& messaggioInUso)
{
    switch (CercaUso(letture)) {
    case UsoCodice::Libero:
        return true;
    case UsoCodice::InUso:
        ui::msgBox(messaggioInUso);
        return false;
    // An unreadable table leaves the switch for the error message below and answers false, so a
    // delete never goes ahead on a use that could not be checked.
    case UsoCodice::Illeggibile:
        break;
    }
    ui::msgBox(MsgErroreLetturaUso, ui::Buttons::Ok, ui::Icon::Critical);
    return false;
}

// The question comes before the write, so a refusal leaves the table and gEsitoUpdate untouched.
// False covers both a refusal and a failed write; only the second shows a message here.
bool cancellaDopoDomanda(const QString& tabella, const QString& messaggioErrore)
{
    if (ui::msgBox(QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"), ui::Buttons::YesNo,
                   ui::Icon::Critical)
        != ui::Answer::Yes)
        return false;
    if (scriviTabella(tabella, QStringLiteral("C"), Variant()))
        return true;
    ui::msgBox(messaggioErrore, ui::Buttons::Ok, ui::Icon::Critical);
    return false;
}

bool codiceLibero(const QString& lettura, const QString& messaggioDoppione, QWidget* campo)
{
    // The single read is wrapped in a list so that it goes through the same three-way answer as
    // the in-use reads of a delete.
    switch (CercaUso({lettura})) {
    case UsoCodice::Libero:
        return true;
    case UsoCodice::InUso:
        return rifiutaCampo(messaggioDoppione, campo);
    case UsoCodice::Illeggibile:
        break;
    }
    ui::msgBox(MsgErroreLetturaUso, ui::Buttons::Ok, ui::Icon::Critical);
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
    return false;
}

// The highest value over all the reads decides: maxima of 4, 7 and none give 8, and no rows
// anywhere give 1. One failed read gives up the whole numbering, since the missing table could
// hold a higher number.
std::optional<int> nuovoProgressivoComponente(const QString& ente, const QString& ufficio)
{
    double massimo = 0;
    for (const QString& lettura : lettureMassimoComponente(ente, ufficio)) {
        // max() always answers one row: no array is a failed read. An empty maximum is 0.
        const Variant r = primaRiga(lettura);
        if (!r.isArray()) {
            ui::msgBox(QStringLiteral("ATTENZIONE ! Errore in assegnazione nuovo progressivo !"), ui::Buttons::Ok,
                       ui::Icon::Critical);
            return std::nullopt;
        }
        massimo = std::max(massimo, vb::Val(r.at(r.lbound()).text()));
    }
    return static_cast<int>(massimo) + 1;
}

// The answer does not tell "no row" from a failed read. Callers that need the difference use a
// max() read, as nuovoProgressivoComponente does, or go through CercaUso.
Variant primaRiga(const QString& istruzione)
{
    return CaricaVettore(gConfig.PathProtocollo, istruzione, 0, 2, QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID,
                         gSrvGenerale.Oggetto);
}

QString oggiMeseGiorno()
{
    return vb::Format(Variant(vb::Today()), QStringLiteral("mm/dd/yyyy"));
}

// The month comes first, unlike the display form of dataGiornoMese: 5 March 2024 becomes
// "03/05/2024".
Variant dataMeseGiorno(const QString& testo)
{
    const Variant t(testo);
    if (!vb::IsDate(t))
        return Variant::null();
    return vb::Format(vb::CDate(t), QStringLiteral("mm/dd/yyyy"));
}

bool scriviTabella(const QString& tabella, const QString& operazione, const Variant& campi)
{
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), tabella, operazione, gCondizione, campi,
                                  true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    // The array test comes first: any other result counts as a failure and its elements are not
    // read.
    return gEsitoUpdate.isArray() && gEsitoUpdate.at(gEsitoUpdate.lbound()).number() == 0;
}

void ricostruisciAlbero()
{
    // The cast gives null both when no such window is open and when the form found is of another
    // type; in either case nothing happens.
    if (auto* albero = dynamic_cast<FrmTreeStruttura*>(ui::findForm(NomeFrmTreeStruttura)))
        albero->CaricaAlberoStruttura();
}

void apriContatori(const QString& ente, const QString& dipartimento, const QString& tabella, const QString& titolo)
{
    std::unique_ptr<ui::Form> f = ui::createForm(QStringLiteral("FrmStart"));
    if (!f)
        return;
    // The members and the caption must be set before showModal, which returns only once the window
    // is closed. The form is destroyed when this function ends.
    f->setMember("CodiceEnte", ente);
    f->setMember("CodiceDipartimento", dipartimento);
    f->setMember("NomeTabella", tabella);
    if (auto* l = f->control<ui::Label>(QStringLiteral("Label1")))
        l->setCaption(titolo);
    f->showModal();
}

} // namespace velmo::structure
