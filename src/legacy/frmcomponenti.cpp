/*
 * Runs a window that lists the components of one office and lets one row at a time be added,
 * changed or deleted in Tab_UfficiComponenti. The codes naming the office must be set before the
 * first activation, which fills the list from them. Every command then goes through ELABORABOTT,
 * whether it comes from a button or from a double click on the list, and switches the window
 * between browsing and editing. Registra and Cancella put the row's condition in gCondizione
 * before they call the shared write and delete routines, and both finish in fineModifica, which
 * returns to browsing.
 */
#include "legacy/frmcomponenti.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "legacy/elenco.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::legacy {

using namespace velmo::core;
using structure::rifiutaCampo;

namespace componenti_impl {

// These are the indexes the buttons have in Bottoni, so they start at 1 and must follow the order
// of the captions in costruisci: "Cerca" is the sixth caption and BtCerca is 6.
enum Bottone { BtEsci = 1, BtNuovo, BtRegistra, BtCancella, BtAnnulla, BtCerca };
const QString DataNonValida = QStringLiteral("inserire una data corretta");
const QString DataMinore = QStringLiteral("la data di chiusura non può essere minore della data di inizio");

// Turns the text of a code into the text of its number, to stand unquoted in an SQL condition. Val
// reads the leading digits and gives 0 when there are none, so "007" becomes "7" and an empty text
// becomes "0", and the statement still has an operand.
QString numero(const QString& testo)
{
    return vb::CStr(Variant(vb::Val(testo)));
}

} // namespace componenti_impl

using namespace componenti_impl;

FrmComponenti::FrmComponenti() : FrmComponenti(false) {}

// norvi_ has to be set before costruisci runs, because it decides which captions, boxes and rows
// are built. The connections come last, since the controls exist only after that call.
FrmComponenti::FrmComponenti(bool norvi)
    : ui::Form(norvi ? NomeFrmComponentiNorvi : NomeFrmComponenti), norvi_(norvi)
{
    setCaption(norvi ? QStringLiteral("Gestione Unità Operative") : QStringLiteral("Gestione componenti Ufficio"));
    costruisci();
    connect(LwComponenti, &ui::ListView::DblClick, this, &FrmComponenti::LwComponenti_DblClick);
    // The handler takes the key by reference, so what typedCapital returns replaces the typed key
    // before the box uses it. Text set from code does not pass through here.
    for (ui::TextBox* t : {txtNome, txtQualifica, TxtTitolo, TxtUser})
        connect(t, &ui::TextBox::KeyPress, this, [](int& k) { k = ui::typedCapital(k); });
}

// Builds both forms of the window from one set of text boxes. Every box exists in either form, so
// loading, clearing and saving need no test for them; CmbSN alone is missing from the "391" form
// and stays null there.
void FrmComponenti::costruisci()
{
    auto* righe = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    Label1 = new ui::Label(QStringLiteral("Label1"),
                           norvi_ ? QStringLiteral("GESTIONE  UFFICI") : QStringLiteral("GESTIONE COMPONENTI DELL'UFFICIO"), this);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    sinistra->addWidget(Label1);
    Label2 = new ui::Label(QStringLiteral("Label2"), norvi_ ? QStringLiteral("Elenco Uffici") : QStringLiteral("Elenco Componenti"), this);
    sinistra->addWidget(Label2);
    LwComponenti = new ui::ListView(QStringLiteral("LwComponenti"), this);
    LwComponenti->setMinimumHeight(160);
    sinistra->addWidget(LwComponenti, 1);
    Label3 = new ui::Label(QStringLiteral("Label3"),
                           norvi_ ? QStringLiteral("Dettaglio dell'Ufficio") : QStringLiteral("Dettaglio del Componente"), this);
    sinistra->addWidget(Label3);
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    auto casella = [&](const QString& nome, int lunghezza) {
        auto* t = new ui::TextBox(nome, PicCampi);
        t->setMaxLength(lunghezza);
        return t;
    };
    TxtCodice = structure::casellaIntestazione(QStringLiteral("TxtCodice"), PicCampi);
    TxtCodice->setMaxLength(5);
    TxtTitolo = casella(QStringLiteral("TxtTitolo"), 10);
    txtNome = casella(QStringLiteral("txtNome"), 50);
    txtQualifica = casella(QStringLiteral("txtQualifica"), 50);
    TxtTel = casella(QStringLiteral("TxtTel"), 15);
    TxtFax = casella(QStringLiteral("TxtFax"), 15);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100);
    TxtUser = casella(QStringLiteral("TxtUser"), 8);
    TxtDataI = casella(QStringLiteral("TxtDataI"), 10);
    txtDataF = casella(QStringLiteral("txtDataF"), 10);
    int r = 0;
    // Adds one line to the grid and moves r to the next. A single box spans columns 1 to 3; with a
    // second one, the first keeps column 1 and the other pair takes columns 2 and 3.
    auto riga = [&](const QString& caption, QWidget* a, const QString& caption2 = {}, QWidget* b = nullptr) {
        g->addWidget(new ui::Label(QStringLiteral("lbl") + a->objectName(), caption, PicCampi), r, 0);
        g->addWidget(a, r, 1, 1, b ? 1 : 3);
        if (b) {
            g->addWidget(new ui::Label(QStringLiteral("lbl") + b->objectName(), caption2, PicCampi), r, 2);
            g->addWidget(b, r, 3);
        }
        ++r;
    };
    if (norvi_) {
        riga(QStringLiteral("Codice"), TxtCodice);
        riga(QStringLiteral("Descrizione "), txtNome);
        riga(QStringLiteral("Telefono"), TxtTel, QStringLiteral("Fax"), TxtFax);
        riga(QStringLiteral("Indirizzo e-Mail"), TxtPosta);
        riga(QStringLiteral("Referente"), txtQualifica);
        // Kept, filled and written back, never shown: the boxes and their labels.
        const std::pair<const char*, ui::TextBox*> nascosti[] = {
            {"Titolo", TxtTitolo}, {"Nome Utente", TxtUser}, {"Data inserimento", TxtDataI}, {"Data Chiusura", txtDataF}};
        // These boxes are children of PicCampi but are not put in the grid, so they leave no empty
        // rows. They must still exist, because Registra reads them for every save.
        for (const auto& [caption, t] : nascosti) {
            t->setVisible(false);
            auto* l = new ui::Label(QStringLiteral("lbl") + t->objectName(), QString::fromLatin1(caption), PicCampi);
            l->setVisible(false);
        }
    } else {
        CmbSN = new ui::ComboBox(QStringLiteral("CmbSN"), ui::ComboBox::DropdownList, PicCampi);
        CmbSN->addItem(QStringLiteral("NO"));
        CmbSN->addItem(QStringLiteral("SI"));
        riga(QStringLiteral("Codice"), TxtCodice);
        riga(QStringLiteral("Titolo"), TxtTitolo);
        riga(QStringLiteral("Cognome e nome"), txtNome);
        riga(QStringLiteral("Qualifica"), txtQualifica);
        riga(QStringLiteral("Telefono"), TxtTel, QStringLiteral("Fax"), TxtFax);
        riga(QStringLiteral("Indirizzo e-Mail"), TxtPosta);
        riga(QStringLiteral("Nome Utente"), TxtUser, QStringLiteral("Titolare Assegnazione"), CmbSN);
        riga(QStringLiteral("Data inserimento"), TxtDataI, QStringLiteral("Data Chiusura"), txtDataF);
    }
    g->setColumnStretch(1, 1);
    sinistra->addWidget(PicCampi);
    righe->addLayout(sinistra, 1);

    const QStringList captions = {QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                                  QStringLiteral("Cancella"), QStringLiteral("Annulla"), QStringLiteral("Cerca")};
    // The position in captions plus one gives the index, which is what ties each button to its
    // Bottone value. The caption is also the command: Bottoni_Click sends it in capitals to
    // ELABORABOTT, so renaming a button changes what it does.
    for (int i = 0; i < captions.size(); ++i)
        Bottoni.add(i + 1, new ui::CommandButton({}, captions.at(i), this));
    Bottoni.connect(&ui::CommandButton::Click, this, &FrmComponenti::Bottoni_Click);
    auto* colonna = new QVBoxLayout;
    colonna->addWidget(Bottoni(BtCerca));
    colonna->addWidget(Bottoni(BtEsci));
    colonna->addStretch(1);
    for (int i : {BtNuovo, BtRegistra, BtCancella, BtAnnulla})
        colonna->addWidget(Bottoni(i));
    righe->addLayout(colonna);
    resize(720, norvi_ ? 480 : 560);
}

// ---------------------------------------------------------------- life cycle

void FrmComponenti::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        gBarra.TastiAttivi = QStringLiteral("ESCI;NUOVO");
        PicCampi->setEnabled(false);
        LwComponenti->setEnabled(true);
    });
}

// Does its work on the first activation only. A later one returns at once, so coming back to the
// window neither reloads the list nor disturbs a row being edited.
void FrmComponenti::Form_Activate()
{
    if (GiaCaricato)
        return;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { AbilitaBott(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] {
        ScriviStato(norvi_ ? QStringLiteral("Anagrafiche Dipartimenti") : QStringLiteral("Anagrafiche Componenti"), 0);
    });
    p.passo([&] { CaricaFlex(); });
    // This step has to follow CaricaFlex, since it looks for the wanted code among the loaded
    // rows. The whole text must match: "7" does not find "17". A return here leaves only the step,
    // so GiaCaricato is still set below.
    p.passo([&] {
        // A number that names no row leaves the window browsing.
        if (vb::Trim(CodiceComponente).isEmpty())
            return;
        if (selezionaRiga(*LwComponenti, CodiceComponente))
            LwComponenti_DblClick();
    });
    GiaCaricato = true;
}

void FrmComponenti::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

// Enables the buttons whose caption, in capitals, occurs in tasti and disables the others. With
// "ESCI;NUOVO" only "Esci" and "Nuovo" stay active. The lists used in this window do not name
// "CERCA", so that button remains disabled.
void FrmComponenti::AbilitaBott(const QString& tasti)
{
    for (int i : Bottoni.indexes())
        Bottoni(i)->setEnabled(tasti.contains(Bottoni(i)->caption().toUpper()));
}

void FrmComponenti::Bottoni_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    p.passo([&] { ELABORABOTT(Bottoni(index)->caption().toUpper()); });
}

// Tab_Progressivo must stay the first column, because the text of a row is later used as the key
// to read that component again. Headings and widths go in pairs, in the order of the selected
// columns.
void FrmComponenti::CaricaFlex()
{
    CaricaElencoProtocollo(*LwComponenti,
                           QStringLiteral("SELECT Tab_Progressivo,Tab_Componente FROM Tab_UfficiComponenti WHERE Tab_Ente= '")
                               + RaddoppiaApici(CodiceEnte) + QStringLiteral("' and Tab_ufficio='") + RaddoppiaApici(CodiceUfficio)
                               + QStringLiteral("' ORDER BY Tab_Componente"),
                           norvi_ ? QStringLiteral("CODICE;DESCRIZIONE UFFICIO") : QStringLiteral("CODICE;COGNOME E NOME"),
                           QStringLiteral("10;60"));
}

// Opens the chosen component for change. The list holds only number and name, so the full row is
// read again by its key; without a chosen row or a row found, the window goes on browsing.
void FrmComponenti::LwComponenti_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwComponenti_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwComponenti);
        if (!item)
            return;
        const Variant r = structure::primaRiga(QStringLiteral("SELECT * from Tab_UfficiComponenti WHERE Tab_Ente= '")
                                               + RaddoppiaApici(CodiceEnte) + QStringLiteral("' and  Tab_Progressivo =")
                                               + numero(item->text()) + QStringLiteral(" and Tab_ufficio='")
                                               + RaddoppiaApici(CodiceUfficio) + u'\'');
        if (!r.isArray())
            return;
        const int lb = r.lbound();
        // Reads a column by its distance from the lower bound, and gives an empty Variant past the
        // end: with bounds 0 to 12, v(13) is empty. The numbers below rely on the column order of
        // the table, because the statement selects every column; a column inserted in the middle
        // would shift them.
        auto v = [&](int i) { return lb + i <= r.ubound() ? r.at(lb + i) : Variant(); };
        TxtCodice->setText(v(3).text());
        TxtDataI->setText(structure::dataGiornoMese(v(4)));
        TxtTitolo->setText(v(5).text());
        txtNome->setText(v(6).text());
        txtQualifica->setText(v(7).text());
        txtDataF->setText(structure::dataGiornoMese(v(8)));
        TxtPosta->setText(v(9).text());
        TxtTel->setText(v(10).text());
        TxtFax->setText(v(11).text());
        TxtUser->setText(v(12).text());
        // A row with no flag stored is shown as "NO", so it passes the check on this box when it
        // is saved again.
        if (CmbSN)
            CmbSN->setText(v(13).text().isEmpty() ? QStringLiteral("NO") : v(13).text());
        // No button carries this command. It comes after the boxes are filled, and leaves
        // NuovoComponente alone: the list is disabled while a new component is open, so the flag
        // is false here.
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

// Resets the detail for both a new entry and a return to browsing. The start date becomes today
// instead of empty, so a new component has a valid one at once. The assignment box is left with no
// choice, which forces the user to pick one before saving.
void FrmComponenti::SvuotaCampi()
{
    for (ui::TextBox* t : {TxtCodice, txtNome, TxtTitolo, txtQualifica, TxtTel, TxtFax, TxtPosta})
        t->clear();
    TxtDataI->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
    txtDataF->clear();
    TxtUser->clear();
    if (CmbSN)
        CmbSN->setListIndex(-1);
}

// ---------------------------------------------------------------- commands

void FrmComponenti::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        // The title box is hidden in the "391" form and could not take the focus, so editing
        // starts from the name there.
        QWidget* primo = norvi_ ? static_cast<QWidget*>(txtNome) : TxtTitolo;
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            LwComponenti->setEnabled(false);
            // The panel is enabled before setFocus, because Qt does not give the focus to a box
            // inside a disabled parent.
            PicCampi->setEnabled(true);
            primo->setFocus();
            // Registra reads this flag to decide whether to ask for a new number and whether to
            // add or rewrite a row. It stays true until the entry is cancelled or successfully
            // saved.
            NuovoComponente = true;
            AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafiche componenti"), 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            NuovoComponente = false;
            LwComponenti->setEnabled(true);
            PicCampi->setEnabled(false);
            AbilitaBott(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(QStringLiteral("Anagrafica componenti"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            AbilitaBott(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            LwComponenti->setEnabled(false);
            PicCampi->setEnabled(true);
            primo->setFocus();
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
        // "PRECEDENTE", "SUCCESSIVO", "PRIMO", "ULTIMO" and "CERCA" do nothing.
    });
}

// The start date is required, since an empty text is no date, while the closing date may be empty.
// Both are checked before they are compared. The comparison is strict, so closing on the starting
// day is accepted.
bool FrmComponenti::controlliNorvi()
{
    // The dates are hidden here: their message is shown, the focus stays.
    const QString chiusura = vb::Trim(txtDataF->text());
    if (!vb::IsDate(Variant(TxtDataI->text())))
        return rifiutaCampo(DataNonValida, nullptr);
    if (!chiusura.isEmpty() && !vb::IsDate(Variant(chiusura)))
        return rifiutaCampo(DataNonValida, nullptr);
    if (!chiusura.isEmpty()
        && structure::dataConfrontabile(txtDataF->text()) < structure::dataConfrontabile(TxtDataI->text()))
        return rifiutaCampo(DataMinore, nullptr);
    return true;
}

// Stops at the first check that fails, and Registra then writes nothing. The name is required in
// both forms; the mail address may be empty, and otherwise needs only an "@", so "a@b" passes and
// "ab" does not.
bool FrmComponenti::Ctrl_Formale()
{
    if (vb::Trim(txtNome->text()).isEmpty())
        return rifiutaCampo(QStringLiteral("inserire il nome e cognome del componente l'ufficio"), txtNome);
    const QString posta = vb::Trim(TxtPosta->text());
    if (!posta.isEmpty() && !posta.contains(u'@'))
        return rifiutaCampo(QStringLiteral("l'indirizzo di posta elettronica inserito non è formalmente corretto"), TxtPosta);
    // The "391" form leaves here, because its user name is hidden and it has no assignment box.
    // The checks below may therefore use CmbSN without testing for null.
    if (norvi_)
        return controlliNorvi();
    // An empty user name skips this lookup and is refused further down, after the dates. One that
    // is given must be found among the operators of CodiceEnte here, and then among those of this
    // office in the last query.
    const QString utente = vb::Trim(TxtUser->text());
    if (!utente.isEmpty()
        && !structure::primaRiga(QStringLiteral("SELECT Op_Codice_Operatore from Tab_operatori WHERE Op_Codice_Operatore= '")
                                 + RaddoppiaApici(TxtUser->text()) + QStringLiteral("' AND op_Ente='")
                                 + RaddoppiaApici(CodiceEnte) + u'\'')
                .isArray())
        return rifiutaCampo(QStringLiteral("Il Codice Utente specificato non è tra quelli abilitati all'utilizzo della procedura"),
                            TxtUser);
    const QString chiusura = vb::Trim(txtDataF->text());
    if (!chiusura.isEmpty() && structure::dataConfrontabile(txtDataF->text()) < structure::dataConfrontabile(TxtDataI->text()))
        return rifiutaCampo(DataMinore, txtDataF);
    if (!vb::IsDate(Variant(TxtDataI->text())))
        return rifiutaCampo(DataNonValida, TxtDataI);
    if (!chiusura.isEmpty() && !vb::IsDate(Variant(chiusura)))
        return rifiutaCampo(DataNonValida, txtDataF);
    if (utente.isEmpty())
        return rifiutaCampo(QStringLiteral("Inserire il codice identificativo dell'utente durante l'uso della procedura"), TxtUser);
    if (!structure::primaRiga(structure::istruzioneOperatoreUfficio(utente, CodiceEnte, CodiceDipartimento, CodiceUfficio))
             .isArray())
        return rifiutaCampo(QStringLiteral("Il nome utente specificato non è tra quelli abilitati a gestire il protocollo per "
                                           "l'ufficio in esame"),
                            TxtUser);
    if (CmbSN->text() != u"SI" && CmbSN->text() != u"NO")
        return rifiutaCampo(QStringLiteral("Indicare se il componente può essere titolare di un'assegnazione o meno"), CmbSN);
    return true;
}

// Names the one row to write or delete by body, number and office. The number comes from
// TxtCodice, so that box must already hold it: with "12" there, the middle part reads
// Tab_Progressivo= 12.
QString FrmComponenti::condizione() const
{
    return QStringLiteral("Tab_Ente='") + RaddoppiaApici(CodiceEnte) + QStringLiteral("' and Tab_Progressivo= ")
        + numero(TxtCodice->text()) + QStringLiteral(" and Tab_ufficio= '") + RaddoppiaApici(CodiceUfficio) + u'\'';
}

// Saves the open component. Each early return comes before fineModifica, so after a refused check
// or a failed write the boxes keep what was typed and the user can try again.
void FrmComponenti::Registra()
{
    // A component belongs to an office: a row without one would be nobody's.
    if (vb::Trim(CodiceUfficio).isEmpty()) {
        ui::msgBox(MsgSenzaUfficio, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICHE componenti"), 1);
    if (NuovoComponente) {
        // Above every number a component or a row naming one holds: a number given again
        // would make old registrations, iter rows and groups name the new person.
        const std::optional<int> progressivo = structure::nuovoProgressivoComponente(CodiceEnte, CodiceUfficio);
        if (!progressivo)
            return;
        // The number goes into the box because both the first field and condizione read it from
        // there. If the write fails, the entry is still new and the next attempt asks for a number
        // again.
        TxtCodice->setText(numero(QString::number(*progressivo)));
    }
    // The size is the number of fields added below: thirteen common ones, the assignment flag when
    // its box exists, and the two operator fields, so 16 or 15. A field added or removed must
    // change it too.
    structure::CampiScrittura campo(norvi_ ? 15 : 16);
    campo(QStringLiteral("Tab_Progressivo"), Variant(vb::Val(TxtCodice->text())));
    campo(QStringLiteral("Tab_Ente"), CodiceEnte);
    campo(QStringLiteral("Tab_Dipartimento"), CodiceDipartimento);
    campo(QStringLiteral("Tab_Ufficio"), CodiceUfficio);
    // Dates are shown through dataGiornoMese and written through dataMeseGiorno, so a new date
    // field needs both conversions.
    campo(QStringLiteral("Tab_DataInizio"), structure::dataMeseGiorno(TxtDataI->text()));
    campo(QStringLiteral("Tab_Titolo"), vb::Trim(TxtTitolo->text()));
    campo(QStringLiteral("Tab_Componente"), vb::Trim(txtNome->text()));
    campo(QStringLiteral("Tab_Qualifica"), txtQualifica->text());
    campo(QStringLiteral("Tab_DataFine"), structure::dataMeseGiorno(txtDataF->text()));
    campo(QStringLiteral("Tab_PostaElettronica"), vb::Trim(TxtPosta->text()));
    campo(QStringLiteral("Tab_Telefono"), vb::Trim(TxtTel->text()));
    campo(QStringLiteral("Tab_Fax"), vb::Trim(TxtFax->text()));
    campo(QStringLiteral("Tab_IdUser"), vb::Trim(TxtUser->text()));
    if (CmbSN)
        campo(QStringLiteral("Tab_FlagAssegnazione"), CmbSN->text());
    campo(QStringLiteral("tab_CodOper"), gOperatore.Codice);
    campo(QStringLiteral("tab_DatOper"), structure::oggiMeseGiorno());
    // Set after a new number has reached TxtCodice; earlier, the condition would be built from an
    // empty box and name number 0.
    gCondizione = condizione();
    if (!structure::scriviTabella(QStringLiteral("Tab_UfficiComponenti"), NuovoComponente ? QStringLiteral("A") : QStringLiteral("R"),
                                  campo.valori))
        return;
    fineModifica();
}

// Looks for uses first, so a component in use is refused before the user is asked anything. When
// either call returns false, the component stays open for editing.
void FrmComponenti::Cancella()
{
    if (!structure::nonUsato(structure::lettureUsoComponente(CodiceEnte, CodiceUfficio, TxtCodice->text()),
                             QStringLiteral("Non è possibile cancellare il componente corrente. Esso è già stato utilizzato in "
                                            "altre operazioni di registrazione.")))
        return;
    gCondizione = condizione();
    if (!structure::cancellaDopoDomanda(QStringLiteral("Tab_UfficiComponenti"),
                                        QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice componente Corrente")))
        return;
    fineModifica();
}

// Common end of a save and a delete. It reloads the list, so an added, renamed or deleted
// component shows as it now is, and clears NuovoComponente so that the next save of a loaded row
// does not count as an addition.
void FrmComponenti::fineModifica()
{
    SvuotaCampi();
    CaricaFlex();
    NuovoComponente = false;
    PicCampi->setEnabled(false);
    LwComponenti->setEnabled(true);
    AbilitaBott(QStringLiteral("ESCI;NUOVO"));
    ScriviStato(QStringLiteral("Gestione Anagrafiche componenti"), 0);
}

} // namespace velmo::legacy
