// The detail panel of the classified-registrations browser: one registration of the
// list with its dossiers and iter, and the forms that show more of it.

#include "classification/frmriepfascicoli.h"

#include "core/caricadati.h"
#include "core/letture.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/elencodestinatari.h"
#include "registration/elencofascicoli.h"
#include "search/dettaglioregistrazione.h"
#include "search/ricerca_regole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace velmo::classification {

namespace dettagliodetail {

using core::RaddoppiaApici;

using core::haRighe;
using core::leggiRighe;

// A text of a form of another subsystem, by the name of its control or public value.
void impostaTesto(ui::Form& f, const QString& nome, const QString& testo)
{
    // The name is tried as a text box first, then as a label, and is only handed to setMember when
    // neither control exists. The caller can therefore pass the name of a control or of a public
    // value without knowing which one the form has.
    if (auto* t = f.control<ui::TextBox>(nome))
        t->setText(testo);
    else if (auto* l = f.control<ui::Label>(nome))
        l->setCaption(testo);
    else
        f.setMember(nome.toUtf8().constData(), testo);
}

// The coordinates are in twips, 1/1440 of an inch, so the 200 by 200 used by the buttons is about
// 13 by 13 pixels at 96 dpi.
void colloca(ui::Form& f, int sinistra, int alto)
{
    f.move(ui::twipsToPixels(sinistra), ui::twipsToPixels(alto));
}

} // namespace dettagliodetail

// Creates the controls of the detail panel under Picture1 and arranges them frame by frame. The
// other methods here dereference these controls without a check, so this must have run before any
// of them. Nothing is filled in here: the panel stays hidden until RiempiCampi has loaded a
// registration.
void FrmRiepFascicoli::costruisciPannello()
{
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), this);
    Picture1->setBorderStyle(1);
    Picture1->setAutoFillBackground(true);
    // Registers each label in the Label array under the index given, so the layout code below can
    // fetch it again with Label(i). The indices are not continuous: 0 to 14, then 30 for the
    // correspondent. RiempiCampi also passes the whole array to mostraTipo, so renumbering a label
    // affects more than this method.
    auto etichetta = [&](int i, const QString& testo, QWidget* padre) {
        return Label.add(i, new ui::Label(QString(), testo, padre));
    };
    using search::dettaglio::valore;
    // The width of a capital W is the unit for field widths and gaps, so they grow with the font
    // of the form instead of being fixed in pixels.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    FrP1 = new ui::Frame(QStringLiteral("FrP1"), QString(), Picture1);
    etichetta(0, QStringLiteral("Tipo"), FrP1);
    OptTipoProtoc.add(0, new ui::OptionButton(QString(), QStringLiteral("Entrata"), FrP1));
    OptTipoProtoc.add(1, new ui::OptionButton(QString(), QStringLiteral("Uscita"), FrP1));
    etichetta(1, QStringLiteral("Protocollo N. ro"), FrP1);
    txtNumeroProtocollo = new ui::TextBox(QStringLiteral("txtNumeroProtocollo"), FrP1);
    etichetta(2, QStringLiteral("del"), FrP1);
    TxtDataP = new ui::TEditBox(QStringLiteral("TxtDataP"), FrP1);
    TxtDataP->setDataType(ui::TEditBox::Date);
    StatoProto = new ui::Label(QStringLiteral("StatoProto"), QString(), FrP1);
    // The font is copied, changed and set again, because the label hands out its font as
    // read-only.
    QFont grassetto = StatoProto->font();
    grassetto.setBold(true);
    StatoProto->setFont(grassetto);
    SoggP = new ui::CheckBox(QStringLiteral("SoggP"), QStringLiteral("Soggetto a privacy"), FrP1);
    etichetta(3, QStringLiteral("Tipo Documento"), FrP1);
    DescTipoDoc = valore(QStringLiteral("DescTipoDoc"), FrP1);
    etichetta(4, QStringLiteral("Data di ricezione:"), FrP1);
    TxtDataR = new ui::TEditBox(QStringLiteral("TxtDataR"), FrP1);
    TxtDataR->setDataType(ui::TEditBox::Date);
    etichetta(5, QStringLiteral("Ora:"), FrP1);
    OraRicezione = new ui::TextBox(QStringLiteral("OraRicezione"), FrP1);
    etichetta(30, QStringLiteral("Mittente"), FrP1);
    TxtCodInte = new ui::TextBox(QStringLiteral("TxtCodInte"), FrP1);
    DescMitDest = valore(QStringLiteral("DescMitDest"), FrP1);
    CmdAltri = new ui::CommandButton(QStringLiteral("CmdAltri"), QStringLiteral("Altri Destinatari "), FrP1);
    Frame4 = new ui::Frame(QStringLiteral("Frame4"), QStringLiteral("Riferimento documento mittente"), FrP1);
    etichetta(6, QStringLiteral("Prot. N."), Frame4);
    Text1 = new ui::TextBox(QStringLiteral("Text1"), Frame4);
    etichetta(7, QStringLiteral("del"), Frame4);
    Text2 = new ui::TEditBox(QStringLiteral("Text2"), Frame4);
    Text2->setDataType(ui::TEditBox::Date);
    etichetta(8, QStringLiteral("Registro:"), FrP1);
    TxtREme = new ui::TextBox(QStringLiteral("TxtREme"), FrP1);
    etichetta(9, QStringLiteral("Numero assegnato in emergenza:"), FrP1);
    TxtNEme = new ui::TextBox(QStringLiteral("TxtNEme"), FrP1);
    // The braces need a single element type, hence the casts of the date boxes to their base
    // TextBox. Locking stops the operator from typing, while the code can still fill the fields
    // with setText.
    for (ui::TextBox* t : {txtNumeroProtocollo, static_cast<ui::TextBox*>(TxtDataP), static_cast<ui::TextBox*>(TxtDataR),
                           OraRicezione, TxtCodInte, Text1, static_cast<ui::TextBox*>(Text2), TxtREme, TxtNEme})
        t->setLocked(true);
    txtNumeroProtocollo->setMaximumWidth(carattere * 9);
    for (ui::TextBox* t : {static_cast<ui::TextBox*>(TxtDataP), static_cast<ui::TextBox*>(TxtDataR),
                           static_cast<ui::TextBox*>(Text2), OraRicezione, TxtNEme, TxtCodInte})
        t->setMaximumWidth(carattere * 7);
    TxtREme->setMaximumWidth(carattere * 10);

    // Rows 0 to 2 span both columns of the grid. Row 3 is divided between the sender's reference
    // in column 0 and the emergency fields in column 1.
    auto* intestazione = new QGridLayout(FrP1);
    auto* numero = new QHBoxLayout;
    numero->addWidget(Label(0));
    numero->addWidget(OptTipoProtoc(0));
    numero->addWidget(OptTipoProtoc(1));
    numero->addSpacing(carattere);
    numero->addWidget(Label(1));
    numero->addWidget(txtNumeroProtocollo);
    numero->addWidget(Label(2));
    numero->addWidget(TxtDataP);
    numero->addSpacing(carattere);
    numero->addWidget(StatoProto);
    numero->addStretch(1);
    numero->addWidget(SoggP);
    intestazione->addLayout(numero, 0, 0, 1, 2);
    auto* documento = new QHBoxLayout;
    documento->addWidget(Label(3));
    documento->addWidget(DescTipoDoc, 1);
    documento->addWidget(Label(4));
    documento->addWidget(TxtDataR);
    documento->addWidget(Label(5));
    documento->addWidget(OraRicezione);
    intestazione->addLayout(documento, 1, 0, 1, 2);
    auto* corrispondente = new QHBoxLayout;
    corrispondente->addWidget(Label(30));
    corrispondente->addWidget(TxtCodInte);
    corrispondente->addWidget(DescMitDest, 1);
    corrispondente->addWidget(CmdAltri);
    intestazione->addLayout(corrispondente, 2, 0, 1, 2);
    auto* riferimento = new QHBoxLayout(Frame4);
    riferimento->addWidget(Label(6));
    riferimento->addWidget(Text1, 1);
    riferimento->addWidget(Label(7));
    riferimento->addWidget(Text2);
    intestazione->addWidget(Frame4, 3, 0);
    auto* emergenza = new QHBoxLayout;
    emergenza->addWidget(Label(8));
    emergenza->addWidget(TxtREme);
    emergenza->addWidget(Label(9));
    emergenza->addWidget(TxtNEme);
    intestazione->addLayout(emergenza, 3, 1);

    FrP2 = new ui::Frame(QStringLiteral("FrP2"), QString(), Picture1);
    etichetta(10, QStringLiteral("Oggetto"), FrP2);
    OggettoX = new ui::TextArea(QStringLiteral("OggettoX"), FrP2);
    OggettoX->setLocked(true);
    // Height of three text lines plus 10 pixels: a line spacing of 16 gives 58. A longer subject
    // does not push the rest of the panel down.
    OggettoX->setFixedHeight(fontMetrics().lineSpacing() * 3 + 10);
    etichetta(11, QStringLiteral("Dipartim. Ricezione"), FrP2);
    DescSedeRic = valore(QStringLiteral("DescSedeRic"), FrP2);
    etichetta(12, QStringLiteral("Ufficio "), FrP2);
    DescUfficio = valore(QStringLiteral("DescUfficio"), FrP2);
    etichetta(13, QStringLiteral("Componente"), FrP2);
    DescOperatore = valore(QStringLiteral("DescOperatore"), FrP2);
    etichetta(14, QStringLiteral("A n n o t a z i o n i"), FrP2);
    Annotazioni = new ui::TextArea(QStringLiteral("Annotazioni"), FrP2);
    Annotazioni->setLocked(true);
    Annotazioni->setFixedHeight(fontMetrics().lineSpacing() * 3 + 10);
    // Labels sit in columns 0, 2 and 4, values in 1, 3 and 5. Only the value columns stretch, so
    // they share the spare width equally, and the two text areas span all five columns to the
    // right of their label.
    auto* corpo = new QGridLayout(FrP2);
    corpo->addWidget(Label(10), 0, 0, Qt::AlignTop);
    corpo->addWidget(OggettoX, 0, 1, 1, 5);
    corpo->addWidget(Label(11), 1, 0);
    corpo->addWidget(DescSedeRic, 1, 1);
    corpo->addWidget(Label(12), 1, 2);
    corpo->addWidget(DescUfficio, 1, 3);
    corpo->addWidget(Label(13), 1, 4);
    corpo->addWidget(DescOperatore, 1, 5);
    corpo->addWidget(Label(14), 2, 0, Qt::AlignTop);
    corpo->addWidget(Annotazioni, 2, 1, 1, 5);
    corpo->setColumnStretch(1, 1);
    corpo->setColumnStretch(3, 1);
    corpo->setColumnStretch(5, 1);

    FraClassifica = new ui::Frame(QStringLiteral("FraClassifica"), QStringLiteral("Classificazione"), Picture1);
    LWClassifica = new ui::ListView(QStringLiteral("LWClassifica"), FraClassifica);
    LWClassifica->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Titolo"), 2800);
    LWClassifica->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Categoria"), 2800);
    LWClassifica->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Classe"), 2800);
    LWClassifica->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Fascicolo"), 2800);
    auto* classifica = new QVBoxLayout(FraClassifica);
    classifica->addWidget(LWClassifica);

    // The helper fills the btnTB array and returns the row it built. Bottoni is appended to that
    // row but is a control of its own, outside the array whose indices btnTB_Click handles.
    auto* pulsanti = search::dettaglio::barraPulsanti(btnTB, Picture1);
    Bottoni = new ui::CommandButton(QStringLiteral("Bottoni"), QStringLiteral("Esci"), Picture1);
    pulsanti->addWidget(Bottoni);

    auto* pannello = new QVBoxLayout(Picture1);
    pannello->addWidget(FrP1);
    pannello->addWidget(FrP2);
    // The stretch of 1 gives the dossier list the spare height of the panel, since the other parts
    // have none.
    pannello->addWidget(FraClassifica, 1);
    pannello->addLayout(pulsanti);

    // Laid over the panel by the iter button, outside its layout.
    lswIter = search::dettaglio::listaIter(Picture1, {2400, 2200, 2800, 2200, 1200, 3000}, true);
    Picture1->setVisible(false);
}

// Reads the type back from the option buttons that RiempiCampi set, so it is meaningful only after
// a registration was loaded. The full qualification is needed: the bare name would find this
// method again.
QString FrmRiepFascicoli::tipoMostrato() const
{
    return search::dettaglio::tipoMostrato(OptTipoProtoc);
}

// The answer comes from the subject box alone, where RiempiCampi writes the asterisks for a
// reserved registration. No flag is kept elsewhere, so any code that changes OggettoX also changes
// what this returns.
bool FrmRiepFascicoli::mascherato() const
{
    return search::dettaglio::mascherato(*OggettoX);
}

// Loads the registration selected in LwNomi, fills the panel, then its dossiers, and only then
// shows it. If a step is abandoned or no array comes back, the method leaves before the end and
// does not bring the panel up. The result is declared outside the steps because the first one
// fills it and the second one reads it.
void FrmRiepFascicoli::RiempiCampi()
{
    using namespace dettagliodetail;
    using core::gOperatore;
    core::Procedura p(objectName(), QStringLiteral("RiempiCampi"));
    Variant r;
    p.passo([&] {
        // The second column of the list carries the registration number. With no row selected the
        // number is empty and the statement is still built and run.
        const QString numero = LwNomi->selectedItem() ? LwNomi->selectedItem()->subItem(1) : QString();
        const QString sql = search::istruzioneDettaglio(gOperatore.Ente, numero);
        r = core::CaricaVettore(QStringLiteral("PROTOCOLLO"), sql, 0, 2, QStringLiteral("PROTOCOLLO"),
                                core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    });
    // Only an array can be indexed below, so any other result ends here, before a single field has
    // been touched.
    if (p.abbandonata() || !r.isArray())
        return;
    // Columns are counted from the array's own lower bound: with a bound of 1, c(3) reads element
    // 4. The positions follow the column order of istruzioneDettaglio, so a change to that select
    // list has to be matched here.
    const int b = r.lbound();
    auto c = [&](int i) { return r.at(b + i).text(); };

    p.passo([&] {
        search::dettaglio::mostraTipo(OptTipoProtoc, Label, *Frame4, *CmdAltri, c(0));
        // Only "A" counts as active. Any other state, an empty one included, is shown as
        // cancelled.
        StatoProto->setCaption(c(3) == u"A" ? QStringLiteral("A T T I V O") : QStringLiteral("C A N C E L L A T O"));
        txtNumeroProtocollo->setText(c(1));
        TxtDataP->setText(c(2));
        TxtDataR->setText(c(4));
        OraRicezione->setText(c(5));
        SoggP->setValue(c(6) == u"S" ? ui::CheckBox::Checked : ui::CheckBox::Unchecked);
        search::dettaglio::mostraEmergenza(*TxtNEme, *TxtREme, c(7), c(8));
        Text1->setText(c(10));
        Text2->setText(search::dettaglio::dataMostrata(c(11)));
        DescTipoDoc->setCaption(c(12));
        // The texts are hidden only when both conditions hold: the registration is marked "S" and
        // the operator's own privacy permission is not "S". With "S" and "N" the subject, the
        // correspondent and the notes become asterisks; with "S" and "S", or with an unmarked
        // registration, they are shown. The asterisks in OggettoX are also what mascherato later
        // relies on.
        const bool nascosto = c(6) == u"S" && gOperatore.AbilPrivacy != u"S";
        OggettoX->setText(nascosto ? riepfascicoli::Asterischi : c(13));
        DescMitDest->setCaption(nascosto ? riepfascicoli::Asterischi : c(9));
        Annotazioni->setText(nascosto ? riepfascicoli::Asterischi : c(17));
        DescSedeRic->setCaption(c(14));
        DescUfficio->setCaption(c(15));
        DescOperatore->setCaption(c(16));
        // Besides being displayed, this code is the key with which button 1 looks up the
        // correspondent's registrations.
        TxtCodInte->setText(c(18));
    });
    if (p.abbandonata())
        return;
    // Must follow the filling step, because it takes the number from txtNumeroProtocollo and not
    // from the list. The panel is raised last, already complete.
    Carica_Fascicoli();
    Picture1->setVisible(true);
    Picture1->raise();
}

// Lists the dossiers of the registration whose number is currently in the panel.
void FrmRiepFascicoli::Carica_Fascicoli()
{
    using namespace dettagliodetail;
    core::Procedura p(objectName(), QStringLiteral("Carica_Fascicoli"));
    p.passo([&] {
        // Cleared before the query runs, so a failed read leaves an empty list and not the
        // dossiers of the registration shown before.
        LWClassifica->listItems().clear();
        registration::mostraFascicoli(
            *LWClassifica,
            leggiRighe(registration::istruzioneFascicoli(core::gOperatore.Ente, txtNumeroProtocollo->text())));
    });
}

// Writes into lswIter, the same list that button 2 loads with the iter. Type, number and movement
// come from the caller, and nothing is read from the panel's fields.
void FrmRiepFascicoli::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& movimento)
{
    registration::aggiungiDestinatari(*lswIter, core::gOperatore.Ente, tipo, numero, movimento, true);
}

// Works on the registration held in the panel's fields, not on the row now selected in the list.
// Each return leaves only the step, not the method directly. The forms are owned by a local
// pointer and shown modally, so they must be filled before showModal and are destroyed once it
// returns.
void FrmRiepFascicoli::btnTB_Click(int index)
{
    using namespace dettagliodetail;
    using core::gOperatore;
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    p.passo([&] {
        const QString numero = txtNumeroProtocollo->text();
        switch (index) {
        case 0: {
            // The form is created by name. When none is available the pointer is null and the
            // click has no effect; the other cases do the same.
            std::unique_ptr<ui::Form> f = ui::createForm(QStringLiteral("FrmDetCollegati"));
            if (!f)
                return;
            // Type and number travel as one text joined by a hyphen: type E and number 20240000123
            // would give E-20240000123.
            impostaTesto(*f, QStringLiteral("ProtocolloSelezionato"), tipoMostrato() + u'-' + numero);
            impostaTesto(*f, QStringLiteral("OggettoSelezionato"), OggettoX->text());
            colloca(*f, 200, 200);
            f->showModal();
            return;
        }
        case 1: {
            std::unique_ptr<ui::Form> f = ui::createForm(QStringLiteral("FrmProtPreced"));
            if (!f)
                return;
            colloca(*f, 200, 200);
            // Apostrophes in the entity are doubled because it stands between quotes: D'Este
            // becomes D''Este. The correspondent is compared as a number without quotes, so its
            // text goes through Val and an integer first: "00123" becomes 123, and an empty box
            // becomes 0. The newest registrations come first.
            const QString sql = QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,")
                + QStringLiteral("Tab_DataRicezione,Tab_Oggetto,tab_soggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='")
                + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' and Tab_Intestatario =")
                + QString::number(qint64(vb::Val(TxtCodInte->text())))
                + QStringLiteral(" ORDER BY Tab_DataProtocollo DESC");
            // The list of a correspondent's registrations takes its statement as QueryElenco.
            if (!f->setMember("QueryElenco", sql))
                impostaTesto(*f, QStringLiteral("SQLPrecedenti"), sql);
            f->setMember("TestoAggiuntivo", QString());
            f->showModal();
            return;
        }
        case 2: {
            // The iter is read only when apriIter returns true; otherwise the click ends without a
            // query. The row reader is passed in as a function, so the helper does its reading
            // through the one used for the dossiers.
            if (search::dettaglio::apriIter(*lswIter, *FrP2, *OggettoX))
                search::dettaglio::caricaIter(*lswIter, gOperatore.Ente, numero, tipoMostrato(), leggiRighe);
            return;
        }
        case 3: {
            // Scanned documents and, in the next case, attachments would reveal what the asterisks
            // hide, so both buttons stop with the privacy message before any form is created.
            if (mascherato()) {
                ui::msgBox(riepfascicoli::MsgPrivacy, ui::Buttons::Ok);
                return;
            }
            std::unique_ptr<ui::Form> f = ui::createForm(QStringLiteral("FrmVisDocu1"));
            if (!f)
                return;
            f->setMember("RegistrazioneEmergenza", false);
            f->setCaption(QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ") + numero);
            // Mid counts from 1, so the number splits into its first four characters, the year,
            // and the seven that follow: 20240000123 gives 2024 and 0000123.
            impostaTesto(*f, QStringLiteral("txtAnno"), vb::Mid(numero, 1, 4));
            impostaTesto(*f, QStringLiteral("TxtNumero"), vb::Mid(numero, 5, 7));
            impostaTesto(*f, QStringLiteral("TxtEU"), tipoMostrato());
            f->showModal();
            return;
        }
        case 4: {
            if (mascherato()) {
                ui::msgBox(riepfascicoli::MsgPrivacy, ui::Buttons::Ok);
                return;
            }
            std::unique_ptr<ui::Form> f = ui::createForm(QStringLiteral("frmProtAllegati"));
            if (!f)
                return;
            colloca(*f, 100, 100);
            impostaTesto(*f, QStringLiteral("lblnumprot"), numero);
            impostaTesto(*f, QStringLiteral("TxtForm"), QStringLiteral("FRMRIEPFASCICOLI"));
            f->showModal();
            return;
        }
        // An index outside 0 to 4 is ignored.
        default:
            return;
        }
    });
}

} // namespace velmo::classification
