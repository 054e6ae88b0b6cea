/*
 * Lets the operator enter a new correspondent in the address book and hands its identifier back to
 * the window that asked for it. A save runs through registra: Ctrl_Formale checks and normalises
 * the fields, a progressive number is obtained, campiRubrica builds the row, Update_Tabella stores
 * it and scriviNelChiamante fills the caller's controls. FormChiamante has to hold the caller's
 * tag before the save, or nothing is written back. The number obtained lives in
 * identificativoInSospeso_ until a row uses it, so a failed save can be retried with the same one.
 */
#include "registration/frmmittlight.h"

#include "registration/controlli.h"
#include "registration/letture.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/cursore.h"
#include "core/errore_corrente.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/rubrica.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/jet/errors.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::registration {

namespace mittlight_impl {

using namespace velmo::core;

// These have to match the indexes under which the constructor adds the two buttons to Bottoni,
// because Bottoni_Click chooses its action by them.
constexpr int IndiceEsci = 1;
constexpr int IndiceRegistra = 3;

// Where a caller tag sends the new correspondent: the form, its identifier control and
// its description control (FrmAltriDest also takes the name and the address apart).
struct Destinazione {
    // In order of preference: scriviNelChiamante writes to the first of these that it finds open.
    QStringList forme;
    QString codice;
    QString descrizione;
};

// The tag is compared in upper case, so its spelling may vary: "FrmProtocollo" and "FRMPROTOCOLLO"
// give the same result. An unknown or empty tag gives nullopt, and the caller then writes nothing.
std::optional<Destinazione> destinazione(const QString& chiamante)
{
    const QString t = chiamante.toUpper();
    if (t == u"FRMPROTOCOLLO")
        return Destinazione{{QStringLiteral("FrmProtocollo")}, QStringLiteral("CodiceMitDest"), QStringLiteral("DescMitDest")};
    // The past-number window opens this one with the tag of its sister window: the answer
    // goes to the one of the two that opened it, else to whichever is open.
    if (t == u"FRMPROTOMANUALE")
        return Destinazione{{QStringLiteral("FrmProtoManuale"), QStringLiteral("FrmRecuperaProto")},
                            QStringLiteral("CodiceMitDest"), QStringLiteral("DescMitDest")};
    // Tag and form name differ here, so the form can't be looked up by the tag itself.
    if (t == u"FRMASSEDEFPROT")
        return Destinazione{{QStringLiteral("FrmRecuperaEmeT")}, QStringLiteral("txtMDNuovo"), QStringLiteral("DescMitDest")};
    if (t == u"FRMPROTEMAIL")
        return Destinazione{{QStringLiteral("FrmProtEmail")}, QStringLiteral("txtMitNuovo"), QStringLiteral("DescMit")};
    // For this form scriviNelChiamante fills Nome and Via itself, with the bare name and the
    // address, instead of one joined description.
    if (t == u"FRMALTRIDEST")
        return Destinazione{{QStringLiteral("FrmAltriDest")}, QStringLiteral("ID"), QStringLiteral("Nome")};
    return std::nullopt;
}

} // namespace mittlight_impl

// Builds a row of fixed columns: code in characters 1 to 6, separator in 7 to 9, name in 10 to 49.
// Short values are padded and long ones cut, so "A12" becomes "A12" and three blanks.
// ListDecod_DblClick cuts the row at these same positions, so a change of width here has to be
// made there too.
QString rigaComune(const QString& codice, const QString& nome)
{
    return codice.leftJustified(6, QLatin1Char(' '), true) + QStringLiteral(" - ")
        + nome.leftJustified(40, QLatin1Char(' '), true);
}

// Builds the controls, then the layouts, the tab order and the signal connections. The order
// matters in that layouts and connections use controls already created. Data is left to Form_Load.
frmMittLight::frmMittLight() : ui::Form(QStringLiteral("frmMittLight"))
{
    setCaption(QStringLiteral("Inserimento mittenti"));
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Inserimento nuovo Mittente/Destinatario"), this);
    QFont titolo = Label1->font();
    titolo.setBold(true);
    titolo.setPointSizeF(titolo.pointSizeF() * 1.2);
    Label1->setFont(titolo);

    FrmCat = new ui::Frame(QStringLiteral("FrmCat"), QString(), this);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Denominazione"), FrmCat);
    txtNome = new ui::TextBox(QStringLiteral("txtNome"), FrmCat);
    txtNome->setMaxLength(120);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Tipo Utente"), FrmCat);
    CboTipo = new ui::ComboBox(QStringLiteral("CboTipo"), ui::ComboBox::DropdownList, FrmCat);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Indirizzo "), FrmCat);
    txtDom = new ui::TextBox(QStringLiteral("txtDom"), FrmCat);
    txtDom->setMaxLength(60);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("N. Civico"), FrmCat);
    TxtCivico = new ui::TextBox(QStringLiteral("TxtCivico"), FrmCat);
    TxtCivico->setMaxLength(10);
    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("Comune"), FrmCat);
    TxtCCom = new ui::TextBox(QStringLiteral("TxtCCom"), FrmCat);
    TxtCCom->setMaxLength(6);
    LBLDCom = new ui::Label(QStringLiteral("LBLDCom"), QString(), FrmCat);
    LBLDCom->setBorderStyle(1);
    LBLDCom->setBackColor(QColor(0xE0, 0xE0, 0xE0));
    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("Codice Interno Dip. Prevenzione"), FrmCat);
    TxtCodDP = new ui::TextBox(QStringLiteral("TxtCodDP"), FrmCat);
    TxtCodDP->setMaxLength(16);
    TxtSCodDP = new ui::TextBox(QStringLiteral("TxtSCodDP"), FrmCat);
    TxtSCodDP->setMaxLength(4);
    // Holds the identifier during the save; it is never shown, and registra reads the number back
    // from it.
    TxtCodice = new ui::TextBox(QStringLiteral("TxtCodice"), FrmCat);
    TxtCodice->setLocked(true);
    TxtCodice->setVisible(false);
    // Deliberately in no layout: mostraListaComuni places it by hand over the commune's name when
    // there is a choice to make.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), FrmCat);
    ListDecod->setFont(QFont(QStringLiteral("Courier New")));
    ListDecod->setVisible(false);
    for (ui::TextBox* t : {txtNome, txtDom, TxtCivico, TxtCCom})
        t->setCapitals(true);

    // Widths are multiples of a character's width, so they follow the font in use rather than a
    // fixed number of pixels.
    const int larghezzaCarattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    TxtCivico->setMaximumWidth(larghezzaCarattere * 8);
    TxtCCom->setMaximumWidth(larghezzaCarattere * 6);
    TxtSCodDP->setMaximumWidth(larghezzaCarattere * 5);
    txtNome->setMinimumWidth(larghezzaCarattere * 30);

    auto* campi = new QGridLayout(FrmCat);
    campi->addWidget(Label2, 0, 0);
    campi->addWidget(txtNome, 0, 1, 1, 3);
    campi->addWidget(Label3, 1, 0);
    campi->addWidget(CboTipo, 1, 1, 1, 3);
    campi->addWidget(Label4, 2, 0);
    campi->addWidget(txtDom, 2, 1);
    campi->addWidget(Label5, 2, 2);
    campi->addWidget(TxtCivico, 2, 3);
    campi->addWidget(Label6, 3, 0);
    auto* comune = new QHBoxLayout;
    comune->addWidget(TxtCCom);
    comune->addWidget(LBLDCom, 1);
    campi->addLayout(comune, 3, 1, 1, 3);
    campi->addWidget(Label7, 4, 0);
    auto* codici = new QHBoxLayout;
    codici->addWidget(TxtCodDP, 1);
    codici->addWidget(TxtSCodDP);
    campi->addLayout(codici, 4, 1, 1, 3);
    campi->setColumnStretch(1, 1);

    Bottoni.add(1, new ui::CommandButton({}, QStringLiteral("Esci"), this));
    Bottoni.add(3, new ui::CommandButton({}, QStringLiteral("Registra"), this));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Bottoni(3));
    pulsanti->addWidget(Bottoni(1));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FrmCat);
    layout->addLayout(pulsanti);

    setTabOrder(txtNome, CboTipo);
    setTabOrder(CboTipo, txtDom);
    setTabOrder(txtDom, TxtCivico);
    setTabOrder(TxtCivico, TxtCCom);
    setTabOrder(TxtCCom, TxtCodDP);
    setTabOrder(TxtCodDP, TxtSCodDP);
    setTabOrder(TxtSCodDP, Bottoni(3));
    setTabOrder(Bottoni(3), Bottoni(1));

    Bottoni.connect(&ui::CommandButton::Click, this, &frmMittLight::Bottoni_Click);
    connect(TxtCCom, &ui::TextBox::KeyPress, this, &frmMittLight::TxtCCom_KeyPress);
    connect(TxtCCom, &ui::TextBox::DblClick, this, &frmMittLight::TxtCCom_DblClick);
    connect(TxtCCom, &ui::TextBox::Change, this, &frmMittLight::TxtCCom_Change);
    connect(ListDecod, &ui::ListBox::DblClick, this, &frmMittLight::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &frmMittLight::ListDecod_KeyPress);
}

// Shows the internal code and its subcode for one value of CodiceASL only. Ctrl_Formale tests the
// same value and empties both fields elsewhere, so the two conditions have to change together.
void frmMittLight::regolaInstallazione()
{
    const bool visibili = core::gParametri.CodiceASL == u"KT6";
    Label7->setVisible(visibili);
    TxtCodDP->setVisible(visibili);
    TxtSCodDP->setVisible(visibili);
}

void frmMittLight::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    // The form active while this one loads is taken as the opener. scriviNelChiamante prefers it
    // when a tag allows for more than one form.
    p.passo([&] { apertoDa_ = ui::activeForm(); });
    // Allows the duplicate question once for this load of the form.
    p.passo([&] { duplicatiControllati_ = false; });
    p.passo([&] {
        CboTipo->clear();
        const Variant r = leggiRighe(
            QStringLiteral("SELECT Tab_codice, Tab_descrizione FROM Tab_TipoUtenza order by tab_codice"));
        if (!haRighe(r))
            return;
        // Each entry reads "code - description", and campiRubrica gets the code back by cutting at
        // the first " - ". A code containing that separator would be cut short.
        for (int j = r.lbound(2); j <= r.ubound(2); ++j)
            CboTipo->addItem(r.at(0, j).text() + QStringLiteral(" - ") + r.at(1, j).text());
        // Reached only when there are rows, so the first entry exists; with an empty table the
        // list stays empty.
        CboTipo->setListIndex(0);
    });
    p.passo([&] { regolaInstallazione(); });
}

void frmMittLight::Form_Activate()
{
    txtNome->setFocus();
    regolaInstallazione();
}

// A successful save sets the pending number to zero before it unloads the form, so a number found
// here was obtained but never stored.
void frmMittLight::Form_Unload(bool& cancel)
{
    // The identifier stays unused in the server's sequence: said in the log, so the
    // gap in the address book can be explained.
    if (identificativoInSospeso_ != 0)
        core::ScriviLog(QStringLiteral("Identificativo rubrica ") + QString::number(identificativoInSospeso_)
                            + QStringLiteral(" ottenuto e non utilizzato: registrazione non effettuata"),
                        QStringLiteral("Form_Unload"), objectName(), false);
}

void frmMittLight::TxtCCom_KeyPress(int& keyAscii)
{
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("TxtCCom_KeyPress"));
    p.passo([&] { cercaComune(); });
}

void frmMittLight::TxtCCom_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("TxtCCom_DblClick"));
    p.passo([&] { cercaComune(); });
}

// A changed code no longer belongs to the name shown, so the name is emptied. For this reason the
// code that sets both writes TxtCCom first and the caption after it; the other way round the new
// name could be lost.
void frmMittLight::TxtCCom_Change()
{
    LBLDCom->setCaption(QString());
}

// Resolves what was typed in TxtCCom to a commune. No match empties the code and the name, a
// single match fills both at once, and several matches open the list for a choice.
void frmMittLight::cercaComune()
{
    ListDecod->clear();
    ListDecod->setFont(QFont(QStringLiteral("COURIER NEW")));
    if (TxtCCom->text().size() < 3) {
        ui::msgBox(mittlight::MsgTreCaratteri, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    // An apostrophe in a name such as L'AQUILA would end the SQL literal early, so the text goes
    // through RaddoppiaApici before it is joined to the query.
    const QString testo = core::RaddoppiaApici(vb::Trim(TxtCCom->text()));
    // The text is tried as an exact code first. Only when that finds no row is it taken as the
    // start of a name, so "ROMA" then finds the names beginning with ROMA. The field takes six
    // characters, so a longer name is searched by its beginning.
    Variant r = leggiRighe(
        QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_codcom='") + testo
        + QStringLiteral("' order by com_comune"));
    if (!haRighe(r))
        r = leggiRighe(
            QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_comune LIKE '") + testo
            + QStringLiteral("*' order by com_comune"));
    if (!haRighe(r)) {
        LBLDCom->setCaption(QString());
        TxtCCom->setText(QString());
        return;
    }
    if (r.count(2) == 1) {
        TxtCCom->setText(r.at(0, r.lbound(2)).text());
        LBLDCom->setCaption(r.at(1, r.lbound(2)).text());
        return;
    }
    // Marks the list as filled with communes; ListDecod_DblClick ignores a choice without this
    // mark.
    ListDecod->setTag(QStringLiteral("1"));
    core::CursoreAttesa();
    for (int j = r.lbound(2); j <= r.ubound(2); ++j)
        ListDecod->addItem(rigaComune(r.at(0, j).text(), r.at(1, j).text()));
    core::CursoreNormale();
    mostraListaComuni();
}

// Lays the list over the commune's name, as wide as the label and six times as high.
void frmMittLight::mostraListaComuni()
{
    // The label's position is converted to FrmCat's coordinates, since the list is a child of
    // FrmCat and setGeometry works relative to the parent.
    const QRect etichetta = LBLDCom->geometry().translated(LBLDCom->parentWidget()->mapTo(FrmCat, QPoint()));
    ListDecod->setGeometry(etichetta.left(), etichetta.top(), etichetta.width(), etichetta.height() * 6);
    ListDecod->setVisible(true);
    // Brings the list above its sibling controls, which would otherwise cover part of it.
    ListDecod->raise();
    ListDecod->setFocus();
    // With the first row selected, Return accepts it at once through ListDecod_KeyPress.
    if (ListDecod->listCount() > 0)
        ListDecod->setListIndex(0);
}

void frmMittLight::ListDecod_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] {
        // Hidden before the tag is tested, so the list closes whether or not the choice is used.
        ListDecod->setVisible(false);
        if (vb::Val(ListDecod->tag()) != 1)
            return;
        const QString riga = ListDecod->text();
        // Reads the columns laid out by rigaComune, counting from 1: six characters of code, then
        // forty of name from position 10. The name may be cut or padded here, but Ctrl_Formale
        // replaces it with the table's own before a save.
        TxtCCom->setText(vb::Trim(vb::Mid(riga, 1, 6)));
        LBLDCom->setCaption(vb::Mid(riga, 10, 40));
    });
}

void frmMittLight::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

// Stops at the first failing check, with a message and the focus on the field concerned. It also
// changes fields: the commune's code and name are rewritten from the table, and the internal codes
// may be emptied. It therefore has to run before campiRubrica and the descriptions read them.
bool frmMittLight::Ctrl_Formale()
{
    using namespace core;
    // Returns false so that a check can report, move the focus and leave in one statement.
    const auto rifiuta = [](const QString& messaggio, QWidget* fuoco) {
        ui::msgBox(messaggio, ui::Buttons::Ok, ui::Icon::None);
        fuoco->setFocus();
        return false;
    };
    if (vb::Trim(txtNome->text()).isEmpty())
        return rifiuta(mittlight::MsgDenominazione, txtNome);
    if (vb::Trim(txtDom->text()).isEmpty())
        return rifiuta(mittlight::MsgIndirizzo, txtDom);
    if (vb::Trim(TxtCCom->text()).isEmpty())
        return rifiuta(mittlight::MsgComune, TxtCCom);

    // The code may have been typed without a search, so it is looked up again. This also fills the
    // name that descrizioneIndirizzo needs.
    const Variant comune = leggiRiga(
        QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_codcom='")
        + RaddoppiaApici(vb::Trim(TxtCCom->text())) + QStringLiteral("'"));
    if (!comune.isArray() || comune.count() < 2) {
        LBLDCom->setCaption(QString());
        return rifiuta(mittlight::MsgIstat, TxtCCom);
    }
    TxtCCom->setText(comune.at(comune.lbound()).text());
    LBLDCom->setCaption(comune.at(comune.lbound() + 1).text());

    // The flag is raised before the query, so a later attempt skips the question. An operator who
    // answered Yes isn't asked again when the save fails and is repeated.
    if (!duplicatiControllati_) {
        duplicatiControllati_ = true;
        // A duplicate is the same name within the operator's Ente, entered by an operator of the
        // same Dipartimento; hence the join on the operator who wrote the row. The match is only a
        // warning, and Yes lets the save go on.
        const Variant presente = leggiRiga(
            QStringLiteral("SELECT Tab_Denominazione FROM Tab_Rubrica INNER JOIN Tab_Operatori ON ")
            + QStringLiteral("Tab_Rubrica.Tab_CodOper = Tab_Operatori.Op_Codice_Operatore ")
            + QStringLiteral("WHERE Tab_Denominazione='") + RaddoppiaApici(vb::Trim(txtNome->text()))
            + QStringLiteral("' AND Tab_EnteRubrica='") + RaddoppiaApici(gOperatore.Ente)
            + QStringLiteral("' AND Tab_Operatori.Op_Dipartimento='") + RaddoppiaApici(gOperatore.Dipartimento)
            + QStringLiteral("'"));
        if (presente.isArray()
            && ui::msgBox(mittlight::MsgDuplicato, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes) {
            txtNome->setFocus();
            return false;
        }
    }

    // The fields are hidden in this case, so they are emptied to keep any leftover text out of the
    // row.
    if (gParametri.CodiceASL != u"KT6") {
        TxtCodDP->setText(QString());
        TxtSCodDP->setText(QString());
    } else if (!vb::Trim(TxtCodDP->text()).isEmpty() || !vb::Trim(TxtSCodDP->text()).isEmpty()) {
        // Reached when at least one of the two is filled. A subcode "2" without a code stops here;
        // a code "AB1" with subcode "X" passes here and stops at the numeric test below.
        if (vb::Trim(TxtCodDP->text()).isEmpty())
            return rifiuta(mittlight::MsgCodiceInterno, TxtCodDP);
        if (!vb::IsNumeric(Variant(TxtSCodDP->text())))
            return rifiuta(mittlight::MsgSottocodice, TxtSCodDP);
    }
    return true;
}

// The core:: prefix is needed, because the bare name would find this method instead of the
// function it calls.
Variant frmMittLight::AggiornaProgrRubrica()
{
    return core::AggiornaProgrRubrica(objectName());
}

// Gives, for example, "VIA ROMA, 12 - TORINO". The commune comes from the caption, so it is
// present only after a search or Ctrl_Formale has filled it. The street number isn't required:
// without it the comma and the dash remain.
QString frmMittLight::descrizioneIndirizzo() const
{
    return vb::Trim(txtDom->text()) + QStringLiteral(", ") + vb::Trim(TxtCivico->text()) + QStringLiteral(" - ")
        + LBLDCom->caption();
}

// Puts the name before the address, as in "BIBLIOTECA CIVICA - VIA ROMA, 12 - TORINO", for callers
// with a single description control.
QString frmMittLight::descrizioneCompleta() const
{
    return vb::Trim(txtNome->text()) + QStringLiteral(" - ") + descrizioneIndirizzo();
}

// Collects the row from the controls as they stand, so it relies on Ctrl_Formale having passed
// just before.
Variant frmMittLight::campiRubrica(int32_t identificativo) const
{
    core::RecordRubrica r;
    r.identificativo = identificativo;
    r.ente = core::gOperatore.Ente;
    r.denominazione = txtNome->text();
    r.domicilio = txtDom->text();
    r.numeroCivico = TxtCivico->text();
    r.comune = TxtCCom->text();
    r.velmo = QStringLiteral("N");
    // Takes the code out of the entry built in Form_Load: "1 - Privato" gives "1".
    r.tipo = CboTipo->text().section(QStringLiteral(" - "), 0, 0);
    r.codInterno = TxtCodDP->text();
    r.sCodInterno = TxtSCodDP->text();
    r.codOper = core::gOperatore.Codice;
    r.datOper = Variant(vb::Today());
    // Written, not left to the table's default: the pickers offer only active rows,
    // and a database whose default differs would hide the new correspondent for good.
    r.attivo = 1;
    return core::CampiRubrica(r);
}

// Writes the new identifier and description into one form only, the first candidate found open. An
// unknown tag, or no candidate open, leaves everything as it is; the row is already stored by
// then.
void frmMittLight::scriviNelChiamante(const QString& identificativo)
{
    const std::optional<mittlight_impl::Destinazione> d = mittlight_impl::destinazione(FormChiamante);
    if (!d)
        return;
    QStringList forme = d->forme;
    // Moves the opener to the front. With the tag FrmProtoManuale and FrmRecuperaProto as opener,
    // the order becomes FrmRecuperaProto, FrmProtoManuale, so the answer reaches the right window
    // even when both are open.
    if (apertoDa_ && !apertoDa_->isUnloaded() && forme.contains(apertoDa_->objectName(), Qt::CaseInsensitive)) {
        forme.removeAll(apertoDa_->objectName());
        forme.prepend(apertoDa_->objectName());
    }
    for (const QString& nome : forme) {
        // The opener is used through its own pointer, and the others are looked up by name.
        ui::Form* chiamante = apertoDa_ && nome == apertoDa_->objectName() ? apertoDa_.data() : ui::findForm(nome);
        if (!chiamante)
            continue;
        scriviTesto(*chiamante, d->codice, identificativo);
        if (nome == u"FrmAltriDest") {
            scriviTesto(*chiamante, QStringLiteral("Nome"), vb::Trim(txtNome->text()));
            scriviTesto(*chiamante, QStringLiteral("Via"), descrizioneIndirizzo());
        } else {
            scriviTesto(*chiamante, d->descrizione, descrizioneCompleta());
        }
        return;
    }
}

// Runs the whole save. Success hands the identifier to the caller and closes the form; a failure
// leaves it open with the fields as they are, so the operator can try again.
void frmMittLight::registra()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    // The list may still be open over the fields that the checks are about to send the focus to.
    ListDecod->setVisible(false);
    if (!Ctrl_Formale())
        return;
    // Prevents a second save while this one runs. The failure paths below enable the button again;
    // after a success the form is unloaded.
    Bottoni(mittlight_impl::IndiceRegistra)->setEnabled(false);
    ScriviStato(mittlight::StatoRegistrazione, 1);

    // A number left by a failed attempt is used before a new one is requested, which avoids a
    // further gap in the sequence.
    if (identificativoInSospeso_ != 0)
        TxtCodice->setText(QString::number(identificativoInSospeso_));
    else
        TxtCodice->setText(AggiornaProgrRubrica().text());
    // Val gives 0 for an empty or non-numeric text, so 0 stands for no number obtained. The method
    // leaves before anything is recorded as pending.
    const double valore = vb::Val(TxtCodice->text());
    if (valore == 0) {
        ui::msgBox(mittlight::MsgProgressivo, ui::Buttons::Ok, ui::Icon::Critical);
        Bottoni(mittlight_impl::IndiceRegistra)->setEnabled(true);
        return;
    }
    const auto identificativo = static_cast<int32_t>(valore);
    // Recorded before the update, so that if the update fails the number is still known to the
    // next attempt and to Form_Unload.
    identificativoInSospeso_ = identificativo;

    const Variant campi = campiRubrica(identificativo);
    // Identifies the row by number and Ente together; for number 1532 the condition starts with
    // "Tab_Identificativo= 1532".
    gCondizione = QStringLiteral("Tab_Identificativo= ") + QString::number(identificativo)
        + QStringLiteral(" and Tab_EnteRubrica='") + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("'");
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Rubrica"),
                                  QStringLiteral("A"), gCondizione, campi, true, 2, gSrvGenerale.ProgID,
                                  gSrvGenerale.Oggetto);
    // The first element of the result is the status, with 0 for success. A result that isn't an
    // array counts as a failure, which is why the test below checks isArray as well as the number.
    const Variant stato = gEsitoUpdate.isArray() ? gEsitoUpdate.at(gEsitoUpdate.lbound()) : Variant();
    if (gEsitoUpdate.isArray() && stato.number() == 0) {
        // Set to zero before Unload, otherwise Form_Unload would log a number that has been used.
        identificativoInSospeso_ = 0;
        // Has to come before FormChiamante is cleared, because the tag decides which form receives
        // the answer.
        scriviNelChiamante(TxtCodice->text());
        FormChiamante.clear();
        Unload();
        return;
    }
    // The identifier is kept for the next attempt, unless the address book already holds
    // it: then the next attempt asks the server for another one.
    if (stato.number() == jet::errnum::DuplicateKey) {
        ScriviLog(QStringLiteral("Identificativo rubrica ") + QString::number(identificativo)
                      + QStringLiteral(" già presente in rubrica: non utilizzato"),
                  QStringLiteral("Bottoni_Click"), objectName(), false);
        identificativoInSospeso_ = 0;
    }
    ui::msgBox(mittlight::MsgNonRegistrato, ui::Buttons::Ok, ui::Icon::None);
    Bottoni(mittlight_impl::IndiceRegistra)->setEnabled(true);
}

// Indexes other than the two known ones do nothing.
void frmMittLight::Bottoni_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    if (index == mittlight_impl::IndiceEsci)
        p.passo([&] { Unload(); });
    else if (index == mittlight_impl::IndiceRegistra)
        p.passo([&] { registra(); });
}

} // namespace velmo::registration
