/*
 * Runs a read-only history window in one of two variants, offices or departments, fixed by the
 * constructor argument. Activation fills the upper list, a double click there reads the recorded
 * changes of that structure, and a double click on a change reads its detail into the boxes below.
 * For offices a department combo comes first and narrows the upper list. No member holds the
 * current choice: each step takes its keys from the text and selection left in the controls above
 * it, so the steps depend on that order.
 */
#include "structure/frmstorico.h"

#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/formbottoni.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace storico_impl {

// Turns the operation letter of a history row into its text and appends the kind of structure: "M"
// with uffici true gives "MODIFICA UFFICIO", "A" with false gives "ATTIVAZIONE DIPARTIMENTO". The
// comparison is exact; any other value gives an empty text and so a blank operation cell.
QString testoOperazione(const QString& codice, bool uffici)
{
    const QString chi = uffici ? QStringLiteral(" UFFICIO") : QStringLiteral(" DIPARTIMENTO");
    if (codice == u"A")
        return QStringLiteral("ATTIVAZIONE") + chi;
    if (codice == u"D")
        return QStringLiteral("DISATTIVAZIONE") + chi;
    if (codice == u"M")
        return QStringLiteral("MODIFICA") + chi;
    return QString();
}

// Both variants fill the upper list through here, with statements that select the code first and
// the name second. LwDipartimenti_DblClick relies on that order: it takes the row's text as the
// code and subItem(1) as the name.
void caricaLista(ui::ListView& lista, const QString& istruzione)
{
    CaricaElencoProtocollo(lista, istruzione, QStringLiteral("CODICE;DESCRIZIONE"), QStringLiteral("8;85"));
}

} // namespace storico_impl

// The window name is chosen from the parameter and not with uffici(), because the base class is
// constructed before tipo_ has its value. costruisci() must run before the connections, which need
// the controls it creates.
FormStorico::FormStorico(Storico tipo)
    : ui::Form(tipo == Storico::Uffici ? NomeFrmUffStorico : NomeFrmDipStorico), tipo_(tipo)
{
    setCaption(uffici() ? QStringLiteral("Storico Uffici") : QStringLiteral("Storico Dipartimenti"));
    costruisci();
    connect(LwDipartimenti, &ui::ListView::DblClick, this, &FormStorico::LwDipartimenti_DblClick);
    connect(LwVariazioni, &ui::ListView::DblClick, this, &FormStorico::LwVariazioni_DblClick);
    connect(CmdEsci, &ui::CommandButton::Click, this, [this] { Unload(); });
    if (CboDip)
        connect(CboDip, &ui::ComboBox::Click, this, &FormStorico::CboDip_Click);
}

// Creates the controls from top to bottom in the order of use. CboDip and TxtResp are made for
// offices only; for departments they stay null, and that is what the other methods test before
// using them.
void FormStorico::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* titolo = core::etichettaTitolo(uffici() ? QStringLiteral("Consultazione Variazioni  Anagrafiche  UFFICI")
                                                  : QStringLiteral("Consultazione Variazioni  Anagrafiche  DIPARTIMENTI"),
                                         this);
    colonna->addWidget(titolo);
    if (uffici()) {
        auto* scelta = new QHBoxLayout;
        scelta->addWidget(new ui::Label(QStringLiteral("Label4"), QStringLiteral("Selezione Dipartimento"), this));
        CboDip = new ui::ComboBox(QStringLiteral("CboDip"), ui::ComboBox::DropdownList, this);
        scelta->addWidget(CboDip, 1);
        colonna->addLayout(scelta);
    }
    colonna->addWidget(new ui::Label(QStringLiteral("Label2"),
                                     uffici() ? QStringLiteral("Elenco Uffici") : QStringLiteral("Elenco Dipartimenti"), this));
    LwDipartimenti = new ui::ListView(QStringLiteral("LwDipartimenti"), this);
    LwDipartimenti->setMinimumHeight(130);
    colonna->addWidget(LwDipartimenti, 1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Elenco Variazioni"), this);
    colonna->addWidget(Label3);
    LwVariazioni = new ui::ListView(QStringLiteral("LwVariazioni"), this);
    // The column order matches the statements in LwDipartimenti_DblClick: date, operation, name,
    // the two validity dates, record ID. The ID column has width 0 so that it takes no room in the
    // list, yet LwVariazioni_DblClick needs it as subItem(5) to find the record. Moving a column
    // means changing both methods.
    const QList<QPair<QString, int>> colonne = {{QStringLiteral("Data Variazione"), 1700},
                                                {QStringLiteral("Tipo Operazione"), 2600},
                                                {QStringLiteral("Denominazione"), 3600},
                                                {QStringLiteral("Data attivazione"), 1700},
                                                {QStringLiteral("Data Disattivazione"), 1700},
                                                {QStringLiteral("ID"), 0}};
    for (int i = 0; i < colonne.size(); ++i)
        LwVariazioni->columnHeaders().add(QStringLiteral("C%1").arg(i), colonne.at(i).first, colonne.at(i).second);
    LwVariazioni->setMinimumHeight(130);
    colonna->addWidget(LwVariazioni, 1);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Variazione"), this);
    auto* g = new QGridLayout(Frame1);
    auto casella = [&](const QString& nome) { return casellaIntestazione(nome, Frame1); };
    TxtCodiceDip = casella(QStringLiteral("TxtCodiceDip"));
    TxtChiuso = casella(QStringLiteral("TxtChiuso"));
    txtDenominaz = casella(QStringLiteral("txtDenominaz"));
    txtDom = casella(QStringLiteral("txtDom"));
    LBLDCom = etichettaDecodifica(QStringLiteral("LBLDCom"), Frame1);
    TxtTelefono = casella(QStringLiteral("TxtTelefono"));
    TxtFax = casella(QStringLiteral("TxtFax"));
    if (uffici())
        TxtResp = casella(QStringLiteral("TxtResp"));
    TxtPosta = casella(QStringLiteral("TxtPosta"));
    TxtDataAttiv = casella(QStringLiteral("TxtDataAttiv"));
    TxtDataDisattiv = casella(QStringLiteral("TxtDataDisattiv"));
    // The value rigaCampo returns is used as the row of the next field, so leaving out TxtResp
    // needs no other change to the rows after it.
    int r = 0;
    r = rigaCampo(g, r, uffici() ? QStringLiteral("Codice Ufficio") : QStringLiteral("Codice Dipartimento"), TxtCodiceDip, 100);
    r = rigaCampo(g, r, uffici() ? QStringLiteral("Ufficio chiuso") : QStringLiteral("Dipartimento chiuso"), TxtChiuso, 50);
    r = rigaCampo(g, r, QStringLiteral("Denominazione"), txtDenominaz);
    r = rigaCampo(g, r, QStringLiteral("Domicilio "), txtDom);
    r = rigaCampo(g, r, QStringLiteral("Comune"), LBLDCom);
    r = rigaCampo(g, r, QStringLiteral("Telefono"), TxtTelefono, 160);
    r = rigaCampo(g, r, QStringLiteral("Fax"), TxtFax, 160);
    r = rigaCampo(g, r, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    if (TxtResp)
        r = rigaCampo(g, r, QStringLiteral("Responsabile"), TxtResp);
    r = rigaCampo(g, r, QStringLiteral("Data Attivazione"), TxtDataAttiv, 160);
    rigaCampo(g, r, QStringLiteral("Data Disattivazione"), TxtDataDisattiv, 160);
    g->setColumnStretch(2, 1);
    colonna->addWidget(Frame1);

    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    basso->addWidget(CmdEsci);
    colonna->addLayout(basso);
    resize(900, 760);
}

void FormStorico::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { CaricaDipartimenti(); });
}

// Loads the first choice of the window for the operator's area. Departments go straight into the
// list, sorted by name, and the method ends there. For offices they go into the combo, sorted by
// code, and the first one is opened at once.
void FormStorico::CaricaDipartimenti()
{
    const QString ente = RaddoppiaApici(gOperatore.Ente);
    if (!uffici()) {
        storico_impl::caricaLista(*LwDipartimenti,
                                  QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte= '")
                                      + ente + QStringLiteral("' ORDER BY Dipa_Denominazione"));
        return;
    }
    const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"),
                                 QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti ")
                                     + QStringLiteral("WHERE Dipa_CodiceEnte= '") + ente
                                     + QStringLiteral("' ORDER BY Dipa_CodDipartimento"),
                                 gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    // The combo's signals stay blocked until the method returns, so filling it and setting its
    // index can't start CboDip_Click halfway. This is also why CboDip_Click is called by hand at
    // the end: without it the first department would be selected but its offices not listed.
    const QSignalBlocker blocco(CboDip);
    CboDip->clear();
    if (!r.isArray() || r.dimensions() != 2)
        return;
    // The first index of the result is the column, the second the row. The lower bounds are read
    // and not assumed, so f is the code and f + 1 the name whatever base the array has.
    const int f = r.lbound(1);
    for (int i = r.lbound(2); i <= r.ubound(2); ++i)
        CboDip->addItem(r.at(f, i).text() + QStringLiteral(" - ") + r.at(f + 1, i).text());
    CboDip->setListIndex(0);
    CboDip_Click();
}

// Gets the code back from the combo text that CaricaDipartimenti composed as code, " - " and name.
// The cut is at the first separator: "D01 - Affari - Legali" gives "D01", so a name may contain "
// - " but a code may not. Without a separator the whole text is the answer, without a combo an
// empty one.
QString FormStorico::dipartimentoScelto() const
{
    const QString testo = CboDip ? CboDip->text() : QString();
    const int fine = testo.indexOf(QStringLiteral(" - "));
    return fine < 0 ? testo : testo.left(fine);
}

// In the offices variant LwDipartimenti holds offices, despite its name: those of the operator's
// area and the department chosen in the combo.
void FormStorico::CaricaUffici()
{
    storico_impl::caricaLista(*LwDipartimenti, QStringLiteral("SELECT Tab_Ufficio, Tab_Descrizione From Tab_Uffici ")
                                                   + QStringLiteral("WHERE Tab_Ente='") + RaddoppiaApici(gOperatore.Ente)
                                                   + QStringLiteral("' AND Tab_Dipartimento='")
                                                   + RaddoppiaApici(dipartimentoScelto())
                                                   + QStringLiteral("' ORDER BY Tab_Ufficio"));
}

// The changes and the detail still shown belong to an office of the previous choice, so both are
// emptied after the new offices are listed.
void FormStorico::CboDip_Click()
{
    Procedura p(objectName(), QStringLiteral("CboDip_Click"));
    p.passo([&] {
        CaricaUffici();
        LwVariazioni->listItems().clear();
        svuotaDettaglio();
    });
}

void FormStorico::svuotaDettaglio()
{
    for (ui::TextBox* t : {TxtCodiceDip, TxtChiuso, txtDenominaz, txtDom, TxtTelefono, TxtFax, TxtResp, TxtPosta,
                           TxtDataAttiv, TxtDataDisattiv})
        if (t)
            t->clear();
    LBLDCom->setCaption(QString());
}

// Lists the changes of the chosen structure, ordered by operation date. Both statements return six
// columns in the same order, which lets one loop fill the list for either variant.
void FormStorico::LwDipartimenti_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwDipartimenti_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwDipartimenti);
        if (!item)
            return;
        const QString ente = RaddoppiaApici(gOperatore.Ente);
        const QString codice = RaddoppiaApici(item->text());
        const QString sql = uffici()
            ? QStringLiteral("SELECT Tab_DataOperazione, Tab_TipoOperazione, Tab_Descrizione, Tab_DataInizio, ")
                + QStringLiteral("Tab_DataFine, id From Tab_Uffici_Storico ") + QStringLiteral("WHERE Tab_Ente='") + ente
                + QStringLiteral("' AND Tab_Dipartimento='") + RaddoppiaApici(dipartimentoScelto())
                + QStringLiteral("' AND Tab_Ufficio='") + codice + QStringLiteral("' ORDER BY Tab_DataOperazione")
            : QStringLiteral("SELECT DipaS_DataOperazione, DipaS_TipoOperazione, DipaS_Denominazione, DipaS_DataInizio, DipaS_DataFine,ID ")
                + QStringLiteral("From Tab_Dipartimenti_Storico ") + QStringLiteral("WHERE DipaS_CodiceEnte='") + ente
                + QStringLiteral("' AND DipaS_CodDipartimento='") + codice + QStringLiteral("' ")
                + QStringLiteral("ORDER BY DipaS_DataOperazione");
        const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"), sql, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        // The caption is set and the old rows and detail are removed before the result is
        // examined. A structure without recorded changes thus shows an empty list under its own
        // name, not the changes of the one before.
        Label3->setCaption((uffici() ? QStringLiteral("Elenco variazioni Ufficio: ")
                                     : QStringLiteral("Elenco variazioni Dipartimento: "))
                           + item->subItem(1));
        LwVariazioni->listItems().clear();
        svuotaDettaglio();
        if (!r.isArray() || r.dimensions() != 2)
            return;
        const int f = r.lbound(1);
        for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
            const int n = i - r.lbound(2) + 1;
            ui::ListItem* riga = LwVariazioni->listItems().add(QStringLiteral("K%1").arg(n), r.at(f, i).text());
            riga->setSubItem(1, storico_impl::testoOperazione(r.at(f + 1, i).text(), uffici()));
            for (int c = 2; c <= 5; ++c)
                riga->setSubItem(c, r.at(f + c, i).text());
        }
    });
}

void FormStorico::LwVariazioni_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwVariazioni_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwVariazioni);
        if (!item)
            return;
        // Val and CStr reduce the hidden ID to a number, because it goes into the statement
        // without quotes: "12" stays 12, and an empty text becomes 0 instead of leaving a gap in
        // the SQL.
        const QString id = vb::CStr(Variant(vb::Val(item->subItem(5))));
        // The code comes from the upper list's present selection, not from the structure whose
        // changes are listed. The statement asks for the ID and this code together, so a selection
        // moved to a different code finds no row and ends in the not-found message. With no
        // selection the code is empty.
        ui::ListItem* struttura = LwDipartimenti->selectedItem();
        const QString codice = RaddoppiaApici(struttura ? struttura->text() : QString());
        const QString ente = RaddoppiaApici(gOperatore.Ente);
        // The outer join keeps a change whose municipality isn't in Tab_Comuni; only the name is
        // then missing. For offices street and number are joined into one column, so the address
        // is column 3 in both statements.
        const QString sql = uffici()
            ? QStringLiteral("SELECT Tab_Uffici_Storico.Tab_Ufficio, Tab_Uffici_Storico.Tab_Chiuso, Tab_Uffici_Storico.Tab_Descrizione, ")
                + QStringLiteral("Tab_Uffici_Storico.Tab_Domicilio + ', ' + Tab_Uffici_Storico.Tab_Numero_Civico AS Expr1, Tab_Comuni.Com_COMUNE, ")
                + QStringLiteral("Tab_Uffici_Storico.Tab_Telefono, Tab_Uffici_Storico.Tab_Fax, Tab_Uffici_Storico.Tab_Email, Tab_Uffici_Storico.Tab_Responsabile, ")
                + QStringLiteral("Tab_Uffici_Storico.Tab_DataInizio , Tab_Uffici_Storico.Tab_DataFine ")
                + QStringLiteral("FROM Tab_Uffici_Storico LEFT OUTER JOIN ")
                + QStringLiteral("Tab_Comuni ON Tab_Uffici_Storico.Tab_Comune = Tab_Comuni.Com_Codcom ")
                + QStringLiteral("WHERE Tab_Uffici_Storico.ID=") + id + QStringLiteral(" AND ")
                + QStringLiteral("Tab_Uffici_Storico.tab_Ente='") + ente + QStringLiteral("' AND ")
                + QStringLiteral("Tab_Uffici_Storico.Tab_Ufficio='") + codice + u'\''
            : QStringLiteral("SELECT Tab_Dipartimenti_Storico.DipaS_CodDipartimento, Tab_Dipartimenti_Storico.DipaS_Chiuso, Tab_Dipartimenti_Storico.DipaS_Denominazione, ")
                + QStringLiteral("Tab_Dipartimenti_Storico.DipaS_Domicilio, Tab_Comuni.Com_COMUNE, Tab_Dipartimenti_Storico.DipaS_Telefono, ")
                + QStringLiteral("Tab_Dipartimenti_Storico.DipaS_FAX, Tab_Dipartimenti_Storico.DipaS_PostaElettronica, Tab_Dipartimenti_Storico.DipaS_DataInizio, ")
                + QStringLiteral("Tab_Dipartimenti_Storico.DipaS_DataFine ")
                + QStringLiteral("FROM Tab_Dipartimenti_Storico LEFT OUTER JOIN Tab_Comuni ON ")
                + QStringLiteral("Tab_Dipartimenti_Storico.DipaS_Comune = Tab_Comuni.Com_Codcom ")
                + QStringLiteral("WHERE Tab_Dipartimenti_Storico.ID=") + id + QStringLiteral(" AND ")
                + QStringLiteral("Tab_Dipartimenti_Storico.DipaS_CodiceEnte='") + ente + QStringLiteral("' AND ")
                + QStringLiteral("Tab_Dipartimenti_Storico.DipaS_CodDipartimento='") + codice + u'\'';
        const Variant r = primaRiga(sql);
        if (!r.isArray()) {
            ui::msgBox(MsgVariazioneNonTrovata);
            return;
        }
        Frame1->setCaption(QStringLiteral("Dettaglio variazione del ") + item->text());
        const int lb = r.lbound();
        auto v = [&](int i) { return lb + i <= r.ubound() ? r.at(lb + i).text() : QString(); };
        TxtCodiceDip->setText(v(0));
        TxtChiuso->setText(v(1));
        txtDenominaz->setText(v(2));
        txtDom->setText(v(3));
        LBLDCom->setCaption(v(4));
        TxtTelefono->setText(v(5));
        TxtFax->setText(v(6));
        TxtPosta->setText(v(7));
        // Columns 0 to 7 mean the same in both variants, then they part. Offices have the person
        // in charge in 8 and the dates in 9 and 10; departments have the dates in 8 and 9.
        // Advancing i only when TxtResp exists keeps the dates right in both.
        int i = 8;
        if (TxtResp)
            TxtResp->setText(v(i++));
        TxtDataAttiv->setText(v(i++));
        TxtDataDisattiv->setText(v(i));
    });
}

} // namespace velmo::structure
