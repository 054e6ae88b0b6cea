// FrmRubrica: layout, search and list, loading of a correspondent, modes and keys, the
// code lookups of municipality and type.

#include "addressbook/frmrubrica.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/testicercati.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::addressbook {

using namespace velmo::core;

namespace frmrubrica_impl {

// Each tag ties a code box to its lookup: the constructor registers the box and its description
// label under it, and cercaComune() and cercaTipo() pass the same tag to decodifica().
const QString TagComune = QStringLiteral("1");
const QString TagTipo = QStringLiteral("2");

// The code of a combo item written as code, " - " and description.
QString codiceVoce(const QString& voce)
{
    // The cut is at the first separator, so "12 - Enti - altri" gives "12" even though the
    // description has a separator of its own. A text without one is taken whole.
    const int pos = voce.indexOf(QStringLiteral(" - "));
    return vb::Trim(pos < 0 ? voce : voce.left(pos));
}

// A flag read back as 1 / 0, True / False or their texts.
bool vero(const Variant& v)
{
    if (v.isBlank())
        return false;
    // Any number other than 0 is true, which covers the -1 that Access uses for True as well as 1.
    // A text that is neither a number nor one of the three words below counts as false.
    if (vb::IsNumeric(v))
        return vb::Val(v) != 0;
    const QString t = vb::UCase(vb::Trim(v.text()));
    return t == u"TRUE" || t == u"VERO" || t == u"SI";
}

// Prepares a stored date for the screen. A blank value gives an empty text, and a value that is no
// date is shown as it stands, so the operator still sees what the row holds.
QString dataSchermo(const Variant& v)
{
    if (v.isBlank() || vb::Trim(v.text()).isEmpty())
        return QString();
    if (!vb::IsDate(v))
        return v.text();
    return vb::dataGGMMAAAA(vb::CDate(v));
}

} // namespace frmrubrica_impl

using namespace frmrubrica_impl;

// ---------------------------------------------------------------- statements

QString istruzioneNominativi(int quanti, const QString& tipo, int filtro, const QString& testo)
{
    // The first column must stay the identifier, because LwNomi_DblClick() reads the text of the
    // row as the key. The four columns follow the order of the headings in caricaLista(). Nz turns
    // a missing municipality into an empty text, since a Null joined with + would make the whole
    // address Null.
    QString sql = QStringLiteral("SELECT top ") + QString::number(quanti)
        + QStringLiteral(" Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione, Tab_Domicilio+', '")
        + QStringLiteral("+tab_numerocivico+' - '+Nz(Com_comune,'') AS Domicilio, Tab_Rubrica.Tab_Telefono ")
        // A municipality missing from Tab_Comuni must not hide the correspondent.
        + QStringLiteral("FROM Tab_Rubrica LEFT JOIN Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom ")
        + QStringLiteral("WHERE Tab_EnteRubrica='") + TestoLetterale(gOperatore.Ente) + QStringLiteral("'");
    // The first three characters serve only to recognise "no type": "000 - Tutte le tipologie"
    // gives "000" and adds no condition, and so does an empty text. For "12 - Enti" they give
    // "12", and the condition then uses the code that codiceVoce() cuts out.
    const QString testa = vb::Trim(tipo.left(3));
    if (!testa.isEmpty() && testa != u"000")
        sql += QStringLiteral(" AND Tab_TipoUtenza='") + TestoLetterale(codiceVoce(tipo)) + QStringLiteral("'");
    const QString t = vb::Trim(testo);
    if (!t.isEmpty()) {
        // With the text COM, filter 1 gives like 'COM*' and finds names that begin with it; any
        // other value gives like '*COM*' and finds it anywhere in the name. A blank text adds no
        // condition.
        if (filtro == 1)
            sql += QStringLiteral(" AND Tab_Denominazione like '") + TestoLetterale(t) + QStringLiteral("*'");
        else
            sql += QStringLiteral(" AND Tab_Denominazione like '*") + TestoLetterale(t) + QStringLiteral("*'");
    }
    // The order also decides which rows top keeps: the first ones by name.
    return sql + QStringLiteral(" Order BY Tab_Rubrica.Tab_Denominazione");
}

// Reads one correspondent with twenty columns that LwNomi_DblClick() takes by position, 0 to 19,
// so a column added or moved here must be matched there. The constant ' ' only fills position 13.
// The two protocol tables are joined to learn whether the correspondent is in use: without a match
// their numbers, at 14 and 16, come back Null. The joins can yield a row for each protocol entry,
// and top 1 keeps one.
QString istruzioneDettaglio(qint64 identificativo)
{
    return QStringLiteral("SELECT top 1 Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione, ")
        + QStringLiteral("Tab_Rubrica.Tab_Domicilio, Tab_Rubrica.Tab_NumeroCivico, Tab_Rubrica.Tab_ComuneUbicazione, ")
        + QStringLiteral("Tab_Comuni.Com_COMUNE, Tab_Rubrica.Tab_Telefono, Tab_Rubrica.Tab_Fax, ")
        + QStringLiteral("Tab_Rubrica.Tab_PostaElettronica, Tab_Rubrica.Tab_Annotazioni, Tab_Rubrica.Tab_Velmo, ")
        + QStringLiteral("Tab_Rubrica.Tab_Cessazione, Tab_rubrica.Tab_TipoUtenza, ' ', ")
        + QStringLiteral("Tab_Protocollo.Tab_NumeroProtocollo, Tab_Rubrica.Tab_CodOper,")
        + QStringLiteral("Tab_ProtocolloDestinatari.Tab_NumeroProtocollo,Tab_CodInterno_DiPrev,Tab_SCodInterno_DiPrev, Tab_Attivo ")
        + QStringLiteral("FROM ((Tab_Rubrica LEFT JOIN Tab_Comuni ON Tab_Comuni.Com_Codcom = Tab_Rubrica.Tab_ComuneUbicazione) ")
        + QStringLiteral("LEFT JOIN Tab_ProtocolloDestinatari ON (Tab_Rubrica.Tab_Identificativo = Tab_ProtocolloDestinatari.Tab_MittDest) ")
        + QStringLiteral("AND (Tab_Rubrica.Tab_EnteRubrica = Tab_ProtocolloDestinatari.Tab_Ente)) LEFT JOIN Tab_Protocollo ON ")
        + QStringLiteral("(Tab_Rubrica.Tab_Identificativo = Tab_Protocollo.Tab_Intestatario) AND (Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente) ")
        + QStringLiteral("WHERE Tab_Identificativo= ") + QString::number(identificativo)
        + QStringLiteral(" and Tab_EnteRubrica='") + TestoLetterale(gOperatore.Ente) + QStringLiteral("'");
}

// Tells whether the name of a correspondent may still be changed; variazione() acts on the answer.
// One protocol number, as main party or as recipient, is enough to refuse.
bool corrispondenteLibero(const QString& numeroPrincipale, const QString& numeroDestinatario, const QString& tipo,
                          const QString& codOper, const QString& operatore)
{
    if (!vb::Trim(numeroPrincipale).isEmpty() || !vb::Trim(numeroDestinatario).isEmpty())
        return false;
    // An unused correspondent is free to everyone unless its type is the personal one; then only
    // the operator whose code is stored in it qualifies. With stored code "A1", operator "A1" gets
    // true and "B2" gets false.
    return vb::Trim(tipo) != rubrica::TipoPersonale || vb::Trim(codOper) == vb::Trim(operatore);
}

// ---------------------------------------------------------------- layout

FrmRubrica::FrmRubrica() : ui::Form(NomeFrmRubrica)
{
    setCaption(QStringLiteral("Rubrica Indirizzi"));
    // Lets the form see a key before the focused box does, which Form_KeyPress() needs to catch
    // Escape.
    setKeyPreview(true);
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Ricerca"), this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Visualizza primi"), Frame1);
    NRec = new ui::ComboBox(QStringLiteral("NRec"), ui::ComboBox::DropdownList, Frame1);
    // The chosen text becomes the number after top. Form_Load() looks for "200" among these
    // entries, so that one must remain.
    for (const char* n : {"50", "100", "150", "200", "300", "500", "1000"})
        NRec->addItem(QString::fromLatin1(n));
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Nominativi"), Frame1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Ricerca nominativi appartenenti al tipo"), Frame1);
    CboTipo = new ui::ComboBox(QStringLiteral("CboTipo"), ui::ComboBox::DropdownList, Frame1);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("il cui nome "), Frame1);
    CboFiltro = new ui::ComboBox(QStringLiteral("CboFiltro"), ui::ComboBox::DropdownList, Frame1);
    CboFiltro->addItem(QStringLiteral("Inizia per"));
    // The item data, 1 or 2, is what istruzioneNominativi() receives as its filter, not the
    // position in the list.
    CboFiltro->setItemData(0, 1);
    CboFiltro->addItem(QStringLiteral("Contiene la stringa"));
    CboFiltro->setItemData(1, 2);
    TxtRic = new ui::TextBox(QStringLiteral("TxtRic"), Frame1);
    TxtRic->setMaxLength(30);
    CmdRicerca = new ui::CommandButton(QStringLiteral("CmdRicerca"), QStringLiteral("Avvia Ricerca"), Frame1);
    auto* ricerca = new QGridLayout(Frame1);
    ricerca->addWidget(Label1, 0, 0);
    ricerca->addWidget(NRec, 0, 1);
    ricerca->addWidget(Label2, 0, 2);
    ricerca->addWidget(Label3, 0, 3, Qt::AlignRight);
    ricerca->addWidget(CboTipo, 0, 4, 1, 2);
    ricerca->addWidget(Label4, 1, 0);
    ricerca->addWidget(CboFiltro, 1, 1, 1, 2);
    ricerca->addWidget(TxtRic, 1, 3, 1, 2);
    ricerca->addWidget(CmdRicerca, 1, 5);
    ricerca->setColumnStretch(3, 1);
    ricerca->setColumnStretch(4, 1);

    LwNomi = new ui::ListView(QStringLiteral("LwNomi"), this);
    LwNomi->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Codice"), 900);
    LwNomi->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Denominazione"), 4200);
    LwNomi->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Domicilio"), 5200);
    LwNomi->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Telefono"), 1800);

    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Dettaglio del Mittente/Destinatario"), this);
    // The code and the name have a frame of their own, apart from the address data in Frame2. That
    // lets variazione() lock the name while the rest stays open to changes.
    Frame4 = new ui::Frame(QStringLiteral("Frame4"), QString(), Frame3);
    Frame4->setBorderStyle(0);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Codice"), Frame4);
    TxtCodice = new ui::TextBox(QStringLiteral("TxtCodice"), Frame4);
    // The code is filled in by the form and never typed; the grey background shows it.
    TxtCodice->setLocked(true);
    QPalette grigio = TxtCodice->palette();
    grigio.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    TxtCodice->setPalette(grigio);
    TxtCodice->setMaximumWidth(carattere * 8);
    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("Denominazione"), Frame4);
    txtNome = new ui::TextBox(QStringLiteral("txtNome"), Frame4);
    txtNome->setMaxLength(120);
    CboVELMO = new ui::TextBox(QStringLiteral("CboVELMO"), Frame4);
    // Never shown: it carries the Tab_Velmo value of the loaded row, or N when the fields are
    // emptied.
    CboVELMO->setVisible(false);
    auto* testa = new QHBoxLayout(Frame4);
    testa->setContentsMargins(0, 0, 0, 0);
    testa->addWidget(Label5);
    testa->addWidget(TxtCodice);
    testa->addWidget(Label6);
    testa->addWidget(txtNome, 1);

    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QString(), Frame3);
    Frame2->setBorderStyle(0);
    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("Indirizzo "), Frame2);
    txtDom = new ui::TextBox(QStringLiteral("txtDom"), Frame2);
    txtDom->setMaxLength(60);
    Label8 = new ui::Label(QStringLiteral("Label8"), QStringLiteral("N. Civico"), Frame2);
    TxtCivico = new ui::TextBox(QStringLiteral("TxtCivico"), Frame2);
    TxtCivico->setMaxLength(10);
    TxtCivico->setMaximumWidth(carattere * 8);
    Label9 = new ui::Label(QStringLiteral("Label9"), QStringLiteral("Comune"), Frame2);
    TxtCCom = new ui::TextBox(QStringLiteral("TxtCCom"), Frame2);
    TxtCCom->setMaxLength(6);
    TxtCCom->setMaximumWidth(carattere * 6);
    LBLDCom = new ui::Label(QStringLiteral("LBLDCom"), QString(), Frame2);
    LBLDCom->setBorderStyle(1);
    Label10 = new ui::Label(QStringLiteral("Label10"), QStringLiteral("Telefono"), Frame2);
    TxtTel = new ui::TextBox(QStringLiteral("TxtTel"), Frame2);
    TxtTel->setMaxLength(15);
    Label11 = new ui::Label(QStringLiteral("Label11"), QStringLiteral("Fax"), Frame2);
    TxtFax = new ui::TextBox(QStringLiteral("TxtFax"), Frame2);
    TxtFax->setMaxLength(15);
    Label13 = new ui::Label(QStringLiteral("Label13"), QStringLiteral("Indirizzo E-Mail"), Frame2);
    TxtPosta = new ui::TextBox(QStringLiteral("TxtPosta"), Frame2);
    TxtPosta->setMaxLength(150);
    Label14 = new ui::Label(QStringLiteral("Label14"), QStringLiteral("Annotazioni"), Frame2);
    TxtNote = new ui::TextArea(QStringLiteral("TxtNote"), Frame2);
    TxtNote->setMaxLength(180);
    TxtNote->setMaximumHeight(fontMetrics().height() * 4);
    Label15 = new ui::Label(QStringLiteral("Label15"), QStringLiteral("Tipologia Utente"), Frame2);
    TxtTipo = new ui::TextBox(QStringLiteral("TxtTipo"), Frame2);
    TxtTipo->setMaxLength(3);
    TxtTipo->setMaximumWidth(carattere * 4);
    LblTipo = new ui::Label(QStringLiteral("LblTipo"), QString(), Frame2);
    LblTipo->setBorderStyle(1);
    Label12 = new ui::Label(QStringLiteral("Label12"), QStringLiteral("Codice Interno Dipartimento di  Prevenzione"), Frame2);
    TxtCodDP = new ui::TextBox(QStringLiteral("TxtCodDP"), Frame2);
    TxtCodDP->setMaxLength(16);
    TxtSCodDP = new ui::TextBox(QStringLiteral("TxtSCodDP"), Frame2);
    TxtSCodDP->setMaxLength(4);
    TxtSCodDP->setMaximumWidth(carattere * 5);
    CmdVisualizza = new ui::CommandButton(QStringLiteral("CmdVisualizza"), QStringLiteral("Visualizzazione Corrispondenza"), Frame2);
    // One list serves both lookups, of the municipality and of the type, so each of them clears it
    // before searching.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), Frame2);
    ListDecod->setFont(QFont(QStringLiteral("COURIER NEW")));
    ListDecod->setVisible(false);
    // The key handlers apply the capitals rule of the code boxes themselves.
    txtNome->setCapitals(true);
    txtDom->setCapitals(true);

    auto* campi = new QGridLayout(Frame2);
    campi->setContentsMargins(0, 0, 0, 0);
    campi->addWidget(Label7, 0, 0);
    campi->addWidget(txtDom, 0, 1, 1, 3);
    campi->addWidget(Label8, 0, 4);
    campi->addWidget(TxtCivico, 0, 5);
    campi->addWidget(Label9, 1, 0);
    auto* comune = new QHBoxLayout;
    comune->addWidget(TxtCCom);
    comune->addWidget(LBLDCom, 1);
    campi->addLayout(comune, 1, 1, 1, 5);
    campi->addWidget(Label10, 2, 0);
    campi->addWidget(TxtTel, 2, 1);
    campi->addWidget(Label11, 2, 2);
    campi->addWidget(TxtFax, 2, 3, 1, 3);
    campi->addWidget(Label13, 3, 0);
    campi->addWidget(TxtPosta, 3, 1, 1, 5);
    campi->addWidget(Label14, 4, 0, Qt::AlignTop);
    campi->addWidget(TxtNote, 4, 1, 1, 5);
    campi->addWidget(Label15, 5, 0);
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(TxtTipo);
    tipo->addWidget(LblTipo, 1);
    campi->addLayout(tipo, 5, 1, 1, 5);
    campi->addWidget(Label12, 6, 0, 1, 2);
    auto* interni = new QHBoxLayout;
    interni->addWidget(TxtCodDP, 1);
    interni->addWidget(TxtSCodDP);
    campi->addLayout(interni, 6, 2, 1, 2);
    campi->addWidget(CmdVisualizza, 6, 4, 1, 2);
    campi->setColumnStretch(1, 1);
    campi->setColumnStretch(3, 1);

    Label16 = new ui::Label(QStringLiteral("Label16"), QStringLiteral("Attivo"), Frame3);
    CmbAttivo = new ui::ComboBox(QStringLiteral("CmbAttivo"), ui::ComboBox::DropdownList, Frame3);
    Label17 = new ui::Label(QStringLiteral("Label17"), QStringLiteral("Data di fine validità"), Frame3);
    TxtData = new ui::TextBox(QStringLiteral("TxtData"), Frame3);
    // The end date stays out of sight, yet LwNomi_DblClick() still fills the box from
    // Tab_Cessazione.
    Label17->setVisible(false);
    TxtData->setVisible(false);
    auto* attivo = new QHBoxLayout;
    attivo->addWidget(Label16);
    attivo->addWidget(CmbAttivo);
    attivo->addWidget(Label17);
    attivo->addWidget(TxtData);
    attivo->addStretch(1);
    auto* dettaglio = new QVBoxLayout(Frame3);
    dettaglio->addWidget(Frame4);
    dettaglio->addWidget(Frame2);
    dettaglio->addLayout(attivo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(LwNomi, 1);
    layout->addWidget(Frame3);
    resize(sizeHint());

    // The helper works on controls that must already exist, so it is created after the layout.
    // Each registration joins a tag, the code box and the label for the description.
    decod_ = std::make_unique<ListaDecodifica>(ListDecod, Frame2);
    decod_->registra({TagComune, TxtCCom, LBLDCom, {6, 40}, 1.0, 6, true, nullptr});
    decod_->registra({TagTipo, TxtTipo, LblTipo, {3, 60}, 1.0, 6, true, nullptr});

    connect(CmdRicerca, &ui::CommandButton::Click, this, &FrmRubrica::CmdRicerca_Click);
    connect(LwNomi, &ui::ListView::DblClick, this, &FrmRubrica::LwNomi_DblClick);
    connect(LwNomi, &ui::ListView::ColumnClick, this, &FrmRubrica::LwNomi_ColumnClick);
    connect(CmdVisualizza, &ui::CommandButton::Click, this, &FrmRubrica::CmdVisualizza_Click);
    connect(TxtCCom, &ui::TextBox::KeyPress, this, &FrmRubrica::TxtCCom_KeyPress);
    connect(TxtCCom, &ui::TextBox::DblClick, this, &FrmRubrica::TxtCCom_DblClick);
    connect(TxtTipo, &ui::TextBox::KeyPress, this, &FrmRubrica::TxtTipo_KeyPress);
    connect(TxtTipo, &ui::TextBox::DblClick, this, &FrmRubrica::TxtTipo_DblClick);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FrmRubrica::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FrmRubrica::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FrmRubrica::ListDecod_LostFocus);
    connect(txtNome, &ui::TextBox::Change, this, &FrmRubrica::txtNome_Change);
}

FrmRubrica::~FrmRubrica() = default;

// Asks for at least 72 by 48 widths of a W, taking the larger value in each direction. With a W of
// 10 pixels and a base hint of 800 by 400, the result is 800 by 480.
QSize FrmRubrica::sizeHint() const
{
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    return QSize(carattere * 72, carattere * 48).expandedTo(ui::Form::sizeHint());
}

// Changes of the available keys go through here, so that the shared toolbar record and the toolbar
// of the form hold the same list.
void FrmRubrica::pubblica(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    setToolbarKeys(tasti);
}

// Shows the internal codes only where the installation code is KT6. Hidden boxes are still filled
// and emptied with the others, so their content follows the loaded row everywhere.
void FrmRubrica::regolaInstallazione()
{
    const bool kt6 = gParametri.CodiceASL == u"KT6";
    Label12->setVisible(kt6);
    TxtCodDP->setVisible(kt6);
    TxtSCodDP->setVisible(kt6);
}

// ---------------------------------------------------------------- life cycle

void FrmRubrica::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { pubblica(QStringLiteral("ESCI;NUOVO")); });
    // The search controls get their values before the last step, because Carica_Nominativi()
    // builds its statement from them.
    p.passo([&] {
        CboFiltro->setListIndex(0);
        // Found by its text, so the default stays 200 even if entries are added before it.
        NRec->setListIndex(NRec->findText(QStringLiteral("200")));
        CboVELMO->setText(QStringLiteral("N"));
    });
    p.passo([&] {
        regolaInstallazione();
        duplicatiControllati_ = false;
    });
    // The detail stays locked until a row is opened or NUOVO is pressed.
    p.passo([&] {
        Frame2->setEnabled(false);
        Frame4->setEnabled(false);
        LwNomi->setEnabled(true);
        CmdVisualizza->setEnabled(false);
    });
    p.passo([&] {
        CmbAttivo->clear();
        // The order counts: position 0 means not active and position 1 active, and both
        // LwNomi_DblClick() and SvuotaCampi() choose by position.
        CmbAttivo->addItem(QStringLiteral("NO"));
        CmbAttivo->addItem(QStringLiteral("SI"));
    });
    p.passo([&] {
        CboTipo->clear();
        // The code 000 is the one istruzioneNominativi() reads as "no condition on the type".
        CboTipo->addItem(QStringLiteral("000") + QStringLiteral(" - ") + QStringLiteral("Tutte le tipologie"));
        const Variant r = leggiRighe(QStringLiteral("SELECT Tab_codice, Tab_descrizione FROM Tab_TipoUtenza order by Tab_Codice"));
        // This leaves only the present step. Without types in the table the names are still loaded
        // below, with no condition on the type.
        if (!haRighe(r))
            return;
        // The second dimension runs over the rows; the first holds the column, 0 for the code and
        // 1 for the description. The entry is joined with " - " because codiceVoce() cuts it
        // there.
        for (int j = r.lbound(2); j <= r.ubound(2); ++j)
            CboTipo->addItem(r.at(0, j).text() + QStringLiteral(" - ") + r.at(1, j).text());
        CboTipo->setListIndex(0);
    });
    p.passo([&] { Carica_Nominativi(); });
}

void FrmRubrica::Form_Activate()
{
    // The form bridge shows the toolbar, every key and enables the form's list.
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // The status text is written at the first activation only, while the KT6 boxes are adjusted at
    // each one.
    if (primaAttivazione_) {
        p.passo([&] { ScriviStato(rubrica::StatoAnagrafiche, 0); });
        primaAttivazione_ = false;
    }
    p.passo([&] { regolaInstallazione(); });
}

void FrmRubrica::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

void FrmRubrica::Form_Unload(bool&)
{
    // The bridge hides the toolbar and the host drops the instance.
}

void FrmRubrica::Form_KeyPress(int& keyAscii)
{
    // Escape is taken only while the lookup list is open: it closes the list and is then set to 0
    // so that no control receives it. In other cases the key passes on unchanged.
    if (keyAscii != ui::key::Escape || !decod_->mostrata())
        return;
    decod_->abbandona();
    keyAscii = 0;
}

// ---------------------------------------------------------------- list

void FrmRubrica::caricaLista(const QString& larghezze)
{
    // An empty or unreadable choice converts to 0, which would ask for no rows, so 200 is used
    // instead. Likewise, without a chosen filter the search falls back to 1, names that begin with
    // the text.
    int quanti = NRec->text().toInt();
    if (quanti <= 0)
        quanti = 200;
    const int filtro = CboFiltro->listIndex() >= 0 ? CboFiltro->itemData(CboFiltro->listIndex()) : 1;
    const QString sql = istruzioneNominativi(quanti, CboTipo->text(), filtro, TxtRic->text());
    Variant intestazioni = vb::Split(QStringLiteral("Codice;Denominazione;Domicilio;Telefono"), QStringLiteral(";"));
    Variant colonne = vb::Split(larghezze, QStringLiteral(";"));
    // The statement goes to the general data server for the set PROTOCOLLO; the list is filled
    // from its answer under the headings and widths given here.
    CaricaLWDaQuery(*LwNomi, gDBProtocollo, sql, Variant(), false, intestazioni, colonne, QStringLiteral("PROTOCOLLO"), 2,
                    gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
}

// Fills the list from the current search controls without opening a row, unlike
// CmdRicerca_Click(). Sort keys count from 0, so 1 is the name column.
void FrmRubrica::Carica_Nominativi()
{
    caricaLista(QStringLiteral("7;12;15;10"));
    if (LwNomi->listItems().count() > 0)
        LwNomi->setSortKey(1);
}

void FrmRubrica::CmdRicerca_Click()
{
    // The text is checked before any step runs, so a refused search leaves the list, the detail
    // and the keys as they were.
    if (rifiutaTestiCercati(*this, {{QStringLiteral("TxtRic"), QStringLiteral("Denominazione"), TxtRic->text()}}))
        return;
    Procedura p(objectName(), QStringLiteral("CmdRicerca_Click"));
    p.passo([&] { pubblica(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] { caricaLista(QStringLiteral("7;20;30;15")); });
    p.passo([&] {
        // The detail is locked first. If a row is found, opening it below unlocks what may be
        // changed; if none is found, the lock stays.
        Frame4->setEnabled(false);
        Frame2->setEnabled(false);
        LwNomi->setEnabled(true);
        if (LwNomi->listItems().count() > 0) {
            // Rows count from 1. Without a selection the first row is taken, so a search that
            // finds something ends with a correspondent already open for changes.
            if (!LwNomi->selectedItem())
                LwNomi->setSelectedItem(LwNomi->listItems().item(1));
            LwNomi_DblClick();
        } else {
            // Nothing was found, so the correspondent shown before the search must not remain in
            // the detail.
            SvuotaCampi();
        }
    });
}

// Header positions count from 1 and sort keys from 0, so a click on the second header gives key 1.
// Each click also reverses the direction, whichever column was sorted before.
void FrmRubrica::LwNomi_ColumnClick(ui::ColumnHeader* header)
{
    LwNomi->setSortKey(header->index() - 1);
    LwNomi->setSortOrder(LwNomi->sortOrder() == ui::ListView::Descending ? ui::ListView::Ascending
                                                                          : ui::ListView::Descending);
    // Sorting is switched on to order the rows once, then off so that the list does not go on
    // sorting by itself.
    LwNomi->setSorted(true);
    LwNomi->setSorted(false);
}

// Reads the chosen row again from the database, fills the detail, works out whether the name may
// be changed and then enters the change mode. The list holds only four columns, too few for the
// detail.
void FrmRubrica::LwNomi_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwNomi_DblClick"));
    p.passo([&] {
        const ui::ListItem* riga = core::RigaScelta(*LwNomi);
        if (!riga)
            return;
        const Variant r = leggiRiga(istruzioneDettaglio(static_cast<qint64>(vb::Val(riga->text()))));
        // An upper bound at least 19 above the lower one means twenty columns. A row that was not
        // found or is too short leaves the detail untouched.
        if (!r.isArray() || r.ubound() - r.lbound() < 19)
            return;
        // Positions are counted from the lower bound, so they match the order of
        // istruzioneDettaglio() whatever that bound is.
        const auto campo = [&](int i) { return r.at(r.lbound() + i); };
        TxtCodice->setText(campo(0).text());
        txtNome->setText(campo(1).text());
        txtDom->setText(campo(2).text());
        TxtCivico->setText(campo(3).text());
        TxtCCom->setText(campo(4).text());
        LBLDCom->setCaption(campo(5).text());
        TxtTel->setText(campo(6).text());
        TxtFax->setText(campo(7).text());
        TxtPosta->setText(campo(8).text());
        TxtNote->setText(campo(9).text());
        CboVELMO->setText(campo(10).text());
        TxtData->setText(dataSchermo(campo(11)));
        TxtTipo->setText(campo(12).text());
        // The statement brings only the code of the type. The old description is removed here, and
        // cercaTipo() finds the new one below.
        LblTipo->setCaption(QString());
        // Type and operator code are kept as they were loaded, apart from the box, which the
        // operator may change afterwards.
        tipoCaricato_ = vb::Trim(campo(12).text());
        codOperCaricato_ = campo(15).text();
        // This must be settled before the change mode is entered at the end, because variazione()
        // reads libero_ to decide whether the name is locked. Positions 14 and 16 are the two
        // protocol numbers.
        libero_ = corrispondenteLibero(campo(14).text(), campo(16).text(), tipoCaricato_, codOperCaricato_,
                                       gOperatore.Codice);
        TxtCodDP->setText(campo(17).text());
        TxtSCodDP->setText(campo(18).text());
        CmbAttivo->setListIndex(vero(campo(19)) ? 1 : 0);
        if (!TxtTipo->text().isEmpty())
            cercaTipo();
        // The second internal code has no meaning without the first, so it is dropped when the
        // first is empty.
        if (TxtCodDP->text().isEmpty())
            TxtSCodDP->setText(QString());
        // This comes last: variazione() also hides the lookup list, should the search of the type
        // have opened it.
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

// Empties the detail and puts back the starting values: N in the hidden box and SI as the active
// state. It also forgets the loaded type and operator code, but leaves the mode flags to its
// callers.
void FrmRubrica::SvuotaCampi()
{
    for (ui::TextBox* t : {TxtCodice, txtNome, txtDom, TxtCivico, TxtCCom, TxtTel, TxtFax, TxtPosta, TxtData, TxtTipo})
        t->setText(QString());
    TxtNote->setText(QString());
    // A new correspondent must not inherit the internal codes of the one shown before.
    TxtCodDP->setText(QString());
    TxtSCodDP->setText(QString());
    LBLDCom->setCaption(QString());
    LblTipo->setCaption(QString());
    CboVELMO->setText(QStringLiteral("N"));
    CmbAttivo->setListIndex(1);
    tipoCaricato_.clear();
    codOperCaricato_.clear();
}

// A duplicate check holds only for the name it was made on, so a changed name makes it void.
void FrmRubrica::txtNome_Change()
{
    nomeCambiato_ = true;
    duplicatiControllati_ = false;
}

// Shows the protocol entries whose main party is the correspondent on screen, highest number
// first. Entries where it is only a recipient are not part of this statement.
void FrmRubrica::CmdVisualizza_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdVisualizza_Click"));
    p.passo([&] {
        std::unique_ptr<ui::Form> f = ui::createForm(QStringLiteral("FrmProtPreced"));
        if (!f)
            return;
        const QString sql =
            QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,")
            + QStringLiteral("Tab_Oggetto,Tab_soggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='")
            + TestoLetterale(gOperatore.Ente) + QStringLiteral("' and Tab_Intestatario =")
            + QString::number(static_cast<qint64>(vb::Val(TxtCodice->text())))
            + QStringLiteral(" ORDER BY Tab_NumeroProtocollo DESC");
        // The address book hands its statement over as QueryPrecedenti; a list form that
        // only knows the shared name QueryElenco gets it there.
        if (!f->setMember("QueryPrecedenti", sql))
            f->setMember("QueryElenco", sql);
        // The call returns when the list is closed, and the form is then released with its
        // pointer.
        f->showModal();
    });
}

// ---------------------------------------------------------------- keys

void FrmRubrica::ELABORATBAR(const QString& key)
{
    // Keys must match exactly, in capitals and without spaces; others do nothing. VARIAZIONE also
    // comes from LwNomi_DblClick(), which uses this way to enter the change mode.
    Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        if (key == u"ESCI")
            Unload();
        else if (key == u"NUOVO")
            nuovo();
        else if (key == u"ANNULLA")
            annulla();
        else if (key == u"VARIAZIONE")
            variazione();
        else if (key == u"REGISTRA")
            registra();
        else if (key == u"CANCELLA")
            cancella();
    });
}

// Opens an empty detail for a new correspondent. The list is disabled, so a double-click cannot
// load another row over the text being typed.
void FrmRubrica::nuovo()
{
    SvuotaCampi();
    LwNomi->setEnabled(false);
    decod_->nascondi();
    // Written after SvuotaCampi(), which would erase it. A loaded correspondent has its identifier
    // here; a new one has 0.
    TxtCodice->setText(QStringLiteral("0"));
    Frame4->setEnabled(true);
    Frame2->setEnabled(true);
    txtNome->setFocus();
    nuovo_ = true;
    // This clears the answer left by the row opened before; the name is open here in any case,
    // through Frame4.
    libero_ = false;
    duplicatiControllati_ = false;
    CmdVisualizza->setEnabled(false);
    pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    ScriviStato(rubrica::StatoAnagrafiche, 0);
}

// Drops the entry without asking, reads the list again with the current search values and returns
// to the state the form has after loading: list enabled, detail locked, keys ESCI and NUOVO.
void FrmRubrica::annulla()
{
    SvuotaCampi();
    decod_->nascondi();
    Carica_Nominativi();
    nuovo_ = false;
    duplicatiControllati_ = false;
    LwNomi->setEnabled(true);
    Frame4->setEnabled(false);
    Frame2->setEnabled(false);
    CmdVisualizza->setEnabled(false);
    pubblica(QStringLiteral("ESCI;NUOVO"));
    ScriviStato(QStringLiteral("Anagrafica Mittenti/Destinatari"), 0);
}

// Opens the loaded correspondent for changes; libero_ must already belong to that row. The list
// stays enabled, so another row can be opened without cancelling first.
void FrmRubrica::variazione()
{
    LwNomi->setEnabled(true);
    Frame2->setEnabled(true);
    if (libero_) {
        Frame4->setEnabled(true);
        txtNome->setFocus();
    } else {
        // The correspondent is in use or belongs to another operator: the name stays locked and
        // the focus goes to the address, since a box in a disabled frame cannot take it. The
        // correspondence can be viewed from here.
        Frame4->setEnabled(false);
        txtDom->setFocus();
        CmdVisualizza->setEnabled(true);
    }
    duplicatiControllati_ = false;
    decod_->nascondi();
    pubblica(QStringLiteral("ESCI;NUOVO;REGISTRA;ANNULLA;CANCELLA"));
    nuovo_ = false;
}

// ---------------------------------------------------------------- lookups

void FrmRubrica::TxtCCom_KeyPress(int& keyAscii)
{
    // Typed letters become capitals as they arrive. Only Return starts the search, and it is set
    // to 0 first so that the box does not handle it as well.
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    keyAscii = 0;
    Procedura p(objectName(), QStringLiteral("TxtCCom_KeyPress"));
    p.passo([&] { cercaComune(); });
}

void FrmRubrica::TxtCCom_DblClick()
{
    Procedura p(objectName(), QStringLiteral("TxtCCom_DblClick"));
    p.passo([&] { cercaComune(); });
}

void FrmRubrica::TxtTipo_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    keyAscii = 0;
    Procedura p(objectName(), QStringLiteral("TxtTipo_KeyPress"));
    p.passo([&] { cercaTipo(); });
}

void FrmRubrica::TxtTipo_DblClick()
{
    Procedura p(objectName(), QStringLiteral("TxtTipo_DblClick"));
    p.passo([&] { cercaTipo(); });
}

// Looks for the text first as an exact code, then as the beginning of a name. The text "ROM" gives
// com_codcom='ROM' and, for the second search, LIKE 'ROM*'.
void FrmRubrica::cercaComune()
{
    ListDecod->clear();
    ListDecod->setFont(QFont(QStringLiteral("COURIER NEW")));
    // Fewer than three characters are refused before any statement is sent. The length is taken
    // before trimming, so spaces count.
    if (TxtCCom->text().size() < 3) {
        ui::msgBox(rubrica::MsgTreCaratteri, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    const QString testo = TestoLetterale(vb::Trim(TxtCCom->text()));
    decod_->decodifica(TagComune,
                       leggiRighe(QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_codcom='") + testo
                                  + QStringLiteral("' order by com_comune")),
                       [&] {
                           // Handed over as a function and not as a result, so this second
                           // statement is sent only if decodifica() calls it.
                           return leggiRighe(QStringLiteral("SELECT com_codcom,com_comune FROM Tab_Comuni WHERE com_comune LIKE '")
                                             + testo + QStringLiteral("*' order by com_comune"));
                       });
}

// Works like cercaComune() but without a least length, because the codes of the types are short.
// With an empty box the second search becomes LIKE '*', which offers the types for choice.
void FrmRubrica::cercaTipo()
{
    ListDecod->clear();
    ListDecod->setFont(QFont(QStringLiteral("COURIER NEW")));
    const QString testo = TestoLetterale(vb::Trim(TxtTipo->text()));
    decod_->decodifica(TagTipo,
                       leggiRighe(QStringLiteral("SELECT tab_codice,tab_descrizione FROM Tab_TipoUtenza WHERE tab_codice='")
                                  + testo + QStringLiteral("' order by tab_descrizione")),
                       [&] {
                           return leggiRighe(
                               QStringLiteral("SELECT tab_codice,tab_descrizione FROM Tab_TipoUtenza WHERE tab_descrizione LIKE '")
                               + testo + QStringLiteral("*' order by tab_descrizione"));
                       });
}

// Takes the highlighted entry; Return in the list comes here too, so mouse and keyboard choose in
// the same way.
void FrmRubrica::ListDecod_DblClick()
{
    Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] { decod_->scegli(); });
}

void FrmRubrica::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

void FrmRubrica::ListDecod_LostFocus()
{
    // Leaving the list picks nothing and keeps what the boxes held.
    decod_->nascondi();
}

} // namespace velmo::addressbook
