/*
 * Lays out the viewer of a scanned document and drives its loading, paging, zoom, printing, saving
 * and widened view. Form_Load reads the operator's profile; the first Form_Activate then loads the
 * document and closes the window on a failure or a missing image. Paging, printing and saving are
 * delegated to the documents functions, which receive the controls bundled by controlli(), so the
 * controls carry the state between calls. Positions are computed in twips and turned into pixels
 * when applied. Form_Unload closes the document.
 */
#include "history/frmvisdocsto.h"

#include "core/procedura.h"
#include "platform/system/system.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QResizeEvent>

namespace velmo::history {

namespace visdocsto_impl {

// Places a control in twips from the top-left corner of its container.
template <class W>
W* posa(W* w, int left, int top, int width, int height)
{
    w->setGeometry(ui::twipsToPixels(left), ui::twipsToPixels(top), ui::twipsToPixels(width), ui::twipsToPixels(height));
    return w;
}

// Measures in twips, 1440 to the inch. Panel and image margin together take 3375 + 800 = 4175 of
// the window's width, so the initial 11070 leaves 6895 for the image.
constexpr int LarghezzaPannello = 3375;
constexpr int MarginePannello = 500;
constexpr int MargineImmagine = 800;
constexpr int MargineAltezza = 1600;
// No layout value may turn negative: the image keeps at least this much room.
constexpr int MinimoImmagine = 1500;

} // namespace visdocsto_impl

FrmVisDocSto::FrmVisDocSto() : ui::Form(NomeFrmVisDocSto)
{
    using namespace visdocsto_impl;
    setCaption(CaptionVisDocSto);

    Label2 = posa(new ui::Label(QStringLiteral("Label2"), QStringLiteral("Immagine documento Protocollo N."), this),
                  120, 120, 3600, 285);
    TxtEU = posa(new ui::TextBox(QStringLiteral("TxtEU"), this), 3795, 90, 285, 315);
    txtAnno = posa(new ui::TextBox(QStringLiteral("txtAnno"), this), 4080, 90, 600, 315);
    TxtNumero = posa(new ui::TextBox(QStringLiteral("TxtNumero"), this), 4680, 90, 1170, 315);
    TxtEU->setText(QStringLiteral("E"));
    txtAnno->setText(QStringLiteral("2003"));
    TxtNumero->setText(QStringLiteral("0000003"));
    for (ui::TextBox* t : {TxtEU, txtAnno, TxtNumero})
        t->setReadOnly(true);
    Label7 = posa(new ui::Label(QStringLiteral("Label7"), QStringLiteral("Emergenza"), this), 5880, 120, 1200, 285);
    Label7->setForeColor(Qt::red);
    Label7->setVisible(false);
    // Command1, Label8 and Combo1 sit on the form above the image's top edge at 600, not in the
    // panel, so they stay reachable when the widened image covers the panel.
    Command1 = posa(new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Espandi"), this), 7560, 120, 1935, 375);
    Label8 = posa(new ui::Label(QStringLiteral("Label8"), QStringLiteral("Pag."), this), 9700, 165, 500, 285);
    Label8->setVisible(false);
    Combo1 = posa(new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, this), 10240, 120, 690, 315);
    Combo1->setVisible(false);

    ImgEdit1 = posa(new imaging::PageView(QStringLiteral("ImgEdit1"), this), 120, 600, 7335, 7995);

    // The command frames and buttons are descendants of Frame1, so Form_Resize moves them all by
    // moving this one.
    Frame1 = posa(new ui::Frame(QStringLiteral("Frame1"), QString(), this), 7560, 515, LarghezzaPannello, 8085);

    Frame2 = posa(new ui::Frame(QStringLiteral("Frame2"), QString(), Frame1), 120, 240, 3135, 3300);
    Label1 = posa(new ui::Label(QStringLiteral("Label1"), QStringLiteral("Num. Pagine documento:"), Frame2), 120, 280, 2250, 285);
    TxtNpag = posa(new ui::TextBox(QStringLiteral("TxtNpag"), Frame2), 2400, 240, 615, 315);
    TxtNpag->setReadOnly(true);
    Label6 = posa(new ui::Label(QStringLiteral("Label6"), QStringLiteral("Pagina visualizzata"), Frame2), 120, 720, 2835, 285);
    LblPagina = posa(new ui::Label(QStringLiteral("LblPagina"), QString(), Frame2), 120, 1080, 2835, 285);
    LblPagina->setBorderStyle(1);
    // The index, not the order of creation, ties a button to its case in Bottone_Click; "Esci",
    // added last, is 0.
    Bottone.add(1, posa(new ui::CommandButton({}, QStringLiteral("Pagina Prec."), Frame2), 120, 1560, 1400, 600));
    Bottone.add(2, posa(new ui::CommandButton({}, QStringLiteral("Pagina Succ."), Frame2), 1620, 1560, 1400, 600));
    Label3 = posa(new ui::Label(QStringLiteral("Label3"), QStringLiteral("Zoom:"), Frame2), 120, 2560, 700, 285);
    Combo3 = posa(new ui::ComboBox(QStringLiteral("Combo3"), ui::ComboBox::DropdownList, Frame2), 840, 2520, 2175, 315);
    for (const char* z : {"5%", "10%", "15%", "25%", "35%", "50%", "75%", "100%", "150%", "200%", "Ottimizzato!"})
        Combo3->addItem(QString::fromLatin1(z));
    Combo3->setListIndex(-1);

    Frame3 = posa(new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Stampa"), Frame1), 120, 3720, 3135, 1900);
    Label4 = posa(new ui::Label(QStringLiteral("Label4"), QStringLiteral("Stampa pagine dal  num."), Frame3), 120, 400, 2400, 285);
    TextI = posa(new ui::TextBox(QStringLiteral("TextI"), Frame3), 2520, 360, 495, 315);
    Label5 = posa(new ui::Label(QStringLiteral("Label5"), QStringLiteral("al num."), Frame3), 120, 840, 2400, 285);
    TextF = posa(new ui::TextBox(QStringLiteral("TextF"), Frame3), 2520, 800, 495, 315);
    for (ui::TextBox* t : {TextI, TextF})
        t->setMaxLength(3);
    Bottone.add(3, posa(new ui::CommandButton({}, QStringLiteral("Stampa"), Frame3), 120, 1260, 2895, 480));

    Bottone.add(4, posa(new ui::CommandButton({}, QStringLiteral("Salva su disco"), Frame1), 120, 5880, 3135, 600));
    Bottone.add(0, posa(new ui::CommandButton({}, QStringLiteral("Esci"), Frame1), 120, 6720, 3135, 600));

    setMinimumSize(ui::twipsToPixels(LarghezzaPannello + MargineImmagine + MinimoImmagine),
                   ui::twipsToPixels(MargineAltezza + MinimoImmagine));
    // Resizing leads to Form_Resize, which uses Frame1 and ImgEdit1, so this comes after both are
    // created.
    resize(ui::twipsToPixels(11070), ui::twipsToPixels(8715));

    Bottone.connect(&ui::CommandButton::Click, this, &FrmVisDocSto::Bottone_Click);
    connect(Combo1, &ui::ComboBox::Click, this, &FrmVisDocSto::Combo1_Click);
    connect(Combo3, &ui::ComboBox::Click, this, &FrmVisDocSto::Combo3_Click);
    connect(Command1, &ui::CommandButton::Click, this, &FrmVisDocSto::Command1_Click);
}

FrmVisDocSto::~FrmVisDocSto() = default;

// Gathers pointers to this window's own controls afresh at each call; the bundle must not be kept
// beyond the window's life.
documents::ControlliVisore FrmVisDocSto::controlli()
{
    return {ImgEdit1, TxtNpag, LblPagina, Combo1, TextI, TextF, &Bottone};
}

void FrmVisDocSto::Form_Load()
{
    setCaption(CaptionVisDocSto + QString(24, u' ') + QStringLiteral("Utente: ") + core::gOperatore.Codice);
    Carica_ProfiloOperatore();
}

// Runs at each activation: the emergency label is refreshed every time, while the caption suffix
// and the load wait behind GiaCaricato. Without that test "/E" would be appended again and the
// document read again.
void FrmVisDocSto::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { Label7->setVisible(ProtocolloEmergenza); });
    if (GiaCaricato || p.abbandonata())
        return;
    p.passo([&] {
        if (ProtocolloEmergenza)
            setCaption(caption() + QStringLiteral("/E"));
    });
    Variant esito;
    p.passo([&] { esito = Carica_Documento(); });
    p.passo([&] {
        if (!esito.isArray())
            return;
        // The codes are texts ("0222") or numbers: they are compared as numbers.
        const double codice = vb::Val(esito.at(0).text());
        // Val turns "0222" into 222, a failure shown with its code and text; a negative code is a
        // failure too. 1 means no image, and 0 leaves the window open.
        if (codice > 1 || codice < 0) {
            ui::msgBox(MsgErroreLetturaImmagine + esito.at(0).text() + QStringLiteral(" - ") + esito.at(1).text(),
                       ui::Buttons::Ok);
            Unload();
        } else if (codice == 1) {
            ui::msgBox(MsgImmagineAssente, ui::Buttons::Ok);
            Unload();
        }
    });
    // Set after a failed load as well, so that a later activation does not repeat it.
    GiaCaricato = true;
}

void FrmVisDocSto::Bottone_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("Bottone_Click"));
    p.passo([&] {
        switch (index) {
        case 0:
            Unload();
            return;
        case 1:
            documents::paginaPrecedente(controlli());
            return;
        case 2:
            documents::paginaSuccessiva(controlli());
            return;
        case 3:
            documents::stampaPagine(controlli());
            return;
        case 4:
            // The counterpart of the drive's root on this system: the operator's home folder.
            documents::salvaDocumento(this, controlli(),
                                      QStringLiteral("Prot_") + txtAnno->text() + u'-' + TxtNumero->text()
                                          + QStringLiteral(".tif"),
                                      system::documentsFolder());
            return;
        default:
            return;
        }
    });
}

void FrmVisDocSto::Combo1_Click()
{
    documents::scegliPagina(controlli());
}

void FrmVisDocSto::Combo3_Click()
{
    // "75%" gives 75; "Ottimizzato!" starts with no digit and gives 0, which selects the fitted
    // view.
    const int zoom = vb::CInt(Variant(vb::Val(Combo3->text())));
    if (zoom != 0)
        ImgEdit1->setZoom(zoom);
    else
        ImgEdit1->fit();
    ImgEdit1->display();
}

void FrmVisDocSto::Command1_Click()
{
    using namespace visdocsto_impl;
    const int larghezza = ui::pixelsToTwips(width());
    // The button's caption is what records the current state, so its text must stay the same here,
    // in the constructor and in the branch that restores it, or the toggle stops working.
    if (Command1->caption() == u"Espandi") {
        // The widened image lies over the command panel, which keeps its place.
        ImgEdit1->setFixedWidth(ui::twipsToPixels(larghezza - 500));
        ImgEdit1->raise();
        Command1->setCaption(QStringLiteral("Comprimi"));
        Combo1->setVisible(true);
        Label8->setVisible(true);
        // Pages count from 1 and list entries from 0, so page 3 selects entry 2; the test skips a
        // page the list does not hold.
        if (ImgEdit1->page() - 1 < Combo1->listCount())
            Combo1->setListIndex(ImgEdit1->page() - 1);
    } else {
        Command1->setCaption(QStringLiteral("Espandi"));
        // The same width as in Form_Resize: for a window of 11070 twips, 6895 here against 10570
        // when widened.
        ImgEdit1->setFixedWidth(ui::twipsToPixels(larghezza - LarghezzaPannello - MargineImmagine));
        Combo1->setVisible(false);
        Label8->setVisible(false);
    }
}

void FrmVisDocSto::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    Form_Resize();
}

void FrmVisDocSto::Form_Resize()
{
    using namespace visdocsto_impl;
    if (isMinimized())
        return;
    const int larghezza = ui::pixelsToTwips(width());
    const int altezza = ui::pixelsToTwips(height());
    // The panel keeps 500 twips from the right edge: in a window of 11070 its left is 7195, clear
    // of the image, which ends at 120 + 6895 = 7015.
    Frame1->move(ui::twipsToPixels(larghezza - LarghezzaPannello - MarginePannello), Frame1->y());
    const int immagine = larghezza - LarghezzaPannello - MargineImmagine;
    ImgEdit1->setFixedSize(ui::twipsToPixels(immagine), ui::twipsToPixels(altezza - MargineAltezza));
    // With 4175 taken off the width, this holds for windows wider than 11675 twips.
    if (immagine > 7500)
        ImgEdit1->setZoom(50);
}

void FrmVisDocSto::Form_Unload(bool& /*cancel*/)
{
    // Reached from "Esci" and from the closes after a failed load alike; `cancel` is left
    // untouched, so the window does not refuse to close.
    documents::chiudiDocumento(*ImgEdit1);
}

} // namespace velmo::history
