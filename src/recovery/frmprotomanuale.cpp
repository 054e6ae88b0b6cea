// FrmProtoManuale: the paper entry's fields, life cycle, toolbar keys and clearing.

#include "recovery/frmprotomanuale.h"

#include "registration/frmprotocollo_controlli.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace velmo::recovery {

using namespace velmo::core;
using namespace registration::frmprotocollo_layout;

namespace protomanuale_impl {

// Builds the window for transcribing a paper register entry and moves it between its states. The
// constructor passes its own header and first rows to costruisci, then sets the tab order.
// ELABORATBAR receives the toolbar keys: NUOVO clears and opens the fields, REGISTRA hands over to
// Registra_Protocollo, which sends VARIAZIONE back after a successful save, and ANNULLA returns to
// idle. NuovaRegistrazione tells the save whether it creates a registration or repeats one, and
// TastiForm keeps the current key list so that an activation can put it back.
const QString StatoForm = QStringLiteral("Registrazione Protocollo da registro manuale");
// Shown when NUOVO gets no date and time from the server; the command then ends before filling in
// the dates.
const QString MsgOrologio = QStringLiteral(
    "Contattare il sistemista! Impossibile interagire con il server per l'acquisizione della data ed ora "
    "dell'operazione.");

} // namespace protomanuale_impl

using namespace protomanuale_impl;

FrmProtoManuale::FrmProtoManuale() : FormRecupero(NomeFrmProtoManuale)
{
    setCaption(QStringLiteral("Recupero Protocolli da Registro Manuale"));
    // The operator cannot type the general number or its date: both are filled in by code, from
    // the server's clock at NUOVO and from the server's answer at the save. The base constructor
    // has already created them, so they can be locked before costruisci.
    txtNumeroProtocollo->setLocked(true);
    DataProtocollo->setLocked(true);
    costruisci(
        [this](QHBoxLayout* riga) {
            riga->addWidget(OptTipoProtocollo(0));
            riga->addWidget(OptTipoProtocollo(1));
            riga->addSpacing(16);
            riga->addWidget(didascalia(Label, 0, QStringLiteral("Protocollo N."), FrP1));
            riga->addWidget(txtNumeroProtocollo);
            riga->addWidget(didascalia(Label, 1, QStringLiteral("del"), FrP1));
            riga->addWidget(DataProtocollo);
            riga->addStretch(1);
        },
        [this](QGridLayout* g, int& r) {
            // costruisciDati creates FrP2 before it calls this function, so the fields can already
            // take it as their parent.
            TxtAnno = casellaCodice(QStringLiteral("TxtAnno"), FrP2, 4);
            TxtAnno->setMaxLength(4);
            TxtidReg = casellaCodice(QStringLiteral("TxtidReg"), FrP2, 4);
            TxtidReg->setMaxLength(4);
            TxtNumReg = casellaCodice(QStringLiteral("TxtNumReg"), FrP2, 3);
            TxtNumReg->setMaxLength(3);
            TxtNProtoEme = casellaCodice(QStringLiteral("TxtNProtoEme"), FrP2, 8);
            TxtNProtoEme->setMaxLength(7);
            TxtDProtoEme = casellaData(QStringLiteral("TxtDProtoEme"), FrP2, 10);
            // The identifier's key handler applies the capitals rule; the others take
            // every key as typed, the checks judge them.
            for (ui::TextBox* t : {TxtAnno, TxtidReg, TxtNumReg, TxtNProtoEme, static_cast<ui::TextBox*>(TxtDProtoEme)})
                t->setCapitals(false);
            auto* registro = new QHBoxLayout;
            registro->setSpacing(6);
            registro->addWidget(didascalia(Label, 15, QStringLiteral("anno"), FrP2));
            registro->addWidget(TxtAnno);
            registro->addWidget(didascalia(Label, 16, QStringLiteral("identificativo"), FrP2));
            registro->addWidget(TxtidReg);
            registro->addWidget(didascalia(Label, 17, QStringLiteral("progressivo"), FrP2));
            registro->addWidget(TxtNumReg);
            registro->addStretch(1);
            g->addWidget(didascalia(Label, 20, QStringLiteral("Registro cartaceo"), FrP2), r, 0);
            // The caption and its fields share a row, so r advances only with the second of the
            // two. Coming in as 0, it puts the paper register on row 0 and the emergency number on
            // row 1, and goes back as 2, where the document fields begin.
            g->addLayout(registro, r++, 1, 1, 3);
            auto* emergenza = new QHBoxLayout;
            emergenza->setSpacing(6);
            emergenza->addWidget(TxtNProtoEme);
            emergenza->addWidget(didascalia(Label, 19, QStringLiteral("del"), FrP2));
            emergenza->addWidget(TxtDProtoEme);
            emergenza->addStretch(1);
            g->addWidget(didascalia(Label, 18, QStringLiteral("Prot. emergenza N."), FrP2), r, 0);
            g->addLayout(emergenza, r++, 1, 1, 3);
            for (int i : {18, 20})
                Label(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        });
    // Connected here and not in collega because the field belongs to this window alone, and only
    // after costruisci, which creates it.
    connect(TxtidReg, &ui::TextBox::KeyPress, this, &FrmProtoManuale::TxtidReg_KeyPress);
    // The order in which Tab visits the controls. The general number and date are left out because
    // they are locked. All the pointers must be set, so this stays after costruisci.
    QWidget* ordine[] = {OptTipoProtocollo(0), OptTipoProtocollo(1), TxtAnno, TxtidReg, TxtNumReg, TxtNProtoEme,
                         TxtDProtoEme, DataRicezione, OraRicezione, CmdMitt, CodiceMitDest, CodTipoDoc, Oggetto,
                         CodSedeRic, CodUfficio, CodOperatore, Check1, Text1, Text2, Annotazioni, LWClassifica,
                         CmdNClasse, CmdElimina};
    // Each call puts one control right after its predecessor, so the pairs must run from first to
    // last; 23 controls take 22 calls.
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
}

// Keeps three holders of the key list in step: the shared toolbar state, this window's own copy
// and the toolbar shown. "ESCI;NUOVO" is stored as two items, which Form_Activate joins back into
// the same string.
void FrmProtoManuale::impostaTasti(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    TastiForm = tasti.split(QLatin1Char(';'));
    setToolbarKeys(tasti);
}

// Changes captions for one value of CodiceASL only and can be repeated without harm. Label(10), an
// element of the caption array, and Label10 are two different controls.
void FrmProtoManuale::rinominaEtichette()
{
    if (gParametri.CodiceASL != u"391")
        return;
    Label(9)->setCaption(QStringLiteral("Unità Operativa"));
    Label(10)->setCaption(QStringLiteral("Ufficio"));
    Label10->setCaption(QStringLiteral("U. Operativa"));
}

// Locking stops typing but leaves the text in place, so the check and the save can still read it.
// It is needed after a registration because FrP2 itself stays enabled then.
void FrmProtoManuale::bloccaEntrata(bool bloccata)
{
    for (ui::TextBox* t : {TxtAnno, TxtidReg, TxtNumReg, TxtNProtoEme, static_cast<ui::TextBox*>(TxtDProtoEme)})
        t->setLocked(bloccata);
}

// ---------------------------------------------------------------- life cycle

void FrmProtoManuale::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    // Disabling a frame disables the controls inside it, so nothing in these three can be edited
    // until NUOVO.
    p.passo([&] {
        FrP1->setEnabled(false);
        FrP2->setEnabled(false);
        Frame2->setEnabled(false);
    });
    p.passo([&] { posizionaCollegati(); });
    p.passo([&] { rinominaEtichette(); });
    p.passo([&] { registration::bloccaPerLivello(*this, gOperatore.Livello); });
    p.passo([&] { tipiConsentiti(OptTipoProtocollo, gOperatore.Abilitazioni, true); });
}

void FrmProtoManuale::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // Only the first activation sets the idle keys. Coming back during an entry must keep
    // "ESCI;REGISTRA;ANNULLA", which the last step takes from TastiForm.
    if (!attivato_) {
        p.passo([&] { impostaTasti(QStringLiteral("ESCI;NUOVO")); });
        p.passo([&] { ScriviStato(QStringLiteral("Registrazione Protocolli da registro manuale"), 0); });
        p.passo([&] { AbilitaBtn(QString()); });
        p.passo([&] { posizionaCollegati(); });
        attivato_ = true;
    }
    p.passo([&] { registration::bloccaPerLivello(*this, gOperatore.Livello); });
    p.passo([&] { rinominaEtichette(); });
    // The toolbar (shown, every key visible, TastiForm enabled) is applied by the form
    // bridge on every activation; the links panel's own list stays until another is set.
    p.passo([&] { setToolbarKeys(TastiForm.join(QLatin1Char(';'))); });
}

void FrmProtoManuale::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

// The key arrives by reference: writing it back replaces the typed character.
void FrmProtoManuale::TxtidReg_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
}

// Used by both NUOVO and ANNULLA. It leaves NuovaRegistrazione and the frames' enabled state
// alone, so the caller sets those itself.
void FrmProtoManuale::SvuotaCampi()
{
    Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] { svuotaPerTipo(*this); });
    p.passo([&] {
        Check1->setValue(ui::CheckBox::Unchecked);
        decodifica().nascondi();
        LWClassifica->listItems().clear();
    });
    p.passo([&] { tipiConsentiti(OptTipoProtocollo, gOperatore.Abilitazioni, false); });
    // Both codes are unlocked so that a lock left by the previous registration does not carry
    // over.
    p.passo([&] {
        CodOperatore->setLocked(false);
        CodUfficio->setLocked(false);
    });
}

// ---------------------------------------------------------------- toolbar keys

void FrmProtoManuale::ELABORATBAR(const QString& key)
{
    // Each step runs on its own: the command tests its outcome itself.
    const auto passo = [](auto&& f) {
        // A throw ends its own step only. Statements grouped in one step depend on each other: if
        // setText fails, the lookup that follows it is skipped, but the next step still runs.
        try {
            f();
        } catch (...) {
        }
    };
    // Keys are compared exactly, capitals included; one that matches no branch has no effect.
    if (key == u"ESCI") {
        Unload();
    } else if (key == u"NUOVO") {
        passo([&] { SvuotaCampi(); });
        passo([&] { decodifica().nascondi(); });
        passo([&] {
            FrP1->setEnabled(true);
            FrP2->setEnabled(true);
            Frame2->setEnabled(true);
        });
        // From here REGISTRA creates a registration: it takes number and date from the answer and
        // sends the classification rows.
        NuovaRegistrazione = true;
        // NUOVO can follow a completed registration, which left these fields locked.
        passo([&] { bloccaEntrata(false); });
        passo([&] { CmdAltri->setEnabled(false); });
        // Proposes the operator's own department, and in the next step the office, and looks each
        // code up as if it had been typed.
        passo([&] {
            CodSedeRic->setText(gOperatore.Dipartimento);
            cercaCodice(CodSedeRic);
        });
        passo([&] {
            CodUfficio->setText(gOperatore.Ufficio);
            cercaCodice(CodUfficio);
        });
        // Stays false both when the query throws and when it returns no element, so one test
        // covers the two cases.
        bool letto = false;
        passo([&] {
            // The database dialects name the current time differently. Only the last seven
            // characters of the ProgID count, in any case: one ending in "Brisant" gets getdate(),
            // any other NOW().
            const QString istruzione = gSrvGenerale.ProgID.toUpper().right(7) == u"BRISANT"
                ? QStringLiteral("SELECT getdate() ")
                : QStringLiteral("SELECT NOW() ");
            Risultato = CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzione, 0, 2, QStringLiteral("PROTOCOLLO"),
                                      gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
            letto = Risultato.isArray() && Risultato.count() > 0;
        });
        if (!letto) {
            ui::msgBox(MsgOrologio);
            return;
        }
        passo([&] {
            // One reading fills all three fields, so date and time agree. lbound gives the first
            // element whatever the array's base.
            const QDateTime v = vb::CDate(Risultato.at(Risultato.lbound()));
            DataRegistrazione->setText(vb::dataGGMMAAAA(v));
            DataProtocollo->setText(vb::dataGGMMAAAA(v));
            OraProtocollo->setText(vb::oraHHNNSS(v));
        });
        passo([&] {
            CmdMitt->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente")
                                                              : QStringLiteral("Destinatario"));
            CodOperatore->clear();
            DescOperatore->setCaption(QString());
        });
        passo([&] { impostaTasti(QStringLiteral("ESCI;REGISTRA;ANNULLA")); });
        passo([&] { ScriviStato(StatoForm, 0); });
        // Focus comes last, once FrP2 is enabled: a disabled field cannot take it.
        passo([&] { TxtAnno->setFocus(); });
    } else if (key == u"ANNULLA") {
        passo([&] { PicCollegati->setVisible(false); });
        passo([&] { SvuotaCampi(); });
        passo([&] { decodifica().nascondi(); });
        NuovaRegistrazione = false;
        passo([&] { bloccaEntrata(false); });
        // The same three frames that Form_Load disables, so cancelling ends in the starting state.
        passo([&] {
            FrP1->setEnabled(false);
            FrP2->setEnabled(false);
            Frame2->setEnabled(false);
        });
        passo([&] { AbilitaBtn(QString()); });
        passo([&] { impostaTasti(QStringLiteral("ESCI;NUOVO")); });
        passo([&] { ScriviStato(StatoForm, 0); });
    } else if (key == u"REGISTRA") {
        // On success this call comes back into ELABORATBAR with VARIAZIONE before it returns.
        Registra_Protocollo();
    } else if (key == u"VARIAZIONE") {
        // Sent by Registra_Protocollo after a successful save. With the flag off, the next
        // REGISTRA repeats the save under the number already given.
        NuovaRegistrazione = false;
        passo([&] { decodifica().nascondi(); });
        passo([&] { impostaTasti(QStringLiteral("NUOVO;ESCI;ANNULLA;REGISTRA")); });
        passo([&] { AbilitaBtn(QStringLiteral("0;1;2;3")); });
        passo([&] { CmdAltri->setEnabled(true); });
        // The registration keeps the paper entry it was made from.
        passo([&] { bloccaEntrata(true); });
        passo([&] {
            // The type, number and date are closed once registered, while the document data stay
            // open for changes.
            FrP1->setEnabled(false);
            FrP2->setEnabled(true);
            // After setEnabled(true) a widget still reports itself disabled if one of its parents
            // is, and the focus call would then be useless.
            if (FrP2->isEnabled())
                TxtAnno->setFocus();
        });
    }
}

} // namespace velmo::recovery
