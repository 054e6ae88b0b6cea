/*
 * Shows, creates, changes and deletes one office of the area and department given by the header
 * boxes. Carica_Ufficio reads a row into the fields and then raises VARIAZIONE, while NUOVO starts
 * from empty fields; ELABORABOTT sets locks and buttons for each state. The field widgets travel
 * together as the PannelloUfficio built by pannello(), which the shared functions use to show,
 * empty, check and collect them. Registra and Cancella set the shared gCondizione just before
 * writing, and nuovo_ decides between adding and rewriting.
 */
#include "structure/frmguffici.h"

#include "core/barra.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/pannellouffici.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace guffici_impl {

const QString TabellaUffici = QStringLiteral("Tab_Uffici");

} // namespace guffici_impl

using namespace guffici_impl;

FrmGUffici::FrmGUffici()
    : EditorStruttura(NomeFrmGUffici,
                      Cornice{{QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                               QStringLiteral("Cancella"), QStringLiteral("Annulla")},
                              QStringLiteral("com_codcom,com_comune"), false, true})
{
    setCaption(QStringLiteral("Anagrafica Uffici"));
    costruisci();
}

// Builds the window from top to bottom. The layout helpers take widgets that already exist, so
// each box is made before the row that holds it.
void FrmGUffici::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* testa = new QGridLayout;
    TxtEnte = casellaIntestazione(QStringLiteral("TxtEnte"), this);
    txtDipartimento = casellaIntestazione(QStringLiteral("txtDipartimento"), this);
    // rigaCampo returns the row for the next field, so the nested call places the area first and
    // passes the following row on for the department.
    rigaCampo(testa, rigaCampo(testa, 0, QStringLiteral("Area O. O."), TxtEnte), QStringLiteral("Dipartimento"),
              txtDipartimento);
    testa->setColumnStretch(2, 1);
    colonna->addLayout(testa);

    auto* cornice = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Ufficio"), this);
    auto* dentro = new QVBoxLayout(cornice);
    // Holds all the detail fields, so enabling or disabling this one box acts on them together;
    // the header boxes stay outside it.
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), cornice);
    dentro->addWidget(PicCampi);
    auto* g = new QGridLayout(PicCampi);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 5, PicCampi);
    txtNome = casella(QStringLiteral("txtNome"), 160, PicCampi);
    txtDom = casella(QStringLiteral("txtDom"), 60, PicCampi);
    TxtCivico = casella(QStringLiteral("TxtCivico"), 6, PicCampi);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, PicCampi, false);
    LBLDCom = etichettaDecodifica(QStringLiteral("LBLDCom"), PicCampi);
    TxtTel = casella(QStringLiteral("TxtTel"), 15, PicCampi, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 15, PicCampi, false);
    TxtResp = casella(QStringLiteral("TxtResp"), 50, PicCampi);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100, PicCampi, false);
    TxtDataA = casella(QStringLiteral("TxtDataA"), 10, PicCampi, false);
    txtDataF = casella(QStringLiteral("txtDataF"), 10, PicCampi, false);
    // A drop-down list accepts no free text, so the value is one of these two entries. NUOVO
    // relies on "NO" being among them.
    CboAttivo = new ui::ComboBox(QStringLiteral("CboAttivo"), ui::ComboBox::DropdownList, PicCampi);
    CboAttivo->addItem(QStringLiteral("SI"));
    CboAttivo->addItem(QStringLiteral("NO"));
    int riga = 0;
    riga = rigaCampo(g, riga, QStringLiteral("Codice"), TxtCodice, 80);
    riga = rigaCampo(g, riga, QStringLiteral("Denominazione"), txtNome);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo"), txtDom);
    riga = rigaCampo(g, riga, QStringLiteral("N."), TxtCivico, 70);
    riga = rigaDecodifica(g, riga, QStringLiteral("Comune"), TxtCCom, LBLDCom);
    riga = rigaCampo(g, riga, QStringLiteral("Telefono"), TxtTel, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Fax"), TxtFax, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Responsabile"), TxtResp);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    riga = rigaCampo(g, riga, QStringLiteral("Data attivazione"), TxtDataA, 100);
    riga = rigaCampo(g, riga, QStringLiteral("Data Chiusura"), txtDataF, 100);
    rigaCampo(g, riga, QStringLiteral("Chiuso"), CboAttivo, 70);
    g->setColumnStretch(2, 1);
    colonna->addWidget(cornice);

    // Must come before the next line, which reads Bottoni to lay the buttons out.
    creaBottoni();
    colonna->addLayout(barraPulsanti(nullptr, Bottoni));
    colonna->addStretch(1);
    collegaRicerche();
    resize(760, 560);
}

void FrmGUffici::Form_Load()
{
    gBarra.TastiAttivi = QStringLiteral("ESCI;NUOVO");
    PicCampi->setEnabled(true);
}

void FrmGUffici::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

// ---------------------------------------------------------------- loading

PannelloUfficio FrmGUffici::pannello() const
{
    // The values are matched to the structure by position, and most are text boxes of the same
    // type. Two of them swapped would still compile and put data in the wrong field, so keep this
    // order in step with the structure.
    return {TxtCodice, txtNome, txtDom, TxtCivico, TxtCCom, LBLDCom, TxtTel, TxtFax, TxtResp, TxtPosta, TxtDataA, txtDataF,
            CboAttivo};
}

// Loads the office for the area and department in the header, so those must be set first. When no
// row is found a message is shown and the fields and buttons stay as they were.
void FrmGUffici::Carica_Ufficio(const QString& ufficio)
{
    Procedura p(objectName(), QStringLiteral("Carica_Ufficio"));
    p.passo([&] {
        const Variant r = primaRiga(istruzioneDettaglioUfficio(ente(), dipartimento(), ufficio));
        if (!r.isArray()) {
            ui::msgBox(QStringLiteral("Errore nella visualizzazione dei dati dell'ufficio."));
            return;
        }
        // The fields are filled before VARIAZIONE locks the code and moves the focus to the name.
        mostraUfficio(pannello(), r);
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

void FrmGUffici::SvuotaCampi()
{
    svuotaUfficio(pannello());
}

// ---------------------------------------------------------------- commands

void FrmGUffici::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            // On a new office neither date can be typed, while the code can. In the change state
            // the closing date opens and the code is locked.
            TxtDataA->setLocked(true);
            txtDataF->setLocked(true);
            CboAttivo->setText(QStringLiteral("NO"));
            PicCampi->setEnabled(true);
            TxtCodice->setLocked(false);
            TxtCodice->setFocus();
            nuovo_ = true;
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafica Uffici"), 0);
        } else if (tasto == u"ANNULLA") {
            // Drops whatever was typed without asking and leaves only ESCI and NUOVO.
            SvuotaCampi();
            nuovo_ = false;
            AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(QStringLiteral("Anagrafica Uffici"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            PicCampi->setEnabled(true);
            TxtDataA->setLocked(true);
            txtDataF->setLocked(false);
            // The code is part of the condition that finds the row, so it must not change while an
            // existing office is edited.
            TxtCodice->setLocked(true);
            txtNome->setFocus();
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
    });
}

// nuovo_ is passed on because the check is told whether the office is being created or changed.
bool FrmGUffici::Ctrl_Formale()
{
    return controllaUfficio(pannello(), nuovo_, ente());
}

// Built from the code currently in the box, and used alike for saving and deleting.
QString FrmGUffici::condizione() const
{
    return condizioneUfficio(ente(), dipartimento(), TxtCodice->text());
}

void FrmGUffici::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICA UFFICIO"), 1);
    // scriviTabella is not given the condition as an argument; it is left in this shared variable,
    // so nothing else may set it in between.
    gCondizione = condizione();
    // "A" adds the office and "R" rewrites the existing one. If the write fails the method returns
    // with the fields untouched, and neither the success message nor the return to idle takes
    // place.
    if (!scriviTabella(TabellaUffici, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"),
                       campiUfficio(pannello(), ente(), dipartimento())))
        return;
    ui::msgBox(MsgSalvataggioOk);
    chiudiRecord(QStringLiteral("Gestione Anagrafica Uffici"));
}

// Despite the name, true means the office is not in use and may be deleted. Cancella stops on
// false.
bool FrmGUffici::VerificaSeUsato()
{
    return nonUsato(lettureUsoUfficio(ente(), TxtCodice->text()), MsgUfficioUsato);
}

// The usage check comes first, so the operator is not asked to confirm a delete that would be
// refused.
void FrmGUffici::Cancella()
{
    if (!VerificaSeUsato())
        return;
    gCondizione = condizione();
    // Asks the question and deletes in one call. Unless it returns true the record stays on screen
    // as it was.
    if (!cancellaDopoDomanda(TabellaUffici, QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Ufficio Corrente")))
        return;
    chiudiRecord(QStringLiteral("Gestione Anagrafica Uffici"));
}


} // namespace velmo::structure
