/*
 * Shows the diary entries in a list and lets the operator add, change or delete one through the
 * generic data server. Commands meet in ELABORABOTT, keyed by a button's caption in capitals or by
 * "VARIAZIONE" after a double click on the list. NuovaScadenza tells an insert from a rewrite, and
 * caricata_ holds the key of the row loaded for a change or delete. Department and office codes
 * are looked up through decod_, which shares the one hidden list ListDecod. A successful write
 * ends in dopoScrittura, which reloads the list and returns to browsing.
 */
#include "deadlines/frmscadenzario.h"

#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/updatetabella.h"
#include "deadlines/scadenze_regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::deadlines {

using core::gOperatore;

namespace scadenzario_impl {

const QString TabellaDiario = QStringLiteral("Tab_Scadenzario");
// The tags tell decod_ which lookup is meant. lasciaLista compares them as numbers, so they must
// stay numeric and different.
const QString TagDipartimento = QStringLiteral("1");
const QString TagUfficio = QStringLiteral("2");
// The buttons enabled in each state, separated by semicolons. Each word must equal a button
// caption in capitals, or AbilitaBott leaves that button off.
const QString Consultazione = QStringLiteral("ESCI;NUOVO");
const QString Inserimento = QStringLiteral("ESCI;REGISTRA;ANNULLA");
const QString Variazione = QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA");

// Changes the caller's key code in place: 97 (a) becomes 65 (A), while 13, digits and letters
// outside ASCII stay as they are.
void maiuscole(int& keyAscii)
{
    const QChar c(keyAscii);
    if (c.isLetter() && c.unicode() < 128)
        keyAscii = c.toUpper().unicode();
}

} // namespace scadenzario_impl

using namespace scadenzario_impl;

// Builds the controls, then the lookups that need their pointers, then the connections. No rows
// are read here; the list is first loaded by Form_Activate.
FrmScadenzario::FrmScadenzario() : ui::Form(NomeFrmScadenzario)
{
    setCaption(scadenzario::Titolo);
    setKeyPreview(true);
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    auto* titolo = new ui::Label(QString(), QStringLiteral("SCADENZARIO ATTIVITA'"), this);
    QFont grande = titolo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral(" Dettaglio Scadenza"), this);
    // The labels keep a number because the layout and Form_Load reach them by index; 9 is the
    // office label.
    auto etichetta = [&](int i, const QString& t) { return Label.add(i, new ui::Label(QString(), t, Frame1)); };
    auto descrizione = [&](const QString& nome) {
        auto* l = new ui::Label(nome, QString(), Frame1);
        l->setBorderStyle(1);
        return l;
    };
    etichetta(1, QStringLiteral("Data"));
    TxtData = new ui::TextBox(QStringLiteral("TxtData"), Frame1);
    TxtData->setMaxLength(10);
    TxtData->setFixedWidth(carattere * 7);
    etichetta(2, QStringLiteral("Ora"));
    TxtOra = new ui::TextBox(QStringLiteral("TxtOra"), Frame1);
    TxtOra->setMaxLength(5);
    TxtOra->setFixedWidth(carattere * 4);
    Codice = new ui::TextBox(QStringLiteral("Codice"), Frame1);
    // Given by the form when an entry is begun: it names the row, it is never typed.
    Codice->setLocked(true);
    Codice->setFixedWidth(carattere * 10);
    etichetta(8, QStringLiteral("Dipartimento"));
    CodSedeRic = new ui::TextBox(QStringLiteral("CodSedeRic"), Frame1);
    CodSedeRic->setMaxLength(5);
    CodSedeRic->setFixedWidth(carattere * 5);
    DescSedeRic = descrizione(QStringLiteral("DescSedeRic"));
    etichetta(9, QStringLiteral("Ufficio "));
    CodUfficio = new ui::TextBox(QStringLiteral("CodUfficio"), Frame1);
    CodUfficio->setMaxLength(5);
    CodUfficio->setFixedWidth(carattere * 5);
    DescUfficio = descrizione(QStringLiteral("DescUfficio"));
    etichetta(10, QStringLiteral("Oggetto"));
    TxtOggetto = new ui::TextArea(QStringLiteral("TxtOggetto"), Frame1);
    TxtOggetto->setMaxLength(255);
    TxtOggetto->setFixedHeight(fontMetrics().lineSpacing() * 3 + 10);
    etichetta(11, QStringLiteral("Annotazioni"));
    TxtNote = new ui::TextArea(QStringLiteral("TxtNote"), Frame1);
    TxtNote->setMaxLength(255);
    TxtNote->setFixedHeight(fontMetrics().lineSpacing() * 3 + 10);
    auto* g = new QGridLayout(Frame1);
    auto* quando = new QHBoxLayout;
    quando->addWidget(TxtData);
    quando->addWidget(Label(2));
    quando->addWidget(TxtOra);
    quando->addStretch(1);
    quando->addWidget(Codice);
    g->addWidget(Label(1), 0, 0);
    g->addLayout(quando, 0, 1, 1, 2);
    g->addWidget(Label(8), 1, 0);
    g->addWidget(CodSedeRic, 1, 1);
    g->addWidget(DescSedeRic, 1, 2);
    g->addWidget(Label(9), 2, 0);
    g->addWidget(CodUfficio, 2, 1);
    g->addWidget(DescUfficio, 2, 2);
    g->addWidget(Label(10), 3, 0, Qt::AlignTop);
    g->addWidget(TxtOggetto, 3, 1, 1, 2);
    g->addWidget(Label(11), 4, 0, Qt::AlignTop);
    g->addWidget(TxtNote, 4, 1, 1, 2);
    g->setColumnStretch(2, 1);

    LwScadenze = new ui::ListView(QStringLiteral("LwScadenze"), this);
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    ListDecod->setFont(QFont(QStringLiteral("Courier New")));
    ListDecod->setVisible(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    // The captions double as command keys: "Registra" in capitals is what ELABORABOTT tests and
    // what the state lists name, so a caption cannot change alone. Buttons count from 1 and this
    // array from 0.
    const char* titoli[] = {"Esci", "Nuovo", "Registra", "Cancella", "Annulla"};
    for (int i = 1; i <= 5; ++i)
        pulsanti->addWidget(Bottoni.add(i, new ui::CommandButton(QString(), QString::fromLatin1(titoli[i - 1]), this)));

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(titolo);
    tutto->addWidget(LwScadenze, 1);
    tutto->addWidget(Frame1);
    tutto->addLayout(pulsanti);
    resize(ui::twipsToPixels(9800), ui::twipsToPixels(7600));

    decod_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    decod_->registra({TagDipartimento, CodSedeRic, DescSedeRic, {3, 50}, 1.0, 6, true, nullptr});
    decod_->registra({TagUfficio, CodUfficio, DescUfficio, {3, 50}, 1.0, 6, true, nullptr});

    Bottoni.connect(&ui::CommandButton::Click, this, &FrmScadenzario::Bottoni_Click);
    connect(LwScadenze, &ui::ListView::DblClick, this, &FrmScadenzario::LwScadenze_DblClick);
    connect(CodSedeRic, &ui::TextBox::KeyPress, this, &FrmScadenzario::CodSedeRic_KeyPress);
    connect(CodUfficio, &ui::TextBox::KeyPress, this, &FrmScadenzario::CodUfficio_KeyPress);
    // A double click on a code box acts as Enter. The handler takes the key by reference, so it
    // needs a variable and not a plain 13.
    connect(CodSedeRic, &ui::TextBox::DblClick, this, [this] {
        int invio = 13;
        CodSedeRic_KeyPress(invio);
    });
    connect(CodUfficio, &ui::TextBox::DblClick, this, [this] {
        int invio = 13;
        CodUfficio_KeyPress(invio);
    });
    connect(CodSedeRic, &ui::TextBox::Change, this, &FrmScadenzario::CodSedeRic_Change);
    connect(CodUfficio, &ui::TextBox::Change, this, &FrmScadenzario::CodUfficio_Change);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FrmScadenzario::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FrmScadenzario::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FrmScadenzario::ListDecod_LostFocus);
}

// ---------------------------------------------------------------- life cycle

void FrmScadenzario::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { core::gBarra.TastiAttivi = Consultazione; });
    p.passo([&] {
        Frame1->setEnabled(false);
        LwScadenze->setEnabled(true);
        if (core::gParametri.CodiceASL == u"391")
            Label(9)->setCaption(QStringLiteral("U. Operativa"));
    });
}

void FrmScadenzario::Form_Activate()
{
    // A form can be activated many times. Without this flag each return to it would reload the
    // list and set the buttons back to browsing, even in the middle of an entry.
    if (primaAttivazioneFatta_)
        return;
    primaAttivazioneFatta_ = true;
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { AbilitaBott(Consultazione); });
    p.passo([&] { core::ScriviStato(scadenzario::Titolo, 0); });
    p.passo([&] { CaricaFlex(); });
}

void FrmScadenzario::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

void FrmScadenzario::Form_KeyPress(int& keyAscii)
{
    // Only Esc (27) matters here. Key preview, set in the constructor, lets the form see it while
    // a control has the focus.
    if (keyAscii != 27)
        return;
    core::Procedura p(objectName(), QStringLiteral("Form_KeyPress"));
    p.passo([&] { lasciaLista(); });
}

void FrmScadenzario::lasciaLista()
{
    // Esc and the list's loss of focus both lead here, so with the list already hidden there is
    // nothing to undo and the description must stay.
    if (!decod_->mostrata())
        return;
    // Left without a choice: the typed code stays, only its description goes.
    const bool dipartimento = vb::Val(ListDecod->tag()) == vb::Val(TagDipartimento);
    // The tag was read before hiding, so the label to blank does not depend on what nascondi does
    // to the list.
    decod_->nascondi();
    (dipartimento ? DescSedeRic : DescUfficio)->setCaption(QString());
}

// ---------------------------------------------------------------- commands

void FrmScadenzario::AbilitaBott(const QString& tasti)
{
    // Whole words are compared: "ESCI;NUOVO" turns buttons 1 and 2 on and 3 to 5 off.
    const QStringList chiavi = tasti.split(QLatin1Char(';'));
    for (int i = 1; i <= 5; ++i)
        Bottoni(i)->setEnabled(chiavi.contains(Bottoni(i)->text().toUpper()));
}

void FrmScadenzario::Bottoni_Click(int index)
{
    ELABORABOTT(Bottoni(index)->text().toUpper());
}

// Moves the form between browsing (list on, detail frame off) and editing a new or loaded entry
// (list off, frame on). Turning the list off keeps another row from being opened over unsaved
// texts. A key that matches no branch does nothing.
void FrmScadenzario::ELABORABOTT(const QString& key)
{
    core::Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (key == u"ESCI") {
            Unload();
        } else if (key == u"NUOVO") {
            Frame1->setEnabled(true);
            SvuotaCampi();
            LwScadenze->setEnabled(false);
            caricata_ = {};
            // A provisional value: registra replaces it with the one progressivoNuovo finds from
            // its first 12 characters.
            Codice->setText(progressivoDiario(clock::now()));
            CodSedeRic->setLocked(false);
            CodUfficio->setLocked(false);
            // The department must be set before the office, because CodSedeRic_Change empties the
            // office box.
            CodSedeRic->setText(gOperatore.Dipartimento);
            CodUfficio->setText(gOperatore.Ufficio);
            // Runs both lookups as if Enter had been pressed in each box. The key is set to 13
            // again because the first handler received it by reference.
            int invio = 13;
            CodSedeRic_KeyPress(invio);
            invio = 13;
            CodUfficio_KeyPress(invio);
            TxtData->setFocus();
            NuovaScadenza = true;
            AbilitaBott(Inserimento);
            core::ScriviStato(scadenzario::Titolo, 0);
        } else if (key == u"REGISTRA") {
            registra();
        } else if (key == u"VARIAZIONE") {
            AbilitaBott(Variazione);
            LwScadenze->setEnabled(false);
            Frame1->setEnabled(true);
            // Department and office are part of the key that finds the row, so they are locked
            // while an existing entry is changed.
            CodSedeRic->setLocked(true);
            CodUfficio->setLocked(true);
            TxtData->setFocus();
        } else if (key == u"CANCELLA") {
            cancella();
        } else if (key == u"ANNULLA") {
            SvuotaCampi();
            NuovaScadenza = false;
            LwScadenze->setEnabled(true);
            Frame1->setEnabled(false);
            AbilitaBott(Consultazione);
            core::ScriviStato(scadenzario::Titolo, 0);
        }
    });
}

// The common end of registra and cancella, called only after status 0. The list is read again to
// show the change, and caricata_ is emptied because its row may be gone or rewritten.
void FrmScadenzario::dopoScrittura()
{
    SvuotaCampi();
    CaricaFlex();
    NuovaScadenza = false;
    caricata_ = {};
    Frame1->setEnabled(false);
    LwScadenze->setEnabled(true);
    AbilitaBott(Consultazione);
    core::ScriviStato(scadenzario::Titolo, 0);
}

std::optional<QString> FrmScadenzario::progressivoNuovo()
{
    // Two entries begun in the same minute for one office: the second takes the next
    // free progressive of that minute (the unique key refuses a progressive taken anyway).
    const QString base = vb::Left(Codice->text(), 12);
    // One progressive per row; an answer without rows leaves presi empty.
    const Variant r = core::leggiRighe(istruzioneProgressivi(gOperatore.Ente, CodSedeRic->text(), CodUfficio->text(), base));
    QStringList presi;
    if (core::haRighe(r))
        for (int j = r.lbound(2); j <= r.ubound(2); ++j)
            presi << r.at(r.lbound(1), j).text();
    return progressivoLibero(base, presi);
}

Variant FrmScadenzario::campi(const Chiave& k) const
{
    // Ten rows and a spare: a rewrite leaves the last row of the array out.
    Variant c = Variant::array2(0, 10, 0, 1);
    // Call this only after Ctrl_Formale has passed, since the date is dereferenced without a test.
    // The key parts come from k and not from the boxes, so a rewrite keeps the key the row was
    // loaded with. The ten pairs fill rows 0 to 9 and row 10 stays unset.
    const std::pair<const char*, QString> righe[] = {
        {"Tab_DataOraRegistrazione", k.progressivo},
        {"Tab_Ente", gOperatore.Ente},
        {"Tab_Dipartimento", k.dipartimento},
        {"Tab_Ufficio", k.ufficio},
        {"Tab_DataScadenza", dataDigitata(TxtData->text())->toString(QStringLiteral("MM/dd/yyyy"))},
        {"Tab_OraScadenza", oraDiario(TxtOra->text()).value_or(QString())},
        {"Tab_Oggetto", vb::Trim(TxtOggetto->text())},
        {"Tab_Annotazioni", vb::Trim(TxtNote->text())},
        {"Tab_CodOper", gOperatore.Codice},
        {"Tab_DatOper", clock::now().date().toString(QStringLiteral("MM/dd/yyyy"))}};
    int i = 0;
    for (const auto& [nome, valore] : righe) {
        c(i, 0) = QString::fromLatin1(nome);
        c(i, 1) = valore;
        ++i;
    }
    return c;
}

void FrmScadenzario::registra()
{
    if (!Ctrl_Formale())
        return;
    core::ScriviStato(QStringLiteral("REGISTRAZIONE SCADENZARIO DEL PROTOCOLLO"), 1);
    // A change keeps the loaded key; a new entry takes the department and office from the boxes
    // and a progressive chosen just before the write.
    Chiave k = caricata_;
    if (NuovaScadenza) {
        const std::optional<QString> progressivo = progressivoNuovo();
        if (!progressivo) {
            ui::msgBox(scadenzario::MsgProgressivi, ui::Buttons::Ok);
            return;
        }
        Codice->setText(*progressivo);
        k = {CodSedeRic->text(), CodUfficio->text(), *progressivo};
    }
    // All four parts, ente, department, office and progressive, go into the filter, so that a
    // rewrite is aimed at this entry alone.
    core::gCondizione = filtroDiario(gOperatore.Ente, k.dipartimento, k.ufficio, k.progressivo);
    core::gEsitoUpdate = core::Update_Tabella(core::gDBProtocollo, QStringLiteral("PROTOCOLLO"), TabellaDiario,
                                              NuovaScadenza ? QStringLiteral("A") : QStringLiteral("R"),
                                              core::gCondizione, campi(k), true, 2, core::gSrvGenerale.ProgID,
                                              core::gSrvGenerale.Oggetto);
    if (core::gEsitoUpdate.at(core::gEsitoUpdate.lbound()).number() != 0)
        return;
    dopoScrittura();
}

void FrmScadenzario::cancella()
{
    if (ui::msgBox(scadenzario::Conferma, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
        return;
    // The key is that of the row as loaded, whatever the boxes show. A delete writes no values, so
    // an empty Variant stands in for the fields.
    core::gCondizione = filtroDiario(gOperatore.Ente, caricata_.dipartimento, caricata_.ufficio, caricata_.progressivo);
    core::gEsitoUpdate = core::Update_Tabella(core::gDBProtocollo, QStringLiteral("PROTOCOLLO"), TabellaDiario,
                                              QStringLiteral("C"), core::gCondizione, Variant(), true, 2,
                                              core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    if (core::gEsitoUpdate.at(core::gEsitoUpdate.lbound()).number() != 0) {
        ui::msgBox(scadenzario::MsgCancellazione, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    dopoScrittura();
}

// Stops at the first check that fails, with its message and the focus on the field concerned. The
// department is verified before the office, which is looked up within it. Both descriptions are
// refreshed on the way, so they are right even when Enter was not pressed in the boxes.
bool FrmScadenzario::Ctrl_Formale()
{
    core::Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    // A return inside the lambda leaves only the step, not the method. The verdict therefore
    // travels in esito, which turns true after the last check.
    bool esito = false;
    p.passo([&] {
        auto rifiuta = [&](const QString& m, QWidget* fuoco) {
            ui::msgBox(m, ui::Buttons::Ok);
            fuoco->setFocus();
        };
        const std::optional<QDate> data = dataDigitata(TxtData->text());
        if (!data)
            return rifiuta(scadenzario::MsgData, TxtData);
        // This holds for changes too: an entry due today cannot be saved again without a later
        // date.
        if (aaaammgg(*data) <= aaaammgg(clock::now().date()))
            return rifiuta(scadenzario::MsgOggi, TxtData);
        const std::optional<QString> ora = oraDiario(TxtOra->text());
        if (!ora)
            return rifiuta(scadenzario::MsgOra, TxtOra);
        if (vb::Trim(CodSedeRic->text()).isEmpty())
            return rifiuta(scadenzario::MsgDipartimento, CodSedeRic);
        const Variant dip = core::leggiRiga(istruzioneDipartimentoDiario(gOperatore.Ente, CodSedeRic->text(), NuovaScadenza, false));
        if (!dip.isArray())
            return rifiuta(scadenzario::MsgDipartimentoInesistente, CodSedeRic);
        DescSedeRic->setCaption(dip.at(dip.lbound() + 1).text());
        if (vb::Trim(CodUfficio->text()).isEmpty())
            return rifiuta(scadenzario::MsgUfficio, CodUfficio);
        const Variant uff = core::leggiRiga(
            istruzioneUfficioDiario(gOperatore.Ente, CodSedeRic->text(), CodUfficio->text(), NuovaScadenza, false));
        if (!uff.isArray())
            return rifiuta(scadenzario::MsgUfficioInesistente, CodUfficio);
        DescUfficio->setCaption(uff.at(uff.lbound() + 1).text());
        if (vb::Trim(TxtOggetto->text()).isEmpty())
            return rifiuta(scadenzario::MsgOggetto, TxtOggetto);
        // Only a new entry is compared with those stored; a change that keeps its date and time
        // could find its own row.
        if (NuovaScadenza) {
            const Variant doppia =
                core::leggiRiga(istruzioneDoppione(gOperatore.Ente, CodSedeRic->text(), CodUfficio->text(), *data, *ora));
            if (doppia.isArray())
                return rifiuta(scadenzario::MsgDoppione + doppia.at(doppia.lbound()).text(), TxtData);
        }
        esito = true;
    });
    return esito;
}

void FrmScadenzario::SvuotaCampi()
{
    core::Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] {
        Codice->clear();
        TxtData->clear();
        TxtOra->clear();
        // Through CodSedeRic_Change this can also empty the office and both descriptions; the
        // lines below do not rely on that signal.
        CodSedeRic->clear();
        DescSedeRic->setCaption(QString());
        CodUfficio->clear();
        DescUfficio->setCaption(QString());
        TxtOggetto->setText(QString());
        TxtNote->setText(QString());
    });
}

void FrmScadenzario::CaricaFlex()
{
    core::Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        // Three parallel lists with one part for each of the five columns, so a new column needs a
        // part in all of them. LwScadenze_DblClick reads the columns by position: 0 progressive, 1
        // date, 3 department, 4 office.
        Variant formati = vb::Split(QStringLiteral("A;dd/mm/yyyy;A;A;A"), QStringLiteral(";"));
        Variant intestazioni = vb::Split(QStringLiteral("Progressivo;Data Scadenza;Oggetto;Dipart.;Ufficio"),
                                         QStringLiteral(";"));
        Variant larghezze = vb::Split(QStringLiteral("15;12;60;8;8"), QStringLiteral(";"));
        core::CaricaLWDaQuery(*LwScadenze, core::gDBProtocollo, istruzioneDiario(gOperatore.Ente, clock::now().date()),
                              formati, false, intestazioni, larghezze, QStringLiteral("PROTOCOLLO"), 2,
                              core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    });
}

void FrmScadenzario::LwScadenze_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("LwScadenze_DblClick"));
    p.passo([&] {
        const ui::ListItem* it = core::RigaScelta(*LwScadenze);
        if (!it)
            return;
        // The entry is read again from the server, not copied from the list. If the date does not
        // parse, no read is made and the empty Variant takes the same path as a missing row.
        const std::optional<QDate> scadenza = dataDigitata(it->subItem(1));
        const Variant r = scadenza ? core::leggiRiga(istruzioneVoceDiario(gOperatore.Ente, it->text(), *scadenza,
                                                                           it->subItem(3), it->subItem(4)))
                                   : Variant();
        // Nine fields are needed, c(0) to c(8), so the upper bound must lie at least 8 above the
        // lower one.
        if (!r.isArray() || r.ubound() - r.lbound() < 8) {
            // Deleted meanwhile from another workstation, or its office no longer there.
            ui::msgBox(scadenzario::MsgSparita, ui::Buttons::Ok);
            CaricaFlex();
            return;
        }
        const int b = r.lbound();
        auto c = [&](int i) { return r.at(b + i).text(); };
        Codice->setText(c(0));
        TxtData->setText(dataBreve(r.at(b + 1)));
        TxtOra->setText(c(2));
        // Setting the department can fire CodSedeRic_Change, which empties the office and both
        // descriptions. Those must therefore be written after it, and likewise the office
        // description after the office code.
        CodSedeRic->setText(c(3));
        DescSedeRic->setCaption(c(4));
        CodUfficio->setText(c(5));
        DescUfficio->setCaption(c(6));
        TxtOggetto->setText(c(7));
        TxtNote->setText(c(8));
        // The order is department, office, progressive, as in registra.
        caricata_ = {c(3), c(5), c(0)};
        NuovaScadenza = false;
    });
    if (!caricata_.progressivo.isEmpty())
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
}

// ---------------------------------------------------------------- lookups

void FrmScadenzario::CodSedeRic_KeyPress(int& keyAscii)
{
    maiuscole(keyAscii);
    if (keyAscii != 13)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodSedeRic_KeyPress"));
    p.passo([&] {
        const QString testo = CodSedeRic->text();
        // The first statement is read at once, the second only if decodifica calls the lambda.
        decod_->decodifica(
            TagDipartimento,
            core::leggiRighe(istruzioneDipartimentoDiario(gOperatore.Ente, testo, NuovaScadenza, false)),
            [&] { return core::leggiRighe(istruzioneDipartimentoDiario(gOperatore.Ente, testo, NuovaScadenza, true)); });
    });
}

void FrmScadenzario::CodUfficio_KeyPress(int& keyAscii)
{
    maiuscole(keyAscii);
    if (keyAscii != 13)
        return;
    core::Procedura p(objectName(), QStringLiteral("CodUfficio_KeyPress"));
    p.passo([&] {
        const QString testo = CodUfficio->text();
        // The office is searched within the department now in its box.
        const QString dip = CodSedeRic->text();
        decod_->decodifica(
            TagUfficio, core::leggiRighe(istruzioneUfficioDiario(gOperatore.Ente, dip, testo, NuovaScadenza, false)),
            [&] { return core::leggiRighe(istruzioneUfficioDiario(gOperatore.Ente, dip, testo, NuovaScadenza, true)); });
    });
}

// An office is looked up within a department, so a new department text makes the office and both
// descriptions stale. Code that sets both boxes must write the department first.
void FrmScadenzario::CodSedeRic_Change()
{
    DescSedeRic->setCaption(QString());
    CodUfficio->clear();
    DescUfficio->setCaption(QString());
}

void FrmScadenzario::CodUfficio_Change()
{
    DescUfficio->setCaption(QString());
}

void FrmScadenzario::ListDecod_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("listdecod_dblClick"));
    p.passo([&] { decod_->scegli(); });
}

void FrmScadenzario::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii == 13)
        ListDecod_DblClick();
}

void FrmScadenzario::ListDecod_LostFocus()
{
    core::Procedura p(objectName(), QStringLiteral("listdecod_LostFocus"));
    // Moving away from the list counts as leaving it without a choice, just like Esc.
    p.passo([&] { lasciaLista(); });
}

} // namespace velmo::deadlines
