/*
 * Builds the archive windows and runs the search for one registration by number and type. The
 * search sends a SELECT through chiamaArchivio, reads the first row by column position and leaves
 * the result in the controls, from which the document button then works. The subject box therefore
 * does more than display: its leading asterisks stop the viewer from opening. It is emptied when
 * the operator edits the number or clicks a type, so that it does not describe another
 * registration.
 */
#include "history/frmstorico.h"

#include "core/caricagrigliamatrice.h"
#include "core/istruzioni.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "history/archiviostorico.h"
#include "history/frmvisdocsto.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::history {

namespace storico_impl {

// What an operator without the privacy right sees of the subject of another operator's
// private registration.
const QString OggettoRiservato = QString(40, u'*');

} // namespace storico_impl

FinestraStorico::FinestraStorico(const QString& nome, const QString& caption, const QString& tasti)
    : ui::Form(nome)
{
    setCaption(caption);
    setToolbarKeys(tasti);
}

void FinestraStorico::ELABORATBAR(const QString& key)
{
    // The base knows just this key; a window that offers more in `tasti` handles them in its own
    // override and passes the rest on to this one.
    if (key == u"ESCI")
        Unload();
}

FrmStoricoRProt::FrmStoricoRProt()
    : FinestraStorico(NomeFrmStoricoRProt, QStringLiteral("Ricerca Protocolli su Storico Autorità Bacino"))
{
    resize(600, 400);
}

FrmStoricoAB::FrmStoricoAB()
    : FinestraStorico(NomeFrmStoricoAB, QStringLiteral("Consulta Storico Acquedotto Pervano"))
{
    resize(600, 400);
}

FrmStorico::FrmStorico() : FinestraStorico(NomeFrmStorico, QStringLiteral("Consulta Archivio Storico"))
{
    Griglia = new ui::FlexGrid(QStringLiteral("Griglia"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Griglia);
    resize(700, 450);
}

void FrmStorico::Form_Load()
{
    // Nothing read yet: the grid starts empty.
    core::CaricaGrigliaDaMatrice(*Griglia, Variant());
}

FrmStoricoASL::FrmStoricoASL()
    : FinestraStorico(NomeFrmStoricoASL, QStringLiteral("Consulta Storico Norvi - Mirto"), QStringLiteral("ESCI;CERCA"))
{
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Numero Protocollo"), this);
    txtNumeroProtocollo = new ui::TextBox(QStringLiteral("txtNumeroProtocollo"), this);
    txtNumeroProtocollo->setMaxLength(11);
    OptTipoProtoc.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), this));
    OptTipoProtoc.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), this));
    OptTipoProtoc(0)->setValue(true);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Oggetto"), this);
    // Only the archive read fills the subject the privacy test reads.
    OggettoX = new ui::TextBox(QStringLiteral("OggettoX"), this);
    OggettoX->setReadOnly(true);
    btnTB.add(1, new ui::CommandButton({}, QStringLiteral("Docum."), this));

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(txtNumeroProtocollo, 0, 1);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(OptTipoProtoc(0));
    tipo->addWidget(OptTipoProtoc(1));
    tipo->addStretch();
    g->addLayout(tipo, 0, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(OggettoX, 1, 1, 1, 2);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(btnTB(1));
    bottoni->addStretch();
    g->addLayout(bottoni, 2, 0, 1, 3);
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
    resize(640, 200);

    btnTB.connect(&ui::CommandButton::Click, this, &FrmStoricoASL::btnTB_Click);
    // A subject read for another number or type is not this one's.
    connect(txtNumeroProtocollo, &QLineEdit::textEdited, this, [this] { OggettoX->clear(); });
    for (int i : {0, 1})
        connect(OptTipoProtoc(i), &ui::OptionButton::Click, this, [this] { OggettoX->clear(); });
}

void FrmStoricoASL::ELABORATBAR(const QString& key)
{
    if (key == u"CERCA")
        CercaProtocollo();
    else
        FinestraStorico::ELABORATBAR(key);
}

void FrmStoricoASL::svuota()
{
    OggettoX->clear();
}

void FrmStoricoASL::CercaProtocollo()
{
    using Esito = ChiamataArchivio::Esito;
    // Emptied before the first return, so a blank number, a failed call or a missing registration
    // leaves no earlier subject on display.
    svuota();
    const QString numero = txtNumeroProtocollo->text().trimmed();
    if (numero.isEmpty())
        return;
    const QString tipo = OptTipoProtoc(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
    const QString set = nomeSetStorico();
    Variant parametri = Variant::array1(0, 1);
    // The column order matters because the reply is read by position: Tab_NumeroProtocollo is
    // field 0, Tab_Oggetto field 2, Tab_CodiceOpeReg field 4. A column added anywhere but at the
    // end shifts those numbers.
    parametri(0) = QStringLiteral("SELECT Tab_NumeroProtocollo, Tab_TipoProtocollo, Tab_Oggetto, Tab_SoggPrivacy, "
                                  "Tab_CodiceOpeReg FROM Tab_Protocollo WHERE Tab_Ente='001' AND Tab_NumeroProtocollo='")
                   + core::RaddoppiaApici(numero) + QStringLiteral("' AND Tab_TipoProtocollo='") + tipo + u'\'';
    parametri(1) = set;
    core::ImpostaAvvisoAttesa(QStringLiteral("OLE - Gestione Storico"), TestoAttesaRemota);
    automation::ObjectPtr server;
    const ChiamataArchivio c = chiamaArchivio(server, OpLeggiStorico, parametri);
    // CreaOggettoOle has already told the operator, so a message here would repeat it.
    if (c.esito == Esito::NonCreato)
        return;
    // Two failures share one message: an error raised by the call gives its own number and
    // description, a status above 0 gives reply elements 0 and 1. A status text such as "0222" is
    // tested as 222 but shown as received.
    if (c.esito == Esito::Errore || vb::Val(c.elemento(0).text()) > 0) {
        const QString rc = c.esito == Esito::Errore ? QString::number(c.numero) : c.elemento(0).text();
        const QString testo = c.esito == Esito::Errore ? c.descrizione : c.elemento(1).text();
        ui::msgBox(MsgLetturaOldEnte + set + QStringLiteral(" - RC=") + rc + QStringLiteral(" - ") + testo,
                   ui::Buttons::Ok);
        return;
    }
    // Element 1 changes meaning with the status: an error text above, the rows from here on.
    const Variant righe = c.elemento(1);
    if (campoPrimaRiga(righe, 0).isBlank()) {
        ui::msgBox(MsgProtocolloAssente, ui::Buttons::Ok);
        return;
    }
    txtNumeroProtocollo->setText(campoPrimaRiga(righe, 0).text());
    OptTipoProtoc(campoPrimaRiga(righe, 1).text() == u"U" ? 1 : 0)->setValue(true);
    const Variant registratoDa = campoPrimaRiga(righe, 4);
    // All four conditions must hold for the mask. With AbilPrivacy "N", the flag "S" and a
    // registration made by "A01", operator "B02" sees forty asterisks while "A01" sees the text.
    const bool riservato = core::gOperatore.AbilPrivacy == u"N" && campoPrimaRiga(righe, 3).text() == u"S"
                           && !registratoDa.isNull() && registratoDa.text() != core::gOperatore.Codice;
    // Written last: the Click handlers of the type options clear this box, so filling it before
    // the option is set could lose the text.
    OggettoX->setText(riservato ? storico_impl::OggettoRiservato : campoPrimaRiga(righe, 2).text());
}

void FrmStoricoASL::btnTB_Click(int index)
{
    if (index != 1)
        return;
    if (OggettoX->text().left(10) == QString(10, u'*')) {
        ui::msgBox(MsgDocumentiRiservati, ui::Buttons::Ok);
        return;
    }
    // Loading the viewer reads the operator's profile on the former body's system.
    const auto visore = ui::makeForm<FrmVisDocSto>();
    visore->PercorsoDocumenti = system::programFolder() + QStringLiteral("\\documenti\\");
    visore->ProtocolloEmergenza = false;
    const QString numero = txtNumeroProtocollo->text();
    visore->setCaption(CaptionVisDocStoProtocollo + numero);
    // The number box holds year and number in one string: "20030000003" gives "2003" here and
    // "0000003" below.
    visore->txtAnno->setText(numero.left(4));
    visore->TxtNumero->setText(numero.mid(4, 7));
    visore->TxtEU->setText(OptTipoProtoc(0)->value() ? QStringLiteral("E") : QStringLiteral("U"));
    // The viewer's fields must be filled in before this call, since its Form_Activate reads
    // ProtocolloEmergenza and starts loading the document.
    visore->showModal();
}

void registraFormStorico()
{
    // Each entry pairs a name with a factory, so no window is built at registration. The name is
    // the same constant that the window's constructor passes to its base.
    ui::registerForm(NomeFrmStoricoRProt, [] { return std::make_unique<FrmStoricoRProt>(); });
    ui::registerForm(NomeFrmStoricoAB, [] { return std::make_unique<FrmStoricoAB>(); });
    ui::registerForm(NomeFrmStoricoASL, [] { return std::make_unique<FrmStoricoASL>(); });
    ui::registerForm(NomeFrmStorico, [] { return std::make_unique<FrmStorico>(); });
    ui::registerForm(NomeFrmVisDocSto, [] { return std::make_unique<FrmVisDocSto>(); });
}

} // namespace velmo::history
