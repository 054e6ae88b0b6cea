/*
 * Gathers recipients for one document in a list and sends the whole list to the protocol server in
 * one request. Three combo boxes feed it in cascade: a department loads its offices, an office
 * loads its components, and each read overwrites the shared TestoSQL and Risultato. Command1_Click
 * checks the choices and adds a row of nine cells, which can then be removed or have its type
 * switched. cmdRegistraSped_Click collects the rows through linee, and TxtEUI and TxtProtI must
 * identify the document by then. A successful sending closes the form.
 */
#include "workflow/frmtrasmetti.h"

#include "core/barra.h"
#include "core/decodifica.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "workflow/assegna_regole.h"
#include "workflow/campi.h"
#include "workflow/chiamata.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {

namespace frmtrasmetti_impl {

constexpr int16_t OP_TRASMETTI_DOCUMENTO = 11;

// In this installation the second and third levels carry other names on the form. Only wording
// depends on the test: the codes, the reads and the request are built the same way.
bool installazione391()
{
    return core::gParametri.CodiceASL == u"391";
}

// The rows of a read as "code - name" entries of a combo box.
void riempiVoci(ui::ComboBox* c, const Variant& righe)
{
    // With no rows the combo box is left as it is, so callers clear it beforehand.
    if (!core::haRighe(righe))
        return;
    // The first field read is the code and the second the name; further fields are ignored. A row
    // holding 12 and Chirurgia becomes "12 - Chirurgia", the form that codiceVoce and nomeVoce
    // take apart later.
    const int f = righe.lbound(1);
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r)
        c->addItem(core::testoCampo(righe(f, r)) + QStringLiteral(" - ") + core::testoCampo(righe(f + 1, r)));
}

} // namespace frmtrasmetti_impl

using namespace frmtrasmetti_impl;

FrmTrasmetti::FrmTrasmetti() : ui::Form(NomeFrmTrasmetti)
{
    setCaption(QStringLiteral("Trasmissione documenti"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);

    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("Trasmissione documento ad altri uffici"), this);
    QFont grassetto = Label7->font();
    grassetto.setBold(true);
    Label7->setFont(grassetto);
    radice->addWidget(Label7);

    PicRicerca = new ui::PictureBox(QStringLiteral("PicRicerca"), this);
    auto* testa = new QHBoxLayout(PicRicerca);
    testa->setContentsMargins(0, 0, 0, 0);
    TxtEUI = casellaSola(QStringLiteral("TxtEUI"), PicRicerca);
    TxtEUI->setFixedWidth(30);
    TxtProtI = casellaSola(QStringLiteral("TxtProtI"), PicRicerca);
    TxtProtI->setFixedWidth(TxtProtI->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    TxtDataI = casellaSola(QStringLiteral("TxtDataI"), PicRicerca);
    TxtDataI->setFixedWidth(TxtDataI->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    testa->addWidget(new ui::Label(QStringLiteral("LblDocumento"), QStringLiteral("Documento  Num."), PicRicerca));
    testa->addWidget(TxtEUI);
    testa->addWidget(TxtProtI);
    testa->addWidget(new ui::Label(QStringLiteral("LblDel"), QStringLiteral("del"), PicRicerca));
    testa->addWidget(TxtDataI);
    testa->addStretch(1);
    radice->addWidget(PicRicerca);

    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Destinatari"), this);
    auto* g = new QGridLayout(Frame3);
    // The numbers are keys into Label, not positions: 2 is the department, 0 the office, 9 the
    // component. etichetteInstallazione renames 0 and 9 by these keys, so they can't be renumbered
    // here alone.
    const std::pair<int, const char*> etichette[] = {{2, "Dipartimento"},
                                                     {0, "Ufficio"},
                                                     {9, "Componente"},
                                                     {3, "Trasmesso all'ufficio per:"},
                                                     {10, "Comunicazioni"}};
    for (const auto& [i, testo] : etichette)
        Label.add(i, new ui::Label({}, QString::fromUtf8(testo), Frame3));
    CboDip = new ui::ComboBox(QStringLiteral("CboDip"), ui::ComboBox::DropdownList, Frame3);
    cboUff = new ui::ComboBox(QStringLiteral("cboUff"), ui::ComboBox::DropdownList, Frame3);
    CboComp = new ui::ComboBox(QStringLiteral("CboComp"), ui::ComboBox::DropdownList, Frame3);
    g->addWidget(Label(2), 0, 0);
    g->addWidget(Label(0), 0, 1);
    g->addWidget(Label(9), 0, 2);
    g->addWidget(CboDip, 1, 0);
    g->addWidget(cboUff, 1, 1);
    g->addWidget(CboComp, 1, 2);
    auto* tipo = new QHBoxLayout;
    OptCompetenza = new ui::OptionButton(QStringLiteral("OptCompetenza"), QStringLiteral("Competenza"), Frame3);
    OptCopiaConoscenza = new ui::OptionButton(QStringLiteral("OptCopiaConoscenza"), QStringLiteral("Copia Conoscenza"), Frame3);
    tipo->addWidget(Label(3));
    tipo->addWidget(OptCompetenza);
    tipo->addWidget(OptCopiaConoscenza);
    tipo->addStretch(1);
    g->addLayout(tipo, 2, 0, 1, 3);
    g->addWidget(Label(10), 3, 0, 1, 3);
    txtAnnotazioniSped = new ui::TextArea(QStringLiteral("txtAnnotazioniSped"), Frame3);
    txtAnnotazioniSped->setMaxLength(255);
    txtAnnotazioniSped->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAnnotazioniSped->setToolTip(
        QStringLiteral("Note o comunicazioni al destinatario relative alle motivazioni di Spedizione"));
    txtAnnotazioniSped->setFixedHeight(52);
    g->addWidget(txtAnnotazioniSped, 4, 0, 1, 3);
    auto* bottoni = new QHBoxLayout;
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Aggiungi"), Frame3);
    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QStringLiteral("Cancella"), Frame3);
    bottoni->addWidget(Command1);
    bottoni->addWidget(Command2);
    bottoni->addStretch(1);
    g->addLayout(bottoni, 5, 0, 1, 3);
    Lwdestinatari = new ui::ListView(QStringLiteral("Lwdestinatari"), Frame3);
    Lwdestinatari->setCheckboxes(true);
    Lwdestinatari->setToolTip(QStringLiteral("Lista Protocolli in carico all'ufficio dell'operatore corrente"));
    // Position is the cell number, with 0 as the item's text. Cells 1, 3, 5 and 7 hold codes in
    // columns of width 0, and each is followed by the readable text that the user sees.
    // Command1_Click, the double click and linee rely on this order.
    const std::pair<const char*, int> colonne[] = {
        {"Sel.", 500},    {"coddip", 0},     {"Dipartimento", 2600}, {"Coduff", 0},          {"Ufficio", 2600},
        {"CodComp", 0},   {"Componente", 2200}, {"TipoTrasm", 0},    {"Tipo Trasmiss.", 2200},
    };
    // Nine is also the number of cells linee copies, so a change in the number of columns touches
    // both places.
    for (int i = 0; i < 9; ++i)
        Lwdestinatari->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(colonne[i].first),
                                           colonne[i].second);
    Lwdestinatari->setMinimumHeight(170);
    g->addWidget(Lwdestinatari, 6, 0, 1, 3);
    radice->addWidget(Frame3, 1);

    auto* piede = new QHBoxLayout;
    cmdRegistraSped = new ui::CommandButton(QStringLiteral("cmdRegistraSped"), QStringLiteral("Invia"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    piede->addStretch(1);
    piede->addWidget(cmdRegistraSped);
    piede->addWidget(CmdEsci);
    radice->addLayout(piede);

    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmTrasmetti::CmdEsci_Click);
    connect(cmdRegistraSped, &ui::CommandButton::Click, this, &FrmTrasmetti::cmdRegistraSped_Click);
    connect(CboDip, &ui::ComboBox::Click, this, &FrmTrasmetti::CboDip_Click);
    connect(cboUff, &ui::ComboBox::Click, this, &FrmTrasmetti::cboUff_Click);
    connect(Command1, &ui::CommandButton::Click, this, &FrmTrasmetti::Command1_Click);
    connect(Command2, &ui::CommandButton::Click, this, &FrmTrasmetti::Command2_Click);
    connect(Lwdestinatari, &ui::ListView::DblClick, this, &FrmTrasmetti::Lwdestinatari_DblClick);
    resize(860, 600);
}

FrmTrasmetti::~FrmTrasmetti() = default;

// Called at load and at each activation; it sets fixed texts, so running it again changes nothing.
void FrmTrasmetti::etichetteInstallazione()
{
    if (!installazione391())
        return;
    Label(0)->setCaption(QStringLiteral("Unità Operativa"));
    Label(9)->setCaption(QStringLiteral("Ufficio"));
    // Headers count from 1 while the column table counts from 0: item 5 is entry 4, the office
    // name, and item 7 is entry 6, the component name.
    Lwdestinatari->columnHeaders().item(5)->setText(QStringLiteral("Unità operativa"));
    Lwdestinatari->columnHeaders().item(7)->setText(QStringLiteral("Ufficio"));
}

void FrmTrasmetti::Form_Load()
{
    etichetteInstallazione();
}

void FrmTrasmetti::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    if (!dipartimentiCaricati_) {
        // Set before the read, so the departments are requested once even if that read fails.
        // Loading at a later activation would also empty the three combo boxes and lose the user's
        // choices.
        dipartimentiCaricati_ = true;
        p.passo([&] { Carica_Dipartimenti(); });
    }
    p.passo([&] { PicRicerca->setVisible(true); });
    p.passo([&] { etichetteInstallazione(); });
}

void FrmTrasmetti::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

void FrmTrasmetti::Form_Unload(bool&)
{
    // The desk releases the instance after its modal display returns.
}

void FrmTrasmetti::CmdEsci_Click()
{
    Unload();
}

void FrmTrasmetti::Carica_Dipartimenti()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Carica_Dipartimenti"));
    p.passo([&] {
        TestoSQL = istruzioneDipartimenti(gOperatore.Ente);
        Risultato = leggiRighe(TestoSQL);
    });
    // Offices and components depend on the department, so the three lists are emptied together.
    p.passo([&] {
        CboDip->clear();
        cboUff->clear();
        CboComp->clear();
    });
    p.passo([&] {
        riempiVoci(CboDip, Risultato);
        // Leaves no department chosen, so the user has to pick one before Command1_Click accepts a
        // recipient.
        CboDip->setListIndex(-1);
    });
}

void FrmTrasmetti::CboDip_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CboDip_Click"));
    p.passo([&] {
        // The department's code is cut from the entry's text, so the "code - name" form made by
        // riempiVoci must be kept.
        TestoSQL = istruzioneUffici(gOperatore.Ente, codiceVoce(CboDip->text()));
        Risultato = leggiRighe(TestoSQL);
    });
    p.passo([&] {
        cboUff->clear();
        // The old components belong to an office of the previous department. The list stays empty
        // until cboUff_Click fills it for a new office.
        CboComp->clear();
        riempiVoci(cboUff, Risultato);
        cboUff->setListIndex(-1);
    });
}

void FrmTrasmetti::cboUff_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("cboUff_Click"));
    p.passo([&] {
        TestoSQL = istruzioneComponentiTrasmissione(gOperatore.Ente, codiceVoce(CboDip->text()),
                                                   codiceVoce(cboUff->text()), gOperatore.Codice);
        Risultato = leggiRighe(TestoSQL);
    });
    p.passo([&] {
        CboComp->clear();
        // Added ahead of the rows read, so that index 0 is the entry with code 0, meaning the
        // office as a whole. It is there even when the office has no components.
        CboComp->addItem(installazione391() ? QStringLiteral("0 - Nessun Ufficio") : QStringLiteral("0 - Nessun componente"));
        riempiVoci(CboComp, Risultato);
        CboComp->setListIndex(0);
    });
}

// Checks department, office, component, type and duplicates in this order. The first check that
// fails shows its message and leaves the list unchanged.
void FrmTrasmetti::Command1_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Command1_Click"));
    if (vb::Trim(CboDip->text()).isEmpty()) {
        ui::msgBox(MsgScegliDipartimento);
        return;
    }
    if (vb::Trim(cboUff->text()).isEmpty()) {
        ui::msgBox(MsgScegliUfficio);
        return;
    }
    // A filled component list with nothing selected counts as its first entry, the one with code
    // 0.
    if (CboComp->listIndex() < 0 && CboComp->listCount() > 0)
        CboComp->setListIndex(0);
    // No component list at all (the office's read failed): the office as a whole.
    const QString voceComp = CboComp->listIndex() < 0
        ? (installazione391() ? QStringLiteral("0 - Nessun Ufficio") : QStringLiteral("0 - Nessun componente"))
        : CboComp->text();
    const QString dip = codiceVoce(CboDip->text());
    const QString uff = codiceVoce(cboUff->text());
    const QString comp = codiceVoce(voceComp);
    const QString asl = gParametri.CodiceASL;
    // In these two installations a document can't go to the operator's own office as a whole: with
    // the operator's department and office chosen, component 0 is refused and a named component
    // must be picked. Other installations skip this check.
    if ((asl == u"KT6" || asl == u"KTW") && dip == gOperatore.Dipartimento && uff == gOperatore.Ufficio && comp == u"0") {
        ui::msgBox(MsgScegliComponente);
        return;
    }
    if (!OptCompetenza->value() && !OptCopiaConoscenza->value()) {
        ui::msgBox(MsgTrasmScegliTipo);
        return;
    }
    for (int i = 1; i <= Lwdestinatari->listItems().count(); ++i) {
        const ui::ListItem* it = Lwdestinatari->listItems().item(i);
        // The type is not compared, so a recipient already listed for Competenza can't be added
        // again as Copia Conoscenza; a double click switches the existing row instead. Components
        // are compared as numbers, so 0 and 00 are the same, while department and office must
        // match as text.
        if (it->subItem(1) == dip && it->subItem(3) == uff && vb::Val(it->subItem(5)) == vb::Val(comp)) {
            ui::msgBox(MsgGiaPresente);
            return;
        }
    }
    p.passo([&] {
        const bool competenza = OptCompetenza->value();
        ui::ListItem* it =
            Lwdestinatari->listItems().add({}, QString::number(Lwdestinatari->listItems().count() + 1));
        // Codes and names alternate in the order of the columns. The type code is 1 for Competenza
        // and 2 for Copia Conoscenza.
        const QString valori[] = {dip, nomeVoce(CboDip->text()), uff, nomeVoce(cboUff->text()), comp, nomeVoce(voceComp),
                                  competenza ? QStringLiteral("1") : QStringLiteral("2"),
                                  competenza ? QStringLiteral("Di competenza ufficio") : QStringLiteral("Copia Conoscenza")};
        // Shifted by one because cell 0 is the item's text: valori[0], the department code, goes
        // to sub item 1, and valori[6], the type code, to sub item 7.
        for (int k = 0; k < 8; ++k)
            it->setSubItem(k + 1, valori[k]);
    });
}

void FrmTrasmetti::Command2_Click()
{
    // The index advances only past rows that stay, because a removal moves the next row into the
    // same position. With rows 2 and 3 of three ticked, i = 2 removes both in turn and the loop
    // ends with a count of 1.
    for (int i = 1; i <= Lwdestinatari->listItems().count();) {
        if (Lwdestinatari->listItems().item(i)->checked()) {
            Lwdestinatari->listItems().remove(i);
            continue;
        }
        ++i;
    }
}

// Switches the selected row between the two types after a confirmation that names its department
// and office. With an empty list or no selection it does nothing.
void FrmTrasmetti::Lwdestinatari_DblClick()
{
    if (Lwdestinatari->listItems().count() == 0)
        return;
    ui::ListItem* it = Lwdestinatari->selectedItem();
    if (!it)
        return;
    if (ui::msgBox(QStringLiteral("Vuoi modificare il tipo di trasmissione per l'ufficio ' ") + it->subItem(2)
                       + QStringLiteral(" - ") + it->subItem(4) + QStringLiteral("'"),
                   ui::Buttons::YesNo)
        != ui::Answer::Yes)
        return;
    // The hidden code decides, and code and text are changed together so that the row shows what
    // will be sent. A code other than 1 or 2 is left alone.
    if (it->subItem(7) == u"1") {
        it->setSubItem(7, QStringLiteral("2"));
        it->setSubItem(8, QStringLiteral("Copia Conoscenza"));
    } else if (it->subItem(7) == u"2") {
        it->setSubItem(7, QStringLiteral("1"));
        it->setSubItem(8, QStringLiteral("di Competenza Ufficio"));
    }
}

// Copies the list into nine-cell lines in which index c is column c, the layout handed to
// richiestaTrasmissione. Ticks are not looked at: they mark rows for Command2_Click, and an
// unticked recipient is sent as well.
std::vector<LineaTrasmissione> FrmTrasmetti::linee() const
{
    std::vector<LineaTrasmissione> out;
    for (int i = 1; i <= Lwdestinatari->listItems().count(); ++i) {
        const ui::ListItem* it = Lwdestinatari->listItems().item(i);
        LineaTrasmissione l;
        l[0] = it->text();
        for (int c = 1; c <= 8; ++c)
            l[static_cast<size_t>(c)] = it->subItem(c);
        out.push_back(l);
    }
    return out;
}

void FrmTrasmetti::cmdRegistraSped_Click()
{
    using namespace core;
    if (Lwdestinatari->listItems().count() == 0) {
        ui::msgBox(MsgTrasmListaVuota);
        return;
    }
    // Asked before the server is contacted, so answering no costs neither a key nor a call.
    if (ui::msgBox(MsgTrasmConferma, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
        return;
    // The key for the request comes from the server and may be missing. In that case a message is
    // shown and nothing is sent.
    const auto chiave = chiaveDalServer();
    if (!chiave) {
        ui::msgBox(MsgOrologio);
        return;
    }
    Variant richiesta = richiestaTrasmissione(gOperatore, TxtEUI->text(), TxtProtI->text(), *chiave,
                                              txtAnnotazioniSped->text(), linee());
    // On failure the form stays open with recipients and note intact, so the user can press Invia
    // again; the retry asks for a new key.
    if (!chiamaProtocollo(OP_TRASMETTI_DOCUMENTO, richiesta, QStringLiteral("OLE - Spedizione Documenti"),
                          MsgTrasmErroreChiamata, MsgTrasmFallita))
        return;
    ui::msgBox(MsgTrasmFatta);
    // Closing after success also discards the recipient list, so the same click can't be repeated
    // on it.
    CmdEsci_Click();
}

} // namespace velmo::workflow
