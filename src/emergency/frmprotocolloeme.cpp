/*
 * Runs the entry form for registrations made during an emergency session and keeps them in the
 * local database. The toolbar keys drive it: ELABORATBAR moves the form between empty, new entry,
 * search and change, and sets for each state which keys, side buttons and fields respond. registra
 * inserts or updates according to mNuovo, and a successful save leads to the change state. The
 * search panel lists stored registrations, and a double click loads one and enters that same
 * state. Two session keys live side by side: txtReg holds that of the current session,
 * mChiaveRegistrazione that of the registration on screen.
 */
#include "emergency/frmprotocolloeme.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "emergency/protocolloeme.h"
#include "emergency/regole.h"
#include "platform/devices/serialport.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmo::emergency {

using namespace velmo::core;

namespace protocolloeme_form {

const QString StatoEmergenza = QStringLiteral("Registrazione Protocollo in Emergenza");
// The first letter of these captions doubles as the stored state: registra saves Left(caption, 1),
// so "A T T I V O" gives "A" and "C A N C E L L A T O" gives "C". btnTB_Click tests the same
// letter, so a new wording must keep the initials.
const QString Attivo = QStringLiteral("A T T I V O");
const QString Cancellato = QStringLiteral("C A N C E L L A T O");

ui::TextArea* area(const QString& nome, int massimo, QWidget* padre, int altezza)
{
    auto* a = new ui::TextArea(nome, padre);
    a->setMaxLength(massimo);
    a->setMaximumHeight(altezza);
    return a;
}

// Date is only the default type; OraProtocollo passes Text because it holds a time such as
// 09:15:30.
ui::TEditBox* casellaData(const QString& nome, QWidget* padre, int tipo = ui::TEditBox::Date)
{
    auto* e = new ui::TEditBox(nome, padre);
    e->setDataType(tipo);
    e->setMaximumWidth(100);
    return e;
}

// The form opened by name with its boxes filled, shown modally and released.
void apri(const QString& nome, const std::function<void(ui::Form&)>& prepara)
{
    // An empty pointer means no form could be made for that name; the call then ends silently and
    // prepara is not run.
    std::unique_ptr<ui::Form> f = ui::createForm(nome);
    if (!f)
        return;
    // The boxes are filled before showModal, which holds control until the form is closed; the
    // unique_ptr then destroys the form on return, so nothing may keep a pointer to it.
    prepara(*f);
    f->showModal();
}

// A name that matches no line edit on the form is skipped without an error, so a misspelt name
// shows up only as an empty box.
void scrivi(ui::Form& f, const char* nome, const QString& testo)
{
    if (auto* t = f.control<QLineEdit>(QString::fromLatin1(nome)))
        t->setText(testo);
}

} // namespace protocolloeme_form

using namespace protocolloeme_form;

// Splits the number by position, counting from 1: "20240000123" gives the year "2024" from
// characters 1 to 4 and "0000123" from the seven characters starting at 5. The scan form in
// btnTB_Click is filled by the same split.
void ApriDocumentoEmergenza(const QString& numero, const QString& tipo)
{
    apri(QStringLiteral("FrmVisDocu1"), [&](ui::Form& visore) {
        visore.setMember("RegistrazioneEmergenza", true);
        visore.setCaption(QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ") + numero);
        scrivi(visore, "txtAnno", vb::Mid(numero, 1, 4));
        scrivi(visore, "TxtNumero", vb::Mid(numero, 5, 7));
        scrivi(visore, "TxtEU", tipo);
    });
}

// Both panels are built before the connections, because btnAvviaRic and LwProtocolli are plain
// pointers that costruisciRicerca sets.
frmProtocolloEme::frmProtocolloEme() : ui::Form(NomeFrmProtocolloEme)
{
    setCaption(QStringLiteral("Protocollo in Emergenza"));
    costruisci();
    costruisciRicerca();
    OptTipoProtocollo.connect(&ui::OptionButton::Click, this, &frmProtocolloEme::OptTipoProtocollo_Click);
    btnTB.connect(&ui::CommandButton::Click, this, &frmProtocolloEme::btnTB_Click);
    connect(btnAvviaRic, &ui::CommandButton::Click, this, &frmProtocolloEme::btnAvviaRic_Click);
    connect(LwProtocolli, &ui::ListView::DblClick, this, &frmProtocolloEme::LwProtocolli_DblClick);
}

// The fields are children of PicCampi, so enabling or disabling that panel opens or closes them
// all at once. The side buttons are children of the form instead and need AbilitaBtn.
void frmProtocolloEme::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    LabelSessione = new ui::Label(QStringLiteral("Label0"), QString(), this);
    QFont grassetto = LabelSessione->font();
    grassetto.setBold(true);
    LabelSessione->setFont(grassetto);
    LabelSessione->setAlignment(Qt::AlignCenter);
    colonna->addWidget(LabelSessione);

    auto* corpo = new QHBoxLayout;
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    const auto etichetta = [&](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), PicCampi);
    };
    txtReg = new ui::TextBox(QStringLiteral("txtReg"), PicCampi);
    // This box is never shown: it carries the session key from chiaveSessione to registra, which
    // refuses to save unless it has 12 characters.
    txtReg->setLocked(true);
    txtReg->setVisible(false);
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), PicCampi);
    auto* tipi = new QHBoxLayout(Frame1);
    OptTipoProtocollo.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), Frame1));
    OptTipoProtocollo.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), Frame1));
    tipi->addWidget(OptTipoProtocollo(0));
    tipi->addWidget(OptTipoProtocollo(1));
    txtNumeroProtocollo = new ui::TextBox(QStringLiteral("txtNumeroProtocollo"), PicCampi);
    txtNumeroProtocollo->setLocked(true);
    txtNumeroProtocollo->setMaximumWidth(120);
    DataProtocollo = casellaData(QStringLiteral("DataProtocollo"), PicCampi);
    OraProtocollo = casellaData(QStringLiteral("OraProtocollo"), PicCampi, ui::TEditBox::Text);
    DataRicezione = casellaData(QStringLiteral("DataRicezione"), PicCampi);
    OraRicezione = new ui::TextBox(QStringLiteral("OraRicezione"), PicCampi);
    OraRicezione->setMaxLength(5);
    OraRicezione->setMaximumWidth(60);
    CodTipoDoc = new ui::TextBox(QStringLiteral("CodTipoDoc"), PicCampi);
    CodTipoDoc->setMaxLength(60);
    LabelMittente = etichetta("Label6", "Mittente");
    CodiceMitDest = area(QStringLiteral("CodiceMitDest"), 150, PicCampi, 50);
    Oggetto = area(QStringLiteral("Oggetto"), 1024, PicCampi, 70);
    Annotazioni = area(QStringLiteral("Annotazioni"), 255, PicCampi, 50);
    DestMultipli = area(QStringLiteral("DestMultipli"), 255, PicCampi, 50);
    LabelRiferimento = etichetta("Label14", "-------------- Riferimento documento mittente ------------- ");
    Label2 = etichetta("Label2", "Prot. N.");
    Label3 = etichetta("Label3", "del");
    Text1 = new ui::TextBox(QStringLiteral("Text1"), PicCampi);
    Text1->setMaxLength(20);
    Text2 = new ui::TextBox(QStringLiteral("Text2"), PicCampi);
    Text2->setMaxLength(10);
    Text2->setMaximumWidth(100);
    ProtoGenerale = new ui::TextBox(QStringLiteral("ProtoGenerale"), PicCampi);
    ProtoGenerale->setLocked(true);
    ProtoGenerale->setMaximumWidth(120);
    StatoProto = new ui::Label(QStringLiteral("StatoProto"), QString(), PicCampi);
    StatoProto->setFrameShape(QFrame::Box);
    StatoProto->setAlignment(Qt::AlignCenter);

    // r is the current grid row and grows by one for each row of fields. It ends at 9, and the
    // stretch given to row r + 1 takes the spare height so that the fields stay together at the
    // top.
    int r = 0;
    g->addWidget(Frame1, r, 0, 1, 2);
    g->addWidget(etichetta("Label1", "Numero"), r, 2);
    g->addWidget(txtNumeroProtocollo, r, 3);
    g->addWidget(StatoProto, r, 4, 1, 2);
    ++r;
    g->addWidget(etichetta("Label4", "Data"), r, 0);
    g->addWidget(DataProtocollo, r, 1);
    g->addWidget(etichetta("Label10", "Ora"), r, 2);
    g->addWidget(OraProtocollo, r, 3);
    g->addWidget(etichetta("Label3R", "Data Ricezione"), r, 4);
    auto* ricezione = new QHBoxLayout;
    ricezione->addWidget(DataRicezione);
    ricezione->addWidget(OraRicezione);
    g->addLayout(ricezione, r, 5);
    ++r;
    g->addWidget(etichetta("Label5", "Tipo Documento"), r, 0);
    g->addWidget(CodTipoDoc, r, 1, 1, 5);
    ++r;
    g->addWidget(LabelMittente, r, 0, Qt::AlignTop);
    g->addWidget(CodiceMitDest, r, 1, 1, 5);
    ++r;
    g->addWidget(etichetta("Label7", "Oggetto"), r, 0, Qt::AlignTop);
    g->addWidget(Oggetto, r, 1, 1, 5);
    ++r;
    g->addWidget(etichetta("Label11", "Note"), r, 0, Qt::AlignTop);
    g->addWidget(Annotazioni, r, 1, 1, 5);
    ++r;
    g->addWidget(etichetta("Label8", "Destinatari "), r, 0, Qt::AlignTop);
    g->addWidget(DestMultipli, r, 1, 1, 5);
    ++r;
    g->addWidget(LabelRiferimento, r, 0, 1, 6, Qt::AlignHCenter);
    ++r;
    g->addWidget(Label2, r, 0);
    g->addWidget(Text1, r, 1, 1, 2);
    g->addWidget(Label3, r, 3, Qt::AlignRight);
    g->addWidget(Text2, r, 4);
    ++r;
    g->addWidget(etichetta("Label17", "Protocollo Generale Assegnato"), r, 0, 1, 2);
    g->addWidget(ProtoGenerale, r, 2, 1, 2);
    g->addWidget(txtReg, r, 5);
    g->setColumnStretch(5, 1);
    g->setRowStretch(r + 1, 1);
    corpo->addWidget(PicCampi, 1);

    auto* bottoni = new QVBoxLayout;
    const QStringList captions = {QStringLiteral("Scanner"), QStringLiteral("Docum."), QStringLiteral("Segnatura")};
    // The index given here is the contract for the buttons: btnTB_Click switches on it and
    // AbilitaBtn receives it in its list, so a new order of captions needs both changed.
    for (int i = 0; i < captions.size(); ++i) {
        btnTB.add(i, new ui::CommandButton({}, captions.at(i), this));
        bottoni->addWidget(btnTB(i));
    }
    btnTB(0)->setToolTip(QStringLiteral("Acquisizione documenti"));
    btnTB(2)->setToolTip(QStringLiteral("stampa numero di protocollo sul documento"));
    bottoni->addStretch(1);
    corpo->addLayout(bottoni);
    colonna->addLayout(corpo, 1);
    resize(860, 600);
}

// The panel belongs to no layout, so its place is set by hand each time ELABORATBAR handles CERCA.
void frmProtocolloEme::costruisciRicerca()
{
    // The search panel lies over the fields panel when shown.
    PicRicerca = new ui::PictureBox(QStringLiteral("PicRicerca"), this);
    PicRicerca->setBorderStyle(1);
    // Without a filled background a child widget lets what lies beneath show through, and the
    // fields would be visible behind the search criteria.
    PicRicerca->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(PicRicerca);
    lblTitoloRic = new ui::Label(QStringLiteral("lblTitoloRic"), QStringLiteral("Impostazione Parametri di Ricerca   "),
                                 PicRicerca);
    v->addWidget(lblTitoloRic);
    auto* criteri = new QGridLayout;
    criteri->addWidget(new ui::Label(QStringLiteral("Label32"), QStringLiteral("Tipo Protocollo"), PicRicerca), 0, 0);
    // Exclusive buttons are grouped by their parent widget, so this pair under PicRicerca and the
    // pair under Frame1 can each have their own choice.
    TipoProt.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), PicRicerca));
    TipoProt.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), PicRicerca));
    criteri->addWidget(TipoProt(0), 0, 1);
    criteri->addWidget(TipoProt(1), 0, 2);
    R_DataInizio = casellaData(QStringLiteral("R_DataInizio"), PicRicerca);
    R_DataFine = casellaData(QStringLiteral("R_DataFine"), PicRicerca);
    R_MitDest = new ui::TextBox(QStringLiteral("R_MitDest"), PicRicerca);
    btnAvviaRic = new ui::CommandButton(QStringLiteral("btnAvviaRic"), QStringLiteral("Avvia Ricerca"), PicRicerca);
    criteri->addWidget(new ui::Label(QStringLiteral("Label30"), QStringLiteral("Inizio Periodo"), PicRicerca), 1, 0);
    criteri->addWidget(R_DataInizio, 1, 1);
    criteri->addWidget(new ui::Label(QStringLiteral("Label29"), QStringLiteral("Fine Periodo"), PicRicerca), 1, 2);
    criteri->addWidget(R_DataFine, 1, 3);
    criteri->addWidget(new ui::Label(QStringLiteral("Label26"), QStringLiteral("Mittente/Destinatario"), PicRicerca),
                       2, 0);
    criteri->addWidget(R_MitDest, 2, 1, 1, 3);
    criteri->addWidget(btnAvviaRic, 2, 4);
    criteri->setColumnStretch(3, 1);
    v->addLayout(criteri);
    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), PicRicerca);
    v->addWidget(LwProtocolli, 1);
    PicRicerca->setVisible(false);
}

// Anything other than a selected "Entrata" counts as "U", including the moment after SvuotaCampi
// when neither button is selected.
QString frmProtocolloEme::tipo() const
{
    return OptTipoProtocollo(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
}

// The shared toolbar state and the form's own keys are written together; calling setToolbarKeys
// alone would leave gBarra.TastiAttivi with the previous set.
void frmProtocolloEme::applicaTasti(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    setToolbarKeys(tasti);
}

// The list replaces the previous state, as all the buttons are switched off first: "0;2" leaves 0
// and 2 on and 1 off. An index with no button is ignored.
void frmProtocolloEme::AbilitaBtn(const QString& elenco)
{
    for (int i : btnTB.indexes())
        btnTB(i)->setEnabled(false);
    // Splitting an empty string still gives one empty item, which Val reads as 0, so without this
    // exit an empty list would switch on button 0.
    if (elenco.isEmpty())
        return;
    for (const QString& voce : elenco.split(QLatin1Char(';'))) {
        const int i = static_cast<int>(vb::Val(voce));
        if (btnTB.contains(i))
            btnTB(i)->setEnabled(true);
    }
}

// Must run again after each SvuotaCampi, which empties txtReg along with the other boxes.
void frmProtocolloEme::chiaveSessione()
{
    LabelSessione->setCaption(QStringLiteral("--  SESSIONE DI EMERGENZA:  ") + gOperatore.SessioneEmergenza
                              + QStringLiteral("  --"));
    txtReg->setText(chiaveSenzaSeparatori(gOperatore.SessioneEmergenza));
}

// ---------------------------------------------------------------- life cycle

void frmProtocolloEme::Form_Load()
{
    // The form starts with no registration open: the fields stay closed until NUOVO, or a result
    // picked after CERCA, opens them.
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        chiaveSessione();
        applicaTasti(QStringLiteral("ESCI;NUOVO;CERCA"));
        PicCampi->setEnabled(false);
    });
}

void frmProtocolloEme::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        chiaveSessione();
        // The session label and key are refreshed at each activation, since the session is read
        // from the global operator data. What follows runs only the first time, so coming back to
        // the form does not switch off the buttons of a registration in progress.
        if (mAttivato)
            return;
        ScriviStato(QStringLiteral("Registrazione Protocolli in Emergenza"), 0);
        AbilitaBtn(QString());
        mAttivato = true;
    });
}

void frmProtocolloEme::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

// The search for children is recursive, so it also empties the hidden session key and the criteria
// of the search panel. Callers that go on working must call chiaveSessione afterwards.
void frmProtocolloEme::SvuotaCampi()
{
    for (QLineEdit* t : findChildren<QLineEdit*>())
        t->clear();
    for (ui::TextArea* a : findChildren<ui::TextArea*>())
        a->clear();
    StatoProto->setCaption(QString());
    mChiaveRegistrazione.clear();
    for (int i : OptTipoProtocollo.indexes()) {
        // Qt does not let the checked button of an exclusive group be unchecked directly, so
        // exclusivity is lifted for the moment and then restored. Enabling the button undoes the
        // lock set by VARIAZIONE.
        OptTipoProtocollo(i)->setAutoExclusive(false);
        OptTipoProtocollo(i)->setChecked(false);
        OptTipoProtocollo(i)->setAutoExclusive(true);
        OptTipoProtocollo(i)->setEnabled(true);
    }
}

// Also called directly after a type is set from code, so that the caption and the visible fields
// match the type without relying on a click signal.
void frmProtocolloEme::OptTipoProtocollo_Click(int index)
{
    const bool entrata = index == 0;
    LabelMittente->setCaption(entrata ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
    // The sender's reference exists only for incoming entries. It is emptied as well as hidden,
    // otherwise a value typed before switching to "Uscita" would still be saved by registra.
    if (!entrata) {
        Text1->clear();
        Text2->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, LabelRiferimento, Label2, Label3})
        w->setVisible(entrata);
}

// ---------------------------------------------------------------- toolbar

void frmProtocolloEme::ELABORATBAR(const QString& key)
{
    // Also entered from code: registra and LwProtocolli_DblClick call it with VARIAZIONE, so that
    // a saved and a reopened registration end in the same state. A key not listed here does
    // nothing.
    Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        if (key == u"ESCI") {
            Unload();
        } else if (key == u"NUOVO") {
            // The order matters: clearing removes the session key, and chiaveSessione puts it
            // back. Clearing also empties the number, which is filled again only when the
            // registration is saved.
            SvuotaCampi();
            chiaveSessione();
            PicCampi->setEnabled(true);
            mNuovo = true;
            // The clock is read once for all three boxes, so date and time agree even if midnight
            // passes in between. The time of receipt is left empty for the operator.
            const QDateTime adesso = vb::Now();
            DataProtocollo->setText(vb::dataGGMMAAAA(adesso));
            DataRicezione->setText(vb::dataGGMMAAAA(adesso));
            OraProtocollo->setText(vb::oraHHNNSS(adesso));
            OptTipoProtocollo(0)->setValue(true);
            OptTipoProtocollo_Click(0);
            StatoProto->setCaption(Attivo);
            AbilitaBtn(QString());
            applicaTasti(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(StatoEmergenza, 0);
        } else if (key == u"ANNULLA") {
            // The same key leaves the search panel and abandons an entry. It only resets the
            // screen; a registration already stored is not touched.
            PicRicerca->setVisible(false);
            SvuotaCampi();
            chiaveSessione();
            mNuovo = false;
            applicaTasti(QStringLiteral("ESCI;NUOVO;CERCA"));
            PicCampi->setEnabled(false);
            AbilitaBtn(QString());
            ScriviStato(StatoEmergenza, 0);
        } else if (key == u"CERCA") {
            applicaTasti(QStringLiteral("ESCI;ANNULLA"));
            TipoProt(0)->setValue(true);
            LwProtocolli->listItems().clear();
            // Takes the place of the fields panel and extends its right edge over the side
            // buttons: with buttons 80 pixels wide it grows by 84. It is computed at each opening
            // because the form may have been resized meanwhile.
            PicRicerca->setGeometry(PicCampi->geometry().adjusted(0, 0, btnTB(0)->width() + 4, 0));
            PicRicerca->setVisible(true);
            PicRicerca->raise();
        } else if (key == u"VARIAZIONE") {
            // From here REGISTRA updates the existing row. Left true after a first save, a second
            // press would register the same entry again under another number.
            mNuovo = false;
            applicaTasti(QStringLiteral("ESCI;REGISTRA;ANNULLA;NUOVO"));
            AbilitaBtn(QStringLiteral("0;1;2"));
            // A registration already transcribed into the general register stays as it is.
            PicCampi->setEnabled(vb::Trim(ProtoGenerale->text()).isEmpty());
            // Type and number are part of the condition with which registra finds the row, so
            // neither may be changed by hand once the registration is stored.
            for (int i : OptTipoProtocollo.indexes())
                OptTipoProtocollo(i)->setEnabled(false);
            txtNumeroProtocollo->setLocked(true);
            DataProtocollo->setLocked(true);
            PicRicerca->setVisible(false);
            // Overrides the key set applied above: with a general register number present,
            // REGISTRA is withdrawn to match the closed fields. ProtoGenerale must therefore be
            // filled before VARIAZIONE is requested.
            if (!vb::Trim(ProtoGenerale->text()).isEmpty())
                applicaTasti(QStringLiteral("ESCI;ANNULLA;NUOVO"));
        } else if (key == u"REGISTRA") {
            registra();
        }
    });
}

// Only the typed fields are copied, as the check runs before a number is assigned.
// controlloEmergenza returns the errors as text, and an empty text means the entry may be saved.
bool frmProtocolloEme::Ctrl_Formale()
{
    DatiEmergenza d;
    d.dataProtocollo = DataProtocollo->text();
    d.dataRicezione = DataRicezione->text();
    d.oraRicezione = OraRicezione->text();
    d.tipologia = CodTipoDoc->text();
    d.intestatario = CodiceMitDest->text();
    d.oggetto = Oggetto->text();
    d.annotazioni = Annotazioni->text();
    d.destinatari = DestMultipli->text();
    d.protMittente = Text1->text();
    d.dataProtMittente = Text2->text();
    const QString errori = controlloEmergenza(d);
    if (errori.isEmpty())
        return true;
    ui::msgBox(QStringLiteral("ATTENZIONE \r\n") + errori);
    return false;
}

void frmProtocolloEme::registra()
{
    // Emergency numbers belong to an emergency session: without one nothing is numbered.
    if (!gSessione.Emergenza || vb::Trim(txtReg->text()).size() != 12) {
        ui::msgBox(QStringLiteral("La registrazione in emergenza è possibile solo in una sessione di emergenza."));
        return;
    }
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE PROTOCOLLO IN EMERGENZA"), 1);
    // The members are filled by position, so this list must follow the order in which
    // DatiEmergenza declares them; two texts swapped here would compile and be saved in each
    // other's place.
    DatiEmergenza d{gOperatore.Ente,      gOperatore.Codice,   gOperatore.Ufficio,  tipo(),
                    txtNumeroProtocollo->text(), DataProtocollo->text(), OraProtocollo->text(),
                    DataRicezione->text(), OraRicezione->text(), CodTipoDoc->text(), CodiceMitDest->text(),
                    Oggetto->text(),      Annotazioni->text(), DestMultipli->text(), Text1->text(), Text2->text(),
                    vb::Left(StatoProto->caption(), 1), txtReg->text(), vb::Now()};
    bool fatto = false;
    QString errore;
    if (mNuovo) {
        // The number comes back from the save itself; an empty result means nothing was numbered.
        // mNuovo then stays true and the fields stay filled, so the operator can press REGISTRA
        // again.
        if (const std::optional<QString> numero = registraEmergenza(gDBTabLocal, gConfig.PathTabLocal, d, &errore)) {
            txtNumeroProtocollo->setText(*numero);
            mChiaveRegistrazione = d.chiave;
            fatto = true;
        }
    } else {
        // The row is found by body, type and number. The type is read from the option buttons,
        // which still give their value while disabled.
        gCondizione = condizioneEmergenza(d.ente, d.tipo, d.numero);
        const Variant esito = Update_Tabella(gDBTabLocal, gConfig.PathTabLocal, TabProtocolloEmergenza,
                                             QStringLiteral("R"), gCondizione, campiEmergenza(d, false), true, 0,
                                             QString(), gSrvGenerale.Oggetto);
        // The result is an array whose first element is 0 on success and whose second is the error
        // text. Anything that is not an array counts as a failure with no text.
        fatto = esito.isArray() && esito.at(esito.lbound()).number() == 0;
        if (!fatto && esito.isArray())
            errore = esito.at(esito.lbound() + 1).text();
    }
    if (fatto)
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    else
        MostraMessaggio(QStringLiteral("Errore in Cancellazione Preventiva Destinatari Multipli ") + errore);
    ScriviEsito(fatto);
}

// ---------------------------------------------------------------- own buttons

void frmProtocolloEme::btnTB_Click(int index)
{
    // These buttons are switched on only by VARIAZIONE, so the number and type read here belong to
    // a stored registration.
    Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    const QString numero = txtNumeroProtocollo->text();
    const bool cancellato = vb::Left(StatoProto->caption(), 1) == u"C";
    switch (index) {
    case 0:
        p.passo([&] {
            if (cancellato) {
                ui::msgBox(QStringLiteral("Funzione non attiva per un protocollo cancellato."));
                return;
            }
            // With this CodiceASL the button ends here, without opening the scan form and without
            // a message.
            if (gParametri.CodiceASL == u"KT3")
                return;
            apri(QStringLiteral("FrmSCAN"), [&](ui::Form& scan) {
                scan.setMember("RegistrazioneEmergenza", true);
                scrivi(scan, "TxtEU", tipo());
                scrivi(scan, "txtAnno", vb::Mid(numero, 1, 4));
                scrivi(scan, "TxtNumero", vb::Mid(numero, 5, 7));
            });
        });
        break;
    case 1:
        p.passo([&] {
            // Unlike the other two buttons this one has no check on the state, so the documents of
            // a cancelled registration can still be opened.
            ApriDocumentoEmergenza(numero, tipo());
        });
        break;
    case 2: {
        if (cancellato) {
            p.passo([&] { ui::msgBox(QStringLiteral("Funzione non attiva per un protocollo cancellato.")); });
            break;
        }
        // The port closes when it goes out of scope, whatever happened to the write.
        devices::SerialPort porta;
        p.passo([&] { porta.setPort(gConfig.PortaCom); });
        // 9600 baud, no parity, 8 data bits and 1 stop bit; the device on the port must be set the
        // same way.
        p.passo([&] { porta.setSettings(QStringLiteral("9600,n,8,1")); });
        p.passo([&] { porta.open(); });
        // The registration's own session: one of an earlier session keeps its key.
        p.passo([&] { porta.output(testoSegnaturaEmergenza(mChiaveRegistrazione, numero, DataProtocollo->text())); });
        p.passo([&] { porta.close(); });
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- lookup

void frmProtocolloEme::btnAvviaRic_Click()
{
    Procedura p(objectName(), QStringLiteral("btnAvviaRic_Click"));
    p.passo([&] {
        // The criteria go to the query as typed, together with the body and the operator's code.
        // The type is always one of the two, because CERCA preselects "Entrata".
        const QString sql = istruzioneRicercaEmergenza(gOperatore.Ente, TipoProt(0)->value() ? QStringLiteral("E") : QStringLiteral("U"),
                                                       R_DataInizio->text(), R_DataFine->text(), R_MitDest->text(),
                                                       gOperatore.Codice);
        const Variant righe = Caricadati(QStringLiteral("TABLOCAL"), sql, QString(), gSrvGenerale.Oggetto, 1);
        LwProtocolli->listItems().clear();
        // The headers are added at the first search only; clearing the items leaves them in place,
        // and adding them again would repeat the columns.
        if (LwProtocolli->columnHeaders().count() == 0)
            for (const auto& [t, larghezza] : {std::pair<const char*, int>{"Tipo", 600}, {"Protocollo", 1500},
                                               {"Data Protocollo", 1500}, {"Data Ricezione", 1500}, {"Oggetto", 6000}})
                LwProtocolli->columnHeaders().add(QStringLiteral("C") + QString::number(LwProtocolli->columnHeaders().count()),
                                                  QString::fromLatin1(t), larghezza);
        if (!righe.isArray())
            return;
        // The first index of the result is the column and the second the row. n counts from 1
        // whatever the lower bound is, so the first row gets the key "K1".
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            const int n = r - righe.lbound(2) + 1;
            ui::ListItem* voce = LwProtocolli->listItems().add(QStringLiteral("K") + QString::number(n),
                                                              righe.at(0, r).text());
            for (int c = 1; c <= 4; ++c)
                voce->setSubItem(c, righe.at(c, r).text());
            // The sixth column is not listed but holds the state: red for a cancelled
            // registration, blue for any other.
            voce->setForeColor(righe.at(5, r).text() == u"C" ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }
    });
}

void frmProtocolloEme::LwProtocolli_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwProtocolli_DblClick"));
    p.passo([&] {
        if (LwProtocolli->listItems().count() == 0)
            return;
        const ui::ListItem* voce = LwProtocolli->selectedItem();
        if (!voce)
            return;
        // The list shows only a few columns, so the whole row is read again by the type in the
        // first column and the number in the second.
        const Variant r = CaricaVettore(QStringLiteral("TABLOCAL"),
                                        istruzioneRegistrazioneEmergenza(gOperatore.Ente, voce->text(), voce->subItem(1)),
                                        0, 1, QStringLiteral("TABLOCAL"), QString(), gSrvGenerale.Oggetto);
        // The fields are taken by position up to index 28, so a shorter row is refused before
        // anything on screen changes. The indexes depend on the column order of
        // istruzioneRegistrazioneEmergenza.
        if (!r.isArray() || r.ubound() < 28)
            return;
        // The type is applied before the texts because its handler empties Text1 and Text2 for an
        // outgoing entry and would wipe values already loaded.
        const int scelto = r.at(1).text() == u"E" ? 0 : 1;
        OptTipoProtocollo(scelto)->setValue(true);
        OptTipoProtocollo_Click(scelto);
        StatoProto->setCaption(r.at(22).text() == u"A" ? Attivo : Cancellato);
        DestMultipli->setText(r.at(23).text());
        txtNumeroProtocollo->setText(r.at(2).text());
        DataRicezione->setText(r.at(5).text());
        DataProtocollo->setText(r.at(4).text());
        OraProtocollo->setText(r.at(27).text());
        OraRicezione->setText(r.at(28).text());
        CodiceMitDest->setText(r.at(11).text());
        CodTipoDoc->setText(r.at(10).text());
        Oggetto->setText(r.at(9).text());
        Annotazioni->setText(r.at(12).text());
        ProtoGenerale->setText(r.at(17).text());
        // Kept apart from txtReg, which goes on holding the current session: the registration may
        // come from an earlier one, and the stamp must print its own key.
        mChiaveRegistrazione = r.at(26).text();
        Text1->setText(r.at(24).text());
        // The stored date is reformatted for display; when dataDigitata gives null the box is left
        // empty.
        const Variant mittente = dataDigitata(r.at(25).text());
        Text2->setText(mittente.isNull() ? QString() : vb::dataGGMMAAAA(mittente.toDateTime()));
        PicRicerca->setVisible(false);
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

} // namespace velmo::emergency
