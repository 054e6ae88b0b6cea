/*
 * Finds a registration by number and switches it between incoming and outgoing. Command1_Click
 * runs the search and copies the row into locked boxes inside Frame2, which is enabled only from
 * then on. CmdCanc_Click starts the switch, and inverti gathers its data from those boxes, not
 * from the search box, and hands them to invertiTipo. A success clears the detail and disables the
 * frame again, so each switch needs a new search; a failure leaves the detail on screen.
 */
#include "maintenance/frmmodifproto.h"

#include "maintenance/inversionetipo.h"

#include "core/barra.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/letture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::maintenance {

// The table name comes from the failed switch, so the operator can report where it stopped.
QString modifproto::msgFallito(const QString& tabella)
{
    return QStringLiteral("Contattare esperto procedura! Operazione su ") + tabella
        + QStringLiteral(" non andata a buon fine.");
}

FrmModifProto::FrmModifProto() : FinestraEsci(NomeFrmModifProto)
{
    setCaption(QStringLiteral("Modifica Tipo Protocollo"));
    const int c = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Modifica tipo protocollo"), this);
    QFont titolo = Label1->font();
    titolo.setBold(true);
    titolo.setPointSizeF(titolo.pointSizeF() * 1.4);
    Label1->setFont(titolo);
    Label1->setAlignment(Qt::AlignCenter);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    // The numbers are keys of the control array, not positions: the layout below fetches each
    // label by the same key, and the search rewrites the caption of Label 6.
    Label.add(32, new ui::Label(QString(), QStringLiteral("PROTOCOLLO da modificare:"), Frame1));
    TxtNumero = new ui::TextBox(QStringLiteral("TxtNumero"), Frame1);
    TxtNumero->setMaxLength(11);
    TxtNumero->setMaximumWidth(c * 10);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Avvia Ricerca"), Frame1);

    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Dettaglio del protocollo da modificare"), Frame1);
    TxtEU = new ui::TextBox(QStringLiteral("TxtEU"), Frame2);
    txtNumeroProtocollo = new ui::TextBox(QStringLiteral("txtNumeroProtocollo"), Frame2);
    DataProtocollo = new ui::TEditBox(QStringLiteral("DataProtocollo"), Frame2);
    DataProtocollo->setDataType(ui::TEditBox::Date);
    DescTipoDoc = new ui::Label(QStringLiteral("DescTipoDoc"), QString(), Frame2);
    DescMitDest = new ui::Label(QStringLiteral("DescMitDest"), QString(), Frame2);
    CodMittDest = new ui::TextBox(QStringLiteral("CodMittDest"), Frame2);
    Oggetto = new ui::TextArea(QStringLiteral("Oggetto"), Frame2);
    // The cast gives the braced list a single element type, which a range-for over it needs.
    // Oggetto is a TextArea, so it is locked apart from the others.
    for (ui::TextBox* t : {TxtEU, txtNumeroProtocollo, static_cast<ui::TextBox*>(DataProtocollo), CodMittDest})
        t->setLocked(true);
    Oggetto->setLocked(true);
    for (ui::Label* l : {DescTipoDoc, DescMitDest})
        l->setBorderStyle(1);
    TxtEU->setMaximumWidth(c * 2 + 8);
    txtNumeroProtocollo->setMaximumWidth(c * 10);
    DataProtocollo->setMaximumWidth(c * 8);
    CodMittDest->setMaximumWidth(c * 6);
    Oggetto->setMaximumHeight(fontMetrics().lineSpacing() * 4 + 12);
    Label.add(12, new ui::Label(QString(), QStringLiteral("Protocollo N. ro"), Frame2));
    Label.add(4, new ui::Label(QString(), QStringLiteral("del"), Frame2));
    Label.add(0, new ui::Label(QString(), QStringLiteral("Tipo Documento"), Frame2));
    Label.add(6, new ui::Label(QString(), QStringLiteral("Mittente"), Frame2));
    Label.add(7, new ui::Label(QString(), QStringLiteral("Oggetto"), Frame2));
    CmdCanc = new ui::CommandButton(QStringLiteral("CmdCanc"), QStringLiteral("Inverti Tipologia"), Frame2);
    CmdAnnulla = new ui::CommandButton(QStringLiteral("CmdAnnulla"), QStringLiteral("Annulla"), Frame2);

    auto* dettaglio = new QGridLayout(Frame2);
    dettaglio->addWidget(Label(12), 0, 0);
    auto* numero = new QHBoxLayout;
    numero->addWidget(TxtEU);
    numero->addWidget(txtNumeroProtocollo);
    numero->addWidget(Label(4));
    numero->addWidget(DataProtocollo);
    numero->addStretch(1);
    dettaglio->addLayout(numero, 0, 1);
    dettaglio->addWidget(Label(0), 1, 0);
    dettaglio->addWidget(DescTipoDoc, 1, 1);
    dettaglio->addWidget(Label(6), 2, 0);
    auto* corrispondente = new QHBoxLayout;
    corrispondente->addWidget(CodMittDest);
    corrispondente->addWidget(DescMitDest, 1);
    dettaglio->addLayout(corrispondente, 2, 1);
    dettaglio->addWidget(Label(7), 3, 0, Qt::AlignTop);
    dettaglio->addWidget(Oggetto, 3, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    comandi->addWidget(CmdCanc);
    comandi->addWidget(CmdAnnulla);
    dettaglio->addLayout(comandi, 4, 0, 1, 2);
    dettaglio->setColumnStretch(1, 1);

    auto* ricerca = new QHBoxLayout;
    ricerca->addWidget(Label(32));
    ricerca->addWidget(TxtNumero);
    ricerca->addWidget(Command1);
    ricerca->addStretch(1);
    auto* riquadro = new QVBoxLayout(Frame1);
    riquadro->addLayout(ricerca);
    riquadro->addWidget(Frame2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1, 1);
    resize(c * 52, c * 24);

    // Nothing to work on until a search finds a registration.
    Frame2->setEnabled(false);

    connect(Command1, &ui::CommandButton::Click, this, &FrmModifProto::Command1_Click);
    connect(CmdCanc, &ui::CommandButton::Click, this, &FrmModifProto::CmdCanc_Click);
    connect(CmdAnnulla, &ui::CommandButton::Click, this, &FrmModifProto::CmdAnnulla_Click);
}

// Empties the detail only. The number typed in TxtNumero, the last statement and its result stay,
// and the state of Frame2 is left to the caller.
void FrmModifProto::Pulisci_Campi()
{
    TxtEU->setText(QString());
    txtNumeroProtocollo->setText(QString());
    DataProtocollo->setText(QString());
    DescTipoDoc->setCaption(QString());
    DescMitDest->setCaption(QString());
    CodMittDest->setText(QString());
    Oggetto->setText(QString());
}

void FrmModifProto::Command1_Click()
{
    using namespace core;
    const QString numero = TxtNumero->text();
    // Only checks that the text looks like a number; the statement then compares it as text. With
    // a stored "00000001234", typing "1234" passes this test but finds nothing, so leading zeros
    // have to be typed.
    if (!vb::IsNumeric(Variant(numero))) {
        ui::msgBox(modifproto::MsgNumeroErrato);
        TxtNumero->setFocus();
        return;
    }
    Procedura p(objectName(), QStringLiteral("Command1_Click"));
    p.passo([&] {
        // The order of the selected fields is what the next step relies on: 0 type, 1 number, 2
        // date, 3 document type, 4 correspondent's name, 5 subject, 6 correspondent's code. Rows
        // with Tab_stampato equal to "M" are left out, which is why the message for no result also
        // speaks of a registration that cannot be modified.
        TestoSQL = QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, ")
            + QStringLiteral("Tab_Protocollo.Tab_DataProtocollo, Tab_TipoDocumento.Tab_Descrizione, ")
            + QStringLiteral("Tab_Rubrica.Tab_Denominazione, Tab_Protocollo.Tab_Oggetto, Tab_Rubrica.Tab_Identificativo ")
            + QStringLiteral("FROM (Tab_Protocollo INNER JOIN Tab_Rubrica ON (Tab_Protocollo.Tab_Ente = ")
            + QStringLiteral("Tab_Rubrica.Tab_EnteRubrica) AND (Tab_Protocollo.Tab_Intestatario = ")
            + QStringLiteral("Tab_Rubrica.Tab_Identificativo)) INNER JOIN Tab_TipoDocumento ON Tab_Protocollo.Tab_Tipologia = ")
            + QStringLiteral("Tab_TipoDocumento.Tab_Codice ")
            + QStringLiteral("WHERE Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' and Tab_stampato<>'M' and Tab_NumeroProtocollo='") + TestoLetterale(numero)
            + QStringLiteral("' ");
        // Level 9 finds registrations of the whole area. Operators of other levels find just those
        // carrying their own code as the registering operator.
        if (gOperatore.Livello != 9)
            TestoSQL += QStringLiteral("AND Tab_CodiceOpeReg='") + TestoLetterale(gOperatore.Codice) + QStringLiteral("'");
        Risultato = registration::leggiRiga(TestoSQL);
    });
    p.passo([&] {
        // The return leaves this step's lambda only. With no row the frame is not enabled by this
        // search.
        if (!Risultato.isArray()) {
            ui::msgBox(modifproto::MsgNonTrovato);
            return;
        }
        // Offsets start from the array's own lower bound. Fields 5 and 6 are used in swapped order
        // below because the code box comes before the subject on screen.
        const int b = Risultato.lbound();
        TxtEU->setText(Risultato.at(b).text());
        txtNumeroProtocollo->setText(Risultato.at(b + 1).text());
        DataProtocollo->setText(Risultato.at(b + 2).text());
        DescTipoDoc->setCaption(Risultato.at(b + 3).text());
        // The correspondent is a sender for type "E" and a recipient for anything else, the same
        // split inverti uses when it fills the type.
        Label(6)->setCaption(TxtEU->text() == u"E" ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
        DescMitDest->setCaption(Risultato.at(b + 4).text());
        CodMittDest->setText(Risultato.at(b + 6).text());
        Oggetto->setText(Risultato.at(b + 5).text());
        Frame2->setEnabled(true);
    });
}

void FrmModifProto::CmdCanc_Click()
{
    // Guards against a switch without a loaded registration. The number box is locked, so it holds
    // text only when a search has filled it.
    if (vb::Trim(txtNumeroProtocollo->text()).isEmpty()) {
        ui::msgBox(modifproto::MsgSeleziona);
        TxtNumero->setFocus();
        return;
    }
    // Both branches end in inverti, which reads the type from TxtEU again; the direction is
    // therefore decided there, not by the method called.
    if (TxtEU->text() == u"E")
        Inverti_EU();
    else
        Inverti_UE();
}

void FrmModifProto::Inverti_UE()
{
    inverti();
}

void FrmModifProto::Inverti_EU()
{
    inverti();
}

// Runs the switch and reports its outcome. The name given to Procedura is that of the button
// handler, so both directions share one name.
void FrmModifProto::inverti()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdCanc_Click"));
    // Declared outside the steps because one lambda fills it and the code after them reads it.
    EsitoInversione esito;
    p.passo([&] { ScriviStato(QStringLiteral("Modifica Protocollo in Corso"), 1); });
    p.passo([&] {
        // Everything comes from the locked detail boxes. The operator may have typed another
        // number in the search box since the search, and that one must not be switched.
        DatiInversione d;
        d.ente = gOperatore.Ente;
        // Only an "E" is incoming: any other text is switched as an outgoing one.
        d.tipo = TxtEU->text() == u"E" ? QStringLiteral("E") : QStringLiteral("U");
        d.numero = txtNumeroProtocollo->text();
        d.mittDest = CodMittDest->text();
        d.operatore = gOperatore.Codice;
        d.oggi = vb::Today().date();
        esito = invertiTipo(d);
    });
    // Placed before both early returns, so the shared object is dropped whether the switch
    // succeeded, failed or was abandoned.
    gSrvGenerale.Oggetto.reset();
    // An abandoned run stops here without a further message; esito cannot be relied on, since the
    // step that fills it may not have finished.
    if (p.abbandonata())
        return;
    if (!esito.riuscita) {
        ScriviStato(QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"), 0);
        // The detail stays on screen: the operator reads the number for the expert.
        ui::msgBox(modifproto::msgFallito(esito.tabella));
        return;
    }
    ScriviStato(QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE"), 0);
    ui::msgBox(modifproto::MsgFatto);
    // Same effect as the cancel button: the detail is emptied and Frame2 disabled. Without it a
    // second click would act on boxes that still show the type from before the switch.
    CmdAnnulla_Click();
}

void FrmModifProto::CmdAnnulla_Click()
{
    Pulisci_Campi();
    Frame2->setEnabled(false);
}

} // namespace velmo::maintenance
