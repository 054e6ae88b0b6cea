#pragma once
// What the registration window and the manual transcription copy alike out of their
// controls (the same names in both): the fields of the formal check and the record sent
// to the protocol server.

#include "core/caricadati.h"
#include "core/serverremoto.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/service.h"
#include "registration/recordprotocollo.h"

#include <QWidget>

namespace velmo::registration {

// The typed fields the formal check reads, into a check's own field struct.
template <class Campi, class Finestra>
void copiaCampiControllo(const Finestra& f, Campi& c)
{
    c.entrata = f.OptTipoProtocollo(0)->value();
    c.uscita = f.OptTipoProtocollo(1)->value();
    c.dataRicezione = f.DataRicezione->text();
    c.oraRicezione = f.OraRicezione->text();
    c.dataProtocollo = f.DataProtocollo->text();
    c.text2 = f.Text2->text();
    c.codiceMitDest = f.CodiceMitDest->text();
    c.codTipoDoc = f.CodTipoDoc->text();
    c.oggetto = f.Oggetto->text();
    c.codSedeRic = f.CodSedeRic->text();
    c.codUfficio = f.CodUfficio->text();
    c.codOperatore = f.CodOperatore->text();
}

// The reads of a formal check on the protocol set: each statement kept in `testoSQL`,
// the first row in `vettore`, all the rows in `dati`; the same-subject question asked
// with Yes and No.
template <class Letture>
void lettureControllo(Letture& l, QString& testoSQL, Variant& vettore, Variant& dati)
{
    l.vettore = [&testoSQL, &vettore](const QString& sql) {
        testoSQL = sql;
        vettore = core::CaricaVettore(QStringLiteral("PROTOCOLLO"), sql, 0, 2, QStringLiteral("PROTOCOLLO"),
                                      core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
        return vettore;
    };
    l.dati = [&testoSQL, &dati](const QString& sql) {
        testoSQL = sql;
        dati = core::Caricadati(QStringLiteral("PROTOCOLLO"), sql, core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto,
                                2);
        return dati;
    };
    l.chiedi = [](const QString& testo) { return ui::msgBox(testo, ui::Buttons::YesNo) == ui::Answer::Yes; };
}

// A formal check's outcome in the window: the description labels it rewrote and, when it
// failed, its message and the focus on the field at fault. True when it passed.
template <class Esito>
bool mostraEsitoControllo(QWidget& finestra, const Esito& e)
{
    for (const auto& [nome, testo] : e.etichette)
        if (auto* etichetta = finestra.findChild<ui::Label*>(nome))
            etichetta->setCaption(testo);
    if (!e.valido) {
        if (!e.messaggio.isEmpty())
            ui::msgBox(e.messaggio);
        if (QWidget* campo = e.fuoco.isEmpty() ? nullptr : finestra.findChild<QWidget*>(e.fuoco))
            campo->setFocus();
    }
    return e.valido;
}

// The record of the registration shown, as the window's controls hold it; the state and
// the privacy box are left to the window.
template <class Finestra>
DatiRegistrazione datiRegistrazione(const Finestra& f, bool nuova, const QString& ente, const QString& operatore,
                                    bool registroProtocollo)
{
    DatiRegistrazione d;
    d.nuova = nuova;
    d.entrata = f.OptTipoProtocollo(0)->value();
    d.numero = f.txtNumeroProtocollo->text();
    d.dataRegistrazione = f.DataRegistrazione->text();
    d.dataProtocollo = f.DataProtocollo->text();
    d.dataRicezione = f.DataRicezione->text();
    d.codSedeRic = f.CodSedeRic->text();
    d.codUfficio = f.CodUfficio->text();
    d.codTipoDoc = f.CodTipoDoc->text();
    d.codiceMitDest = f.CodiceMitDest->text();
    d.codOperatore = f.CodOperatore->text();
    d.oggetto = f.Oggetto->text();
    d.annotazioni = f.Annotazioni->text();
    d.descMitDest = f.DescMitDest->caption();
    d.descSedeRic = f.DescSedeRic->caption();
    d.descUfficio = f.DescUfficio->caption();
    d.text1 = f.Text1->text();
    d.text2 = f.Text2->text();
    d.oraProtocollo = f.OraProtocollo->text();
    d.oraRicezione = f.OraRicezione->text();
    d.ente = ente;
    d.operatore = operatore;
    d.registroProtocollo = registroProtocollo;
    return d;
}

} // namespace velmo::registration
