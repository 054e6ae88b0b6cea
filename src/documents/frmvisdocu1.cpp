/*
 * Shows the scanned image of one registration and lets the operator page, zoom, print and save it.
 * The constructor builds the controls. The first activation calls Carica_Documento, which checks
 * privacy, reads the blob, stages it as a file and hands that file to the page view. From then on
 * the handlers work on the same view, mostly through the bundle that controlli() builds. The
 * register flag, the Tag and the year and number boxes must be set before the first activation,
 * because the query and the staged file name are made from them at that moment.
 */
#include "documents/frmvisdocu1.h"

#include "core/procedura.h"
#include "core/records.h"
#include "documents/letturadocumenti.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::documents {

namespace visdocu_impl {

// The pixel sizes are the twips divided by 15 (1440 twips to the inch at 96 dots): 7335 / 15 =
// 489, 7995 / 15 = 533, and 10795 / 15 = 719.7, rounded to 720.
constexpr int LarghezzaNormale = 489;  // 7335 twips
constexpr int LarghezzaEspansa = 720;  // 10795 twips
constexpr int Altezza = 533;           // 7995 twips

// The viewer's staging folder, tempOle\visualizza (created when missing).
QString cartellaVisore()
{
    const QString c = cartellaStaging() + QStringLiteral("/visualizza");
    system::makePath(c);
    return c;
}

// Builds the three-slot answer of Carica_Documento: status, message, and a last slot that stays
// unset. The status may be a number or a text, so it is passed as a Variant and compared later
// through text().
Variant esito(const Variant& stato, const Variant& messaggio = {})
{
    Variant r = Variant::array1(0, 2);
    r(0) = stato;
    r(1) = messaggio;
    return r;
}

} // namespace visdocu_impl

// The nesting decides what hides together: Frame2 and Frame3 sit inside Frame1, so hiding Frame1
// in mostraVista also takes away the paging, zoom, print, save and exit controls.
FrmVisDocu1::FrmVisDocu1() : ui::Form(NomeFrmVisDocu1)
{
    using namespace visdocu_impl;
    setCaption(QStringLiteral("Visualizza il documento Scannerizzato"));

    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Immagine documento Protocollo N."), this);
    txtAnno = new ui::TextBox(QStringLiteral("txtAnno"), this);
    TxtNumero = new ui::TextBox(QStringLiteral("TxtNumero"), this);
    TxtEU = new ui::TextBox(QStringLiteral("TxtEU"), this);
    // The callers fill these boxes from code. Keeping the operator from typing in them keeps
    // numero(), and with it the query and the staged file name, on the registration the window was
    // opened for.
    for (ui::TextBox* t : {txtAnno, TxtNumero, TxtEU})
        t->setReadOnly(true);
    txtAnno->setFixedWidth(48);
    TxtNumero->setFixedWidth(80);
    TxtEU->setFixedWidth(28);
    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("Emergenza"), this);
    Label7->setForeColor(Qt::red);
    Label7->setVisible(false);
    Label8 = new ui::Label(QStringLiteral("Label8"), QStringLiteral("Pag."), this);
    Combo1 = new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, this);
    // The page list and its label belong to the widened view; mostraVista shows them when the side
    // panel with the paging buttons goes away.
    Label8->setVisible(false);
    Combo1->setVisible(false);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Espandi"), this);

    ImgEdit1 = new imaging::PageView(QStringLiteral("ImgEdit1"), this);
    ImgEdit1->setFixedSize(LarghezzaNormale, Altezza);

    Frame1 = new ui::PictureBox(QStringLiteral("Frame1"), this);
    Frame1->setBorderStyle(0);
    // The index given to add() is what Bottone_Click switches on, so the two must change together.
    // Indexes do not follow creation order: 0 and 4 go on the panel itself, 1 and 2 in Frame2, 3
    // in Frame3.
    Bottone.add(0, new ui::CommandButton({}, QStringLiteral("Esci"), Frame1));
    Bottone.add(4, new ui::CommandButton({}, QStringLiteral("Salva su disco"), Frame1));

    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Visualizzazione"), Frame1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Zoom:"), Frame2);
    Combo3 = new ui::ComboBox(QStringLiteral("Combo3"), ui::ComboBox::DropdownList, Frame2);
    for (const char* z : {"5%", "10%", "15%", "25%", "35%", "50%", "75%", "100%", "150%", "200%"})
        Combo3->addItem(QString::fromLatin1(z));
    // No zoom is selected until a document has loaded; Carica_Documento then sets 50%.
    Combo3->setListIndex(-1);
    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("Pagina visualizzata"), Frame2);
    LblPagina = new ui::Label(QStringLiteral("LblPagina"), QString(), Frame2);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Num. Pagine documento:"), Frame2);
    TxtNpag = new ui::TextBox(QStringLiteral("TxtNpag"), Frame2);
    TxtNpag->setReadOnly(true);
    TxtNpag->setFixedWidth(48);
    Bottone.add(1, new ui::CommandButton({}, QStringLiteral("Pagina Prec."), Frame2));
    Bottone.add(2, new ui::CommandButton({}, QStringLiteral("Pagina Succ."), Frame2));

    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Stampa"), Frame1);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Stampa pagine dal  num."), Frame3);
    TextI = new ui::TextBox(QStringLiteral("TextI"), Frame3);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("al num."), Frame3);
    TextF = new ui::TextBox(QStringLiteral("TextF"), Frame3);
    for (ui::TextBox* t : {TextI, TextF}) {
        // Three characters allow page numbers up to 999.
        t->setMaxLength(3);
        t->setFixedWidth(48);
    }
    Bottone.add(3, new ui::CommandButton({}, QStringLiteral("Stampa"), Frame3));
    // Printing starts disabled. The shared viewer commands can reach this button through the
    // pointer to Bottone that controlli() passes them.
    Bottone(3)->setEnabled(false);

    // Created without a parent, like corpo further down; addLayout on tutto makes both part of the
    // window's layout.
    auto* testa = new QHBoxLayout;
    testa->addWidget(Label2);
    testa->addWidget(txtAnno);
    testa->addWidget(TxtNumero);
    testa->addWidget(TxtEU);
    testa->addSpacing(12);
    testa->addWidget(Label7);
    testa->addStretch();
    testa->addWidget(Label8);
    testa->addWidget(Combo1);
    testa->addWidget(Command1);

    // Naming the frame in the layout's constructor installs the layout on that frame, so no
    // setLayout call is needed. The same holds for Frame3, Frame1 and the window.
    auto* g2 = new QGridLayout(Frame2);
    g2->addWidget(Label3, 0, 0);
    g2->addWidget(Combo3, 0, 1);
    g2->addWidget(Label6, 1, 0);
    g2->addWidget(LblPagina, 1, 1);
    g2->addWidget(Label1, 2, 0);
    g2->addWidget(TxtNpag, 2, 1);
    g2->addWidget(Bottone(1), 3, 0);
    g2->addWidget(Bottone(2), 3, 1);

    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(Label4, 0, 0);
    g3->addWidget(TextI, 0, 1);
    g3->addWidget(Label5, 1, 0);
    g3->addWidget(TextF, 1, 1);
    g3->addWidget(Bottone(3), 2, 0, 1, 2);

    auto* pannello = new QVBoxLayout(Frame1);
    pannello->setContentsMargins(0, 0, 0, 0);
    pannello->addWidget(Bottone(0));
    pannello->addWidget(Bottone(4));
    pannello->addWidget(Frame2);
    pannello->addWidget(Frame3);
    pannello->addStretch();

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(ImgEdit1, 0, Qt::AlignTop);
    corpo->addWidget(Frame1);
    corpo->addStretch();

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(testa);
    tutto->addLayout(corpo);
    resize(738, 600);

    // The handlers are connected last, after the controls have their starting values, so the
    // setListIndex(-1) above cannot reach Combo3_Click while the window is still being built.
    Bottone.connect(&ui::CommandButton::Click, this, &FrmVisDocu1::Bottone_Click);
    connect(Combo1, &ui::ComboBox::Click, this, &FrmVisDocu1::Combo1_Click);
    connect(Combo3, &ui::ComboBox::Click, this, &FrmVisDocu1::Combo3_Click);
    connect(Command1, &ui::CommandButton::Click, this, &FrmVisDocu1::Command1_Click);
}

FrmVisDocu1::~FrmVisDocu1() = default;

QString FrmVisDocu1::area() const
{
    // The Tag, when a caller sets one, takes the place of the operator's own area in the privacy
    // check, the query and the access record.
    return tag().isEmpty() ? core::gOperatore.Ente : tag();
}

QString FrmVisDocu1::numero() const
{
    // Year and number are joined with no separator and no padding: "2004" and "0000123" give
    // "20040000123". The boxes must therefore already hold the digits in the form the tables use.
    return txtAnno->text() + TxtNumero->text();
}

QString FrmVisDocu1::fileStaging() const
{
    // In a folder of its own: the scanning window keeps its work file, of this very name,
    // in tempOle. The name comes from the caller's boxes: nothing in it may leave the folder.
    // The register ("E" emergency, "D" ordinary) keeps apart the images of one number.
    return visdocu_impl::cartellaVisore() + u'/'
        + nomeSicuro(core::gOperatore.Ente + (RegistrazioneEmergenza ? u'E' : u'D') + numero()) + QStringLiteral(".tif");
}

void FrmVisDocu1::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // Runs at each activation, unlike the steps after the caricato_ test, which belong to the
    // first one.
    p.passo([&] { Label7->setVisible(RegistrazioneEmergenza); });
    if (caricato_)
        return;
    // Kept behind the caricato_ test because it appends to the current caption: run again, it
    // would add a second "/E".
    p.passo([&] {
        if (RegistrazioneEmergenza)
            setCaption(caption() + QStringLiteral("/E"));
    });
    Variant r;
    p.passo([&] { r = Carica_Documento(); });
    // Set whatever the load answered, so coming back to the window later does not read the blob
    // again or leave another access row.
    caricato_ = true;
    // Statuses are compared as text because they come both as numbers (2222, 2223) and as strings
    // ("004", "D04"). Any status but "0" closes the window.
    if (r.isArray() && r.at(0).text() != u"0")
        Unload();
}

// Each stage runs only if the one before it succeeded, and each failure has its own status. The
// privacy check comes first, so a refused operator causes no blob read. The privacy and read
// stages have already told the operator what went wrong when they return; only the staging
// failures get their message here.
Variant FrmVisDocu1::Carica_Documento()
{
    using namespace visdocu_impl;
    const QString a = area();
    const QString n = numero();

    switch (controlloPrivacy(a, n)) {
    case Privacy::ErroreLettura:
        return esito(Variant::lng(2223), MsgErroreAbilitazioni);
    case Privacy::Negata:
        return esito(Variant::lng(2222), QStringLiteral("pppp"));
    case Privacy::Consentita:
        break;
    }

    // Area and number go through RaddoppiaApici because they stand between single quotes in the
    // statement. The register letter, "E" or "D", is the same one fileStaging() puts in the file
    // name.
    const QString istruzione = QStringLiteral("select immagine,compresso,Criptato from Tab_immagini where ID_ente='")
                               + core::RaddoppiaApici(a) + QStringLiteral("' AND Tipo_protocollo='")
                               + (RegistrazioneEmergenza ? QStringLiteral("E") : QStringLiteral("D"))
                               + QStringLiteral("' AND Prot_Numero='") + core::RaddoppiaApici(n) + QStringLiteral("'");
    // Every read by a person leaves its access row, whoever opened the viewer.
    const Variant accesso = datiAccesso(objectName() + QStringLiteral(" - Preview Immagine"), a, n, Variant::integer(0));
    // The braces fill TestiLettura by position: notice title, creation error, call error, status
    // error. avvisaAssenza is not given and keeps its default of true, so a missing image is also
    // told to the operator by leggiBlob.
    const EsitoLettura letto = leggiBlob(istruzione, accesso,
                                         {QStringLiteral("OLE - Carica_Documento"), MsgCreazioneImmagini,
                                          QStringLiteral("Server Ole, Errore in Lettura immagine "),
                                          QStringLiteral("Server Ole, Errore in lettura immagine ")});
    switch (letto.stato) {
    case EsitoLettura::Stato::NonCreato:
        return esito(QStringLiteral("001"));
    case EsitoLettura::Stato::ErroreChiamata:
        return esito(QStringLiteral("002"));
    case EsitoLettura::Stato::ErroreStato:
        return esito(QStringLiteral("003"));
    case EsitoLettura::Stato::NessunaRiga:
        return esito(QStringLiteral("004"));
    case EsitoLettura::Stato::Letto:
        break;
    }
    const Variant riuscito = esito(QStringLiteral("0"), QStringLiteral("Operazione OK"));
    // A blob of zero or one byte counts as an empty image: nothing is staged, the answer is still
    // "0" and the window stays open without a page.
    if (letto.dati.size() < 2)
        return riuscito;

    // Staging: whatever an earlier opening left goes first, so the new file never holds
    // bytes of an older one. A file that cannot be written, or an archive without its
    // image, is told and closes the window: an empty viewer would read as "no document".
    const QString immagine = fileStaging();
    // Only the exact text "1" marks a zip archive; with any other value, blank included, the bytes
    // are written as the image itself.
    const EsitoStaging staging = stageImmagine(immagine, letto.dati, letto.compresso == u"1");
    switch (staging.stato) {
    case EsitoStaging::Stato::Scrittura:
        ui::msgBox(MsgScritturaStaging + staging.motivo, ui::Buttons::Ok);
        return esito(QStringLiteral("D05"));
    case EsitoStaging::Stato::Decompressione:
        ui::msgBox(MsgDecompressione + staging.motivo, ui::Buttons::Ok);
        // stageImmagine leaves a failed archive in place for its caller, and this caller has no
        // use for it.
        QFile::remove(immagine + QStringLiteral(".zip"));
        return esito(QStringLiteral("D04"));
    case EsitoStaging::Stato::Fatto:
        break;
    }

    mostraDocumento(controlli(), immagine);
    // The text matches one of the entries put into Combo3 by the constructor; change both
    // together.
    Combo3->setText(QStringLiteral("50%"));
    ImgEdit1->display();
    return riuscito;
}

void FrmVisDocu1::Bottone_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("Bottone_Click"));
    p.passo([&] {
        // The returns leave the lambda given to passo, not the method itself.
        switch (index) {
        case 0:
            Unload();
            return;
        case 1:
            paginaPrecedente(controlli());
            return;
        case 2:
            paginaSuccessiva(controlli());
            return;
        case 3:
            stampaPagine(controlli());
            return;
        case 4:
            salva();
            return;
        default:
            return;
        }
    });
}

ControlliVisore FrmVisDocu1::controlli()
{
    // The bundle is filled by position, so this order must follow the fields of ControlliVisore.
    // It holds pointers to the window's own controls, so what the shared commands change shows
    // here at once.
    return {ImgEdit1, TxtNpag, LblPagina, Combo1, TextI, TextF, &Bottone};
}

void FrmVisDocu1::salva()
{
    // Year 2004 and number 0000123 propose "Prot_2004-0000123.tif".
    const QString proposto = QStringLiteral("Prot_") + txtAnno->text() + u'-' + TxtNumero->text() + QStringLiteral(".tif");
    // The counterpart of the drive's root on this system: the operator's home folder.
    const QString iniziale = ultimaCartella_.isEmpty() ? system::documentsFolder() : ultimaCartella_;
    const QString destinazione = salvaDocumento(this, controlli(), proposto, iniziale);
    // An empty answer keeps the folder remembered so far. Otherwise the part before the last "/"
    // becomes the starting folder of the next save in this window.
    if (!destinazione.isEmpty())
        ultimaCartella_ = destinazione.left(destinazione.lastIndexOf(u'/'));
}

void FrmVisDocu1::Combo1_Click()
{
    scegliPagina(controlli());
}

void FrmVisDocu1::Combo3_Click()
{
    // Val reads the leading digits and stops at the percent sign, so "75%" gives 75. A combo with
    // no selection gives 0 and the test below leaves the view as it is.
    const int zoom = vb::CInt(Variant(vb::Val(Combo3->text())));
    if (zoom < 1)
        return;
    ImgEdit1->setZoom(zoom);
    ImgEdit1->display();
}

void FrmVisDocu1::Command1_Click()
{
    // The button's caption is the only record of which view is on. The text compared here must
    // stay equal to the one set in the constructor and in mostraVista, or the button stops
    // toggling.
    mostraVista(Command1->caption() == u"Espandi");
}

void FrmVisDocu1::mostraVista(bool espansa)
{
    using namespace visdocu_impl;
    // The widened image covers the side panel's area.
    ImgEdit1->setFixedWidth(espansa ? LarghezzaEspansa : LarghezzaNormale);
    // The previous and next buttons disappear with this panel, so the page list shown below is the
    // way to change page in the widened view.
    Frame1->setVisible(!espansa);
    Command1->setCaption(espansa ? QStringLiteral("Comprimi") : QStringLiteral("Espandi"));
    Combo1->setVisible(espansa);
    Label8->setVisible(espansa);
    // Pages count from 1 and list entries from 0: page 3 selects entry 2. The test skips the
    // selection when the list has no such entry, for example when three pages are shown but only
    // two are listed.
    if (espansa && ImgEdit1->page() - 1 < Combo1->listCount())
        Combo1->setListIndex(ImgEdit1->page() - 1);
}

void FrmVisDocu1::Form_Unload(bool& /*cancel*/)
{
    // cancel is left untouched, so this handler does not hold the window open, whether Esci or a
    // failed load asked for the unload.
    chiudiDocumento(*ImgEdit1);
}

} // namespace velmo::documents
