// The detail panel of the registration search: one registration of the list, read-only,
// with its dossiers, iter, further recipients, cancellation details and the windows that
// show more of it.

#include "registration/elencodestinatari.h"
#include "search/frmfiltrorprot.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/elencofascicoli.h"
#include "registration/fascicoli.h"
#include "registration/iterdocumento.h"
#include "search/dettaglioregistrazione.h"
#include "search/ricerca_regole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::search {

using core::gOperatore;
using core::haRighe;

// Creates the controls of the detail panel, and has to run before the filling methods and click
// handlers, which use these pointers without testing them. No registration is read here.
void FrmFiltroRProt::costruisciPannello()
{
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), this);
    Picture1->setBorderStyle(1);
    Picture1->setAutoFillBackground(true);
    // The layouts further down fetch each label back from the Label array by the index given here,
    // so the two must change together: 10 is "Tipo" in both places.
    auto etichetta = [&](int i, const QString& testo, QWidget* padre) {
        return Label.add(i, new ui::Label(QString(), testo, padre));
    };
    using dettaglio::bloccata;
    using dettaglio::valore;
    auto data = dettaglio::dataBloccata;
    // Field widths are multiples of the width of a "W", so they follow the font: if it measures 12
    // pixels, the number field gets 108.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    FrP1 = new ui::Frame(QStringLiteral("FrP1"), QString(), Picture1);
    etichetta(10, QStringLiteral("Tipo"), FrP1);
    OptTipoProtoc.add(0, new ui::OptionButton(QString(), QStringLiteral("Entrata"), FrP1));
    OptTipoProtoc.add(1, new ui::OptionButton(QString(), QStringLiteral("Uscita"), FrP1));
    // The two buttons only display the type. RiempiCampi sets them through mostraTipo and
    // tipoMostrato reads them back, so a click must not be able to change them.
    OptTipoProtoc(0)->setEnabled(false);
    OptTipoProtoc(1)->setEnabled(false);
    etichetta(11, QStringLiteral("Protocollo N. ro"), FrP1);
    txtNumeroProtocollo = bloccata(QStringLiteral("txtNumeroProtocollo"), FrP1);
    etichetta(14, QStringLiteral("del"), FrP1);
    TxtDataP = data(QStringLiteral("TxtDataP"), FrP1);
    StatoProto = new ui::Label(QStringLiteral("StatoProto"), QString(), FrP1);
    // Changing the copied font has no effect on the label until setFont hands it back.
    QFont grassetto = StatoProto->font();
    grassetto.setBold(true);
    StatoProto->setFont(grassetto);
    StatoProto->setCursor(Qt::PointingHandCursor);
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
    etichetta(12, QStringLiteral("del"), Frame4);
    Text2 = data(QStringLiteral("Text2"), Frame4);
    etichetta(24, QStringLiteral("Registro:"), FrP1);
    TxtREme = bloccata(QStringLiteral("TxtREme"), FrP1);
    etichetta(23, QStringLiteral("Numero assegnato in emergenza:"), FrP1);
    TxtNEme = bloccata(QStringLiteral("TxtNEme"), FrP1);
    txtNumeroProtocollo->setFixedWidth(carattere * 9);
    // The casts give the braced list a single element type; with TEditBox and TextBox pointers
    // mixed, the loop would not compile.
    for (ui::TextBox* t : {static_cast<ui::TextBox*>(TxtDataP), static_cast<ui::TextBox*>(TxtDataR),
                           static_cast<ui::TextBox*>(Text2), OraRicezione, TxtNEme})
        t->setFixedWidth(carattere * 7);
    TxtREme->setFixedWidth(carattere * 10);

    // Rows 0 and 1 span both columns; row 2 is split between the sender's reference and the
    // emergency data. The equal stretches on either side of StatoProto keep it in the middle of
    // the free space.
    auto* intestazione = new QGridLayout(FrP1);
    auto* numero = new QHBoxLayout;
    numero->addWidget(Label(10));
    numero->addWidget(OptTipoProtoc(0));
    numero->addWidget(OptTipoProtoc(1));
    numero->addSpacing(carattere);
    numero->addWidget(Label(11));
    numero->addWidget(txtNumeroProtocollo);
    numero->addWidget(Label(14));
    numero->addWidget(TxtDataP);
    numero->addStretch(1);
    numero->addWidget(StatoProto);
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
    riferimento->addWidget(Label(12));
    riferimento->addWidget(Text2);
    intestazione->addWidget(Frame4, 2, 0);
    auto* emergenza = new QHBoxLayout;
    emergenza->addWidget(Label(23));
    emergenza->addWidget(TxtNEme);
    emergenza->addWidget(Label(24));
    emergenza->addWidget(TxtREme);
    intestazione->addLayout(emergenza, 2, 1);

    // The controls named in the braces have no creating statement in this method, so this call
    // must stay ahead of their first use, which is adding FrP2 to the panel's layout below.
    dettaglio::costruisciCorpo(
        {FrP2, TxtCodInte, DescMitDest, CmdAltri, OggettoX, DescSedeRic, DescUfficio, DescOperatore, Annotazioni},
        Picture1, Label, fontMetrics().lineSpacing(), 3);

    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Classificazione"), Picture1);
    LWClassifica = new ui::ListView(QStringLiteral("LWClassifica"), Frame2);
    for (const char* t : {"Titolo", "Categoria", "Classe", "Fascicolo"})
        LWClassifica->columnHeaders().add(QString(), QString::fromLatin1(t), 2800);
    auto* classifica = new QVBoxLayout(Frame2);
    classifica->addWidget(LWClassifica);

    // btnTB_Click tells these buttons apart by their index in btnTB alone, so the index a button
    // gets here decides what it does.
    auto* pulsanti = dettaglio::barraPulsanti(btnTB, Picture1, {{"Storico Scadenze"}});

    // Only the classification frame has a stretch, so it takes the spare height when the window
    // grows while the rows above keep theirs.
    auto* pannello = new QVBoxLayout(Picture1);
    pannello->addLayout(pulsanti);
    pannello->addWidget(FrP1);
    pannello->addWidget(FrP2);
    pannello->addWidget(Frame2, 1);

    // Laid over the panel by their buttons, outside its layout.
    lswIter = dettaglio::listaIter(Picture1, {2100, 1800, 2400, 2200, 1100, 2500}, false);
    lswIter->setToolTip(QStringLiteral("Iter del Protocollo selezionato"));
    ListDEST = new ui::ListBox(QStringLiteral("ListDEST"), Picture1);
    // A fixed-pitch font, so that text padded with spaces lines up in columns.
    ListDEST->setFont(QFont(QStringLiteral("Courier New")));
    // Hidden explicitly, because a child would otherwise appear together with its parent.
    // CmdAltri_Click also relies on this state to decide whether to open or close the list.
    ListDEST->setVisible(false);

    FraCancellazione = new ui::Frame(QStringLiteral("FraCancellazione"),
                                     QStringLiteral("Estremi Cancellazione del Protocollo"), Picture1);
    // The frame lies over other controls of the panel, which would show through it without a
    // filled background.
    FraCancellazione->setAutoFillBackground(true);
    etichetta(13, QStringLiteral("Data Cancellazione"), FraCancellazione);
    Text3 = bloccata(QStringLiteral("Text3"), FraCancellazione);
    etichetta(15, QStringLiteral("Operatore"), FraCancellazione);
    TxtOpeCanc = bloccata(QStringLiteral("TxtOpeCanc"), FraCancellazione);
    etichetta(16, QStringLiteral("Motivo Cancellazione"), FraCancellazione);
    DescMotivoCanc = valore(QStringLiteral("DescMotivoCanc"), FraCancellazione);
    etichetta(27, QStringLiteral("Note aggiuntive"), FraCancellazione);
    TxtNoteCanc = bloccata(QStringLiteral("TxtNoteCanc"), FraCancellazione);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Chiudi"), FraCancellazione);
    auto* canc = new QGridLayout(FraCancellazione);
    canc->addWidget(Label(13), 0, 0);
    canc->addWidget(Text3, 0, 1);
    canc->addWidget(Label(15), 0, 2);
    canc->addWidget(TxtOpeCanc, 0, 3);
    canc->addWidget(Label(16), 1, 0);
    canc->addWidget(DescMotivoCanc, 1, 1, 1, 3);
    canc->addWidget(Label(27), 2, 0);
    canc->addWidget(TxtNoteCanc, 2, 1, 1, 3);
    canc->addWidget(Command1, 3, 3);
    // No layout sizes this frame, so it gets its size by hand: at 96 dots per inch 15 twips make a
    // pixel, and 6000 by 1900 is 400 by about 127 pixels.
    FraCancellazione->resize(ui::twipsToPixels(6000), ui::twipsToPixels(1900));
    FraCancellazione->setVisible(false);
}

// Takes the type from the option buttons, not from a stored field, so the answer is that of the
// registration RiempiCampi last showed.
QString FrmFiltroRProt::tipoMostrato() const
{
    return search::dettaglio::tipoMostrato(OptTipoProtoc);
}

// Judges by the text in OggettoX alone. It therefore depends on RiempiCampi writing
// AsterischiOggetto there, and a change to that mask must keep the two in agreement.
bool FrmFiltroRProt::mascherato() const
{
    return search::dettaglio::mascherato(*OggettoX);
}

// ---------------------------------------------------------------- filling the panel

void FrmFiltroRProt::LwProtocolli_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("LwProtocolli_DblClick"));
    p.passo([&] {
        // A double click on an empty list would otherwise start a read with no registration
        // number.
        if (LwProtocolli->listItems().count() < 1)
            return;
        // The window's layout lays the panel over the criteria panel.
        RiempiCampi();
        pubblica(filtrorprot::TastiDettaglio);
    });
}

// Reads the registration afresh, using only the number held in the selected list row, then fills
// the panel and brings it forward last. The type and number must be written before the dossiers
// are loaded and before the buttons are used, since those steps read them back from the controls.
void FrmFiltroRProt::RiempiCampi()
{
    core::Procedura p(objectName(), QStringLiteral("RiempiCampi"));
    Variant r;
    p.passo([&] {
        const ui::ListItem* scelta = LwProtocolli->selectedItem();
        TestoSQL = istruzioneDettaglio(gOperatore.Ente, scelta ? scelta->subItem(1) : QString());
        r = core::leggiRiga(TestoSQL);
    });
    // Nothing has been written to the panel yet, so a failed or empty read leaves it as it was.
    if (p.abbandonata() || !r.isArray())
        return;
    const int b = r.lbound();
    // Counts the columns from 0 whatever the lower bound of the array: with a bound of 1, c(3)
    // reads element 4.
    auto c = [&](int i) { return r.at(b + i).text(); };

    p.passo([&] {
        dettaglio::mostraTipo(OptTipoProtoc, Label, *Frame4, *CmdAltri, c(0));
    });
    p.passo([&] {
        // Only "A" counts as active; any other value, an empty one included, shows as cancelled
        // and makes the label answer a click.
        StatoProto->setCaption(c(3) == u"A" ? filtrorprot::Attivo : filtrorprot::Cancellato);
        txtNumeroProtocollo->setText(c(1));
        TxtDataP->setText(c(2));
        TxtDataR->setText(c(4));
        OraRicezione->setText(c(5));
        SoggP->setValue(c(6) == u"S" ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
    });
    p.passo([&] {
        dettaglio::mostraEmergenza(*TxtNEme, *TxtREme, c(7), c(8));
    });
    p.passo([&] {
        Text1->setText(c(10));
        Text2->setText(dettaglio::dataMostrata(c(11)));
        DescTipoDoc->setCaption(c(12));
        DescSedeRic->setCaption(c(14));
        DescUfficio->setCaption(c(15));
        DescOperatore->setCaption(c(16));
        TxtCodInte->setText(c(18));
    });
    p.passo([&] {
        // Masks only when the operator's AbilPrivacy is "N" and the row is marked "S"; an "N"
        // operator still reads a row whose mark is empty. The controls then hold the asterisks
        // themselves, so whatever reads them later gets the mask and not the real text.
        const bool nascosto = gOperatore.AbilPrivacy == u"N" && c(6) == u"S";
        DescMitDest->setCaption(nascosto ? AsterischiMittente : c(9));
        OggettoX->setText(nascosto ? AsterischiOggetto : c(13));
        Annotazioni->setText(nascosto ? AsterischiNote : c(17));
    });
    // When a step was abandoned, the panel is not brought forward, so coming from the list the
    // criteria stay in view instead of a half-filled registration.
    if (p.abbandonata())
        return;
    // Comes after the number has been written, because Carica_Fascicoli takes it from
    // txtNumeroProtocollo.
    Carica_Fascicoli();
    p.passo([&] {
        // The panel is shown before the criteria are hidden, so there is no moment with neither in
        // view.
        Picture1->setVisible(true);
        Picture1->raise();
        PicCampi->setVisible(false);
    });
}

void FrmFiltroRProt::Carica_Fascicoli()
{
    core::Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    p.passo([&] {
        // Cleared before the read, so that a registration without dossiers, or a read that fails,
        // does not keep those of the previous one.
        LWClassifica->listItems().clear();
        registration::mostraFascicoli(
            *LWClassifica, leggi(registration::istruzioneFascicoli(gOperatore.Ente, txtNumeroProtocollo->text())));
    });
}

// ---------------------------------------------------------------- cancellation details

void FrmFiltroRProt::StatoProto_Click()
{
    core::Procedura p(objectName(), QStringLiteral("StatoProto_Click"));
    p.passo([&] {
        // The caption serves as the state: it is compared with the same constant RiempiCampi
        // writes, so both must go on using it.
        if (StatoProto->caption() != filtrorprot::Cancellato)
            return;
        // Statement and answer go into the members, where testoSQL() and datiRicerca() expose
        // them. RiempiCampi, by contrast, keeps its row in a local variable and leaves DatiRicerca
        // alone.
        TestoSQL = istruzioneCancellazione(gOperatore.Ente, txtNumeroProtocollo->text());
        DatiRicerca = core::leggiRiga(TestoSQL);
        const Variant& r = DatiRicerca;
        if (!r.isArray())
            return;
        const int b = r.lbound();
        // Drops the time and shows day first, 5 March 2024 as 05/03/2024; a text that cannot be
        // read as a date is shown as it came.
        const auto quando = vb::parseDate(r.at(b).text());
        Text3->setText(quando ? quando->date().toString(QStringLiteral("dd/MM/yyyy")) : r.at(b).text());
        TxtOpeCanc->setText(r.at(b + 1).text());
        DescMotivoCanc->setCaption(r.at(b + 2).text());
        TxtNoteCanc->setText(r.at(b + 3).text());
        // Placed by hand and raised above its sibling controls, and made visible only once all
        // four fields hold the new values.
        FraCancellazione->move(ui::twipsToPixels(3000), ui::twipsToPixels(1500));
        FraCancellazione->raise();
        FraCancellazione->setVisible(true);
    });
}

void FrmFiltroRProt::Command1_Click()
{
    // The texts stay in the hidden frame; StatoProto_Click overwrites them before showing it
    // again.
    FraCancellazione->setVisible(false);
}

// ---------------------------------------------------------------- actions

bool FrmFiltroRProt::apriDalPannello(const QString& nome, const std::function<void(ui::Form&)>& prepara)
{
    // The activation that follows the modal window keeps the panel on its registration.
    modaleAperta_ = true;
    // The result is kept until the flag is down again; returning it directly would leave
    // modaleAperta_ set.
    const bool aperta = registration::apriModale(nome, prepara);
    modaleAperta_ = false;
    return aperta;
}

void FrmFiltroRProt::Carica_Iter()
{
    core::Procedura p(objectName(), QStringLiteral("Carica_Iter"));
    p.passo([&] {
        // The heading is changed at each load and no branch restores the former one, so this
        // counts on CodiceASL staying the same while the window lives.
        if (core::gParametri.CodiceASL == u"391")
            lswIter->columnHeaders().item(4)->setText(QStringLiteral("Unità Operativa"));
        // The lambda makes the iter reads go through this window's own leggi.
        dettaglio::caricaIter(*lswIter, gOperatore.Ente, txtNumeroProtocollo->text(), tipoMostrato(),
                              [this](const QString& istruzione) { return leggi(istruzione); });
    });
}

// Adds to the iter list lswIter; the separate list ListDEST is filled by CmdAltri_Click.
void FrmFiltroRProt::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento)
{
    registration::aggiungiDestinatari(*lswIter, gOperatore.Ente, tipo, numero, movimento, true);
}

void FrmFiltroRProt::btnTB_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    p.passo([&] {
        const QString numero = txtNumeroProtocollo->text();
        const QString tipo = tipoMostrato();
        // Uses one distance for both left and top: 200 twips are about 13 pixels each way at 96
        // dots per inch.
        auto colloca = [](ui::Form& f, int twips) { f.move(ui::twipsToPixels(twips), ui::twipsToPixels(twips)); };
        switch (index) {
        case 0:
            apriDalPannello(QStringLiteral("FrmDetCollegati"), [&](ui::Form& f) {
                // Type and number travel as one key joined by a hyphen: type E and number 120
                // would give "E-120".
                f.setMember("ProtocolloScelto", tipo + u'-' + numero);
                // Passes the subject as displayed, so a masked one reaches the other window
                // masked.
                f.setMember("OggettoScelto", OggettoX->text());
                colloca(f, 200);
            });
            return;
        case 1:
            apriDalPannello(QStringLiteral("FrmProtPreced"), [&](ui::Form& f) {
                colloca(f, 200);
                f.setMember("QueryElenco", istruzioneAltriDocumenti(gOperatore.Ente, TxtCodInte->text()));
            });
            return;
        case 2:
            // The rows are loaded only when apriIter answers true; otherwise the click ends
            // without a read.
            if (search::dettaglio::apriIter(*lswIter, *FrP2, *OggettoX))
                Carica_Iter();
            return;
        case 3:
            // The check comes before the window is opened, so a masked registration gives the
            // message and nothing else. Case 4 does the same for the attachments.
            if (mascherato()) {
                ui::msgBox(filtrorprot::MsgRiservati, ui::Buttons::Ok);
                return;
            }
            // This call does not pass through apriDalPannello, so the flag has to be raised and
            // lowered here.
            modaleAperta_ = true;
            registration::apriDocumentiScannerizzati(numero, tipo);
            modaleAperta_ = false;
            return;
        case 4:
            if (mascherato()) {
                ui::msgBox(filtrorprot::MsgRiservati, ui::Buttons::Ok);
                return;
            }
            apriDalPannello(QStringLiteral("frmProtAllegati"), [&](ui::Form& f) {
                colloca(f, 100);
                registration::scriviTesto(f, QStringLiteral("lblnumprot"), numero);
                // If scriviTesto reports that it could not write the tag, the tag is set as a
                // member of the form under the same name.
                if (!registration::scriviTesto(f, QStringLiteral("TxtForm"), filtrorprot::TagAllegati))
                    f.setMember("TxtForm", filtrorprot::TagAllegati);
            });
            return;
        case 5:
            apriDalPannello(QStringLiteral("FrmStoricoScadenze"), [&](ui::Form& f) {
                colloca(f, 100);
                registration::scriviTesto(f, QStringLiteral("lblnumprot"), numero);
            });
            return;
        default:
            return;
        }
    });
}

void FrmFiltroRProt::CmdAltri_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdAltri_Click"));
    p.passo([&] {
        // The further recipients are not masked by this method, so for a masked registration the
        // list is not opened at all.
        if (gOperatore.AbilPrivacy == u"N" && mascherato())
            return;
        // A second click closes the list. isHidden tells the list's own state, whereas isVisible
        // would also be false when just a parent is hidden.
        if (!ListDEST->isHidden()) {
            ListDEST->setVisible(false);
            return;
        }
        const Variant r = leggi(istruzioneAltriDestinatari(gOperatore.Ente, txtNumeroProtocollo->text()));
        // Without further recipients the list stays closed and no message is given.
        if (!haRighe(r))
            return;
        dettaglio::mostraDestinatari(*ListDEST, *DescMitDest, Picture1, r);
    });
}

} // namespace velmo::search
