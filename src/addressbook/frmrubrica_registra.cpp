// FrmRubrica: the checks of the detail, the save and the delete of a correspondent, its
// new identifier and the group check before a delete.

#include "addressbook/frmrubrica.h"

#include "core/barra.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/rubrica.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::addressbook {

using namespace velmo::core;

namespace frmrubrica_registra {

// Shows the message, then moves the focus to the control at fault if there is one and it is
// visible. The result is fixed at false, so a check can refuse and leave in one statement: return
// rifiuta(message, control).
bool rifiuta(const QString& messaggio, QWidget* fuoco)
{
    ui::msgBox(messaggio, ui::Buttons::Ok, ui::Icon::None);
    if (fuoco && fuoco->isVisible())
        fuoco->setFocus();
    return false;
}

// The operator's area prepared for use inside an SQL literal. The surrounding quotes are not
// included: each statement adds its own.
QString area()
{
    return TestoLetterale(gOperatore.Ente);
}

// The outcome of an update is an array whose first element carries the status. It is read at
// lbound() rather than at 0, and an outcome that is not an array counts as a failure.
bool riuscito(const Variant& esito)
{
    return esito.isArray() && statoRiuscito(esito.at(esito.lbound()));
}

} // namespace frmrubrica_registra

using namespace frmrubrica_registra;

// The core:: prefix is needed: without it the name would resolve to this member, which takes no
// argument.
Variant FrmRubrica::AggiornaProgrRubrica()
{
    return core::AggiornaProgrRubrica(objectName());
}

// Only the existence of a group row matters, hence "top 1". The code goes through Val and is
// written as a number, so the typed text itself never enters the statement.
Variant FrmRubrica::VerificaSeUsato(QString& codice)
{
    const Variant r = leggiRiga(QStringLiteral("SELECT top 1 Tab_Identificativo From Tab_RubricaGruppi ")
                                + QStringLiteral("WHERE Tab_Identificativo=")
                                + QString::number(static_cast<qint64>(vb::Val(codice)))
                                + QStringLiteral(" AND Tab_Ente='") + area() + QStringLiteral("'"));
    return Variant(!r.isArray());
}

// Three conditions must hold: a positive identifier, a detail row that passes
// corrispondenteLibero, and no group holding the code. Whatever cannot be read counts as not free,
// so a doubtful case blocks the delete.
bool FrmRubrica::liberoAdesso()
{
    const auto identificativo = static_cast<qint64>(vb::Val(TxtCodice->text()));
    if (identificativo <= 0)
        return false;
    const Variant r = leggiRiga(istruzioneDettaglio(identificativo));
    // The row must have at least 20 fields: bounds 0 to 19 differ by 19 and pass, 0 to 18 are
    // refused. This keeps the positions read below (12, 14, 15 and 16) within the array, and they
    // must follow the column order of istruzioneDettaglio.
    if (!r.isArray() || r.ubound() - r.lbound() < 19)
        return false;
    const auto campo = [&](int i) { return r.at(r.lbound() + i).text(); };
    if (!corrispondenteLibero(campo(14), campo(16), campo(12), campo(15), gOperatore.Codice))
        return false;
    // A named copy is needed because VerificaSeUsato takes a non-const reference.
    QString codice = TxtCodice->text();
    return VerificaSeUsato(codice).toBool();
}

bool FrmRubrica::Ctrl_Campi()
{
    // An unexpected error is told under the check's own name and refuses the save.
    bool esito = false;
    Procedura p(objectName(), QStringLiteral("Ctrl_Campi"));
    p.passo([&] { esito = controllaCampi(); });
    return esito;
}

// The checks run in order and stop at the first refusal. They also alter the form: codes and
// descriptions are replaced by the stored ones, a blank type gets its default and the internal
// codes may be emptied. registra() reads the fields afterwards and relies on this.
bool FrmRubrica::controllaCampi()
{
    if (vb::Trim(txtNome->text()).isEmpty())
        return rifiuta(rubrica::MsgDenominazione, txtNome);
    if (vb::Trim(txtDom->text()).isEmpty())
        return rifiuta(rubrica::MsgIndirizzo, txtDom);
    if (vb::Trim(TxtCCom->text()).isEmpty())
        return rifiuta(rubrica::MsgComune, TxtCCom);
    // An empty address is accepted; otherwise the only requirement is an "@" somewhere in it.
    if (!vb::Trim(TxtPosta->text()).isEmpty() && !TxtPosta->text().contains(QLatin1Char('@')))
        return rifiuta(rubrica::MsgPosta, TxtPosta);
    // registra() converts this text with CDate, so a non-blank value that is not a date must be
    // stopped here.
    if (!vb::Trim(TxtData->text()).isEmpty() && !vb::IsDate(Variant(vb::Trim(TxtData->text()))))
        return rifiuta(rubrica::MsgData, TxtData);

    const Variant comune = leggiRiga(QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_codcom='")
                                     + TestoLetterale(vb::Trim(TxtCCom->text())) + QStringLiteral("'"));
    // Both code and description are needed, so a result with fewer than two fields is refused like
    // a missing row.
    if (!comune.isArray() || comune.ubound() <= comune.lbound()) {
        // Clears the description so that the one of an earlier municipality does not stay beside a
        // refused code.
        LBLDCom->setCaption(QString());
        return rifiuta(rubrica::MsgIstat, TxtCCom);
    }
    TxtCCom->setText(comune.at(comune.lbound()).text());
    LBLDCom->setCaption(comune.at(comune.lbound() + 1).text());

    if (vb::Trim(TxtTipo->text()).isEmpty()) {
        TxtTipo->setText(rubrica::TipoDefault);
        LblTipo->setCaption(rubrica::DescrizioneTipoDefault);
    } else {
        const Variant tipo = leggiRiga(QStringLiteral("SELECT tab_codice,tab_descrizione FROM Tab_TipoUtenza WHERE tab_codice='")
                                       + TestoLetterale(vb::Trim(TxtTipo->text())) + QStringLiteral("'"));
        if (!tipo.isArray() || tipo.ubound() <= tipo.lbound()) {
            LblTipo->setCaption(QString());
            return rifiuta(rubrica::MsgTipologia, TxtTipo);
        }
        TxtTipo->setText(tipo.at(tipo.lbound()).text());
        LblTipo->setCaption(tipo.at(tipo.lbound() + 1).text());
    }

    const QString nome = TestoLetterale(vb::Trim(txtNome->text()));
    // escluso is a piece of the WHERE clause, either empty or ending in " AND ". With code 42 the
    // clause starts "Tab_Identificativo<>42 AND Tab_Denominazione='...'", so the correspondent is
    // not reported as a duplicate of itself.
    const auto duplicato = [&](const QString& escluso) {
        const Variant r = leggiRiga(QStringLiteral("SELECT Tab_Denominazione FROM Tab_Rubrica ") + QStringLiteral("WHERE ")
                                    + escluso + QStringLiteral("Tab_Denominazione='") + nome
                                    + QStringLiteral("' AND Tab_EnteRubrica='") + area() + QStringLiteral("'"));
        return r.isArray();
    };
    // A duplicate name is a question, not a refusal: Yes lets the save go on, any other answer
    // stops it and returns to the name.
    const auto chiediDuplicato = [&] {
        if (ui::msgBox(rubrica::MsgDuplicato, ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes)
            return true;
        if (txtNome->isVisible())
            txtNome->setFocus();
        return false;
    };
    if (nuovo_ && !duplicatiControllati_) {
        duplicatiControllati_ = true;
        if (duplicato(QString()) && !chiediDuplicato())
            return false;
    }
    // An existing correspondent is compared with the others only after its name has changed, so
    // correcting a telephone number does not raise the question.
    if (!nuovo_ && nomeCambiato_) {
        nomeCambiato_ = false;
        const QString escluso = QStringLiteral("Tab_Identificativo<>")
            + QString::number(static_cast<qint64>(vb::Val(TxtCodice->text()))) + QStringLiteral(" AND ");
        if (duplicato(escluso) && !chiediDuplicato())
            return false;
    }

    // Outside this installation code both internal codes are emptied before the save. Within it
    // they go together: both blank is accepted, but once either is filled the code must be present
    // and the subcode numeric.
    if (gParametri.CodiceASL != u"KT6") {
        TxtCodDP->setText(QString());
        TxtSCodDP->setText(QString());
    } else if (!vb::Trim(TxtCodDP->text()).isEmpty() || !vb::Trim(TxtSCodDP->text()).isEmpty()) {
        if (vb::Trim(TxtCodDP->text()).isEmpty())
            return rifiuta(rubrica::MsgCodiceInterno, TxtCodDP);
        if (!vb::IsNumeric(Variant(vb::Trim(TxtSCodDP->text()))))
            return rifiuta(rubrica::MsgSottocodice, TxtSCodDP);
    }
    return true;
}

void FrmRubrica::registra()
{
    core::TogliEsitoPrecedente();
    decod_->nascondi();
    if (!Ctrl_Campi())
        return;
    ScriviStato(rubrica::StatoRegistrazione, 1);
    pubblica(QStringLiteral("ESCI;ANNULLA"));

    // The identifier is requested only after the checks have passed, so a refused save does not
    // use one up. A result of 0 ends the save before any row is written.
    if (nuovo_) {
        TxtCodice->setText(AggiornaProgrRubrica().text());
        if (vb::Val(TxtCodice->text()) == 0) {
            ui::msgBox(rubrica::MsgProgressivo, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
    }
    const auto identificativo = static_cast<int32_t>(vb::Val(TxtCodice->text()));

    RecordRubrica r;
    r.identificativo = identificativo;
    r.ente = gOperatore.Ente;
    r.denominazione = txtNome->text();
    r.domicilio = txtDom->text();
    r.numeroCivico = TxtCivico->text();
    r.comune = TxtCCom->text();
    r.telefono = TxtTel->text();
    r.fax = TxtFax->text();
    r.posta = TxtPosta->text();
    r.annotazioni = TxtNote->text();
    const QString fine = vb::Trim(TxtData->text());
    // A blank end date is stored as null; otherwise the time is dropped and the start of that day
    // is kept.
    r.cessazione = fine.isEmpty() ? Variant::null() : Variant(vb::CDate(Variant(fine)).date().startOfDay());
    r.velmo = QStringLiteral("S");
    r.tipo = TxtTipo->text();
    r.codInterno = TxtCodDP->text();
    r.sCodInterno = TxtSCodDP->text();
    // A shared "999" correspondent belongs to the operator recorded on it: another
    // operator who corrects its details does not take it over.
    const bool restaDelProprietario = !nuovo_ && vb::Trim(TxtTipo->text()) == rubrica::TipoPersonale
        && tipoCaricato_ == rubrica::TipoPersonale && !vb::Trim(codOperCaricato_).isEmpty();
    // For example, a "999" row loaded with operator "A1" and saved by "B2" keeps "A1". If its type
    // is changed to "001", or no operator was recorded, "B2" is written.
    r.codOper = restaDelProprietario ? codOperCaricato_ : gOperatore.Codice;
    r.datOper = Variant(vb::Today());
    // Only the second entry of the list gives 1; the first entry and no selection both give 0.
    r.attivo = CmbAttivo->listIndex() == 1 ? 1 : 0;

    gCondizione = QStringLiteral("Tab_Identificativo= ") + QString::number(identificativo)
        + QStringLiteral(" and Tab_EnteRubrica='") + area() + QStringLiteral("'");
    // "A" adds the row of a new correspondent, "R" rewrites the one selected by gCondizione, and
    // cancella() uses "C". The condition includes the area, so a row of another area is not
    // matched.
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Rubrica"),
                                  nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), gCondizione, CampiRubrica(r), true,
                                  2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    if (!riuscito(gEsitoUpdate))
        return;
    // The saved type and operator become the loaded ones, so that a further save without reloading
    // applies the ownership rule to what is now stored.
    tipoCaricato_ = vb::Trim(TxtTipo->text());
    codOperCaricato_ = r.codOper;
    Carica_Nominativi();
    libero_ = false;
    duplicatiControllati_ = false;
    ScriviStato(rubrica::StatoGestione, 0);
    ELABORATBAR(QStringLiteral("VARIAZIONE"));
}

void FrmRubrica::cancella()
{
    core::TogliEsitoPrecedente();
    // Asked again of the stored rows at each delete: a flag kept from the last load
    // may belong to another correspondent, or predate a save or a later use.
    libero_ = liberoAdesso();
    if (!libero_) {
        ui::msgBox(rubrica::MsgInUso, ui::Buttons::Ok, ui::Icon::None);
        return;
    }
    if (ui::msgBox(rubrica::MsgConfermaCancella, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
        return;
    // The condition takes the code from the detail, so it must be built before SvuotaCampi() runs.
    gCondizione = QStringLiteral("Tab_Identificativo=") + QString::number(static_cast<qint64>(vb::Val(TxtCodice->text())))
        + QStringLiteral(" AND tab_enteRubrica='") + area() + QStringLiteral("'");
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Rubrica"),
                                  QStringLiteral("C"), gCondizione, Variant(), true, 2, gSrvGenerale.ProgID,
                                  gSrvGenerale.Oggetto);
    if (!riuscito(gEsitoUpdate)) {
        ui::msgBox(rubrica::MsgErroreCancella, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    // The form is emptied only once the delete has succeeded; after a failure the correspondent
    // stays on screen.
    SvuotaCampi();
    libero_ = false;
    duplicatiControllati_ = false;
    Carica_Nominativi();
    // With no correspondent shown, the detail frames and CmdVisualizza are disabled and the list
    // is enabled, leaving the choice of another row, a new correspondent or the exit.
    Frame4->setEnabled(false);
    Frame2->setEnabled(false);
    LwNomi->setEnabled(true);
    pubblica(QStringLiteral("ESCI;NUOVO"));
    CmdVisualizza->setEnabled(false);
    ScriviStato(rubrica::StatoGestione, 0);
}

} // namespace velmo::addressbook
