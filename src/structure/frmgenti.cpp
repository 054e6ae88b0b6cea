/*
 * Runs the form that edits organisational areas, one row of Tab_Enti at a time, and offers no
 * deletion. The area is identified by the text of TxtCodice itself, which is typed for a new row
 * and locked for a loaded one. pannello() hands the boxes to shared functions that show, empty,
 * check and collect them, while ELABORABOTT switches between the new, changed and cancelled
 * states. Registra relies on nuovo_ for the kind of write and on gCondizione for the row.
 */
#include "structure/frmgenti.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/testi.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/pannelloenti.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace genti_impl {

const QString TabellaEnti = QStringLiteral("Tab_Enti");
const QString StatoAnagrafica = QStringLiteral("Anagrafica Aree Organizzative Omogenee");

} // namespace genti_impl

using namespace genti_impl;

// There is no Cancella among the captions, and ELABORABOTT has no branch for it.
frmGEnti::frmGEnti()
    : EditorStruttura(NomeFrmGEnti,
                      Cornice{{QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                               QStringLiteral("Annulla")},
                              QStringLiteral("com_codcom,com_comune"), true, true})
{
    setCaption(QStringLiteral("Anagrafica Aree Organizzarive Omogenee"));
    costruisci();
    connect(CmdStart, &ui::CommandButton::Click, this, &frmGEnti::CmdStart_Click);
}

void frmGEnti::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 3, PicCampi);
    txtNome = casella(QStringLiteral("txtNome"), 120, PicCampi);
    txtCF = casella(QStringLiteral("txtCF"), 16, PicCampi);
    TxtPIva = casella(QStringLiteral("TxtPIva"), 11, PicCampi, false);
    txtDom = casella(QStringLiteral("txtDom"), 0, PicCampi);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, PicCampi, false);
    LBLDCom = etichettaDecodifica(QStringLiteral("LBLDCom"), PicCampi);
    TxtRegione = casella(QStringLiteral("TxtRegione"), 3, PicCampi, false);
    LBLRegione = etichettaDecodifica(QStringLiteral("LBLRegione"), PicCampi);
    TxtTel = casella(QStringLiteral("TxtTel"), 15, PicCampi, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 15, PicCampi, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 150, PicCampi, false);
    TxtPWD = casella(QStringLiteral("TxtPWD"), 20, PicCampi, false);
    // Masks the display only: text() still returns the characters typed.
    TxtPWD->setPasswordChar(QStringLiteral("*"));
    TxtPorta = casella(QStringLiteral("TxtPorta"), 5, PicCampi, false);
    TxtPOP = casella(QStringLiteral("TxtPOP"), 100, PicCampi, false);
    TxtSMTP = casella(QStringLiteral("TxtSMTP"), 100, PicCampi, false);
    // Unlike a closed list, this style also accepts typed text, so S and N are suggestions and the
    // control itself does not limit the value to them.
    CboPD = new ui::ComboBox(QStringLiteral("CboPD"), ui::ComboBox::DropdownCombo, PicCampi);
    CboSP = new ui::ComboBox(QStringLiteral("CboSP"), ui::ComboBox::DropdownCombo, PicCampi);
    for (ui::ComboBox* c : {CboPD, CboSP}) {
        c->addItem(QStringLiteral("S"));
        c->addItem(QStringLiteral("N"));
    }
    int riga = 0;
    riga = rigaCampo(g, riga, QStringLiteral("Codice AREA"), TxtCodice, 60);
    riga = rigaCampo(g, riga, QStringLiteral("Denominazione"), txtNome);
    riga = rigaCampo(g, riga, QStringLiteral("Codice Fiscale"), txtCF, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Partita IVA"), TxtPIva, 120);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo "), txtDom);
    riga = rigaDecodifica(g, riga, QStringLiteral("Comune"), TxtCCom, LBLDCom);
    riga = rigaDecodifica(g, riga, QStringLiteral("Regione"), TxtRegione, LBLRegione);
    riga = rigaCampo(g, riga, QStringLiteral("Telefono"), TxtTel, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Fax"), TxtFax, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    riga = rigaCampo(g, riga, QStringLiteral("Password"), TxtPWD, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Porta Server di Posta"), TxtPorta, 60);
    riga = rigaCampo(g, riga, QStringLiteral("Server POP"), TxtPOP);
    riga = rigaCampo(g, riga, QStringLiteral("Server SMTP"), TxtSMTP);
    riga = rigaCampo(g, riga, QStringLiteral("Gestione Protocollo Dipartimentale"), CboPD, 60);
    rigaCampo(g, riga, QStringLiteral("Scansione a posteriori"), CboSP, 60);
    g->setColumnStretch(2, 1);
    colonna->addWidget(PicCampi);

    CmdStart = new ui::CommandButton(QStringLiteral("CmdStart"), QStringLiteral("Visualizza Contatori Protocollo"), this);
    creaBottoni();
    colonna->addLayout(barraPulsanti(CmdStart, Bottoni));
    colonna->addStretch(1);
    collegaRicerche();
    CmdStart->setEnabled(false);
    // Must follow the creation of every box, because pannello() copies the pointers as they are at
    // that moment.
    SvuotaCampi();
    resize(760, 620);
}

void frmGEnti::Form_Unload(bool& cancel)
{
    (void)cancel;
    // The pointer is tested because the toolbar may not exist when the form is unloaded. cancel is
    // left alone, so this handler does not stop the closing.
    if (gBarra.Strumenti)
        gBarra.Strumenti->setVisible(false);
}

// ---------------------------------------------------------------- loading

void frmGEnti::Carica_Ente(const QString& codice)
{
    Procedura p(objectName(), QStringLiteral("Carica_Ente"));
    p.passo([&] {
        const Variant r = CaricaVettore(gConfig.PathProtocollo, istruzioneDettaglioEnte(codice), 0, 2, QStringLiteral("PROTOCOLLO"),
                                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // When no row comes back the method ends without a message of its own, and the form keeps
        // its former content and state.
        if (!r.isArray())
            return;
        mostraEnte(pannello(), r);
        // Last step of the load: it locks the code just shown and opens the other boxes.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

PannelloEnte frmGEnti::pannello() const
{
    // Matched by position, in the order of the panel and not of the screen: txtDom comes before
    // txtCF here, though the address row stands below the tax code. A swap between boxes of the
    // same type would compile and mix up the values.
    return {TxtCodice, txtNome, txtDom, TxtCCom, LBLDCom, TxtRegione, LBLRegione, txtCF, TxtPIva, TxtTel, TxtFax,
            TxtPosta, TxtPWD, CboPD, CboSP, TxtPOP, TxtSMTP, TxtPorta};
}

void frmGEnti::SvuotaCampi()
{
    svuotaEnte(pannello(), QStringLiteral("25"));
}

// ---------------------------------------------------------------- commands

void frmGEnti::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            // Emptied here as well, so that a new area starts without a code whatever svuotaEnte
            // does with this box.
            TxtCodice->clear();
            // The code can be typed only for a new area; the lock set by VARIAZIONE has to be
            // lifted before the focus goes there.
            TxtCodice->setLocked(false);
            PicCampi->setEnabled(true);
            TxtCodice->setFocus();
            nuovo_ = true;
            // An area not yet saved has no counters to show.
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(StatoAnagrafica, 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            // Ends the creation: a later REGISTRA would no longer write with "A".
            nuovo_ = false;
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(StatoAnagrafica, 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            // The same buttons as for a new area; what differs is the locked code and the active
            // counters button.
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            PicCampi->setEnabled(true);
            // The code is the key used by condizioneEnte and by the counters, so changing it on a
            // loaded row would point both at another area.
            TxtCodice->setLocked(true);
            // The focus goes to the name, the first box that can still be edited.
            txtNome->setFocus();
            CmdStart->setEnabled(true);
        }
    });
}

bool frmGEnti::Ctrl_Formale()
{
    const auto rifiuta = rifiutaCampo;
    // Tested first, so the search below never runs with an empty code.
    if (vb::Trim(TxtCodice->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il codice Ente"), TxtCodice);
    // The code is looked for as it will be stored: trimmed.
    if (nuovo_
        && !codiceLibero(QStringLiteral("SELECT ente_codice FROM Tab_Enti WHERE ente_codice='")
                             + RaddoppiaApici(vb::Trim(TxtCodice->text())) + u'\'',
                         QStringLiteral("Il codice specificato esiste già in archivio. Modificarlo e rieffettuare la "
                                        "registrazione."),
                         TxtCodice))
        return false;
    // A changed area gets here without the search for its code, which would find the area's own
    // row and refuse the save.
    return controllaEnte(pannello());
}

void frmGEnti::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICA Aree Organizzative Omogenee"), 1);
    // The fields are collected only after Ctrl_Formale has passed, and nuovo_ is handed over
    // because a new row and a changed one may need different fields.
    const Variant campi = campiEnte(pannello(), nuovo_);
    // The write takes its condition from this shared variable, so it must be set before
    // scriviTabella and not be left from an earlier record.
    gCondizione = condizioneEnte(TxtCodice->text());
    // On failure the method stops here, with the record still open and the typed data in place.
    if (!scriviTabella(TabellaEnti, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campi))
        return;
    // The counters button goes off together with the record; loading an area turns it on again.
    CmdStart->setEnabled(false);
    chiudiRecord(QStringLiteral("Gestione Anagrafica Aree Organizzative Omogenee"));
}

void frmGEnti::CmdStart_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdStart_Click"));
    p.passo([&] {
        // The department argument is empty because these counters belong to the whole area. The
        // name is trimmed for the text: " Area Nord " gives CONTATORI ENTE Area Nord.
        apriContatori(TxtCodice->text(), QString(), QStringLiteral("TAB_STARTPROTOCOLLO"),
                      QStringLiteral("CONTATORI ENTE ") + vb::Trim(txtNome->text()));
    });
}

} // namespace velmo::structure
