// FrmRecuperaProto: controls, life cycle, toolbar keys and clearing.

#include "recovery/frmrecuperaproto.h"

#include "registration/frmprotocollo_controlli.h"

#include "core/barra.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/variant/vb.h"

#include <QHBoxLayout>

namespace velmo::recovery {

using namespace velmo::core;

namespace frmrecuperaproto_impl {

// Gives the default for TxtAnnoProtocollo, in Form_Load and again after each SvuotaCampi.
QString annoCorrente()
{
    return QString::number(vb::Year(vb::Today()));
}

} // namespace frmrecuperaproto_impl

using namespace frmrecuperaproto_impl;

// The year box is created first because both the capitals loop and the row callback given to
// costruisci use the pointer. The tab order is set after costruisci has run.
FrmRecuperaProto::FrmRecuperaProto() : FormRecupero(NomeFrmRecuperaProto)
{
    setCaption(QStringLiteral("Recupero Protocolli"));
    TxtAnnoProtocollo = registration::frmprotocollo_layout::casellaCodice(QStringLiteral("TxtAnnoProtocollo"), FrP1, 5);
    // Four characters here and seven below match annoValido and sequenzaValida, so numeroRecupero
    // joins at most 4 + 7 = 11 characters.
    TxtAnnoProtocollo->setMaxLength(4);
    txtNumeroProtocollo->setMaxLength(7);
    // Year, number and date take every key as typed; the checks judge them.
    for (ui::TextBox* t : {TxtAnnoProtocollo, txtNumeroProtocollo, static_cast<ui::TextBox*>(DataProtocollo)})
        t->setCapitals(false);
    costruisci([this](QHBoxLayout* riga) {
        riga->addWidget(registration::frmprotocollo_layout::didascalia(Label, 0, QStringLiteral("Protocollo N. ro"), FrP1));
        riga->addWidget(TxtAnnoProtocollo);
        riga->addWidget(new ui::Label({}, QStringLiteral("-"), FrP1));
        riga->addWidget(txtNumeroProtocollo);
        riga->addSpacing(16);
        riga->addWidget(registration::frmprotocollo_layout::didascalia(Label, 1, QStringLiteral("Tipo"), FrP1));
        riga->addWidget(OptTipoProtocollo(0));
        riga->addWidget(OptTipoProtocollo(1));
        riga->addSpacing(16);
        riga->addWidget(registration::frmprotocollo_layout::didascalia(Label, 4, QStringLiteral("del"), FrP1));
        riga->addWidget(DataProtocollo);
        riga->addStretch(1);
    });
    // The array order is the keyboard order: each entry is linked to the one before it, so a new
    // control must be inserted at its place in this list.
    QWidget* ordine[] = {TxtAnnoProtocollo, txtNumeroProtocollo, OptTipoProtocollo(0), OptTipoProtocollo(1),
                         DataProtocollo, DataRicezione, OraRicezione, CmdMitt, CodiceMitDest, CodTipoDoc, Oggetto,
                         CodSedeRic, CodUfficio, CodOperatore, Check1, Text1, Text2, Annotazioni, LWClassifica,
                         CmdNClasse, CmdElimina};
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
}

// Keeps gBarra, ElencoTasti and the toolbar in step. Form_Activate rebuilds the toolbar from
// ElencoTasti, so keys set in any other way would be lost at the next activation.
void FrmRecuperaProto::impostaTasti(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    ElencoTasti = tasti.split(QLatin1Char(';'));
    setToolbarKeys(tasti);
}

void FrmRecuperaProto::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        // The controls inside the three frames take no input until the NUOVO branch of ELABORATBAR
        // enables them.
        FrP1->setEnabled(false);
        FrP2->setEnabled(false);
        Frame2->setEnabled(false);
    });
    p.passo([&] { posizionaCollegati(); });
    p.passo([&] { TxtAnnoProtocollo->setText(annoCorrente()); });
    p.passo([&] { impostaTasti(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] { ScriviStato(QStringLiteral("Recupero Protocolli "), 0); });
    p.passo([&] { AbilitaBtn(QString()); });
    p.passo([&] { registration::bloccaPerLivello(*this, gOperatore.Livello); });
    p.passo([&] { registration::frmprotocollo_layout::tipiConsentiti(OptTipoProtocollo, gOperatore.Abilitazioni, true); });
}

// The idle state is set on the first activation only. An operator who switches to another window
// in the middle of an entry would otherwise come back to "ESCI;NUOVO" and lose REGISTRA and
// ANNULLA.
void FrmRecuperaProto::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    if (!giaAttivato_) {
        p.passo([&] { impostaTasti(QStringLiteral("ESCI;NUOVO")); });
        p.passo([&] { ScriviStato(QStringLiteral("Recupero Protocolli "), 0); });
        p.passo([&] { AbilitaBtn(QString()); });
        p.passo([&] { posizionaCollegati(); });
        giaAttivato_ = true;
    }
    p.passo([&] { registration::bloccaPerLivello(*this, gOperatore.Livello); });
    // The toolbar (shown, every key visible, ElencoTasti enabled) is applied by the form
    // bridge on every activation.
    p.passo([&] { setToolbarKeys(ElencoTasti.join(QLatin1Char(';'))); });
}

void FrmRecuperaProto::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

// Used by both NUOVO and ANNULLA. It leaves NuovoProtocollo, the frames and the toolbar keys
// alone; each caller sets those for the state it enters.
void FrmRecuperaProto::SvuotaCampi()
{
    Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] {
        registration::frmprotocollo_layout::svuotaPerTipo(*this);
    });
    p.passo([&] {
        Check1->setValue(ui::CheckBox::Unchecked);
        decodifica().nascondi();
        LWClassifica->listItems().clear();
    });
    p.passo([&] { registration::frmprotocollo_layout::tipiConsentiti(OptTipoProtocollo, gOperatore.Abilitazioni, false); });
    p.passo([&] {
        // Unlocking on every clearing keeps a lock placed during the previous entry from carrying
        // over to the next one.
        CodOperatore->setLocked(false);
        CodUfficio->setLocked(false);
    });
    // The year goes in last, so none of the clearing above can overwrite it.
    p.passo([&] { TxtAnnoProtocollo->setText(annoCorrente()); });
}

// Moves the window between idle and entering. Keys are compared exactly and an unknown key does
// nothing. Registra_ProtocolloNumero also calls this with NUOVO after a successful save.
void FrmRecuperaProto::ELABORATBAR(const QString& key)
{
    if (key == u"ESCI") {
        Unload();
    } else if (key == u"NUOVO") {
        // Clearing comes before the defaults below, so that nothing it empties can undo them.
        SvuotaCampi();
        decodifica().nascondi();
        FrP1->setEnabled(true);
        FrP2->setEnabled(true);
        Frame2->setEnabled(true);
        // Set before the look-ups that follow, so code that asks nuovaRegistrazione() from here on
        // already sees a new entry.
        NuovoProtocollo = true;
        CmdAltri->setEnabled(false);
        // The operator's own department and office are proposed, department first because the
        // office look-up in Ctrl_Formale takes the department too.
        CodSedeRic->setText(gOperatore.Dipartimento);
        cercaCodice(CodSedeRic);
        CodUfficio->setText(gOperatore.Ufficio);
        cercaCodice(CodUfficio);
        // Option 0 is saved as "E" and shows "Mittente"; with option 1 chosen, or neither, the
        // caption is "Destinatario".
        CmdMitt->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
        CodOperatore->clear();
        DescOperatore->setCaption(QString());
        impostaTasti(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
        ScriviStato(QStringLiteral("Registrazione Protocollo da registro manuale"), 0);
        TxtAnnoProtocollo->setFocus();
    } else if (key == u"ANNULLA") {
        PicCollegati->setVisible(false);
        SvuotaCampi();
        decodifica().nascondi();
        // From here the state set up by NUOVO is undone: nuovaRegistrazione() answers false and
        // the frames close again.
        NuovoProtocollo = false;
        FrP1->setEnabled(false);
        FrP2->setEnabled(false);
        Frame2->setEnabled(false);
        AbilitaBtn(QString());
        impostaTasti(QStringLiteral("ESCI;NUOVO"));
        ScriviStato(QStringLiteral("Registrazione Protocollo da registro manuale"), 0);
    } else if (key == u"REGISTRA") {
        // No state change here: a refused check or a failed save leaves the window entering, with
        // the keys it had, so the operator can correct and retry.
        Registra_ProtocolloNumero();
    }
}

} // namespace velmo::recovery
