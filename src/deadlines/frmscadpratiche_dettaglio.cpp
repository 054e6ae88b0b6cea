// The detail panel of the deadline search: the registration of one practice with the
// assignment that set its deadline, its iter, further recipients and the button bar.

#include "deadlines/frmscadpratiche.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "deadlines/frmsollecito.h"
#include "deadlines/scadenze_regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/elencodestinatari.h"
#include "registration/iterdocumento.h"
#include "search/dettaglioregistrazione.h"
#include "search/ricerca_regole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::deadlines {

using core::gOperatore;
using core::haRighe;

// Builds the panel in two passes: controls are created under their parent frames first, then
// placed in layouts. It has to run before any other method of the panel, since they use the member
// pointers set here without testing them.
void FrmScadPratiche::costruisciPannello()
{
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), this);
    Picture1->setBorderStyle(1);
    Picture1->setAutoFillBackground(true);
    // Registers the label in the control array Label under index i, and the layout code further
    // down finds it again by that number: the text created with etichetta(10, ...) is placed
    // through Label(10). Changing an index here means changing it there too.
    auto etichetta = [&](int i, const QString& testo, QWidget* padre) {
        return Label.add(i, new ui::Label(QString(), testo, padre));
    };
    using search::dettaglio::bloccata;
    using search::dettaglio::valore;
    auto data = search::dettaglio::dataBloccata;
    // The width of a capital W is the unit for the fixed field widths below, so they follow the
    // font in use: the protocol number gets nine of them, a date seven.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    FrP1 = new ui::Frame(QStringLiteral("FrP1"), QString(), Picture1);
    etichetta(10, QStringLiteral("Tipo"), FrP1);
    OptTipoProtoc.add(0, new ui::OptionButton(QString(), QStringLiteral("Entrata"), FrP1));
    OptTipoProtoc.add(1, new ui::OptionButton(QString(), QStringLiteral("Uscita"), FrP1));
    // The two option buttons only display the type and cannot be clicked. tipoMostrato() reads
    // them back later, so a change by the user would make the button handlers act on the wrong
    // type.
    OptTipoProtoc(0)->setEnabled(false);
    OptTipoProtoc(1)->setEnabled(false);
    etichetta(11, QStringLiteral("Protocollo N. ro"), FrP1);
    txtNumeroProtocollo = bloccata(QStringLiteral("txtNumeroProtocollo"), FrP1);
    etichetta(14, QStringLiteral("del"), FrP1);
    TxtDataP = data(QStringLiteral("TxtDataP"), FrP1);
    SoggP = new ui::CheckBox(QStringLiteral("SoggP"), QStringLiteral("Soggetto a privacy"), FrP1);
    SoggP->setEnabled(false);
    etichetta(22, QStringLiteral("Tipo Documento"), FrP1);
    DescTipoDoc = valore(QStringLiteral("DescTipoDoc"), FrP1);
    etichetta(25, QStringLiteral("Data di ricezione:"), FrP1);
    TxtDataR = data(QStringLiteral("TxtDataR"), FrP1);
    etichetta(17, QStringLiteral("Ora:"), FrP1);
    OraRicezione = bloccata(QStringLiteral("OraRicezione"), FrP1);
    Frame4 = new ui::Frame(QStringLiteral("Frame4"), QStringLiteral("Riferimento documento mittente"), FrP1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Prot. N."), Frame4);
    Text1 = bloccata(QStringLiteral("Text1"), Frame4);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("del"), Frame4);
    Text2 = data(QStringLiteral("Text2"), Frame4);
    etichetta(23, QStringLiteral("Numero assegnato in emergenza:"), FrP1);
    TxtNEme = bloccata(QStringLiteral("TxtNEme"), FrP1);
    etichetta(24, QStringLiteral("Registro:"), FrP1);
    TxtREme = bloccata(QStringLiteral("TxtREme"), FrP1);
    txtNumeroProtocollo->setFixedWidth(carattere * 9);
    // The casts give the braced list one element type, which the range-for needs to deduce the
    // list.
    for (ui::TextBox* t : {static_cast<ui::TextBox*>(TxtDataP), static_cast<ui::TextBox*>(TxtDataR),
                           static_cast<ui::TextBox*>(Text2), OraRicezione, TxtNEme})
        t->setFixedWidth(carattere * 7);
    TxtREme->setFixedWidth(carattere * 10);

    // Two-column grid: the first two rows span both columns, while the third holds the sender's
    // reference on the left and the emergency numbers on the right.
    auto* intestazione = new QGridLayout(FrP1);
    auto* numero = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Label(10)), static_cast<QWidget*>(OptTipoProtoc(0)),
                       static_cast<QWidget*>(OptTipoProtoc(1)), static_cast<QWidget*>(Label(11)),
                       static_cast<QWidget*>(txtNumeroProtocollo), static_cast<QWidget*>(Label(14)),
                       static_cast<QWidget*>(TxtDataP)})
        numero->addWidget(w);
    numero->addStretch(1);
    numero->addWidget(SoggP);
    intestazione->addLayout(numero, 0, 0, 1, 2);
    auto* documento = new QHBoxLayout;
    documento->addWidget(Label(22));
    documento->addWidget(DescTipoDoc, 1);
    documento->addWidget(Label(25));
    documento->addWidget(TxtDataR);
    documento->addWidget(Label(17));
    documento->addWidget(OraRicezione);
    intestazione->addLayout(documento, 1, 0, 1, 2);
    auto* riferimento = new QHBoxLayout(Frame4);
    riferimento->addWidget(Label3);
    riferimento->addWidget(Text1, 1);
    riferimento->addWidget(Label4);
    riferimento->addWidget(Text2);
    intestazione->addWidget(Frame4, 2, 0);
    auto* emergenza = new QHBoxLayout;
    emergenza->addWidget(Label(23));
    emergenza->addWidget(TxtNEme);
    emergenza->addWidget(Label(24));
    emergenza->addWidget(TxtREme);
    intestazione->addLayout(emergenza, 2, 1);

    // FrP2 and the other members in braces are not created in this function, yet FrP2 is added to
    // the panel's layout below and RiempiCampi writes into the rest, so this call has to stay
    // ahead of the layout.
    search::dettaglio::costruisciCorpo(
        {FrP2, TxtCodInte, DescMitDest, CmdAltri, OggettoX, DescSedeRic, DescUfficio, DescOperatore, Annotazioni},
        Picture1, Label, fontMetrics().lineSpacing(), 2);

    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Estremi Assegnazione"), Picture1);
    etichetta(27, QStringLiteral("Ufficio Competente"), Frame2);
    UfficioComp = valore(QStringLiteral("UfficioComp"), Frame2);
    TxtUff = bloccata(QStringLiteral("TxtUff"), Frame2);
    TxtUff->setFixedWidth(carattere * 5);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Scadenza Evasione pratica"), Frame2);
    ScadPratica = valore(QStringLiteral("ScadPratica"), Frame2);
    // A widget's font cannot be changed in place: it is copied, made bold and set again, so only
    // the deadline stands out.
    QFont grassetto = ScadPratica->font();
    grassetto.setBold(true);
    ScadPratica->setFont(grassetto);
    etichetta(29, QStringLiteral("Data Assegnazione"), Frame2);
    DataAsse = valore(QStringLiteral("DataAsse"), Frame2);
    etichetta(28, QStringLiteral("Note assegnazione"), Frame2);
    NoteAsse = valore(QStringLiteral("NoteAsse"), Frame2);
    // Assignment notes can be longer than the cell, so they wrap instead of widening the panel.
    NoteAsse->setWordWrap(true);
    auto* assegnazione = new QGridLayout(Frame2);
    assegnazione->addWidget(Label(27), 0, 0);
    assegnazione->addWidget(TxtUff, 0, 1);
    assegnazione->addWidget(UfficioComp, 0, 2, 1, 3);
    assegnazione->addWidget(Label(29), 1, 0);
    assegnazione->addWidget(DataAsse, 1, 1, 1, 2);
    assegnazione->addWidget(Label5, 1, 3);
    assegnazione->addWidget(ScadPratica, 1, 4);
    assegnazione->addWidget(Label(28), 2, 0, Qt::AlignTop);
    assegnazione->addWidget(NoteAsse, 2, 1, 1, 4);
    assegnazione->setColumnStretch(2, 1);
    assegnazione->setColumnStretch(4, 1);

    // The order of the two entries matters: btnTB_Click takes index 5 as the e-mail and index 6 as
    // the reminder.
    auto* pulsanti = search::dettaglio::barraPulsanti(
        btnTB, Picture1,
        {{"E-Mail", "Invio messaggio di protocollazione in posta elettronica"},
         {"Registra Sollecito", "Registrazione sollecito"}});

    auto* pannello = new QVBoxLayout(Picture1);
    pannello->addLayout(pulsanti);
    pannello->addWidget(FrP1);
    pannello->addWidget(FrP2);
    pannello->addWidget(Frame2);
    pannello->addStretch(1);

    // Laid over the panel by their buttons, outside its layout.
    lswIter = search::dettaglio::listaIter(Picture1, {2100, 1800, 2400, 2200, 1100, 2500}, false);
    // Starts hidden because CmdAltri_Click works as a toggle on that state: the first click has to
    // find the list hidden in order to load and show it.
    ListDEST = new ui::ListBox(QStringLiteral("ListDEST"), Picture1);
    ListDEST->setVisible(false);
}

// Takes the type from the option buttons that RiempiCampi set, so the handlers work on the
// registration on display and need no second look at the list row.
QString FrmScadPratiche::tipoMostrato() const
{
    return search::dettaglio::tipoMostrato(OptTipoProtoc);
}

// Judged from the subject box alone, so the answer is meaningful only after RiempiCampi has
// written either the real subject or the asterisks there.
bool FrmScadPratiche::mascherato() const
{
    return search::dettaglio::mascherato(*OggettoX);
}

// ---------------------------------------------------------------- filling the panel

void FrmScadPratiche::LwProtocolli_Click()
{
    core::Procedura p(objectName(), QStringLiteral("LwProtocolli_Click"));
    p.passo([&] {
        // A click on an empty list, or one that leaves no row selected, changes nothing on screen.
        if (LwProtocolli->listItems().count() < 1 || !LwProtocolli->selectedItem())
            return;
        // The window's layout lays the panel over the criteria panel.
        RiempiCampi();
        pubblica(scadpratiche::TastiDettaglio);
    });
}

// Reads the full registration of the selected row with one query and spreads its columns over the
// panel, group by group. Columns are taken by position, so the numbers passed to c() have to
// follow the column order of istruzioneDettaglio. The panel is shown only at the end, once the
// fields are written.
void FrmScadPratiche::RiempiCampi()
{
    core::Procedura p(objectName(), QStringLiteral("RiempiCampi"));
    Variant r;
    const ui::ListItem* scelta = LwProtocolli->selectedItem();
    if (!scelta)
        return;
    p.passo([&] {
        TestoSQL = istruzioneDettaglio(gOperatore.Ente, scelta->subItem(1), scelta->subItem(2), scelta->subItem(9));
        r = core::leggiRiga(TestoSQL);
    });
    // Without a row to show, the method leaves before touching any field, and the criteria panel
    // stays as it was.
    if (p.abbandonata() || !r.isArray())
        return;
    // Positions are counted from the lower bound of the array, whatever it is. One past the upper
    // bound gives an empty string: with bounds 0 to 20, c(21) leaves the assignment notes blank
    // instead of reading outside the row.
    const int b = r.lbound();
    auto c = [&](int i) { return b + i <= r.ubound() ? r.at(b + i).text() : QString(); };

    p.passo([&] {
        search::dettaglio::mostraTipo(OptTipoProtoc, Label, *Frame4, *CmdAltri, c(0));
    });
    p.passo([&] {
        txtNumeroProtocollo->setText(c(1));
        TxtDataP->setText(c(2));
        TxtDataR->setText(c(4));
        OraRicezione->setText(c(5));
        // Only the exact value S ticks the box; an empty or different value leaves it clear.
        SoggP->setValue(c(6) == u"S" ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
    });
    p.passo([&] {
        search::dettaglio::mostraEmergenza(*TxtNEme, *TxtREme, c(7), c(8));
    });
    p.passo([&] {
        Text1->setText(c(9));
        Text2->setText(dataBreve(Variant(c(10))));
        DescTipoDoc->setCaption(c(11));
    });
    p.passo([&] {
        // The privacy flag of the row and the operator's privacy right decide together. When
        // hidden, subject, correspondent and notes are all replaced by asterisks, and the ones in
        // the subject box are what mascherato() later relies on to block documents, attachments
        // and further recipients.
        const bool nascosto = riservato(c(6), gOperatore.AbilPrivacy);
        OggettoX->setText(nascosto ? AsterischiOggetto : c(12));
        DescMitDest->setCaption(nascosto ? AsterischiMittente : c(18));
        Annotazioni->setText(nascosto ? AsterischiNote : c(16));
    });
    p.passo([&] {
        DescSedeRic->setCaption(c(13));
        DescUfficio->setCaption(c(14));
        DescOperatore->setCaption(c(15));
        TxtCodInte->setText(c(17));
    });
    p.passo([&] {
        DataAsse->setCaption(dataAssegnazione(c(19)));
        ScadPratica->setCaption(dataBreve(Variant(c(20))));
        NoteAsse->setCaption(c(21));
        // Office name and code come from the list row, not from the query just read.
        // Registra_Sollecito uses the same two sub-items, 6 and 10, and falls back on these
        // controls when no row is selected.
        UfficioComp->setCaption(scelta->subItem(6));
        TxtUff->setText(scelta->subItem(10));
    });
    p.passo([&] {
        // Both panels share the same area, so the criteria are hidden before the detail is shown
        // and raised above its siblings.
        PicCampi->setVisible(false);
        Picture1->setVisible(true);
        Picture1->raise();
    });
}

// Fills the iter list for the registration on display, identified by the number box and
// tipoMostrato(), so RiempiCampi has to have run first.
void FrmScadPratiche::Carica_Iter()
{
    // Errors reach the caller's handler.
    if (core::gParametri.CodiceASL == u"391")
        lswIter->columnHeaders().item(4)->setText(QStringLiteral("Unità Operativa"));
    // The lambda lets the shared loader run its queries through this form's leggi(). When the
    // loader reports false, the list laid over the panel is hidden again.
    if (!search::dettaglio::caricaIter(*lswIter, gOperatore.Ente, txtNumeroProtocollo->text(), tipoMostrato(),
                                       [this](const QString& istruzione) { return leggi(istruzione); }))
        lswIter->setVisible(false);
}

// Appends to the iter list the recipients of a single movement, completing the caller's key with
// the operator's entity.
void FrmScadPratiche::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento)
{
    registration::aggiungiDestinatari(*lswIter, gOperatore.Ente, tipo, numero, movimento, true);
}

// ---------------------------------------------------------------- the button bar

void FrmScadPratiche::btnTB_Click(int index)
{
    // The index is the position of the button in the bar. Number and type are read once from the
    // panel, so all the branches refer to the registration on display; an unknown index does
    // nothing.
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    p.passo([&] {
        const QString numero = txtNumeroProtocollo->text();
        const QString tipo = tipoMostrato();
        // Moves the form by the same offset on both axes. A twip is 1/1440 of an inch, so 200
        // twips are about 13 pixels at 96 dpi.
        auto colloca = [](ui::Form& f, int twips) { f.move(ui::twipsToPixels(twips), ui::twipsToPixels(twips)); };
        switch (index) {
        case 0:
            registration::apriModale(QStringLiteral("FrmDetCollegati"), [&](ui::Form& f) {
                // Type and number travel as one string joined by a hyphen, so the receiving form
                // gets the whole key in a single member.
                f.setMember("ProtocolloScelto", tipo + u'-' + numero);
                f.setMember("OggettoScelto", OggettoX->text());
                colloca(f, 200);
            });
            return;
        case 1:
            registration::apriModale(QStringLiteral("FrmProtPreced"), [&](ui::Form& f) {
                colloca(f, 200);
                f.setMember("QueryElenco", search::istruzioneAltriDocumenti(gOperatore.Ente, TxtCodInte->text()));
            });
            return;
        case 2:
            // The iter is loaded only when apriIter answers true; otherwise the call has done all
            // there was to do.
            if (search::dettaglio::apriIter(*lswIter, *FrP2, *OggettoX))
                Carica_Iter();
            return;
        case 3:
            // Scanned documents would reveal what the asterisks hide, so a masked registration
            // stops here with a message. The attachments branch applies the same test.
            if (mascherato()) {
                ui::msgBox(scadpratiche::MsgRiservato, ui::Buttons::Ok);
                return;
            }
            registration::apriDocumentiScannerizzati(numero, tipo);
            return;
        case 4:
            if (mascherato()) {
                ui::msgBox(scadpratiche::MsgRiservato, ui::Buttons::Ok);
                return;
            }
            registration::apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& f) {
                colloca(f, 100);
                registration::scriviTesto(f, QStringLiteral("lblnumprot"), numero);
                // When scriviTesto cannot write to a control called TxtForm, the same tag is set
                // as a member of that name, so the form receives it either way.
                if (!registration::scriviTesto(f, QStringLiteral("TxtForm"), scadpratiche::TagAllegati))
                    f.setMember("TxtForm", scadpratiche::TagAllegati);
            });
            return;
        case 5:
            Invia_Email();
            return;
        case 6:
            Registra_Sollecito();
            return;
        default:
            return;
        }
    });
}

void FrmScadPratiche::Invia_Email()
{
    // The message is refused only when both mail servers are missing; one of the two is enough to
    // go on.
    if (core::gSessione.ServerSMTP.isEmpty() && core::gSessione.ServerPOP.isEmpty()) {
        ui::msgBox(scadpratiche::MsgPosta, ui::Buttons::Ok);
        return;
    }
    const QString numero = txtNumeroProtocollo->text();
    registration::apriModale(QStringLiteral("FrmEmailGen"), [&](ui::Form& f) {
        registration::scriviTesto(f, QStringLiteral("CodDest"), TxtUff->text());
        // The subject splits the number after its fourth character: 20240000123 is written as
        // 2024-0000123.
        registration::scriviTesto(f, QStringLiteral("TxtOgg"),
                                  QStringLiteral("Sollecito completamento pratica prot. N. ") + vb::Mid(numero, 1, 4)
                                      + u'-' + vb::Mid(numero, 5, 7) + QStringLiteral("  del ") + TxtDataP->text());
        registration::scriviTesto(f, QStringLiteral("NProto"), numero);
    });
    Form_Activate();
}

// Opens the reminders window for the practice on display. Name and code of the office come from
// the selected row or, with no selection, from the panel, which RiempiCampi filled from the same
// sub-items.
void FrmScadPratiche::Registra_Sollecito()
{
    const ui::ListItem* scelta = LwProtocolli->selectedItem();
    const QString ufficio = scelta ? scelta->subItem(6) : UfficioComp->caption();
    const QString codice = scelta ? scelta->subItem(10) : TxtUff->text();
    registration::apriModale(NomeFrmSollecito, [&](ui::Form& f) {
        // The controls are set directly, so the form has to be a FrmSollecito. The tag carries the
        // office code that is stored with a reminder, while the text is only shown; the number is
        // what the window filters its list on.
        if (auto* s = dynamic_cast<FrmSollecito*>(&f)) {
            s->CodDest->setText(ufficio);
            s->CodDest->setTag(codice);
            s->NProto->setText(txtNumeroProtocollo->text());
        }
    });
    Form_Activate();
}

// Toggles the list of further recipients. A masked registration gets no answer at all, since the
// names would undo the asterisks on the correspondent.
void FrmScadPratiche::CmdAltri_Click()
{
    if (mascherato())
        return;
    // isHidden() looks at the list's own flag, whereas isVisible() would also be false whenever a
    // parent is hidden.
    if (!ListDEST->isHidden()) {
        ListDEST->setVisible(false);
        return;
    }
    const Variant r = leggi(istruzioneAltriDestinatari(gOperatore.Ente, tipoMostrato(), txtNumeroProtocollo->text()));
    // With no further recipients the list stays hidden rather than opening empty.
    if (!haRighe(r))
        return;
    search::dettaglio::mostraDestinatari(*ListDEST, *DescMitDest, Picture1, r);
}

} // namespace velmo::deadlines
