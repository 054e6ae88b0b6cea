// The viewer's two reads on the former bodies' archive server: the operator's profile on
// the former body's system (at load) and the document (at the first activation).

#include "history/frmvisdocsto.h"

#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/serverremoto.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"


namespace velmo::history {

namespace caricasto_impl {

// A step whose failure is not told: the procedure goes on with the next one.
void ignora(const std::function<void()>& passo)
{
    try {
        passo();
    } catch (const std::exception&) {
    }
}

Variant esito(const Variant& codice, const Variant& testo)
{
    Variant r = Variant::array1(0, 2);
    r(0) = codice;
    r(1) = testo;
    return r;
}

QString erroreOldEnte(const QString& set, const QString& rc, const QString& testo)
{
    return MsgLetturaOldEnte + set + QStringLiteral(" - RC=") + rc + QStringLiteral(" - ") + testo;
}

} // namespace caricasto_impl

QString FrmVisDocSto::cartellaStaging()
{
    // A folder of its own: tempOle holds the scanning window's work files, whose names a
    // former body's image could take.
    const QString c = documents::cartellaStaging() + QStringLiteral("/storico");
    system::makePath(c);
    return c;
}

void FrmVisDocSto::Carica_ProfiloOperatore()
{
    using namespace caricasto_impl;
    using Esito = ChiamataArchivio::Esito;
    // The operator's code is data: a quote in it (D'ARCO) is doubled, never part of the statement.
    const QString istruzione =
        QStringLiteral("SELECT op_codice_operatore,op_nome,Op_Cognome,op_fl_password,op_password,op_ente,")
        + QStringLiteral("op_dipartimento,op_codiceufficio,op_data,op_livello,op_abilitazioni,op_funzioni,")
        + QStringLiteral("op_email,Op_UserNameEmail,Op_PwdEmail, Op_AbilPrivacy,op_attivo, Op_TipoEtichette, Op_Sup ")
        + QStringLiteral("FROM Tab_Operatori WHERE Op_Codice_Operatore = '") + core::RaddoppiaApici(core::gOperatore.Codice)
        + u'\'';
    const QString set = nomeSetStorico();
    Variant parametri = Variant::array1(0, 1);
    parametri(0) = istruzione;
    parametri(1) = set;
    core::ImpostaAvvisoAttesa(QStringLiteral("OLE - Gestione Storico"), TestoAttesaRemota);

    automation::ObjectPtr server;
    const ChiamataArchivio c = chiamaArchivio(server, OpLeggiStorico, parametri);
    if (c.esito == Esito::NonCreato) {
        ui::msgBox(MsgCreazioneOle, ui::Buttons::Ok);
        return;
    }
    if (c.esito == Esito::Errore) {
        ui::msgBox(erroreOldEnte(set, QString::number(c.numero), c.descrizione), ui::Buttons::Ok);
        return;
    }
    const Variant stato = c.elemento(0);
    if (vb::Val(stato.text()) > 0) {
        ui::msgBox(erroreOldEnte(set, stato.text(), c.elemento(1).text()), ui::Buttons::Ok);
        return;
    }
    const Variant righe = c.elemento(1);
    if (!righe.isArray() || righe.dimensions() != 2 || righe.count(2) < 1) {
        ui::msgBox(MsgOperatoreInesistente + core::gOperatore.Sup, ui::Buttons::Ok);
        return;
    }
    if (campoPrimaRiga(righe, 16).text() == u"N") {
        ui::msgBox(MsgOperatoreNonAttivo + core::gOperatore.Sup, ui::Buttons::Ok);
        return;
    }

    // A missing value leaves its field as it was.
    const auto testo = [&](int i, QString& destinazione) {
        const Variant v = campoPrimaRiga(righe, i);
        if (!v.isNull())
            destinazione = v.text();
    };
    core::DatiOperatore& o = OperatoreStorico;
    testo(0, o.Codice);
    testo(1, o.Nome);
    o.Ente = QStringLiteral("001");
    testo(6, o.Dipartimento);
    testo(7, o.Ufficio);
    ignora([&] {
        const Variant livello = campoPrimaRiga(righe, 9);
        if (!livello.isNull())
            o.Livello = static_cast<int16_t>(vb::CInt(Variant(vb::Val(livello.text()))));
    });
    const Variant abilitazioni = campoPrimaRiga(righe, 10);
    if (!abilitazioni.isNull())
        o.Abilitazioni = vb::Val(abilitazioni.text()) == 0 ? QStringLiteral("0") : abilitazioni.text();
    testo(11, o.Funzioni);
    testo(15, o.AbilPrivacy);
    const Variant sup = campoPrimaRiga(righe, 18);
    o.Sup = sup.isBlank() ? QString() : sup.text();
}

Variant FrmVisDocSto::Carica_Documento()
{
    using namespace caricasto_impl;
    using Esito = ChiamataArchivio::Esito;
    core::Procedura p(objectName(), QStringLiteral("CaricaDocumento"));
    QString set, numero;
    p.passo([&] {
        set = nomeSetStorico();
        numero = txtAnno->text() + TxtNumero->text();
    });

    if (OperatoreStorico.AbilPrivacy == u"N") {
        Variant parametri;
        p.passo([&] {
            // The number is written as a quoted literal: a typed quote cannot change the statement.
            parametri = Variant::array1(0, 3);
            parametri(0) = documents::istruzionePrivacy(OperatoreStorico.Ente, numero);
            parametri(1) = set;
        });
        p.passo([&] { core::ImpostaAvvisoAttesa(QStringLiteral("OLE - Gestione Storico"), TestoAttesaRemota); });
        if (p.abbandonata())
            return {};

        automation::ObjectPtr server;
        const ChiamataArchivio c = chiamaArchivio(server, OpLeggiStorico, parametri);
        if (c.esito == Esito::NonCreato)
            return esito(QStringLiteral("0222"), MsgCreazioneOle);
        if (c.esito == Esito::Errore)
            return esito(QStringLiteral("1222"), erroreOldEnte(set, QString::number(c.numero), c.descrizione));
        const Variant stato = c.elemento(0);
        if (vb::Val(stato.text()) > 0)
            return esito(QStringLiteral("12292"), erroreOldEnte(set, stato.text(), c.elemento(1).text()));
        const Variant righe = c.elemento(1);
        if (!righe.isArray())
            return esito(Variant::integer(2223), MsgErroreAbilitazioni);
        // The number names an incoming and an outgoing registration alike: the strictest row
        // decides. A registering operator that is Null lets a row be shown.
        const int n = righe.dimensions() == 2 ? righe.count(2) : 0;
        for (int riga = 0; riga < n; ++riga) {
            const Variant privato = campoRiga(righe, 0, riga);
            const Variant registratoDa = campoRiga(righe, 1, riga);
            if (privato.text() == u"S" && !registratoDa.isNull() && registratoDa.text() != core::gOperatore.Codice)
                return esito(QStringLiteral("2222"), MsgProtocolloPrivacy);
        }
    } else if (p.abbandonata()) {
        return {};
    }
    return leggiImmagine(set, numero);
}

Variant FrmVisDocSto::leggiImmagine(const QString& set, const QString& numero)
{
    using namespace caricasto_impl;
    using Esito = ChiamataArchivio::Esito;
    Variant parametri = Variant::array1(0, 3);
    parametri(0) = set;
    parametri(1) = QStringLiteral("select immagine,compresso,Criptato from Tab_immagini where ID_ente='")
                   + core::RaddoppiaApici(OperatoreStorico.Ente) + QStringLiteral("' AND Tipo_protocollo='")
                   + (ProtocolloEmergenza ? QStringLiteral("E") : QStringLiteral("D"))
                   + QStringLiteral("' AND Prot_Numero='") + core::RaddoppiaApici(numero) + u'\'';
    parametri(2) = Variant::integer(1);
    core::ImpostaAvvisoAttesa(QStringLiteral("OLE - Carica_Documento"), TestoAttesaRemota);

    // The image server's handle holds the archive server for this read.
    const ChiamataArchivio c = chiamaArchivio(core::gSrvImmagini.Oggetto, OpLeggiBlob, parametri);
    if (c.esito == Esito::NonCreato)
        return esito(QStringLiteral("101"), MsgCreazionePeldra);
    if (c.esito == Esito::Errore)
        return esito(QStringLiteral("102"), MsgChiamataImmagine + QString::number(c.numero) + u' ' + c.descrizione);
    const Variant stato = c.elemento(0);
    const double s = vb::Val(stato.text());
    if (s > 1)
        return esito(QStringLiteral("103"), MsgStatoImmagine + stato.text());
    if (s == 1)
        return esito(QStringLiteral("1"), Variant());

    const Variant riuscito = esito(QStringLiteral("0"), QStringLiteral("Operazione OK"));
    const Variant byte = c.elemento(2);
    const QByteArray dati = byte.isByteArray() ? byte.toBytes() : QByteArray();
    if (dati.size() < 2)
        return riuscito;

    const QString cartella = cartellaStaging();
    const QString base = documents::nomeSicuro(OperatoreStorico.Ente + txtAnno->text() + TxtNumero->text());
    const QString immagine = cartella + u'/' + base + QStringLiteral(".tif");
    // A file that cannot be written, or an archive that yields no image, would leave an
    // empty viewer that reads as "no document": both are told and close the window.
    using Stato = documents::EsitoStaging::Stato;
    const documents::EsitoStaging staging = documents::stageImmagine(immagine, dati, c.elemento(3).text() == u"1");
    if (staging.stato == Stato::Scrittura)
        return esito(QStringLiteral("1005"), MsgScritturaStaging + staging.motivo);
    if (staging.stato == Stato::Decompressione)
        return esito(QStringLiteral("1004"), MsgDecompressione + staging.motivo);

    // From here a failing step is skipped.

    ignora([&] {
        documents::mostraDocumento(controlli(), immagine);
        ImgEdit1->fit();
        ImgEdit1->display();
    });
    return esito(Variant::integer(0), QString());
}

} // namespace velmo::history
