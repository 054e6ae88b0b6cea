/*
 * Searches, adds, changes and deletes the rows of Tab_OggettiRicorrenti from a form that is either
 * in the list state, with the list enabled and the detail frame locked, or in the detail state,
 * with the two reversed. statoElenco() sets the first; Nuovo() and Variazione() set the second. A
 * double-click copies the row into the detail and its key into the hidden Text2 and Text3, from
 * which condizione() later builds the WHERE part for saving and deleting. After a successful write
 * the list is read again and the form returns to the list state.
 */
#include "addressbook/frmoggettir.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::addressbook {

namespace frmoggettir_impl {

// The first element of the answer is the status, and only 0 counts as success. An answer that is
// no array, has no elements or starts with an empty element is a failure, so a missing status is
// not taken for 0.
bool riuscito(const Variant& esito)
{
    return esito.isArray() && esito.count() > 0 && !esito.at(esito.lbound()).isEmpty()
        && esito.at(esito.lbound()).number() == 0;
}

} // namespace frmoggettir_impl

FrmOggettiR::FrmOggettiR() : ui::Form(QStringLiteral("FrmOggettiR"))
{
    setCaption(QStringLiteral("Gestione Oggetti Ricorrenti"));
    FrmCat = new ui::Frame(QStringLiteral("FrmCat"), QString(), this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("contenenti le seguenti parole"), FrmCat);
    Text1 = new ui::TextBox(QStringLiteral("Text1"), FrmCat);
    Text1->setMaxLength(30);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Visualizza oggetti relativi a"), FrmCat);
    Combo1 = new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, FrmCat);
    // Only the first letter of the choice reaches the statement: Entrata gives E and Uscita gives
    // U, the same letters that Combo2 offers for saving. The entry -- adds no condition.
    for (const char* voce : {"--", "Entrata", "Uscita"})
        Combo1->addItem(QString::fromLatin1(voce));
    Combo1->setListIndex(0);
    CmdCerca = new ui::CommandButton(QStringLiteral("CmdCerca"), QStringLiteral("Avvia Ricerca"), FrmCat);

    lwTitoli = new ui::ListView(QStringLiteral("lwTitoli"), this);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Oggetto Ricorrente"), this);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Tipologia"), Frame1);
    Combo2 = new ui::ComboBox(QStringLiteral("Combo2"), ui::ComboBox::DropdownList, Frame1);
    Combo2->addItem(QStringLiteral("E"));
    Combo2->addItem(QStringLiteral("U"));
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Oggetto"), Frame1);
    TxtOgg = new ui::TextArea(QStringLiteral("TxtOgg"), Frame1);
    TxtOgg->setMaxLength(1024);
    TxtOgg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Text3 and Text2 stay hidden because they are not for input: they keep the direction and the
    // Tab_progr of the loaded row.
    Text3 = new ui::TextBox(QStringLiteral("Text3"), Frame1);
    Text3->setVisible(false);
    Text2 = new ui::TextBox(QStringLiteral("Text2"), Frame1);
    Text2->setVisible(false);

    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    Text1->setMinimumWidth(carattere * 18);
    Combo1->setMinimumWidth(carattere * 8);
    Combo2->setMaximumWidth(carattere * 5);
    TxtOgg->setFixedHeight(fontMetrics().lineSpacing() * 6);
    lwTitoli->setMinimumHeight(fontMetrics().lineSpacing() * 14);
    lwTitoli->setMinimumWidth(carattere * 40);

    auto* ricerca = new QGridLayout(FrmCat);
    ricerca->addWidget(Label1, 0, 0);
    ricerca->addWidget(Text1, 0, 1);
    ricerca->addWidget(Label2, 1, 0);
    ricerca->addWidget(Combo1, 1, 1, Qt::AlignLeft);
    ricerca->addWidget(CmdCerca, 0, 2, 2, 1);
    ricerca->setColumnStretch(1, 1);

    auto* dettaglio = new QGridLayout(Frame1);
    dettaglio->addWidget(Label3, 0, 0);
    dettaglio->addWidget(Combo2, 0, 1, Qt::AlignLeft);
    dettaglio->addWidget(Label4, 1, 0, Qt::AlignTop);
    dettaglio->addWidget(TxtOgg, 1, 1);
    dettaglio->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrmCat);
    layout->addWidget(lwTitoli, 1);
    layout->addWidget(Frame1);

    connect(CmdCerca, &ui::CommandButton::Click, this, &FrmOggettiR::CmdCerca_Click);
    connect(lwTitoli, &ui::ListView::DblClick, this, &FrmOggettiR::lwTitoli_DblClick);
}

void FrmOggettiR::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { setToolbarKeys(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] {
        lwTitoli->setEnabled(true);
        Frame1->setEnabled(false);
    });
}

void FrmOggettiR::Form_Activate()
{
    core::ScriviStato(oggetti::Stato, 2);
}

void FrmOggettiR::Form_Deactivate()
{
    core::ScriviStato(QString());
}

// Drops any entry under way without saving it. nuovo_ must fall back to false here, or the next
// row opened by a double-click would be saved as an insertion.
void FrmOggettiR::statoElenco()
{
    SvuotaCampiOggetto();
    nuovo_ = false;
    lwTitoli->setEnabled(true);
    Frame1->setEnabled(false);
    setToolbarKeys(QStringLiteral("ESCI;NUOVO"));
}

void FrmOggettiR::CmdCerca_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdCerca_Click"));
    // The detail is closed before the list is refilled, so no key of a row from the old list stays
    // behind in Text2 and Text3.
    p.passo([&] { statoElenco(); });
    p.passo([&] { Carica_Oggetti(); });
}

void FrmOggettiR::Carica_Oggetti()
{
    using core::gOperatore;
    // The order of the columns matters: lwTitoli_DblClick() reads the subject as the text of the
    // row, Tab_EU as subitem 1 and Tab_progr as subitem 2. An empty search box gives like '**',
    // which asks for no particular words.
    QString istruzione = QStringLiteral("SELECT Tab_OggettoR,Tab_EU,Tab_progr FROM Tab_OggettiRicorrenti WHERE Tab_ente='")
        + core::TestoLetterale(gOperatore.Ente) + QStringLiteral("' And Tab_dipartimento='")
        + core::TestoLetterale(gOperatore.Dipartimento) + QStringLiteral("' AND ") + QStringLiteral("tab_oggettoR like '*")
        + core::TestoLetterale(vb::Trim(Text1->text())) + QStringLiteral("*' ");
    const QString direzione = vb::Trim(Combo1->text());
    if (!direzione.isEmpty() && direzione != u"--")
        istruzione += QStringLiteral("AND tab_eU='") + core::TestoLetterale(direzione.left(1)) + QStringLiteral("' ");
    Variant intestazioni = vb::Split(QStringLiteral("Oggetto;Tipo;ID"), QStringLiteral(";"));
    // Type and ID get width 0: the operator does not see them, but the double-click needs them in
    // the row.
    Variant larghezze = vb::Split(QStringLiteral("120;0;0"), QStringLiteral(";"));
    core::CaricaLWDaQuery(*lwTitoli, core::gDBProtocollo, istruzione, Variant(), false, intestazioni, larghezze,
                          QStringLiteral("PROTOCOLLO"), 2, core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
}

void FrmOggettiR::lwTitoli_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("lwTitoli_DblClick"));
    p.passo([&] {
        ui::ListItem* voce = lwTitoli->selectedItem();
        if (lwTitoli->listItems().count() == 0 || !voce)
            return;
        Combo2->setText(voce->subItem(1));
        // Text3 keeps the direction as it was loaded. If the operator turns E into U in Combo2,
        // the new value to write is U while the condition still looks for E, the value the stored
        // row has.
        Text3->setText(voce->subItem(1));
        Text2->setText(voce->subItem(2));
        TxtOgg->setText(voce->text());
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

void FrmOggettiR::ELABORATBAR(const QString& key)
{
    // Keys are compared trimmed and in capitals, so " nuovo " works like NUOVO.
    const QString k = key.trimmed().toUpper();
    if (k == u"ESCI")
        Unload();
    else if (k == u"NUOVO")
        Nuovo();
    else if (k == u"ANNULLA")
        Annulla();
    else if (k == u"REGISTRA")
        Registra();
    else if (k == u"CANCELLA")
        Cancella();
    else if (k == u"VARIAZIONE")
        Variazione();
}

void FrmOggettiR::Nuovo()
{
    core::Procedura p(objectName(), QStringLiteral("Nuovo"));
    p.passo([&] {
        SvuotaCampiOggetto();
        lwTitoli->setEnabled(false);
        Frame1->setEnabled(true);
        Text2->setText(QString());
        Text3->setText(QString());
    });
    p.passo([&] {
        nuovo_ = true;
        setToolbarKeys(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
        core::ScriviStato(oggetti::StatoDettaglio, 2);
    });
    // The focus comes last, since a box inside a disabled frame cannot take it.
    p.passo([&] { TxtOgg->setFocus(); });
}

void FrmOggettiR::Variazione()
{
    core::Procedura p(objectName(), QStringLiteral("Variazione"));
    // CANCELLA is offered in this state only, because a deletion needs the key of a loaded row.
    p.passo([&] { setToolbarKeys(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA")); });
    p.passo([&] {
        lwTitoli->setEnabled(false);
        Frame1->setEnabled(true);
        TxtOgg->setFocus();
    });
}

void FrmOggettiR::Annulla()
{
    core::Procedura p(objectName(), QStringLiteral("Annulla"));
    p.passo([&] { statoElenco(); });
    p.passo([&] { core::ScriviStato(oggetti::StatoDettaglio); });
}

// Refuses an entry without a direction or with a blank subject. SvuotaCampiOggetto() leaves Combo2
// without a choice, so a new entry is refused until the operator picks E or U.
bool FrmOggettiR::ControllaOggetto()
{
    if (vb::Trim(Combo2->text()).isEmpty()) {
        ui::msgBox(oggetti::MsgDirezione, ui::Buttons::Ok);
        return false;
    }
    if (vb::Trim(TxtOgg->text()).isEmpty()) {
        ui::msgBox(oggetti::MsgOggetto, ui::Buttons::Ok);
        TxtOgg->setFocus();
        return false;
    }
    return true;
}

// Selects one row by direction, area, department and number. The number goes in without quotes:
// "37" in Text2 ends the text with Tab_progr=37, and an empty Text2, as for a new entry, ends it
// with Tab_progr=0.
QString FrmOggettiR::condizione() const
{
    using core::gOperatore;
    return QStringLiteral("Tab_EU= '") + core::TestoLetterale(Text3->text()) + QStringLiteral("' AND tab_ente='")
        + core::TestoLetterale(gOperatore.Ente) + QStringLiteral("' AND ") + QStringLiteral("Tab_Dipartimento='")
        + core::TestoLetterale(gOperatore.Dipartimento) + QStringLiteral("' AND Tab_progr=")
        + QString::number(static_cast<qint64>(vb::Val(Text2->text())));
}

void FrmOggettiR::Registra()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Registra"));
    // The flag starts as false and is set inside the step, so a check that ends with an error
    // counts as refused.
    bool controllato = false;
    p.passo([&] { controllato = ControllaOggetto(); });
    if (!controllato || p.abbandonata())
        return;
    p.passo([&] { ScriviStato(oggetti::StatoRegistrazione, 1); });
    bool riuscita = false;
    p.passo([&] {
        // Each row pairs a column name with the value to write. Tab_progr is not among them and
        // appears only in the condition.
        Variant campi = Variant::array2(0, 4, 0, 1);
        campi(0, 0) = QStringLiteral("Tab_Ente");
        campi(0, 1) = gOperatore.Ente;
        campi(1, 0) = QStringLiteral("Tab_Dipartimento");
        campi(1, 1) = gOperatore.Dipartimento;
        campi(2, 0) = QStringLiteral("Tab_EU");
        campi(2, 1) = Combo2->text();
        campi(3, 0) = QStringLiteral("Tab_OggettoR");
        campi(3, 1) = vb::Trim(TxtOgg->text());
        // The mode that follows is A for a new entry and R for a loaded one, as nuovo_ tells.
        gCondizione = condizione();
        gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_OggettiRicorrenti"),
                                      nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), gCondizione, campi, true, 2,
                                      gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        riuscita = frmoggettir_impl::riuscito(gEsitoUpdate);
    });
    // On failure the boxes, the keys and nuovo_ stay as they are, so the text typed is not lost
    // and REGISTRA can be tried again.
    if (!riuscita)
        return;
    p.passo([&] { SvuotaCampiOggetto(); });
    p.passo([&] { Carica_Oggetti(); });
    p.passo([&] { statoElenco(); });
    p.passo([&] { ScriviStato(oggetti::Stato); });
}

void FrmOggettiR::Cancella()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    if (ui::msgBox(oggetti::MsgConferma, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
        return;
    Procedura p(objectName(), QStringLiteral("Cancella"));
    bool riuscita = false;
    p.passo([&] {
        // The condition must be built while Text2 and Text3 still hold the loaded key; they are
        // emptied only after the deletion has succeeded.
        gCondizione = condizione();
        gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_OggettiRicorrenti"),
                                      QStringLiteral("C"), gCondizione, Variant(), true, 2, gSrvGenerale.ProgID,
                                      gSrvGenerale.Oggetto);
        riuscita = frmoggettir_impl::riuscito(gEsitoUpdate);
        if (!riuscita)
            ui::msgBox(oggetti::MsgCancellazione, ui::Buttons::Ok, ui::Icon::Critical);
    });
    if (!riuscita)
        return;
    p.passo([&] { SvuotaCampiOggetto(); });
    p.passo([&] { Carica_Oggetti(); });
    // This unlocks the list, which Variazione() had disabled, and puts back the keys ESCI and
    // NUOVO.
    p.passo([&] { statoElenco(); });
    p.passo([&] { ScriviStato(oggetti::Stato); });
}

void FrmOggettiR::SvuotaCampiOggetto()
{
    Combo2->setListIndex(-1);
    Text3->setText(QString());
    TxtOgg->setText(QString());
    Text2->setText(QString());
}

} // namespace velmo::addressbook
