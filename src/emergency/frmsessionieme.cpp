/*
 * Lets an operator pick an emergency register, then list, open, change, close or delete its
 * sessions. Control moves down the form: a double click in the register list fills the key boxes
 * and loads the sessions, and a double click on a session loads its fields into the panel. Button
 * keys pass through ELABORABOTT, which decides which controls and buttons are usable and starts
 * saving or deleting. Those two lean on state shared by the methods: the key rebuilt from the text
 * boxes by chiave(), the NuovaSessione flag, and the global gCondizione, set just before each
 * write. A register must therefore be chosen before any session work, and NuovaSessione must be
 * reset whenever an opening ends.
 */
#include "emergency/frmsessionieme.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::emergency {

using namespace velmo::core;

namespace sessioni_impl {

// Ties the reason box to its lookup: costruisci registers the field under this tag and cercaMotivo
// decodes with it, so both must use the same value.
const QString TagMotivi = QStringLiteral("2");
const QString StatoSessioni = QStringLiteral("Gestione Sessioni Registri Emergenza");

// Current time cut to its first five characters, the length given to OraA and OraC. A time
// formatted as 14:05:59 becomes 14:05; the seconds are dropped, not rounded.
QString ora()
{
    return vb::Left(vb::oraHHNNSS(vb::Now()), 5);
}

} // namespace sessioni_impl

using namespace sessioni_impl;

frmSessioniEme::frmSessioniEme() : FormEmergenza(NomeFrmSessioniEme)
{
    setCaption(QStringLiteral("Gestione Sessioni di Emergenza"));
    // Must run before the connections below, because it creates the controls they are attached to.
    costruisci();
    connect(BtnAvvia, &ui::CommandButton::Click, this, &frmSessioniEme::BtnAvvia_Click);
    connect(LWAperture1, &ui::ListView::DblClick, this, &frmSessioniEme::LWAperture1_DblClick);
    connect(LwAperture, &ui::ListView::DblClick, this, &frmSessioniEme::LwAperture_DblClick);
    connect(MotivoA, &ui::TextBox::Change, this, &frmSessioniEme::MotivoA_Change);
    connect(MotivoA, &ui::TextBox::KeyPress, this, &frmSessioniEme::MotivoA_KeyPress);
    connect(MotivoA, &ui::TextBox::DblClick, this, &frmSessioniEme::MotivoA_DblClick);
    connect(MotivoA, &ui::TextBox::LostFocus, this, &frmSessioniEme::MotivoA_LostFocus);
}

// Builds the form from top to bottom: title, register selection (Frame1), then the chosen register
// with its session panel and list (Frame2). The lookup is registered last, since it needs MotivoA
// and LMotivoA to exist.
void frmSessioniEme::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    Label1 = intestazione(QStringLiteral("Gestione Sessioni di Emergenza"));
    colonna->addWidget(Label1);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Selezione Registro Telematico"), this);
    auto* selezione = new QGridLayout(Frame1);
    txtanno = casella(QStringLiteral("txtanno"), 4, Frame1, 60);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 4, Frame1, 60);
    BtnAvvia = new ui::CommandButton(QStringLiteral("BtnAvvia"), QStringLiteral("Avvia Ricerca"), Frame1);
    LWAperture1 = new ui::ListView(QStringLiteral("LWAperture1"), Frame1);
    LWAperture1->setMinimumHeight(110);
    auto* criteri = new QHBoxLayout;
    criteri->addWidget(new ui::Label(QStringLiteral("Label2"), QStringLiteral("Anno Registro:"), Frame1));
    criteri->addWidget(txtanno);
    criteri->addWidget(new ui::Label(QStringLiteral("Label3"), QStringLiteral("Codice Postazione:"), Frame1));
    criteri->addWidget(TxtCodice);
    criteri->addStretch(1);
    criteri->addWidget(BtnAvvia);
    selezione->addLayout(criteri, 0, 0);
    selezione->addWidget(LWAperture1, 1, 0);
    colonna->addWidget(Frame1, 2);

    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Gestione Sessioni"), this);
    auto* gestione = new QVBoxLayout(Frame2);
    auto* registro = new QHBoxLayout;
    AnnoR = casella(QStringLiteral("AnnoR"), 4, Frame2, 60, true);
    TipoR = casella(QStringLiteral("TipoR"), 5, Frame2, 40, true);
    IDReg = casella(QStringLiteral("IDReg"), 5, Frame2, 60, true);
    Nreg = casella(QStringLiteral("Nreg"), 5, Frame2, 60, true);
    registro->addWidget(new ui::Label(QStringLiteral("Label4"), QStringLiteral("Registro:"), Frame2));
    for (QWidget* w : std::initializer_list<QWidget*>{AnnoR, TipoR, IDReg, Nreg})
        registro->addWidget(w);
    registro->addStretch(1);
    creaBottoni({QStringLiteral("Esci"), QStringLiteral("Apertura"), QStringLiteral("Registra"),
                 QStringLiteral("Cancella"), QStringLiteral("Annulla"), QStringLiteral("Chiusura")});
    // Buttons are picked by index, so the order on screen is free to differ from the creation
    // order above: Apertura and Chiusura come first, Esci last.
    for (int i : {Apertura, Chiusura, Registra, Annulla, Cancella, Esci})
        registro->addWidget(Bottoni(i));
    gestione->addLayout(registro);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), Frame2);
    PicCampi->setBorderStyle(1);
    auto* d = new QGridLayout(PicCampi);
    AnnoS = casella(QStringLiteral("AnnoS"), 4, PicCampi, 60, true);
    NumeroS = casella(QStringLiteral("NumeroS"), 4, PicCampi, 60, true);
    DataA = casella(QStringLiteral("DataA"), 10, PicCampi, 100);
    OraA = casella(QStringLiteral("OraA"), 5, PicCampi, 60);
    MotivoA = casella(QStringLiteral("MotivoA"), 0, PicCampi, 60);
    // A label framed to look like a sunken box. It holds the description of the reason code and
    // can't be typed into; Ctrl_Formale passes its caption to the check together with the code.
    LMotivoA = new ui::Label(QStringLiteral("LMotivoA"), QString(), PicCampi);
    LMotivoA->setFrameShape(QFrame::Panel);
    LMotivoA->setFrameShadow(QFrame::Sunken);
    LMotivoA->setMinimumWidth(320);
    NoteA = casella(QStringLiteral("NoteA"), 250, PicCampi, 0);
    DataC = casella(QStringLiteral("DataC"), 10, PicCampi, 100);
    OraC = casella(QStringLiteral("OraC"), 5, PicCampi, 60);
    Allineato = casella(QStringLiteral("Allineato"), 10, PicCampi, 60);
    // The operator can't type here or in the two protocol boxes below. Their values come from the
    // loaded session, or for Allineato also from Ctrl_Formale, and are sent back unchanged on
    // saving.
    Allineato->setLocked(true);
    ProtoI = casella(QStringLiteral("ProtoI"), 11, PicCampi, 120);
    ProtoI->setLocked(true);
    ProtoF = casella(QStringLiteral("ProtoF"), 11, PicCampi, 120);
    ProtoF->setLocked(true);
    const auto etichetta = [&](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), PicCampi);
    };
    // Puts two controls side by side in a single grid cell; the trailing stretch keeps them to the
    // left.
    const auto coppia = [&](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        return h;
    };
    d->addWidget(etichetta("Label5", "ID. Sessione"), 0, 0);
    d->addLayout(coppia(AnnoS, NumeroS), 0, 1);
    d->addWidget(etichetta("Label6", "Data Apertura"), 1, 0);
    d->addWidget(DataA, 1, 1, Qt::AlignLeft);
    d->addWidget(etichetta("Label7", "Ora Apertura"), 1, 2);
    d->addWidget(OraA, 1, 3, Qt::AlignLeft);
    d->addWidget(etichetta("Label8", "Motivo Apertura"), 2, 0);
    d->addLayout(coppia(MotivoA, LMotivoA), 2, 1, 1, 3);
    d->addWidget(etichetta("Label9", "Note aggiuntive"), 3, 0);
    d->addWidget(NoteA, 3, 1, 1, 3);
    d->addWidget(etichetta("Label10", "Data Chiusura"), 4, 0);
    d->addWidget(DataC, 4, 1, Qt::AlignLeft);
    d->addWidget(etichetta("Label11", "Ora Chiusura"), 4, 2);
    d->addWidget(OraC, 4, 3, Qt::AlignLeft);
    d->addWidget(etichetta("Label12", "Allineato"), 5, 0);
    d->addWidget(Allineato, 5, 1, Qt::AlignLeft);
    auto* protocolli = new QHBoxLayout;
    protocolli->addWidget(etichetta("Label13", "Protocolli:  DA"));
    protocolli->addWidget(ProtoI);
    protocolli->addWidget(etichetta("Label14", "A"));
    protocolli->addWidget(ProtoF);
    protocolli->addStretch(1);
    d->addLayout(protocolli, 5, 2, 1, 2);
    d->setColumnStretch(3, 1);
    gestione->addWidget(PicCampi);

    gestione->addWidget(new ui::Label(QStringLiteral("Label15"), QStringLiteral("Elenco sessioni del Registro:"), Frame2));
    LwAperture = new ui::ListView(QStringLiteral("LwAperture"), Frame2);
    LwAperture->setMinimumHeight(130);
    gestione->addWidget(LwAperture, 1);
    colonna->addWidget(Frame2, 5);

    // Has to precede the registration below, which goes through decod_.
    creaListDecod();
    using C = ListaDecodifica::Campo;
    decod_->registra(C{TagMotivi, MotivoA, LMotivoA, {3, 50, false, false}, 1.0, 6, true, {}, true});
    resize(900, 720);
}

// Rebuilds the key from the boxes on each call, so it follows whatever the form shows at that
// moment. While a session is being opened NumeroS is empty and the key carries no session number.
ChiaveSessione frmSessioniEme::chiave() const
{
    return {gOperatore.Ente, AnnoR->text(), TipoR->text(), IDReg->text(), Nreg->text(), NumeroS->text()};
}

// ---------------------------------------------------------------- life cycle

void frmSessioniEme::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        // Session work stays disabled until a register is double-clicked; only
        // LWAperture1_DblClick enables Frame2.
        Frame2->setEnabled(false);
        LWAperture1->setEnabled(true);
        txtanno->setText(QString::number(vb::Year(vb::Now())));
        NuovaSessione = false;
    });
}

// Loads the first register list using the year that Form_Load put in txtanno, so it relies on the
// load having run.
void frmSessioniEme::primaAttivazione()
{
    AbilitaBott(QStringLiteral("ESCI;APERTURA"));
    ScriviStato(StatoSessioni, 0);
    CaricaRegistri();
}

void frmSessioniEme::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

void frmSessioniEme::CaricaRegistri()
{
    Procedura p(objectName(), QStringLiteral("CaricaRegistri"));
    p.passo([&] {
        // A refused year leaves before the list is cleared, so the rows already shown remain.
        if (!annoAccettato(*txtanno))
            return;
        LWAperture1->listItems().clear();
        sql_ = istruzioneRegistriTelematici(gOperatore.Ente, txtanno->text(), TxtCodice->text());
        // Headings and widths are parallel lists, three entries each. LWAperture1_DblClick relies
        // on this column order: it reads the register id from the first column and Nreg from the
        // second.
        CaricaElencoProtocollo(*LWAperture1, sql_, QStringLiteral("Id.Registro;Progr.;Descrizione"),
                               QStringLiteral("12;6;45"));
    });
}

// Reloads the sessions of the register now in AnnoR, TipoR, IDReg and Nreg. The first column must
// remain the session id, because LwAperture_DblClick uses it to complete the key.
void frmSessioniEme::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        LwAperture->listItems().clear();
        sql_ = istruzioneElencoSessioni(chiave());
        CaricaElencoProtocollo(*LwAperture, sql_,
                               QStringLiteral("Id Sessione;Data Apertura;Ora Apertura;Motivo;Note;Data Chiusura;"
                                              "Ora Chiusura;Allineamento"),
                               QStringLiteral("10;15;10;30;30;15;10;10"));
    });
}

// Empties the session fields only. The register boxes are left alone, so CaricaFlex can still
// build its key after this call.
void frmSessioniEme::SvuotaCampi()
{
    for (ui::TextBox* t : {AnnoS, NumeroS, DataA, OraA, MotivoA, NoteA, DataC, OraC, Allineato, ProtoI, ProtoF})
        t->clear();
    LMotivoA->setCaption(QString());
}

// The panel in use for one session (the list waits), or the list in use.
void frmSessioniEme::sessioneScelta(bool scelta)
{
    // The two are always set to opposite values, so another row can't be double-clicked over
    // fields still being edited.
    LwAperture->setEnabled(!scelta);
    PicCampi->setEnabled(scelta);
}

// ---------------------------------------------------------------- registers

void frmSessioniEme::BtnAvvia_Click()
{
    Procedura p(objectName(), QStringLiteral("BtnAvvia_Click"));
    p.passo([&] {
        // A new search drops the chosen register: its boxes, sessions and fields are emptied and
        // Frame2 is disabled until another one is double-clicked. This happens even when
        // CaricaRegistri refuses the year.
        Frame2->setEnabled(false);
        LWAperture1->setEnabled(true);
        CaricaRegistri();
        LwAperture->listItems().clear();
        for (ui::TextBox* t : {AnnoR, TipoR, IDReg, Nreg})
            t->clear();
        SvuotaCampi();
        // An opening under way ends with its register.
        NuovaSessione = false;
    });
}

void frmSessioniEme::LWAperture1_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LWAperture1_DblClick"));
    p.passo([&] {
        const ui::ListItem* voce = RigaScelta(*LWAperture1);
        if (!voce)
            return;
        // The id is split by fixed positions, counted from 1, skipping characters 5 and 7. An id
        // such as 2024/E/12 gives 2024, E and 12; the length of 99 simply takes the rest of the
        // text.
        AnnoR->setText(vb::Mid(voce->text(), 1, 4));
        TipoR->setText(vb::Mid(voce->text(), 6, 1));
        IDReg->setText(vb::Mid(voce->text(), 8, 99));
        Nreg->setText(voce->subItem(1));
        // Another register: a session being opened for the previous one is given up, so
        // that a session double-clicked now is saved as itself, not added again.
        NuovaSessione = false;
        SvuotaCampi();
        // Comes after the four register boxes are filled, because the query is built from them.
        CaricaFlex();
        Frame2->setEnabled(true);
        sessioneScelta(false);
        AbilitaBott(QStringLiteral("ESCI;APERTURA"));
        ScriviStato(StatoSessioni, 0);
    });
}

// ---------------------------------------------------------------- sessions

void frmSessioniEme::LwAperture_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwAperture_DblClick"));
    p.passo([&] {
        const ui::ListItem* voce = RigaScelta(*LwAperture);
        if (!voce)
            return;
        ChiaveSessione k = chiave();
        // NumeroS may be empty or still hold another session, so the number in the key is replaced
        // with the one from the clicked row.
        k.progr = voce->text();
        sql_ = istruzioneSessione(k);
        const Variant r = CaricaVettore(gConfig.PathProtocollo, sql_, 0, 2, QStringLiteral("PROTOCOLLO"),
                                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // Index 17 is the highest read below, so a shorter result, or one that isn't an array, is
        // ignored and the panel keeps its present content.
        if (!r.isArray() || r.ubound() < 17)
            return;
        AnnoS->setText(r.at(1).text());
        NumeroS->setText(r.at(5).text());
        DataA->setText(r.at(6).text());
        OraA->setText(r.at(7).text());
        // The code is set before its description: a change in MotivoA blanks LMotivoA, so the
        // reverse order could lose the caption.
        MotivoA->setText(r.at(8).text());
        LMotivoA->setCaption(r.at(17).text());
        NoteA->setText(r.at(9).text());
        DataC->setText(r.at(10).text());
        OraC->setText(r.at(11).text());
        Allineato->setText(r.at(12).text());
        ProtoI->setText(r.at(13).text());
        ProtoF->setText(r.at(14).text());
        // Called after the fields are filled, because VARIAZIONE looks at DataC to choose the
        // buttons.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

// Single entry point for the button keys; an unknown key does nothing. VARIAZIONE isn't in any of
// the button lists enabled here: LwAperture_DblClick and RegistraSessione pass it to put a loaded
// or just saved session into editing.
void frmSessioniEme::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"APERTURA") {
            // Clearing comes first, or it would wipe the year, date and time proposed below.
            // NumeroS stays empty because the number is returned by the save.
            SvuotaCampi();
            sessioneScelta(true);
            AnnoS->setText(AnnoR->text());
            DataA->setText(vb::dataGGMMAAAA(vb::Now()));
            OraA->setText(ora());
            // The closing date and time can't be typed; for an open session they are filled by
            // CHIUSURA.
            DataC->setLocked(true);
            OraC->setLocked(true);
            // Needs the panel already enabled by sessioneScelta, since a disabled control can't
            // take the focus.
            DataA->setFocus();
            NuovaSessione = true;
            AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Gestione sessioni Registri Emergenza"), 0);
        } else if (tasto == u"ANNULLA") {
            // Gives up the edit without writing anything; the register stays selected and its list
            // becomes usable again.
            SvuotaCampi();
            NuovaSessione = false;
            sessioneScelta(false);
            AbilitaBott(QStringLiteral("ESCI;APERTURA"));
            ScriviStato(QStringLiteral("Gestione Registri Emergenza"), 0);
        } else if (tasto == u"REGISTRA") {
            if (Ctrl_Formale())
                RegistraSessione();
        } else if (tasto == u"VARIAZIONE") {
            QString tasti = QStringLiteral("ESCI;REGISTRA;ANNULLA");
            // Closing and deleting are offered only while the closing date is blank. A session
            // that already has one can still be saved, but neither closed again nor deleted from
            // here.
            if (vb::Trim(DataC->text()).isEmpty())
                tasti += QStringLiteral(";CHIUSURA;CANCELLA");
            AbilitaBott(tasti);
            sessioneScelta(true);
            DataC->setLocked(true);
            OraC->setLocked(true);
            MotivoA->setFocus();
        } else if (tasto == u"CHIUSURA") {
            // Only fills the two boxes. The closure reaches the database when REGISTRA is pressed,
            // and ANNULLA before that discards it.
            DataC->setText(vb::dataGGMMAAAA(vb::Now()));
            OraC->setText(ora());
        } else if (tasto == u"CANCELLA") {
            cancella();
        }
    });
}

// Looks for protocols tied to the session in the panel. The optional result leaves room for a
// check that couldn't be carried out, which cancella reports with a message different from the one
// for a session in use.
std::optional<bool> frmSessioniEme::VerificaSeUsato()
{
    sql_ = istruzioneProtocolliSessione(chiave());
    return InUso(Caricadati(QStringLiteral("PROTOCOLLO"), sql_, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2));
}

void frmSessioniEme::cancella()
{
    if (!confermaCancellazione(VerificaSeUsato(),
                               QStringLiteral("Cancellazione non possibile. Non è stato possibile verificare le "
                                              "informazioni correlate alla sessione in esame."),
                               QStringLiteral("Cancellazione non possibile. Esistono informazioni correlate alLA "
                                              "sessione in esame.")))
        return;
    // cancellaRighe is given only the table name, so the condition that limits the deletion to
    // this session must be in gCondizione beforehand.
    gCondizione = condizioneSessione(chiave());
    if (cancellaRighe(QStringLiteral("Tab_SessioniEmergenza"))) {
        // On success the form returns to the list of the same register. On failure the fields and
        // buttons stay as they were, and only the message below appears.
        SvuotaCampi();
        CaricaFlex();
        NuovaSessione = false;
        sessioneScelta(false);
        AbilitaBott(QStringLiteral("ESCI;APERTURA"));
        ScriviStato(QStringLiteral("Gestione Sessioni Emergenza"), 0);
        return;
    }
    ui::msgBox(QStringLiteral("ATTENZIONE ! Errore in cancellazione sessione di Emergenza"), ui::Buttons::Ok,
               ui::Icon::Critical);
}

// ---------------------------------------------------------------- reason lookup

void frmSessioniEme::MotivoA_Change()
{
    // An edited code no longer matches the description shown, so the description is removed until
    // the next lookup.
    LMotivoA->setCaption(QString());
}

void frmSessioniEme::MotivoA_KeyPress(int& keyAscii)
{
    if (invio(keyAscii))
        cercaMotivo();
}

void frmSessioniEme::MotivoA_DblClick()
{
    cercaMotivo();
}

void frmSessioniEme::MotivoA_LostFocus()
{
    // A blank reason isn't searched. The mostrata() test keeps a loss of focus from starting a
    // second search while decod_ is already showing its own.
    if (!vb::Trim(MotivoA->text()).isEmpty() && !decod_->mostrata())
        cercaMotivo();
}

void frmSessioniEme::cercaMotivo()
{
    Procedura p(objectName(), QStringLiteral("cercaMotivo"));
    p.passo([&] {
        // Read once so that both searches use the same text, whatever the lookup later writes in
        // the box.
        const QString testo = MotivoA->text();
        const auto leggi = [&](const QString& istruzione) {
            sql_ = istruzione;
            return Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        };
        // The search by code runs at once, while the one by description is passed as a function
        // and costs a query only if decodifica calls it.
        decod_->decodifica(TagMotivi, leggi(istruzioneMotivoCodice(testo)),
                           [&] { return leggi(istruzioneMotivoDescrizione(testo)); });
    });
}

// ---------------------------------------------------------------- save

bool frmSessioniEme::Ctrl_Formale()
{
    // Starts as false and turns true only at the end of the step, so anything that interrupts the
    // checks blocks the save. The return inside the step leaves just the lambda.
    bool ok = false;
    Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    p.passo([&] {
        QString allineato = Allineato->text();
        const QString errori = controlloSessione(DataA->text(), OraA->text(), MotivoA->text(), LMotivoA->caption(),
                                                 DataC->text(), OraC->text(), &allineato);
        // The check receives the address of this copy and may alter it. The new value is shown
        // before the errors are examined, so it appears even when the save is refused.
        if (allineato != Allineato->text())
            Allineato->setText(allineato);
        if (!errori.isEmpty()) {
            ui::msgBox(QStringLiteral("ATTENZIONE! Sono stati riscontrati i seguenti errori:") + QStringLiteral("\n")
                           + errori,
                       ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        ok = true;
    });
    return ok;
}

// Sends the session to the server and, if a number comes back, keeps that session in the panel for
// further changes. ELABORABOTT calls it only after Ctrl_Formale has accepted the fields.
void frmSessioniEme::RegistraSessione()
{
    Procedura p(objectName(), QStringLiteral("RegistraSessione"));
    p.passo([&] {
        ScriviStato(QStringLiteral("REGISTRAZIONE SESSIONE DI EMERGENZA"), 1);
        const ChiaveSessione k = chiave();
        gCondizione = condizioneSessione(k);
        // Values are matched to the fields of DatiSessione by position, so their order here must
        // follow the structure.
        DatiSessione d{k,
                       DataA->text(),
                       OraA->text(),
                       MotivoA->text(),
                       NoteA->text(),
                       DataC->text(),
                       OraC->text(),
                       Allineato->text(),
                       ProtoI->text(),
                       ProtoF->text(),
                       gOperatore.Codice,
                       vb::Today()};
        const Variant parametri =
            parametriEmergenza(NuovaSessione, gCondizione, campiSessione(d), gOperatore.Codice, vb::Today());
        const std::optional<QString> numero =
            InviaEmergenza(OP_REGISTRA_SESSIONE_EME, parametri, QStringLiteral("OLE - Registazioen sessioni emergenza"),
                           QStringLiteral("Server Ole, Errore in Registrazione Sessione "));
        // Without a number the save has failed: fields, buttons and NuovaSessione are untouched,
        // so the operator can correct and press REGISTRA again.
        if (numero) {
            // Must come first, because the key form below and every later chiave() read the number
            // from this box.
            NumeroS->setText(*numero);
            // A session still open, whether new or changed, leads to the key form; one saved with
            // a closing date skips it.
            if (vb::Trim(DataC->text()).isEmpty()) {
                // Within this block chiave is the form and hides the method of the same name. If
                // the form can't be created the step is skipped and the save still stands.
                if (std::unique_ptr<ui::Form> chiave = ui::createForm(QStringLiteral("FrmKeyGen"))) {
                    const auto scrivi = [&](const char* nome, const QString& testo) {
                        // A control not found under that name is passed over.
                        if (auto* t = chiave->control<ui::TextBox>(QString::fromLatin1(nome)))
                            t->setText(testo);
                    };
                    scrivi("Anno", AnnoR->text());
                    scrivi("Tipo", TipoR->text());
                    scrivi("ID", IDReg->text());
                    scrivi("Sessione", NumeroS->text());
                    // Shown last, once its boxes are filled with the register and session; the
                    // list is reloaded after it closes.
                    chiave->showModal();
                }
            }
            CaricaFlex();
            NuovaSessione = false;
            sessioneScelta(false);
            // Reverses the line above: the panel is enabled again with the saved session in it,
            // and the buttons follow its closing date. A session just closed therefore loses
            // CHIUSURA and CANCELLA.
            ELABORABOTT(QStringLiteral("VARIAZIONE"));
        }
        ScriviEsito(numero.has_value());
    });
}

} // namespace velmo::emergency
