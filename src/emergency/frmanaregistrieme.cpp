/*
 * Runs the window that lists the emergency registers and lets the operator add, change or delete
 * one. Button presses and the window's own changes of state go through ELABORABOTT, which sets the
 * enabled buttons, the locked boxes and NuovoRegistro together. The text boxes are the working
 * copy of the record: chiave() reads the key from them for saving, for the checks and for
 * deletion. Saving goes through Ctrl_Formale and then RegistraRegistro, while deletion first asks
 * VerificaSeUsato whether the register is in use.
 */
#include "emergency/frmanaregistrieme.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::emergency {

using namespace velmo::core;

namespace anaregistri_impl {

const QString TastiIniziali = QStringLiteral("ESCI;NUOVO;AVVIA RICERCA");
const QString Stato = QStringLiteral("Gestione Anagrafe Registri di Emergenza");
// Ties the lookup list registered in costruisci to the call in cercaPostazione; both must use the
// same tag.
const QString TagPostazioni = QStringLiteral("1");

} // namespace anaregistri_impl

using namespace anaregistri_impl;

frmAnaRegistriEme::frmAnaRegistriEme() : FormEmergenza(NomeFrmAnaRegistriEme)
{
    setCaption(QStringLiteral("Anagrafe Registri di Emergenza"));
    // Must come before the connections, which need the controls it creates.
    costruisci();
    connect(LwAperture, &ui::ListView::DblClick, this, &frmAnaRegistriEme::LwAperture_DblClick);
    connect(TxtIdReg, &ui::TextBox::KeyPress, this, &frmAnaRegistriEme::TxtIdReg_KeyPress);
    connect(TxtIdReg, &ui::TextBox::DblClick, this, &frmAnaRegistriEme::TxtIdReg_DblClick);
    connect(TxtCodice, &ui::TextBox::KeyPress, this, &FormEmergenza::maiuscole);
    connect(TxtTreg, &ui::TextBox::KeyPress, this, &FormEmergenza::maiuscole);
}

void frmAnaRegistriEme::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    Label1 = intestazione(QStringLiteral("ANAGRAFE  REGISTRI  DI  EMERGENZA"));
    colonna->addWidget(Label1);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Ricerca Registri"), this);
    auto* ricerca = new QHBoxLayout(Frame1);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Relativi all'anno:"), Frame1);
    txtanno = casella(QStringLiteral("txtanno"), 4, Frame1, 60);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Identificati dal codice:"), Frame1);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 4, Frame1, 60);
    Check1 = new ui::CheckBox(QStringLiteral("Check1"), QStringLiteral("Cartacei"), Frame1);
    Check2 = new ui::CheckBox(QStringLiteral("Check2"), QStringLiteral("Telematici"), Frame1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, txtanno, Label3, TxtCodice, Check1, Check2})
        ricerca->addWidget(w);
    ricerca->addStretch(1);
    // The buttons are created together but placed apart: the search button goes in the filter row,
    // the other four at the foot of the window.
    creaBottoni({QStringLiteral("Nuovo"), QStringLiteral("Registra"), QStringLiteral("Cancella"),
                 QStringLiteral("Esci"), QStringLiteral("Avvia Ricerca")});
    ricerca->addWidget(Bottoni(AvviaRicerca));
    colonna->addWidget(Frame1);

    LwAperture = new ui::ListView(QStringLiteral("LwAperture"), this);
    LwAperture->setMinimumHeight(200);
    colonna->addWidget(LwAperture, 1);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* d = new QGridLayout(PicCampi);
    TxtAReg = casella(QStringLiteral("TxtAReg"), 4, PicCampi, 60);
    TxtTreg = casella(QStringLiteral("TxtTreg"), 1, PicCampi, 30);
    TxtIdReg = casella(QStringLiteral("TxtIdReg"), 4, PicCampi, 60);
    TxtNreg = casella(QStringLiteral("TxtNreg"), 4, PicCampi, 60);
    // The operator cannot type the progressive number: it comes from the archive row or from the
    // server's answer to a registration.
    TxtNreg->setLocked(true);
    NoteA = new ui::TextArea(QStringLiteral("NoteA"), PicCampi);
    NoteA->setMaxLength(255);
    NoteA->setMaximumHeight(70);
    DataA = casella(QStringLiteral("DataA"), 10, PicCampi, 100);
    Ora = casella(QStringLiteral("Ora"), 5, PicCampi, 60);
    auto* registro = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtAReg, TxtTreg, TxtIdReg, TxtNreg})
        registro->addWidget(w);
    registro->addStretch(1);
    d->addWidget(new ui::Label(QStringLiteral("Label8"), QStringLiteral("Registro"), PicCampi), 0, 0);
    d->addLayout(registro, 0, 1, 1, 3);
    d->addWidget(new ui::Label(QStringLiteral("Label3D"), QStringLiteral("Descrizione"), PicCampi), 1, 0, Qt::AlignTop);
    d->addWidget(NoteA, 1, 1, 1, 3);
    d->addWidget(new ui::Label(QStringLiteral("Label0"), QStringLiteral("Data istituzione"), PicCampi), 2, 0);
    d->addWidget(DataA, 2, 1, Qt::AlignLeft);
    d->addWidget(new ui::Label(QStringLiteral("Label1O"), QStringLiteral("Ora istituzione"), PicCampi), 2, 2);
    d->addWidget(Ora, 2, 3, Qt::AlignLeft);
    d->setColumnStretch(1, 1);
    colonna->addWidget(PicCampi);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    for (int i : {Nuovo, Registra, Cancella, Esci})
        pulsanti->addWidget(Bottoni(i));
    colonna->addLayout(pulsanti);

    creaListDecod();
    using C = ListaDecodifica::Campo;
    // Needs the list made by creaListDecod just above and the TxtIdReg box, so it stays at the end
    // of the building.
    decod_->registra(C{TagPostazioni, TxtIdReg, nullptr, {4, 50, false, false}, 10.0, 8, true, TxtIdReg, true});
    resize(820, 600);
}

// Reflects what the boxes hold at the moment of the call, not the row that was loaded. The two
// agree while a register is being changed because its key boxes are locked.
ChiaveRegistro frmAnaRegistriEme::chiave() const
{
    return {gOperatore.Ente, TxtAReg->text(), TxtTreg->text(), TxtIdReg->text(), TxtNreg->text()};
}

// ---------------------------------------------------------------- life cycle

void frmAnaRegistriEme::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        gBarra.TastiAttivi = TastiIniziali;
        // With the current year and both kinds ticked, the first search lists this year's paper
        // and telematic registers.
        txtanno->setText(QString::number(vb::Year(vb::Now())));
        Check1->setValue(ui::CheckBox::Checked);
        Check2->setValue(ui::CheckBox::Checked);
        // The detail stays closed until the operator starts a new register or opens one from the
        // list.
        PicCampi->setEnabled(false);
        NuovoRegistro = false;
    });
}

// The first search runs here, using the filters that Form_Load has already set.
void frmAnaRegistriEme::primaAttivazione()
{
    AbilitaBott(TastiIniziali);
    ScriviStato(QStringLiteral("Gestione Anagrafe Registri Emergenza"), 0);
    CaricaFlex();
}

void frmAnaRegistriEme::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        // Checked before the list is cleared, so a wrong year leaves the previous rows on view. An
        // empty year is accepted.
        if (!annoAccettato(*txtanno))
            return;
        LwAperture->listItems().clear();
        sql_ = istruzioneElencoRegistri(gOperatore.Ente, txtanno->text(), TxtCodice->text(),
                                        Check1->value() == ui::CheckBox::Checked,
                                        Check2->value() == ui::CheckBox::Checked);
        // Headings and widths are parallel lists of five entries; a column added to one must be
        // added to the other and to the query. The double-click handler relies on the first two
        // columns.
        CaricaElencoProtocollo(
            *LwAperture, sql_,
            QStringLiteral("Identificativo Registro;Progr.;Descrizione;Data Istituzione;Ora Istituzione"),
            QStringLiteral("14;7;45;10;7"));
    });
}

void frmAnaRegistriEme::SvuotaCampi()
{
    for (ui::TextBox* t : {TxtAReg, TxtTreg, TxtIdReg, TxtNreg, DataA, Ora})
        t->clear();
    NoteA->clear();
}

// ---------------------------------------------------------------- list

void frmAnaRegistriEme::LwAperture_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwAperture_DblClick"));
    p.passo([&] {
        // A double-click with no row chosen does nothing.
        const ui::ListItem* voce = RigaScelta(*LwAperture);
        if (!voce)
            return;
        // The row's first column and the progressive number beside it are enough to find the
        // register again.
        sql_ = istruzioneRegistro(gOperatore.Ente, voce->text(), voce->subItem(1));
        const Variant r = CaricaVettore(QStringLiteral("PROTOCOLLO"), sql_, 0, 2, QStringLiteral("PROTOCOLLO"),
                                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // The boxes below take elements 1 to 7, so a shorter answer is treated as a register that
        // is not there.
        if (!r.isArray() || r.ubound() < 7) {
            ui::msgBox(QStringLiteral("Errore! Il registro richiesto non è presente in archivio."));
            return;
        }
        TxtAReg->setText(r.at(1).text());
        TxtTreg->setText(r.at(2).text());
        TxtIdReg->setText(r.at(3).text());
        TxtNreg->setText(r.at(4).text());
        NoteA->setText(r.at(5).text());
        DataA->setText(r.at(6).text());
        Ora->setText(r.at(7).text());
        // Not a button but an internal state: it comes after the boxes are filled because it locks
        // the key just loaded.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

// ---------------------------------------------------------------- workstation lookup

void frmAnaRegistriEme::TxtIdReg_KeyPress(int& keyAscii)
{
    // Enter starts the lookup for either kind of register, while a double-click does so only when
    // the type is T.
    if (invio(keyAscii))
        cercaPostazione();
}

void frmAnaRegistriEme::TxtIdReg_DblClick()
{
    if (TxtTreg->text() == QLatin1String("T"))
        cercaPostazione();
}

void frmAnaRegistriEme::cercaPostazione()
{
    Procedura p(objectName(), QStringLiteral("TxtIdReg_KeyPress"));
    p.passo([&] {
        // What has been typed so far is passed to the query, so the lookup can start from a partly
        // filled box.
        sql_ = istruzionePostazioni(gOperatore.Ente, TxtIdReg->text());
        const Variant righe = Caricadati(QStringLiteral("PROTOCOLLO"), sql_, gSrvGenerale.ProgID,
                                         gSrvGenerale.Oggetto, 2);
        decod_->decodifica(TagPostazioni, righe, nullptr);
    });
}

// ---------------------------------------------------------------- buttons

void frmAnaRegistriEme::ELABORABOTT(const QString& tasto)
{
    // Each branch sets the state it needs instead of relying on the previous one. NUOVO unlocks
    // the key boxes and VARIAZIONE locks them; both open the detail panel and set NuovoRegistro,
    // which decides how a later REGISTRA is checked and sent.
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"AVVIA RICERCA") {
            PicCampi->setEnabled(false);
            // The list is reloaded before the detail is emptied, so the boxes do not go on showing
            // a register that the new search may have left out.
            CaricaFlex();
            SvuotaCampi();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            PicCampi->setEnabled(true);
            const QDateTime adesso = vb::Now();
            TxtAReg->setText(QString::number(adesso.date().year()));
            DataA->setText(vb::dataGGMMAAAA(adesso));
            // Keeps the first five characters of the time, as many as the Ora box is made for.
            Ora->setText(vb::Left(vb::oraHHNNSS(adesso), 5));
            // The boxes may still be locked from a register opened earlier.
            for (ui::TextBox* t : {TxtAReg, TxtTreg, TxtIdReg})
                t->setLocked(false);
            TxtAReg->setFocus();
            NuovoRegistro = true;
            // CANCELLA is left out because the new register has no archive row yet.
            AbilitaBott(QStringLiteral("ESCI;REGISTRA;AVVIA RICERCA"));
            ScriviStato(Stato, 0);
        } else if (tasto == u"REGISTRA") {
            // Nothing is sent unless every check has passed.
            if (Ctrl_Formale())
                RegistraRegistro();
        } else if (tasto == u"VARIAZIONE") {
            AbilitaBott(QStringLiteral("ESCI;REGISTRA;CANCELLA;NUOVO;AVVIA RICERCA"));
            PicCampi->setEnabled(true);
            // The key identifies the row to update or delete, so changing it here would point the
            // operation at another register.
            for (ui::TextBox* t : {TxtAReg, TxtTreg, TxtIdReg})
                t->setLocked(true);
            NoteA->setFocus();
            NuovoRegistro = false;
        } else if (tasto == u"CANCELLA") {
            cancella();
        }
    });
}

// Runs the checks in order and stops at the first that fails, telling the operator and moving the
// focus to the box concerned. The result turns true only on the last line of the step, so a step
// cut short by an error also blocks the registration.
bool frmAnaRegistriEme::Ctrl_Formale()
{
    bool ok = false;
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    p.passo([&] {
        // Returns nothing, so "return rifiuta(...)" tells the operator and leaves the step in one
        // go, with ok still false.
        const auto rifiuta = [](const QString& messaggio, QWidget* campo) {
            ui::msgBox(messaggio);
            campo->setFocus();
        };
        const QString anno = vb::Trim(TxtAReg->text());
        // The year must be a number from 2000 on: "1999" and "20A5" are refused, "2000" passes.
        if (!vb::IsNumeric(Variant(anno)) || anno.isEmpty() || vb::Val(anno) < 2000)
            return rifiuta(QStringLiteral("Inserire un anno corretto."), TxtAReg);
        if (TxtTreg->text() != QLatin1String("C") && TxtTreg->text() != QLatin1String("T"))
            return rifiuta(QStringLiteral("specificare 'C' per registro cartaceo, 'T' per registro telematico."),
                           TxtTreg);
        if (vb::Trim(TxtIdReg->text()).isEmpty())
            return rifiuta(QStringLiteral("specificare il codice identificativo del registro."), TxtIdReg);
        if (TxtIdReg->text().size() < 4)
            return rifiuta(QStringLiteral("Il codice identificativo del registro deve essere di 4 caratteri"),
                           TxtIdReg);
        // Only a new telematic register is checked against the archive. An existing one has its
        // key locked, and a paper one is not tied to a workstation.
        if (NuovoRegistro && TxtTreg->text() == QLatin1String("T")) {
            // Tells whether the query gave rows; their content does not matter here.
            const auto leggi = [&](const QString& istruzione) {
                return CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzione, 0, 2, QStringLiteral("PROTOCOLLO"),
                                     gSrvGenerale.ProgID, gSrvGenerale.Oggetto)
                    .isArray();
            };
            // For a telematic register the identifier is a workstation code, so it must be among
            // the enabled ones.
            if (!leggi(istruzionePostazione(gOperatore.Ente, TxtIdReg->text())))
                return rifiuta(QStringLiteral("Il Codice Postazione specificato non è tra quelli abilitati "
                                              "all'utilizzo della procedura"),
                               TxtIdReg);
            // The opposite of the test above: here a row found is the reason to refuse, and the
            // focus goes to the year, since another year may be free.
            if (leggi(istruzioneRegistroEsistente(chiave())))
                return rifiuta(QStringLiteral("Attenzione! Esiste già un registro per la postazione e l'anno "
                                              "specificati."),
                               TxtAReg);
        }
        if (vb::Trim(NoteA->text()).isEmpty())
            return rifiuta(QStringLiteral("inserire la descrizione del registro di emergenza."), NoteA);
        if (dataDigitata(DataA->text()).isNull())
            return rifiuta(QStringLiteral("Inserire la data di istituzione del registro!"), DataA);
        if (!oraValida(Ora->text()))
            return rifiuta(QStringLiteral("Inserire l'ora di istituzione del registro!"), Ora);
        ok = true;
    });
    return ok;
}

void frmAnaRegistriEme::RegistraRegistro()
{
    Procedura p(objectName(), QStringLiteral("RegistraRegistro"));
    p.passo([&] {
        ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFE REGISTRI EMERGENZA"), 1);
        // The key is copied once, so the condition and the fields sent describe the same register.
        DatiRegistro d{chiave(), NoteA->text(), DataA->text(), Ora->text(), gOperatore.Codice, vb::Today()};
        gCondizione = condizioneRegistro(d.chiave);
        // NuovoRegistro goes in with both the condition and the fields, so one request form serves
        // a new register and a change.
        const Variant parametri =
            parametriEmergenza(NuovoRegistro, gCondizione, campiRegistro(d), gOperatore.Codice, vb::Today());
        const std::optional<QString> numero =
            InviaEmergenza(OP_REGISTRA_REGISTRO_EME, parametri, QStringLiteral("OLE - Protocollo Documenti"),
                           QStringLiteral("Server Ole, Errore in Registrazione Registro "));
        if (numero) {
            // The number must be in its box before anything else calls chiave(), which includes
            // it; a deletion right after saving depends on it.
            TxtNreg->setText(*numero);
            CaricaFlex();
            NuovoRegistro = false;
            // The register just saved is now an existing one: its key is locked and CANCELLA
            // becomes available. After a failure none of this happens, and the typed data stay in
            // place for another attempt.
            ELABORABOTT(QStringLiteral("VARIAZIONE"));
        }
        ScriviEsito(numero.has_value());
    });
}

// Answers true when the register is in use, false when both reads say it is free, and nothing when
// that cannot be known. A use found outweighs a failed read: sessions unknown with protocols used
// gives true, whereas sessions unknown with protocols free gives no answer.
std::optional<bool> frmAnaRegistriEme::VerificaSeUsato()
{
    const auto uso = [&](const QString& istruzione) {
        return esitoUso(Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, gSrvGenerale.ProgID,
                                   gSrvGenerale.Oggetto, 2));
    };
    const Uso sessioni = uso(istruzioneSessioniRegistro(chiave()));
    // One use is enough to settle the matter, so the second query is skipped.
    if (sessioni == Uso::Usato)
        return true;
    const Uso protocolli = uso(istruzioneProtocolliRegistro(chiave()));
    if (protocolli == Uso::Usato)
        return true;
    if (sessioni == Uso::Ignoto || protocolli == Uso::Ignoto)
        return std::nullopt;
    return false;
}

void frmAnaRegistriEme::cancella()
{
    // The first text is for a check that could not be completed, the second for a register in use.
    if (!confermaCancellazione(VerificaSeUsato(),
                               QStringLiteral("Cancellazione non possibile. Non è stato possibile verificare le "
                                              "informazioni correlate al registro in esame."),
                               QStringLiteral("Cancellazione non possibile. Esistono informazioni correlate al "
                                              "registro in esame.")))
        return;
    // Set right before the call because cancellaRighe reads this shared condition, and while the
    // boxes still hold the key that SvuotaCampi will empty.
    gCondizione = condizioneRegistro(chiave());
    if (cancellaRighe(QStringLiteral("Tab_ANARegistriEme"))) {
        SvuotaCampi();
        CaricaFlex();
        // From here the window returns to its opening state: detail closed, initial buttons, no
        // register in hand.
        NuovoRegistro = false;
        PicCampi->setEnabled(false);
        AbilitaBott(TastiIniziali);
        ScriviStato(Stato, 0);
        return;
    }
    // Reached only when the delete failed; the boxes and buttons are left as they were, so the
    // register stays on view.
    ui::msgBox(QStringLiteral("ATTENZIONE! Errore in cancellazione Anagrafe Registro di Emergenza"), ui::Buttons::Ok,
               ui::Icon::Critical);
}

} // namespace velmo::emergency
