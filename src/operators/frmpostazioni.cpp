/*
 * Searches, adds, changes and deletes the rows of Tab_Postazioni that belong to gOperatore.Ente.
 * The search fields feed CaricaFlex, which fills the list; a double click loads one row into the
 * detail panel and enters ELABORABOTT with "VARIAZIONE", the same dispatcher that holds the button
 * commands. NuovaPostazione tells adding from rewriting and is set wherever the panel is enabled.
 * A save passes Ctrl_Formale before RegistraPostazione, and a deletion passes VerificaSeUsato
 * first; both leave their condition and outcome in the shared gCondizione and gEsitoUpdate.
 */
#include "operators/frmpostazioni.h"

#include "operators/comune.h"
#include "operators/frmhelpuff.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::operators {

using namespace velmo::core;

namespace {

// The keys of the browsing state, spelled as ELABORABOTT compares them. REGISTRA, CANCELLA and
// ANNULLA are left out because no workstation is open in the panel then.
const QString TastiPostazioni = QStringLiteral("ESCI;NUOVO;AVVIA RICERCA");
// Ties the lookup registered in costruisci to the call in cercaOperatore, so both must use the
// same value.
const QString TagOperatori = QStringLiteral("1");

} // namespace

frmPostazioni::frmPostazioni() : FormBottoni(NomeFrmPostazioni)
{
    setCaption(QStringLiteral("Anagrafe Postazioni di Protocollo"));
    // Must come before the connections: the widget pointers have no value until costruisci assigns
    // them.
    costruisci();
    connect(LwAperture, &ui::ListView::DblClick, this, &frmPostazioni::LwAperture_DblClick);
    connect(TxtUtil, &ui::TextBox::KeyPress, this, &frmPostazioni::TxtUtil_KeyPress);
    connect(TxtUtil, &ui::TextBox::DblClick, this, &frmPostazioni::TxtUtil_DblClick);
    connect(CmdUfficio, &ui::CommandButton::Click, this, &frmPostazioni::CmdUfficio_Click);
    // TxtUtil is not in this list because its own KeyPress handler already calls maiuscole before
    // testing for Return.
    for (ui::TextBox* t : {TxtCodice, TxtIdPost, TxtOper})
        connect(t, &ui::TextBox::KeyPress, this, &FormBottoni::maiuscole);
}

void frmPostazioni::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(intestazione(QStringLiteral("ANAGRAFE  POSTAZIONI  DI  PROTOCOLLO")));

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Ricerca Postazioni"), this);
    auto* ricerca = new QHBoxLayout(Frame1);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 4, Frame1, 60);
    Txtdescr = casella(QStringLiteral("Txtdescr"), 15, Frame1, 160);
    TxtOper = casella(QStringLiteral("TxtOper"), 8, Frame1, 90);
    ricerca->addWidget(new ui::Label(QStringLiteral("Label2"), QStringLiteral("Codice:"), Frame1));
    ricerca->addWidget(TxtCodice);
    ricerca->addWidget(new ui::Label(QStringLiteral("Label3"), QStringLiteral("Descrizione:"), Frame1));
    ricerca->addWidget(Txtdescr);
    ricerca->addWidget(new ui::Label(QStringLiteral("Label4"), QStringLiteral("Operatore:"), Frame1));
    ricerca->addWidget(TxtOper);
    ricerca->addStretch(1);
    // The captions follow the order of the Bottone enum, which starts at 1: "Nuovo" is 1 and
    // "Annulla" is 6. Reordering one without the other would make Bottoni(i) return the wrong
    // button. The call also has to precede the first use of Bottoni below.
    creaBottoni({QStringLiteral("Nuovo"), QStringLiteral("Registra"), QStringLiteral("Cancella"),
                 QStringLiteral("Esci"), QStringLiteral("Avvia Ricerca"), QStringLiteral("Annulla")});
    ricerca->addWidget(Bottoni(AvviaRicerca));
    colonna->addWidget(Frame1);

    LwAperture = new ui::ListView(QStringLiteral("LwAperture"), this);
    LwAperture->setMinimumHeight(180);
    colonna->addWidget(LwAperture, 1);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* d = new QGridLayout(PicCampi);
    TxtIdPost = casella(QStringLiteral("TxtIdPost"), 4, PicCampi, 60, true);
    TxtDPost = new ui::TextArea(QStringLiteral("TxtDPost"), PicCampi);
    TxtDPost->setMaxLength(512);
    TxtDPost->setMaximumHeight(80);
    TxtDPost->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtUtil = casella(QStringLiteral("TxtUtil"), 10, PicCampi, 110);
    CmdUfficio = new ui::CommandButton(QStringLiteral("CmdUfficio"), QStringLiteral("Scegli Ufficio"), PicCampi);
    d->addWidget(new ui::Label(QStringLiteral("Label5"), QStringLiteral("Identificativo Postazione"), PicCampi), 0, 0);
    d->addWidget(TxtIdPost, 0, 1, Qt::AlignLeft);
    d->addWidget(new ui::Label(QStringLiteral("Label6"), QStringLiteral("Descrizione Postazione"), PicCampi), 1, 0, Qt::AlignTop);
    d->addWidget(TxtDPost, 1, 1);
    d->addWidget(CmdUfficio, 1, 2, Qt::AlignTop);
    d->addWidget(new ui::Label(QStringLiteral("Label7"), QStringLiteral("Codice utente utilizzatore"), PicCampi), 2, 0);
    d->addWidget(TxtUtil, 2, 1, Qt::AlignLeft);
    d->setColumnStretch(1, 1);
    colonna->addWidget(PicCampi);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    // AvviaRicerca is missing here because it already sits in the search frame. The order is the
    // one on screen, with Annulla before Esci, and not that of the enum.
    for (int i : {Nuovo, Registra, Cancella, Annulla, Esci})
        pulsanti->addWidget(Bottoni(i));
    colonna->addLayout(pulsanti);

    // Comes before registra, which is called on decod_. TxtUtil is given both as the field of the
    // code and as the position of the lookup list.
    creaListDecod();
    ListaDecodifica::Campo c;
    c.tag = TagOperatori;
    c.codice = TxtUtil;
    c.formato = FormatoRiga{8, 60, false, false, true};
    c.fattoreLarghezza = 10.0;
    c.altezzaRighe = 4;
    c.posizione = TxtUtil;
    decod_->registra(c);
    resize(820, 600);
}

// ---------------------------------------------------------------- life cycle

void frmPostazioni::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        // The form opens for browsing: the list responds, while the panel stays disabled until
        // NUOVO or a chosen row enables it.
        gBarra.TastiAttivi = TastiPostazioni;
        LwAperture->setEnabled(true);
        PicCampi->setEnabled(false);
    });
}

void frmPostazioni::primaAttivazione()
{
    AbilitaBott(TastiPostazioni);
    ScriviStato(QStringLiteral("Gestione Anagrafe Postazioni di Protocollo"), 0);
    CaricaFlex();
}

// Rebuilds the list from the database with the search fields as they stand now. It runs at first
// activation, on a search, and after each successful save or deletion, so a workstation just saved
// is missing from the list if it does not match the criteria still typed.
void frmPostazioni::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        LwAperture->listItems().clear();
        Variant titoli = vb::Split(QStringLiteral("Id. Postazione;Descrizione"), QStringLiteral(";"));
        Variant larghezze = vb::Split(QStringLiteral("10;40"), QStringLiteral(";"));
        QString sql = QStringLiteral("SELECT id_postazione, descrizione From Tab_Postazioni ")
            + QStringLiteral("WHERE Ente='") + q(gOperatore.Ente) + QLatin1Char('\'');
        const std::pair<ui::TextBox*, const char*> criteri[] = {
            {TxtCodice, " AND id_postazione like '*"}, {Txtdescr, " AND descrizione like '*"}, {TxtOper, " AND utente like '*"}};
        // A blank field adds no condition, and the filled ones are combined with AND. With " 12 "
        // in TxtCodice and the others blank, the statement gains " AND id_postazione like '*12*'",
        // a match anywhere in the identifier.
        for (const auto& [casella, pezzo] : criteri)
            if (!vb::Trim(casella->text()).isEmpty())
                sql += QString::fromLatin1(pezzo) + q(vb::Trim(casella->text())) + QStringLiteral("*'");
        sql += QStringLiteral(" ORDER BY id_postazione DESC");
        CaricaLWDaQuery(*LwAperture, gDBProtocollo, sql, Variant(), false, titoli, larghezze, SetProtocollo, 2,
                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    });
}

// Clears the detail panel only. The search fields keep their text, so the next CaricaFlex applies
// the same criteria.
void frmPostazioni::SvuotaCampi()
{
    TxtIdPost->clear();
    TxtDPost->clear();
    TxtUtil->clear();
}

void frmPostazioni::LwAperture_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwAperture_DblClick"));
    p.passo([&] {
        // A double click that yields no row leaves the panel and its state as they were.
        const ui::ListItem* voce = core::RigaScelta(*LwAperture);
        if (!voce)
            return;
        const Variant r = leggiRiga(QStringLiteral("SELECT * FROM Tab_Postazioni ") + QStringLiteral("WHERE Ente='")
                                    + q(gOperatore.Ente) + QLatin1Char('\'') + QStringLiteral(" AND id_postazione='")
                                    + q(voce->text()) + QLatin1Char('\''));
        // The last field read below is at offset 3, so at least four are needed: bounds 0 to 3
        // give 3 and pass, while 0 to 2 give 2 and are refused.
        if (!r.isArray() || r.ubound() - r.lbound() < 3) {
            // Nothing at all: the read could not reach the database and has told the clerk why.
            if (!r.isEmpty())
                ui::msgBox(QStringLiteral("Errore! La postazione richiesta non è presente in archivio."));
            return;
        }
        // The offsets rely on the column order that SELECT * returns: identifier at 1, description
        // at 2, user at 3. A column added to the table ahead of these would put values in the
        // wrong boxes.
        TxtIdPost->setText(r.at(r.lbound() + 1).text());
        TxtDPost->setText(r.at(r.lbound() + 2).text());
        TxtUtil->setText(r.at(r.lbound() + 3).text());
        // Comes after the boxes are filled, so the panel is opened for changes only once it holds
        // the stored row.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

// ---------------------------------------------------------------- commands

void frmPostazioni::sfoglia(const QString& stato)
{
    // Restores only the buttons and the status text; callers set the panel, the list and
    // NuovaPostazione themselves.
    AbilitaBott(TastiPostazioni);
    ScriviStato(stato, 0);
}

// Runs one command, chosen by its upper-case text; a text that matches no branch does nothing.
// "VARIAZIONE" appears in no button list: LwAperture_DblClick and RegistraPostazione pass it to
// open the workstation now in the panel.
void frmPostazioni::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == QLatin1String("ESCI")) {
            Unload();
        } else if (tasto == QLatin1String("AVVIA RICERCA")) {
            // NuovaPostazione may stay true here without effect, because the panel is disabled and
            // both commands that enable it again, NUOVO and VARIAZIONE, set the flag.
            PicCampi->setEnabled(false);
            LwAperture->setEnabled(true);
            sfoglia(QStringLiteral("Gestione Anagrafe Postazioni"));
            CaricaFlex();
            SvuotaCampi();
            sfoglia(QStringLiteral("Gestione Anagrafe Postazioni"));
        } else if (tasto == QLatin1String("NUOVO")) {
            SvuotaCampi();
            LwAperture->setEnabled(true);
            PicCampi->setEnabled(true);
            // Undoes the lock that an earlier VARIAZIONE left on the identifier.
            TxtIdPost->setLocked(false);
            TxtIdPost->setFocus();
            NuovaPostazione = true;
            AbilitaBott(QStringLiteral("ESCI;REGISTRA;AVVIA RICERCA;ANNULLA"));
            ScriviStato(QStringLiteral("Gestione Anagrafe Postazioni"), 0);
        } else if (tasto == QLatin1String("REGISTRA")) {
            // The checks come first and show their own message, so a refused record never reaches
            // the table and the panel stays open for correction.
            if (Ctrl_Formale())
                RegistraPostazione();
        } else if (tasto == QLatin1String("VARIAZIONE")) {
            AbilitaBott(QStringLiteral("ESCI;REGISTRA;CANCELLA;NUOVO;AVVIA RICERCA;ANNULLA"));
            LwAperture->setEnabled(true);
            PicCampi->setEnabled(true);
            // The identifier is locked because RegistraPostazione and cancella build their
            // condition from this box: a different text would make them address another
            // workstation.
            TxtIdPost->setLocked(true);
            TxtDPost->setFocus();
            NuovaPostazione = false;
        } else if (tasto == QLatin1String("ANNULLA")) {
            // Drops what was typed without touching the database.
            SvuotaCampi();
            NuovaPostazione = false;
            LwAperture->setEnabled(true);
            PicCampi->setEnabled(false);
            sfoglia(QStringLiteral("Anagrafica Postazioni"));
        } else if (tasto == QLatin1String("CANCELLA")) {
            cancella();
        }
    });
}

// Checks the fields in order and stops at the first fault, moving the focus to the field
// concerned. Returns true only when the identifier, the description and the user have all passed.
bool frmPostazioni::Ctrl_Formale()
{
    const auto rifiuta = [](const QString& messaggio, QWidget* campo) {
        ui::msgBox(messaggio);
        campo->setFocus();
        return false;
    };
    const QString id = TxtIdPost->text();
    if (vb::Trim(id).isEmpty())
        return rifiuta(QStringLiteral("specificare il codice identificativo della postazione."), TxtIdPost);
    // Blanks at either end are refused too, so that the identifier stored, checked, in use
    // and deleted is always the same text.
    if (id.size() < 4 || id != vb::Trim(id))
        return rifiuta(QStringLiteral("Il codice identificativo della postazionedeve essere di quattro caratteri"),
                       TxtIdPost);
    // A read that could not reach the database answers nothing and has told the clerk why:
    // the check stops there, neither taking the code for free nor calling it missing.
    const auto irraggiungibile = [](const Variant& r, QWidget* campo) {
        if (!r.isEmpty())
            return false;
        campo->setFocus();
        return true;
    };
    // Only an added workstation is tested for a duplicate. In a change the identifier is locked
    // and its row is expected to exist, so the test would refuse every rewrite.
    if (NuovaPostazione) {
        const Variant esistente = leggiRiga(QStringLiteral("SELECT Id_postazione from Tab_Postazioni WHERE id_postazione= '")
                                            + q(vb::Trim(id)) + QStringLiteral("' AND Ente='") + q(gOperatore.Ente)
                                            + QLatin1Char('\''));
        // The answer has three outcomes: empty when the read failed, an array when the code is
        // taken, and anything else when it is free. The failure must be ruled out first, since it
        // is not an array either and would pass for a free code.
        if (irraggiungibile(esistente, TxtIdPost))
            return false;
        if (esistente.isArray())
            return rifiuta(QStringLiteral("Il Codice Postazione specificato è già stato inserito in archivio"), TxtIdPost);
    }
    if (vb::Trim(TxtDPost->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire la descrizione identificativa della postazione."), TxtDPost);
    if (vb::Trim(TxtUtil->text()).isEmpty())
        return rifiuta(QStringLiteral("specificare il codice dell'utente abilitato all'utilizzo della postazione."),
                       TxtUtil);
    const Variant utente = leggiRiga(QStringLiteral("SELECT Op_Codice_Operatore From Tab_Operatori WHERE Op_Codice_Operatore='")
                                     + q(vb::Trim(TxtUtil->text())) + QLatin1Char('\''));
    if (irraggiungibile(utente, TxtUtil))
        return false;
    // The reverse of the duplicate test: here the array is what is wanted, because the user must
    // already be in Tab_Operatori.
    if (!utente.isArray())
        return rifiuta(QStringLiteral("Il Codice utente specificato non è presente in archivio"), TxtUtil);
    return true;
}

// Writes the panel to Tab_Postazioni and reopens it as an existing workstation. It checks nothing
// itself and relies on ELABORABOTT having called Ctrl_Formale.
void frmPostazioni::RegistraPostazione()
{
    Procedura p(objectName(), QStringLiteral("RegistraPostazione"));
    p.passo([&] {
        ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFE POSTAZIONI"), 1);
        gCondizione = QStringLiteral("Ente='") + q(gOperatore.Ente) + QStringLiteral("' AND ID_postazione='")
            + q(vb::Trim(TxtIdPost->text())) + QLatin1Char('\'');
        // Four fields and the table writer's spare row: a rewrite stores every row but the
        // last, and the list and the load read Utente back.
        Variant campi = Variant::array2(0, 4, 0, 1);
        const QString nomi[] = {QStringLiteral("Ente"), QStringLiteral("ID_Postazione"), QStringLiteral("Descrizione"),
                                QStringLiteral("Utente")};
        const QString valori[] = {gOperatore.Ente, TxtIdPost->text(), TxtDPost->text(), TxtUtil->text()};
        for (int i = 0; i < 4; ++i) {
            // Column 0 holds the field name and column 1 its value, so nomi and valori must stay
            // in the same order. Row 4 is left unfilled.
            campi(i, 0) = nomi[i];
            campi(i, 1) = valori[i];
        }
        gEsitoUpdate = Update_Tabella(gDBProtocollo, SetProtocollo, QStringLiteral("Tab_Postazioni"),
                                      NuovaPostazione ? QStringLiteral("A") : QStringLiteral("R"), gCondizione, campi,
                                      true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // A result other than zero is a failure. Returning here keeps the typed data, the enabled
        // panel and NuovaPostazione, so a new REGISTRA repeats the same kind of write.
        if (gEsitoUpdate.at(0).toInt32() != 0) {
            ScriviStato(QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"), 0);
            return;
        }
        CaricaFlex();
        NuovaPostazione = false;
        PicCampi->setEnabled(false);
        LwAperture->setEnabled(true);
        AbilitaBott(QStringLiteral("ESCI;NUOVO;REGISTRA"));
        ScriviStato(QStringLiteral("Gestione Anagrafica Postazioni"), 0);
        // Enables the panel again with the identifier locked and the flag false, so pressing
        // Registra once more sends "R" and not a second "A". That branch does not save, so the
        // nested call ends there.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

std::optional<bool> frmPostazioni::VerificaSeUsato()
{
    return InUso(leggiRighe(QStringLiteral("SELECT Tab_IDRegistro From Tab_AnaRegistriEme WHERE Tab_IDRegistro='")
                            + q(TxtIdPost->text()) + QStringLiteral("' AND tab_ente='") + q(gOperatore.Ente)
                            + QLatin1Char('\'')));
}

void frmPostazioni::cancella()
{
    // Asks before anything is deleted. The first message is for a check that could not be made,
    // the second for an identifier in use; a failed read therefore blocks the deletion just as a
    // found register does.
    if (!confermaCancellazione(VerificaSeUsato(),
                               QStringLiteral("Cancellazione non possibile. Non è stato possibile verificare le "
                                              "informazioni correlate alla postazione in esame."),
                               QStringLiteral("Cancellazione non possibile. Esistono informazioni correlate alla "
                                              "postazione in esame.")))
        return;
    gCondizione = QStringLiteral("Ente='") + q(gOperatore.Ente) + QStringLiteral("' AND ID_postazione='")
        + q(TxtIdPost->text()) + QLatin1Char('\'');
    // "C" needs no field values, hence the empty Variant; the row is picked by gCondizione alone,
    // so entity and identifier must both be in it.
    gEsitoUpdate = Update_Tabella(gDBProtocollo, SetProtocollo, QStringLiteral("Tab_Postazioni"), QStringLiteral("C"),
                                  gCondizione, Variant(), true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    if (gEsitoUpdate.at(0).toInt32() != 0) {
        ui::msgBox(QStringLiteral("ATTENZIONE! Errore in cancellazione Anagrafe Postazione"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }
    // Reached only after a successful deletion. On failure the panel keeps showing the workstation
    // that is still stored.
    SvuotaCampi();
    CaricaFlex();
    NuovaPostazione = false;
    PicCampi->setEnabled(false);
    LwAperture->setEnabled(true);
    sfoglia(QStringLiteral("Gestione Anagrafe Postazioni"));
}

// ---------------------------------------------------------------- operator lookup

void frmPostazioni::TxtUtil_KeyPress(int& keyAscii)
{
    // keyAscii is a reference, so maiuscole can change the character before the box receives it.
    // This runs for every key, while only Return starts the lookup.
    maiuscole(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("TxtUtil_KeyPress"));
    p.passo([&] { cercaOperatore(); });
}

void frmPostazioni::TxtUtil_DblClick()
{
    Procedura p(objectName(), QStringLiteral("TxtUtil_DblClick"));
    p.passo([&] { cercaOperatore(); });
}

// Looks up the operators of the entity whose code begins with the text typed, unlike the search
// list, which matches anywhere. "AB" gives like 'AB*'; an empty box gives like '*', so every
// operator of the entity is offered.
void frmPostazioni::cercaOperatore()
{
    const Variant r = leggiRighe(QStringLiteral("SELECT Op_Codice_Operatore, [Op_Cognome]+' '+[op_nome] AS denominazione ")
                                 + QStringLiteral("From Tab_Operatori WHERE Op_Ente='") + q(gOperatore.Ente)
                                 + QStringLiteral("' AND Op_Codice_Operatore like '") + q(vb::Trim(TxtUtil->text()))
                                 + QStringLiteral("*' order by Op_Codice_Operatore"));
    decod_->decodifica(TagOperatori, r, {});
}

void frmPostazioni::CmdUfficio_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdUfficio_Click"));
    p.passo([&] {
        auto f = ui::makeForm<FrmHelpUff>();
        // Set before showModal, so the office picker can reach this form while it is open.
        f->postazioni = this;
        f->showModal();
    });
}

} // namespace velmo::operators
