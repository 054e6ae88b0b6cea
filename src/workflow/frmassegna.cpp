/*
 * Builds the window that assigns a document to departments, offices and persons, and loads the
 * assignment already recorded for it. The document's direction and number, with DipProtocollo and
 * UffProtocollo, must be set before the first activation, because the queries run there take them
 * as keys. Lwdestinatari is the working store of the recipients: aggiungiLinea writes a
 * LineaDestinatario into a row and linee reads the rows back, with zero-width columns carrying the
 * codes. What is found on record also decides whether the assignment can be registered and whether
 * its notes and deadline can be edited.
 */
#include "workflow/campi.h"
#include "workflow/frmassegna.h"

#include "core/barra.h"
#include "core/decodifica.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/controls/control.h"
#include "platform/variant/vb.h"
#include "workflow/iter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {



// Builds the window in two layers: PicRicerca with the document and its recipients, and Picture1,
// the group panel, which is hidden at first and stands outside the layouts. The closing row of
// buttons belongs to the form itself and not to PicRicerca.
FrmAssegna::FrmAssegna() : ui::Form(NomeFrmAssegna)
{
    setCaption(QStringLiteral("Assegnazione Documenti"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);
    PicRicerca = new ui::PictureBox(QStringLiteral("PicRicerca"), this);
    radice->addWidget(PicRicerca, 1);
    auto* area = new QVBoxLayout(PicRicerca);
    area->setContentsMargins(0, 0, 0, 0);

    auto* testa = new QHBoxLayout;
    Label7 = new ui::Label(QStringLiteral("Label7"), {}, PicRicerca);
    QFont grassetto = Label7->font();
    grassetto.setBold(true);
    Label7->setFont(grassetto);
    // Empty in normal use; Carica_PrimiRecord writes the notice here, in bold red, when the
    // practice of the document is already closed.
    Label3 = new ui::Label(QStringLiteral("Label3"), {}, PicRicerca);
    Label3->setFont(grassetto);
    Label3->setStyleSheet(QStringLiteral("color: #b00000"));
    testa->addWidget(Label7, 1);
    testa->addWidget(Label3);
    area->addLayout(testa);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), {}, PicRicerca);
    auto* g1 = new QGridLayout(Frame1);
    TxtEUI = casellaSola(QStringLiteral("TxtEUI"), Frame1);
    TxtEUI->setFixedWidth(30);
    TxtProtI = casellaSola(QStringLiteral("TxtProtI"), Frame1);
    // The width is measured on the current font for eleven digits, the length of a year of four
    // plus a sequence of seven, with some pixels to spare for the border.
    TxtProtI->setFixedWidth(TxtProtI->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    TxtDataI = casellaSola(QStringLiteral("TxtDataI"), Frame1);
    TxtDataI->setFixedWidth(TxtDataI->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    txtAnnotazioniSped = new ui::TextArea(QStringLiteral("txtAnnotazioniSped"), Frame1);
    txtAnnotazioniSped->setMaxLength(512);
    txtAnnotazioniSped->setToolTip(
        QStringLiteral("Note o comunicazioni al destinatario relative alle motivazioni di Spedizione"));
    txtAnnotazioniSped->setFixedHeight(52);
    TxtDataProc = new ui::TextBox(QStringLiteral("TxtDataProc"), Frame1);
    TxtDataProc->setMaxLength(10);
    TxtDataProc->setFixedWidth(TxtDataProc->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    // Never shown: it holds the key of the movement loaded, which Carica_PrimiRecord needs again
    // to look up the deliveries of that assignment.
    TxtSerialeMov = new ui::TextBox(QStringLiteral("TxtSerialeMov"), Frame1);
    TxtSerialeMov->setVisible(false);
    auto* numero = new QHBoxLayout;
    numero->addWidget(new ui::Label(QStringLiteral("LblDocumento"), QStringLiteral("Documento  Num."), Frame1));
    numero->addWidget(TxtEUI);
    numero->addWidget(TxtProtI);
    numero->addWidget(new ui::Label(QStringLiteral("LblDel"), QStringLiteral("del"), Frame1));
    numero->addWidget(TxtDataI);
    numero->addStretch(1);
    g1->addLayout(numero, 0, 0, 1, 2);
    g1->addWidget(new ui::Label(QStringLiteral("LblNote"), QStringLiteral("Note di assegnazione"), Frame1), 1, 0, 1, 2);
    g1->addWidget(txtAnnotazioniSped, 2, 0, 1, 2);
    auto* lblData = new ui::Label(
        QStringLiteral("LblDataProc"),
        QStringLiteral("Data entro la quale deve essere completato il procedimento amministrativo relativo al documento:"),
        Frame1);
    lblData->setWordWrap(true);
    g1->addWidget(lblData, 3, 0);
    g1->addWidget(TxtDataProc, 3, 1);
    g1->setColumnStretch(0, 1);
    area->addWidget(Frame1);

    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Destinatari"), PicRicerca);
    auto* g3 = new QGridLayout(Frame3);
    LblDip = new ui::Label(QStringLiteral("LblDip"), QStringLiteral("Dipartimento"), Frame3);
    LblUff = new ui::Label(QStringLiteral("LblUff"), QStringLiteral("Ufficio"), Frame3);
    LblComp = new ui::Label(QStringLiteral("LblComp"), QStringLiteral("Componente"), Frame3);
    CboDip = new ui::ComboBox(QStringLiteral("CboDip"), ui::ComboBox::DropdownList, Frame3);
    cboUff = new ui::ComboBox(QStringLiteral("cboUff"), ui::ComboBox::DropdownList, Frame3);
    CboComp = new ui::ComboBox(QStringLiteral("CboComp"), ui::ComboBox::DropdownList, Frame3);
    g3->addWidget(LblDip, 0, 0);
    g3->addWidget(LblUff, 0, 1);
    g3->addWidget(LblComp, 0, 2);
    g3->addWidget(CboDip, 1, 0);
    g3->addWidget(cboUff, 1, 1);
    g3->addWidget(CboComp, 1, 2);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new ui::Label(QStringLiteral("LblTipo"), QStringLiteral("Assegnato all'ufficio per:"), Frame3));
    OptCompetenza = new ui::OptionButton(QStringLiteral("OptCompetenza"), QStringLiteral("Competenza"), Frame3);
    OptCopiaConoscenza = new ui::OptionButton(QStringLiteral("OptCopiaConoscenza"), QStringLiteral("Copia Conoscenza"), Frame3);
    tipo->addWidget(OptCompetenza);
    tipo->addWidget(OptCopiaConoscenza);
    tipo->addStretch(1);
    g3->addLayout(tipo, 2, 0, 1, 3);
    auto* bottoni = new QHBoxLayout;
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Aggiungi"), Frame3);
    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QStringLiteral("Cancella"), Frame3);
    Command3 = new ui::CommandButton(QStringLiteral("Command3"), QStringLiteral("Aggiungi Gruppo di Destinatari"), Frame3);
    CmdUltimo = new ui::CommandButton(QStringLiteral("CmdUltimo"), QStringLiteral("Richiama ultima assegnazione"), Frame3);
    for (auto* b : {Command1, Command2, Command3, CmdUltimo})
        bottoni->addWidget(b);
    bottoni->addStretch(1);
    g3->addLayout(bottoni, 3, 0, 1, 3);
    Lwdestinatari = new ui::ListView(QStringLiteral("Lwdestinatari"), Frame3);
    Lwdestinatari->setCheckboxes(true);
    // The column index is also the index in LineaDestinatario. The zero-width columns hold values
    // the code needs but the operator does not see: the codes of department (1), office (3) and
    // component (5), the flag in 7 and the assignment type in 8. Moving a column means changing
    // every place that uses these numbers.
    const std::pair<const char*, int> colonne[] = {
        {"Sel.", 500},       {"coddip", 0},         {"Dipartimento", 2600}, {"Coduff", 0},
        {"Ufficio", 2600},   {"CodComp", 0},        {"Componente", 2200},   {"Modificabile", 0},
        {"CodTipo", 0},      {"Tipo Assegnazione", 2500}, {"Data Assegnazione", 1600},
    };
    for (int i = 0; i < 11; ++i)
        Lwdestinatari->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(colonne[i].first),
                                           colonne[i].second);
    Lwdestinatari->setMinimumHeight(170);
    g3->addWidget(Lwdestinatari, 4, 0, 1, 3);
    area->addWidget(Frame3, 1);

    // The group panel, laid over the recipients while it is open.
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), this);
    // The border and the filled background set the panel apart from the recipients it covers,
    // which would otherwise show through it.
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    auto* gp = new QVBoxLayout(Picture1);
    gp->addWidget(new ui::Label(QStringLiteral("LblGruppi"),
                                QStringLiteral("Seleziona dall'elenco i gruppi di uffici a cui assegnare il documento "), Picture1));
    LWGruppi = new ui::ListView(QStringLiteral("LWGruppi"), Picture1);
    LWGruppi->setCheckboxes(true);
    LWGruppi->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Sel."), 700);
    LWGruppi->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Denominazione gruppo"), 4500);
    gp->addWidget(LWGruppi, 1);
    auto* bp = new QHBoxLayout;
    CmdAggiungi = new ui::CommandButton(QStringLiteral("CmdAggiungi"), QStringLiteral("Aggiungi alla lista dei destinatari"), Picture1);
    CmdAnnulla = new ui::CommandButton(QStringLiteral("CmdAnnulla"), QStringLiteral("Annulla"), Picture1);
    bp->addWidget(CmdAggiungi);
    bp->addWidget(CmdAnnulla);
    gp->addLayout(bp);
    Picture1->setVisible(false);

    auto* piede = new QHBoxLayout;
    cmdRegistraSped = new ui::CommandButton(QStringLiteral("cmdRegistraSped"), QStringLiteral("Assegna"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    piede->addStretch(1);
    piede->addWidget(cmdRegistraSped);
    piede->addWidget(CmdEsci);
    radice->addLayout(piede);

    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmAssegna::CmdEsci_Click);
    connect(cmdRegistraSped, &ui::CommandButton::Click, this, &FrmAssegna::cmdRegistraSped_Click);
    connect(CboDip, &ui::ComboBox::Click, this, &FrmAssegna::CboDip_Click);
    connect(cboUff, &ui::ComboBox::Click, this, &FrmAssegna::cboUff_Click);
    connect(Command1, &ui::CommandButton::Click, this, &FrmAssegna::Command1_Click);
    connect(Command2, &ui::CommandButton::Click, this, &FrmAssegna::Command2_Click);
    connect(Command3, &ui::CommandButton::Click, this, &FrmAssegna::Command3_Click);
    connect(CmdUltimo, &ui::CommandButton::Click, this, &FrmAssegna::CmdUltimo_Click);
    connect(CmdAggiungi, &ui::CommandButton::Click, this, &FrmAssegna::CmdAggiungi_Click);
    connect(CmdAnnulla, &ui::CommandButton::Click, this, &FrmAssegna::CmdAnnulla_Click);
    connect(Lwdestinatari, &ui::ListView::DblClick, this, &FrmAssegna::Lwdestinatari_DblClick);
    resize(900, 640);
}

// The controls are owned by their Qt parents and are destroyed with them, so there is nothing to
// release here.
FrmAssegna::~FrmAssegna() = default;

// Puts the window in its neutral state: assignment for competence, empty notes and deadline,
// registration allowed. It must come before the first activation, since Carica_PrimiRecord then
// overwrites these defaults with what is on record.
void FrmAssegna::Form_Load()
{
    move(ui::twipsToPixels(100), ui::twipsToPixels(100));
    Label3->setCaption(QString());
    OptCompetenza->setValue(true);
    TxtDataProc->clear();
    txtAnnotazioniSped->clear();
    TxtDataProc->setLocked(false);
    txtAnnotazioniSped->setLocked(false);
    cmdRegistraSped->setEnabled(true);
}

// Sets the captions at each activation but loads the data at the first one only. The heading
// speaks of "Assegnazione" for a document of type "E" and of "Trasmissione" for any other type.
void FrmAssegna::Form_Activate()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        Label7->setCaption(TxtEUI->text() == u"E" ? QStringLiteral("Assegnazione Documento agli uffici interessati")
                                                  : QStringLiteral("Trasmissione Documento agli uffici interessati"));
    });
    p.passo([&] { PicRicerca->setVisible(true); });
    // Carica_PrimiRecord empties the recipients before reading, so a second run would throw away
    // rows added but not yet registered. The flag is set before loading, so an activation that
    // arrives meanwhile does not start it again.
    if (!caricato_) {
        caricato_ = true;
        p.passo([&] { Carica_PrimiRecord(); });
        p.passo([&] { Carica_Dipartimenti(); });
    }
    p.passo([&] {
        if (gParametri.CodiceASL == u"391") {
            LblUff->setCaption(QStringLiteral("Unità Operativa"));
            // Headers count from 1 while sub items use the index of the column array: header 5 is
            // the "Ufficio" column, sub item 4, and header 7 is "Componente", sub item 6. For this
            // code the office is called operating unit, and the component takes the name
            // "Ufficio".
            Lwdestinatari->columnHeaders().item(5)->setText(QStringLiteral("Unità operativa"));
            LblComp->setCaption(QStringLiteral("Ufficio"));
            Lwdestinatari->columnHeaders().item(7)->setText(QStringLiteral("Ufficio"));
        }
    });
}

void FrmAssegna::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 2); });
}

// Empties the strings describing the sender and the calling form. The parameter is left unnamed
// and untouched, so this handler does not alter the outcome of the closing.
void FrmAssegna::Form_Unload(bool&)
{
    for (QString* v : {&DipProtocollo, &DescDipProtocollo, &UffProtocollo, &DescUffProtocollo, &CompProtocollo,
                       &DescCompProtocollo, &FormChiamante})
        v->clear();
}

void FrmAssegna::CmdEsci_Click()
{
    Unload();
}

// Brings the window in line with what is on record, in steps that build on one another: the closed
// practice, the latest data of the assignment, its deliveries, and finally the referral. The rows
// must be in the list before the deliveries are matched against them.
void FrmAssegna::Carica_PrimiRecord()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Carica_PrimiRecord"));
    p.passo([&] {
        Lwdestinatari->listItems().clear();
        TxtSerialeMov->clear();
    });
    p.passo([&] {
        // The mere existence of a row means that the practice is closed; its content is not read.
        // In that case the notice appears and cmdRegistraSped is disabled.
        if (leggiRiga(istruzionePraticaEvasa(gOperatore.Ente, TxtProtI->text())).isArray()) {
            Label3->setCaption(MsgPraticaEvasa);
            cmdRegistraSped->setEnabled(false);
            CmdUltimo->setEnabled(false);
        } else {
            Label3->setCaption(QString());
        }
    });
    p.passo([&] {
        TestoSQL = istruzioneAssegnazione(gOperatore.Ente, TxtEUI->text(), TxtProtI->text(), DipProtocollo, UffProtocollo);
        Risultato = leggiRighe(TestoSQL);
    });
    p.passo([&] {
        // This return leaves the lambda and not the method: with no assignment on record the list
        // stays empty and the steps that follow still run.
        if (!haRighe(Risultato))
            return;
        const int f = Risultato.lbound(1);
        const int primo = Risultato.lbound(2);
        const auto c = [&](int i, int r) { return testoCampo(Risultato(f + i, r)); };
        // The key, the notes and the deadline apply to the whole assignment, so they are taken
        // from the first row alone; the loop below then reads what differs from one recipient to
        // the next.
        TxtSerialeMov->setText(c(0, primo));
        txtAnnotazioniSped->setText(c(7, primo));
        const Variant scadenza = Risultato(f + 8, primo);
        // A blank deadline, or one that is not a date, leaves the box empty and never reaches
        // CDate.
        TxtDataProc->setText(scadenza.isBlank() || !vb::IsDate(scadenza) ? QString() : vb::dataGGMMAAAA(vb::CDate(scadenza)));
        for (int r = primo; r <= Risultato.ubound(2); ++r) {
            LineaDestinatario l;
            // Fields 1 to 6 carry the codes and names of department, office and component, and go
            // to the positions with the same number.
            for (int i = 1; i <= 6; ++i)
                l[static_cast<size_t>(i)] = c(i, r);
            // Every recipient read from the record starts as "N" in the "Modificabile" column; the
            // step on the deliveries turns the matching ones to "S".
            l[7] = QStringLiteral("N");
            const QString tipo = vb::Trim(c(9, r));
            // A recipient without a type counts as assigned for competence: a field of blanks
            // gives code "1" and "di Competenza Ufficio". A "2" stays "2" and reads "Copia
            // Conoscenza", as does any code other than "1".
            l[8] = tipo.isEmpty() ? QStringLiteral("1") : tipo;
            l[9] = tipo.isEmpty() || tipo == u"1" ? QStringLiteral("di Competenza Ufficio") : QStringLiteral("Copia Conoscenza");
            l[10] = c(10, r);
            aggiungiLinea(l);
        }
    });
    p.passo([&] {
        // Without a movement key no assignment was loaded, so there are no deliveries to look for.
        if (TxtSerialeMov->text().isEmpty())
            return;
        const Variant consegne =
            leggiRighe(istruzioneConsegneAssegnazione(gOperatore.Ente, TxtProtI->text(), TxtSerialeMov->text()));
        if (!haRighe(consegne))
            return;
        const int f = consegne.lbound(1);
        for (int r = consegne.lbound(2); r <= consegne.ubound(2); ++r) {
            const QString ufficio = testoCampo(consegne(f, r));
            const double componente = vb::Val(testoCampo(consegne(f + 1, r)));
            // Looks for the recipient that each delivery row refers to. The office is compared as
            // text and the component by its numeric value, so "007" and "7" are the same
            // component. The search stops at the first match, so of two identical recipients only
            // the upper one is marked.
            for (int i = 1; i <= Lwdestinatari->listItems().count(); ++i) {
                ui::ListItem* it = Lwdestinatari->listItems().item(i);
                if (it->subItem(3) == ufficio && vb::Val(it->subItem(5)) == componente) {
                    it->setSubItem(7, QStringLiteral("S"));
                    break;
                }
            }
        }
    });
    p.passo([&] { CmdUltimo->setEnabled(Lwdestinatari->listItems().count() == 0); });
    p.passo([&] {
        // As with the closed practice, finding a row is enough. Disabling Frame1 also disables its
        // children, so the notes and the deadline can no longer be edited, while the recipients in
        // Frame3 are not affected.
        rinviata_ = leggiRiga(istruzioneRinvio(gOperatore.Ente, TxtProtI->text())).isArray();
        Frame1->setEnabled(!rinviata_);
    });
}

// Fills the list of departments and empties those of offices and components, which depend on the
// choice made there. The three lists are cleared even when the query returns no rows.
void FrmAssegna::Carica_Dipartimenti()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Carica_Dipartimenti"));
    Variant righe;
    p.passo([&] { righe = leggiRighe(istruzioneDipartimenti(gOperatore.Ente)); });
    p.passo([&] {
        CboDip->clear();
        cboUff->clear();
        CboComp->clear();
    });
    p.passo([&] {
        if (!haRighe(righe))
            return;
        const int f = righe.lbound(1);
        // Code and name share the text of the entry, as in "010 - Chirurgia". Whatever reads the
        // choice back must split it on the same separator.
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r)
            CboDip->addItem(testoCampo(righe(f, r)) + QStringLiteral(" - ") + testoCampo(righe(f + 1, r)));
        // Leaves no department selected, so the operator has to pick one explicitly.
        CboDip->setListIndex(-1);
    });
}

// Appends a recipient as the last row: element 0 becomes the row text and elements 1 to 10 the sub
// items with the same number. It does not look for duplicates, so a caller that wants none must
// check first.
void FrmAssegna::aggiungiLinea(const LineaDestinatario& l)
{
    ui::ListItem* it = Lwdestinatari->listItems().add({}, l[0]);
    for (int i = 1; i <= 10; ++i)
        it->setSubItem(i, l[static_cast<size_t>(i)]);
}

// The inverse of aggiungiLinea: returns the rows from top to bottom, with the hidden codes
// included. The tick of the check box is not part of the result. The lines are copies, so changing
// them does not change the list.
std::vector<LineaDestinatario> FrmAssegna::linee() const
{
    std::vector<LineaDestinatario> out;
    // List items are numbered from 1, unlike the elements of a line, which start at 0.
    for (int i = 1; i <= Lwdestinatari->listItems().count(); ++i) {
        const ui::ListItem* it = Lwdestinatari->listItems().item(i);
        LineaDestinatario l;
        l[0] = it->text();
        for (int c = 1; c <= 10; ++c)
            l[static_cast<size_t>(c)] = it->subItem(c);
        out.push_back(l);
    }
    return out;
}

} // namespace velmo::workflow
