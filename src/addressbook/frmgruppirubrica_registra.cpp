// FrmGruppiRubrica: the name checks, saving a group (code 12) and deleting it (code 13)
// through the protocol server.

#include "addressbook/frmgruppirubrica.h"

#include "core/barra.h"
#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::addressbook {

using namespace velmo::core;

namespace frmgruppirubrica_registra {

// The call of one code: the server created just before and released right after. An
// error raised by the call is told with `erroreChiamata`, a non-zero status with
// MsgRifiutato; both answer false.
bool chiama(int16_t codice, Variant& parametri, const QString& erroreChiamata)
{
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(gruppi::MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    Variant risposta;
    try {
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(codice), parametri);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        MostraMessaggio(erroreChiamata + QString::number(errore.numero) + QStringLiteral(" ") + errore.descrizione);
        gSrvProtocollo.Oggetto.reset();
        return false;
    }
    gSrvProtocollo.Oggetto.reset();
    const Variant stato = risposta.isArray() ? risposta.at(risposta.lbound()) : risposta;
    if (!risposta.isArray() || !statoRiuscito(stato)) {
        // The server's reason when it gives one: its status alone tells the operator nothing.
        const QString motivo =
            risposta.isArray() && risposta.ubound() > risposta.lbound() ? risposta.at(risposta.lbound() + 1).text() : QString();
        MostraMessaggio(gruppi::MsgRifiutato + (motivo.isEmpty() ? stato.text() : motivo));
        return false;
    }
    return true;
}

} // namespace frmgruppirubrica_registra

using namespace frmgruppirubrica_registra;

Variant parametriRegistraGruppo(const QString& nome, const QStringList& membri, const QString& nomeCaricato,
                                bool condiviso)
{
    Variant elenco = Variant::array1(0, int(membri.size()));
    for (int i = 0; i < membri.size(); ++i)
        elenco(i) = membri.at(i);
    Variant p = Variant::array1(0, 7);
    p(0) = gOperatore.Ente;
    p(1) = vb::Trim(nome);
    p(2) = gOperatore.Codice;
    p(3) = gOperatore.Dipartimento;
    p(4) = elenco;
    p(5) = nomeCaricato;
    p(6) = Variant::integer(condiviso ? 1 : 0);
    return p;
}

Variant parametriCancellaGruppo(const QString& nomeCaricato)
{
    Variant p = Variant::array1(0, 7);
    p(0) = gOperatore.Ente;
    p(1) = vb::Trim(nomeCaricato);
    p(2) = gOperatore.Dipartimento;
    return p;
}

bool FrmGruppiRubrica::Ctrl_Formale()
{
    // An unexpected error is told under the check's own name and refuses the name.
    bool esito = false;
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    p.passo([&] { esito = controllaNome(); });
    return esito;
}

bool FrmGruppiRubrica::controllaNome()
{
    const auto rifiuta = [&](const QString& messaggio) {
        ui::msgBox(messaggio, ui::Buttons::Ok);
        TxtGruppo->setFocus();
        return false;
    };
    if (vb::Trim(TxtGruppo->text()).isEmpty())
        return rifiuta(gruppi::MsgDenominazione);
    // A name no column can hold is refused by name, before any statement meets it.
    if (const CarattereErrato c = carattereErrato(TxtGruppo->text()); c != CarattereErrato::Nessuno)
        return rifiuta(messaggioCarattereErrato(QStringLiteral("Raggruppamento"), c));
    // The name is looked up as it will be saved: trimmed, and the database compares it
    // without regard to case. Recasing the loaded name is not a new name.
    if (NuovoGruppo || !stessoNomeGruppo(TxtGruppo->text(), TxtGruppoOld->text())) {
        const Variant r = leggiRiga(QStringLiteral("SELECT top 1 Tab_raggruppamento from Tab_RubricaGruppi WHERE Tab_raggruppamento= '")
                                    + TestoLetterale(vb::Trim(TxtGruppo->text())) + QStringLiteral("' AND Tab_Ente='")
                                    + TestoLetterale(gOperatore.Ente) + QStringLiteral("' "));
        if (r.isArray())
            return rifiuta(gruppi::MsgNomeUsato);
    }
    return true;
}

void FrmGruppiRubrica::registra()
{
    core::TogliEsitoPrecedente();
    if (NuovoGruppo) {
        for (int i = 1; i <= LwNomi->listItems().count(); ++i) {
            if (stessoNomeGruppo(TxtGruppo->text(), LwNomi->listItems().item(i)->text())) {
                ui::msgBox(gruppi::MsgStessoNome, ui::Buttons::Ok);
                TxtGruppo->setFocus();
                return;
            }
        }
    }
    if (LWMittenti->listItems().count() == 0) {
        if (NuovoGruppo) {
            ui::msgBox(gruppi::MsgAlmenoUno, ui::Buttons::Ok);
            return;
        }
        if (ui::msgBox(gruppi::MsgSvuotato, ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes)
            cancellazione();
        return;
    }
    ScriviStato(gruppi::StatoRegistrazione, 1);
    if (!Ctrl_Formale())
        return;
    QStringList membri;
    for (int i = 1; i <= LWMittenti->listItems().count(); ++i)
        membri << LWMittenti->listItems().item(i)->text();
    Variant parametri = parametriRegistraGruppo(TxtGruppo->text(), membri, TxtGruppoOld->text(),
                                                CondividChk->value() == 1);
    ImpostaAvvisoAttesa(QStringLiteral("OLE - registrazione gruppi rubrica"));
    if (!chiama(OP_REGISTRA_GRUPPO_RUBRICA, parametri, gruppi::MsgErroreRegistra))
        return;
    tornaInAttesa();
    CondividChk->setValue(0);
}

void FrmGruppiRubrica::chiediCancellazione()
{
    core::TogliEsitoPrecedente();
    if (ui::msgBox(gruppi::MsgConfermaCancella, ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes)
        cancellazione();
}

void FrmGruppiRubrica::cancellazione()
{
    Variant parametri = parametriCancellaGruppo(TxtGruppoOld->text());
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Cancellazione gruppi rubrica"),
                        QStringLiteral("Attendere.Cancellazione su remoto in corso"));
    if (!chiama(OP_CANCELLA_GRUPPO_RUBRICA, parametri, gruppi::MsgErroreCancella))
        return;
    tornaInAttesa();
}

void FrmGruppiRubrica::tornaInAttesa()
{
    pubblica(QStringLiteral("ESCI;NUOVO"));
    CaricaFlex();
    TxtGruppo->setText(QString());
    TxtGruppoOld->setText(QString());
    LWMittenti->listItems().clear();
    LwNomi->setEnabled(true);
    LWMittenti->setEnabled(false);
    CmdElmittente->setEnabled(false);
    CmdAggiungi->setEnabled(false);
}

} // namespace velmo::addressbook
