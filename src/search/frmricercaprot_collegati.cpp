// The linking panel of FrmRicercaProt: the administrative acts linked to the registration
// shown, added, rewritten and removed one row at a time in Tab_DocumentiCollegati through
// the table writer of the generic data server.

#include "search/frmricercaprot.h"

#include "core/barra.h"
#include "core/cursore.h"
#include "core/gestionedb.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "search/collegati_regole.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::search {

using core::gOperatore;
using core::haRighe;

// Builds the panel hidden, then the decoder, then the signal connections, in that order because
// the later parts use the controls made earlier. It must run before the window gets its first
// resize event, since resizeEvent reads PicCollegati without testing it. The widgets have Qt
// parents, which own and delete them.
void FrmRicercaProt::costruisciCollegati()
{
    PicCollegati = new ui::PictureBox(QStringLiteral("PicCollegati"), this);
    PicCollegati->setAutoFillBackground(true);
    PicCollegati->setFrameShape(QFrame::Box);
    auto* colonna = new QVBoxLayout(PicCollegati);
    Label4 = new ui::Label(QStringLiteral("Label4"), collegati::Titolo, PicCollegati);
    QFont grassetto = Label4->font();
    grassetto.setBold(true);
    Label4->setFont(grassetto);
    colonna->addWidget(Label4);

    LWCollegati = new ui::ListView(QStringLiteral("LWCollegati"), PicCollegati);
    LWCollegati->columnHeaders().add(QString(), QStringLiteral("Tipo Documento"), 3500);
    LWCollegati->columnHeaders().add(QString(), QStringLiteral("Numero"), 1800);
    LWCollegati->columnHeaders().add(QString(), QStringLiteral("Data "), 1500);
    LWCollegati->setMinimumHeight(70);
    colonna->addWidget(LWCollegati, 1);

    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral("Dettaglio del Provvedimento "), PicCollegati);
    auto* g = new QGridLayout(Frame3);
    // A bordered label for a value the program writes, such as the name that belongs to a code.
    const auto valore = [&](const QString& nome) {
        auto* l = new ui::Label(nome, QString(), Frame3);
        l->setBorderStyle(1);
        return l;
    };
    const auto etichetta = [&](const char* testo) { return new ui::Label(QString(), QString::fromUtf8(testo), Frame3); };
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    C_CodTipoDoc = new ui::TextBox(QStringLiteral("C_CodTipoDoc"), Frame3);
    C_DescTipoDoc = valore(QStringLiteral("C_DescTipoDoc"));
    NumeroDoc = new ui::TextBox(QStringLiteral("NumeroDoc"), Frame3);
    NumeroDoc->setMaxLength(20);
    DataDoc = new ui::TextBox(QStringLiteral("DataDoc"), Frame3);
    DataDoc->setMaxLength(10);
    c_Cod_Dipart = new ui::TextBox(QStringLiteral("c_Cod_Dipart"), Frame3);
    c_descdipart = valore(QStringLiteral("c_descdipart"));
    C_CodUfficio = new ui::TextBox(QStringLiteral("C_CodUfficio"), Frame3);
    C_DescUfficio = valore(QStringLiteral("C_DescUfficio"));
    Label10 = new ui::Label(QStringLiteral("Label10"), QStringLiteral("Ufficio"), Frame3);
    C_Oggetto = new ui::TextArea(QStringLiteral("C_Oggetto"), Frame3);
    C_Oggetto->setMaxLength(255);
    C_Oggetto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    C_Oggetto->setFixedHeight(40);
    Annotazioni = new ui::TextArea(QStringLiteral("Annotazioni"), Frame3);
    Annotazioni->setMaxLength(255);
    Annotazioni->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Annotazioni->setFixedHeight(40);
    FlagNuovo = new ui::Label(QStringLiteral("FlagNuovo"), QString(), Frame3);
    // Widths are given in multiples of the letter W, so the fields follow the window's font
    // instead of a fixed pixel size.
    for (ui::TextBox* t : {C_CodTipoDoc, c_Cod_Dipart, C_CodUfficio})
        t->setFixedWidth(carattere * 6);
    NumeroDoc->setFixedWidth(carattere * 12);
    DataDoc->setFixedWidth(carattere * 7);

    // Puts the widgets side by side and gives the spare width to the one at position allunga,
    // counted from 0. In the first row below, 1 is C_DescTipoDoc, so the description grows while
    // the code, number and date keep their size.
    const auto riga = [](std::initializer_list<QWidget*> w, int allunga) {
        auto* h = new QHBoxLayout;
        int i = 0;
        for (QWidget* x : w)
            h->addWidget(x, i++ == allunga ? 1 : 0);
        return h;
    };
    g->addWidget(etichetta("Tipo "), 0, 0);
    g->addLayout(riga({C_CodTipoDoc, C_DescTipoDoc, etichetta("Numero"), NumeroDoc, etichetta("del"), DataDoc, FlagNuovo}, 1),
                 0, 1);
    g->addWidget(etichetta("Dipartimento"), 1, 0);
    g->addLayout(riga({c_Cod_Dipart, c_descdipart}, 1), 1, 1);
    g->addWidget(Label10, 2, 0);
    g->addLayout(riga({C_CodUfficio, C_DescUfficio}, 1), 2, 1);
    g->addWidget(etichetta("Oggetto"), 3, 0);
    g->addWidget(C_Oggetto, 3, 1);
    g->addWidget(etichetta("Note Ulteriori"), 4, 0);
    g->addWidget(Annotazioni, 4, 1);
    g->setColumnStretch(1, 1);
    colonna->addWidget(Frame3);

    auto* pulsanti = new QHBoxLayout;
    const char* titoli[] = {"Registra", "Cancella", "Esci", "Nuovo"};
    // The buttons appear as Nuovo, Registra, Cancella, Esci, but each keeps its enum value as
    // index, so Bottoni_Click does not depend on the order on screen.
    for (int i : {3, 0, 1, 2})
        pulsanti->addWidget(Bottoni.add(i, new ui::CommandButton(QString(), QString::fromLatin1(titoli[i]), PicCollegati)));
    pulsanti->addStretch(1);
    colonna->addLayout(pulsanti);
    PicCollegati->setVisible(false);

    // The list is a child of the window, not of PicCollegati, so hiding the panel does not hide
    // it; chiudiCollegati has to do that through decodAtti_.
    ListDecod1 = new ui::ListBox(QStringLiteral("ListDecod1"), this);
    ListDecod1->setFont(QFont(QStringLiteral("Courier New")));
    ListDecod1->setVisible(false);
    decodAtti_ = std::make_unique<core::ListaDecodifica>(ListDecod1, this);
    using C = core::ListaDecodifica::Campo;
    // The tag is the text form of the number that cercaAtto receives. A tag changed here must
    // change there too, and ListDecod1_LostFocus compares with "53".
    const auto campo = [](const QString& tag, ui::TextBox* codice, ui::Label* descrizione, core::FormatoRiga f) {
        C c{tag, codice, descrizione, f, 1.0, 10, true, {}};
        return c;
    };
    // A pick writes the first 40 characters of the description into the label.
    decodAtti_->registra(campo(QStringLiteral("51"), C_CodTipoDoc, C_DescTipoDoc, {3, 50, false, false, false, 40}));
    decodAtti_->registra(campo(QStringLiteral("52"), C_CodUfficio, C_DescUfficio, {5, 50, false, false, false, 40}));
    decodAtti_->registra(campo(QStringLiteral("53"), c_Cod_Dipart, c_descdipart, {5, 60, false, false, false, 40}));

    Bottoni.connect(&ui::CommandButton::Click, this, &FrmRicercaProt::Bottoni_Click);
    connect(LWCollegati, &ui::ListView::DblClick, this, &FrmRicercaProt::LWCollegati_DblClick);
    connect(LWCollegati, &ui::ListView::ColumnClick, this, &FrmRicercaProt::LWCollegati_ColumnClick);
    connect(ListDecod1, &ui::ListBox::DblClick, this, &FrmRicercaProt::ListDecod1_DblClick);
    connect(ListDecod1, &ui::ListBox::LostFocus, this, &FrmRicercaProt::ListDecod1_LostFocus);
    // From here on, writing a department or office code by program can clear the names as well.
    // Code that fills the entry must therefore write a code before its name.
    connect(c_Cod_Dipart, &ui::TextBox::Change, this, &FrmRicercaProt::c_Cod_Dipart_Change);
    connect(C_CodUfficio, &ui::TextBox::Change, this, &FrmRicercaProt::C_CodUfficio_Change);
    const std::pair<ui::TextBox*, void (FrmRicercaProt::*)(int&)> campi[] = {
        {C_CodTipoDoc, &FrmRicercaProt::C_CodTipoDoc_KeyPress},
        {C_CodUfficio, &FrmRicercaProt::C_CodUfficio_KeyPress},
        {c_Cod_Dipart, &FrmRicercaProt::c_Cod_Dipart_KeyPress}};
    // A double click acts as Enter in the same field. The key goes through a local variable
    // because the handlers take it by reference and may change it.
    for (const auto& [c, gestore] : campi) {
        connect(c, &ui::TextBox::KeyPress, this, gestore);
        // The init-capture copies the handler pointer out of the structured binding, which a C++17
        // lambda cannot capture by name; the copy also outlives the loop.
        connect(c, &ui::TextBox::DblClick, this, [this, gestore = gestore] {
            int k = ui::key::Return;
            (this->*gestore)(k);
        });
    }
    // Only the act type is looked up when it is left.
    connect(C_CodTipoDoc, &ui::TextBox::Validate, this, [this](bool&) {
        // An empty type is left alone, so passing through the field starts no lookup. The flag of
        // the signal is not set, so a code that is not found does not make this handler refuse the
        // move.
        if (!vb::Trim(C_CodTipoDoc->text()).isEmpty()) {
            int k = ui::key::Return;
            C_CodTipoDoc_KeyPress(k);
        }
    });
}

// While hidden, the panel keeps its old size and ApriCollegati sets the right one on opening. The
// test is isHidden and not isVisible, so a panel already asked to show is resized even if the
// window itself is not on screen yet.
void FrmRicercaProt::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // The panel covers the whole window while it is shown.
    if (!PicCollegati->isHidden())
        PicCollegati->setGeometry(rect());
}

// "Cancellato" gives true, while "Attivo" and an empty caption give false. The comparison is
// case-sensitive.
bool FrmRicercaProt::cancellato() const
{
    return StatoProto->caption().startsWith(QLatin1Char('C'));
}

// Empties the entry, department included, but leaves FlagNuovo and the locks as they are; callers
// set those to match what comes next.
void FrmRicercaProt::svuotaAtto()
{
    for (ui::TextBox* t : {C_CodTipoDoc, NumeroDoc, DataDoc, C_CodUfficio, c_Cod_Dipart})
        t->clear();
    for (ui::Label* l : {C_DescTipoDoc, C_DescUfficio, c_descdipart})
        l->setCaption(QString());
    C_Oggetto->clear();
    Annotazioni->clear();
}

// Prepares the panel for the registration on show: title, empty entry, rights, list of acts, keys,
// and last of all the panel itself, so that it comes up already filled. It can be run again on an
// open panel to rebuild the list.
void FrmRicercaProt::ApriCollegati()
{
    core::Procedura p(objectName(), QStringLiteral("ApriCollegati"));
    const QString numero = lblNumeroProtocollo->caption();
    p.passo([&] { Label4->setCaption(collegati::Titolo + numero); });
    p.passo([&] {
        LWCollegati->listItems().clear();
        svuotaAtto();
    });
    // On a cancelled registration the acts can be looked at but not changed. Esci is left out of
    // the loop so that the panel can still be closed, and the flag becomes NO because nothing can
    // be added.
    p.passo([&] {
        const bool chiuso = cancellato();
        for (int i : {Registra, Cancella, Nuovo})
            Bottoni(i)->setEnabled(!chiuso);
        for (ui::TextBox* t : {C_CodTipoDoc, NumeroDoc, DataDoc})
            t->setLocked(chiuso);
        FlagNuovo->setCaption(chiuso ? QStringLiteral("NO") : QStringLiteral("NUOVO"));
        Frame3->setEnabled(!chiuso);
    });
    p.passo([&] {
        // The rows come back through DatiRicerca and have to be used before the next read. With no
        // rows the list stays empty, which is a normal case.
        leggi(istruzioneAttiCollegati(gOperatore.Ente, tipoScelto(), numero));
        if (!haRighe(DatiRicerca))
            return;
        const Variant& r = DatiRicerca;
        // Fields run along the first dimension and rows along the second. Both lower bounds are
        // taken from the array instead of being assumed.
        const int f = r.lbound(1);
        for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
            // The key counts from 1 whatever the array's lower bound: rows 0 to 2 get K1, K2 and
            // K3.
            ui::ListItem* it = LWCollegati->listItems().add(QStringLiteral("K") + QString::number(j - r.lbound(2) + 1),
                                                            r.at(f, j).text());
            it->setSubItem(1, r.at(f + 1, j).text());
            const Variant& data = r.at(f + 2, j);
            // Dates are written day first; a value that is not of date type is shown as its text.
            // LWCollegati_DblClick passes these same list texts to istruzioneAtto to find the act
            // again, so a change of format here affects that lookup.
            it->setSubItem(2, data.isDateType() ? vb::dataGGMMAAAA(data.toDateTime()) : data.text());
        }
    });
    p.passo([&] { pubblica(ricercaprot::TastiRisultati); });
    // The size is set first because resizeEvent skips the panel while it is hidden. Raising it
    // puts it above the window's other children.
    p.passo([&] {
        PicCollegati->setGeometry(rect());
        PicCollegati->raise();
        PicCollegati->setVisible(true);
    });
}

// Leaves the entry empty and the frame enabled, then brings the results back. The department
// fields are not in these lists; ApriCollegati empties them through svuotaAtto before the panel is
// shown again.
void FrmRicercaProt::chiudiCollegati()
{
    for (ui::TextBox* t : {C_CodTipoDoc, NumeroDoc, DataDoc, C_CodUfficio})
        t->clear();
    for (ui::Label* l : {C_DescTipoDoc, C_DescUfficio})
        l->setCaption(QString());
    C_Oggetto->clear();
    FlagNuovo->setCaption(QString());
    Annotazioni->clear();
    Frame3->setEnabled(true);
    decodAtti_->nascondi();
    LwProtocolli->setVisible(true);
    PicCollegati->setVisible(false);
}

// Reads the act again from the row's type, number and date, and loads it into the entry for
// rewriting. The list holds just those three texts, so the remaining fields have to come from the
// database.
void FrmRicercaProt::LWCollegati_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("LWCollegati_DblClick"));
    const ui::ListItem* it = LWCollegati->selectedItem();
    // A double click on an empty list or with no row selected changes nothing.
    if (LWCollegati->listItems().count() == 0 || !it)
        return;
    Variant r;
    p.passo([&] {
        // When no statement can be built the result stays empty, and the next step then leaves the
        // entry untouched.
        TestoSQL = istruzioneAtto(gOperatore.Ente, tipoScelto(), lblNumeroProtocollo->caption(), it->text(),
                                  it->subItem(1), it->subItem(2));
        r = TestoSQL.isEmpty() ? Variant() : core::leggiRiga(TestoSQL);
    });
    p.passo([&] {
        if (!r.isArray())
            return;
        // A single row comes back as a one-dimensional array, so the fields are reached by their
        // distance from its lower bound. The positions 0 to 9 must follow the column order of
        // istruzioneAtto.
        const int b = r.lbound();
        const auto c = [&](int i) { return r.at(b + i).text(); };
        C_CodTipoDoc->setText(c(0));
        C_DescTipoDoc->setCaption(c(1));
        NumeroDoc->setText(c(2));
        const Variant& data = r.at(b + 3);
        // A date value is written day first. Text that dataAtto can read is brought to the same
        // form, and other text is shown as it stands instead of being lost.
        DataDoc->setText(data.isDateType() ? vb::dataGGMMAAAA(data.toDateTime())
                                           : (dataAtto(c(3)) ? dataAtto(c(3))->toString(QStringLiteral("dd/MM/yyyy")) : c(3)));
        C_Oggetto->setText(c(4));
        Annotazioni->setText(c(7));
        // The department first: its change empties the office.
        c_Cod_Dipart->setText(c(8));
        // Names are written after their codes, because the Change handlers of the two code fields
        // empty them.
        c_descdipart->setCaption(c(9));
        C_CodUfficio->setText(c(5));
        C_DescUfficio->setCaption(c(6));
        // With NO, Registra rewrites this row instead of adding one. Type, number and date are
        // then locked, because they are what the act is looked up by.
        FlagNuovo->setCaption(QStringLiteral("NO"));
        for (ui::TextBox* t : {C_CodTipoDoc, NumeroDoc, DataDoc})
            t->setLocked(true);
    });
    // Setting the frame again here keeps the entry closed to changes when the registration is
    // cancelled.
    p.passo([&] { Frame3->setEnabled(!cancellato()); });
}

void FrmRicercaProt::LWCollegati_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*LWCollegati, header);
}

namespace ricercaprot_collegati {

// Copies the fields as typed, with no trimming or checking, so the checks, the condition and the
// written values start from one snapshot. The type is passed in because tipoScelto is private to
// the form and this is a free function.
AttoCollegato attoDa(const FrmRicercaProt& f, const QString& tipo)
{
    AttoCollegato a;
    a.ente = gOperatore.Ente;
    a.tipo = tipo;
    a.numero = f.lblNumeroProtocollo->caption();
    a.tipoDocumento = f.C_CodTipoDoc->text();
    a.numeroDocumento = f.NumeroDoc->text();
    a.data = f.DataDoc->text();
    a.oggetto = f.C_Oggetto->text();
    a.ufficio = f.C_CodUfficio->text();
    a.note = f.Annotazioni->text();
    a.dipartimento = f.c_Cod_Dipart->text();
    return a;
}

} // namespace ricercaprot_collegati

using ricercaprot_collegati::attoDa;

// The rules live in controlliAtto; this method supplies them with the entry, today's date, the
// new-act state and three lookups as callbacks, so a lookup costs a read just when the rules ask
// for it. Success is an empty list of messages.
bool FrmRicercaProt::Ctrl_Formale()
{
    const AttoCollegato a = attoDa(*this, tipoScelto());
    const auto dipartimento = [&] {
        // The assignment inside the call stores the statement in TestoSQL and passes it on in one
        // go. A department that is found also gets its name written into the panel, so the check
        // doubles as a refresh.
        const Variant r = core::leggiRiga(TestoSQL = istruzioneNomeDipartimento(gOperatore.Ente, a.dipartimento));
        DatiRicerca = r;
        if (!r.isArray())
            return false;
        c_descdipart->setCaption(r.at(r.lbound()).text());
        return true;
    };
    // Looks for the office within the typed department, so the same office code under another
    // department does not count.
    const auto ufficio = [&] {
        const Variant r = core::leggiRiga(TestoSQL = istruzioneNomeUfficio(gOperatore.Ente, a.dipartimento, a.ufficio));
        DatiRicerca = r;
        if (!r.isArray())
            return false;
        C_DescUfficio->setCaption(r.at(r.lbound()).text());
        return true;
    };
    // If no condition can be built from the entry, nothing is read and the answer is "not a
    // duplicate"; an unusable entry is left for the other checks to report.
    const auto duplicato = [&] {
        const auto condizione = condizioneAtto(a);
        return condizione && core::leggiRiga(istruzioneDuplicato(*condizione)).isArray();
    };
    const QStringList messaggi = controlliAtto(a, vb::Today().date(), FlagNuovo->caption().toUpper() == u"NUOVO",
                                               dipartimento, ufficio, duplicato);
    if (messaggi.isEmpty())
        return true;
    // One message per line under the heading, so the operator sees the problems found together
    // instead of one at a time.
    QString testo = QStringLiteral("ATTENZIONE \r\n");
    for (const QString& m : messaggi)
        testo += m + QStringLiteral("\r\n");
    ui::msgBox(testo, ui::Buttons::Ok);
    return false;
}

// Registra and Cancella both go through Update_Tabella, with the letter A to add, R to rewrite and
// C to delete. They judge the outcome by the first element of the reply left in DatiRicerca. Nuovo
// and Esci touch just the controls.
void FrmRicercaProt::Bottoni_Click(int index)
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    switch (index) {
    case Registra: {
        // Checked before the wait cursor is set, so that the message box of a refused entry does
        // not appear under it.
        if (!Ctrl_Formale())
            return;
        CursoreAttesa();
        // Fixed before the write, because it selects the letter A or R and afterwards decides
        // whether a failure can be a duplicate.
        modificaAtti_ = FlagNuovo->caption().toUpper() == u"NUOVO";
        const AttoCollegato a = attoDa(*this, tipoScelto());
        const auto condizione = condizioneAtto(a);
        p.passo([&] {
            gCondizione = condizione.value_or(QString());
            DatiRicerca = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_DocumentiCollegati"),
                                         modificaAtti_ ? QStringLiteral("A") : QStringLiteral("R"), gCondizione,
                                         campiAtto(a, gOperatore.Codice, vb::Today().date()), true, 2, gSrvGenerale.ProgID,
                                         gSrvGenerale.Oggetto);
        });
        // A reply that is not an array counts as a failure, just like a status that statoRiuscito
        // refuses.
        const bool fatto = DatiRicerca.isArray() && statoRiuscito(DatiRicerca.at(DatiRicerca.lbound()));
        // The normal cursor comes back before either message can wait for an answer.
        CursoreNormale();
        if (!fatto) {
            // Added meanwhile from another workstation: the table's key refused the copy.
            const bool doppio = modificaAtti_ && DatiRicerca.isArray()
                && vb::Val(DatiRicerca.at(DatiRicerca.lbound())) == collegati::ChiaveDuplicata;
            ui::msgBox(doppio ? collegati::MsgDuplicato : collegati::MsgErroreRegistrazione, ui::Buttons::Ok,
                       ui::Icon::Critical);
            ScriviStato(collegati::StatoNonRegistrato, 0);
            // What the operator typed stays for another attempt.
            return;
        }
        ScriviStato(collegati::StatoRegistrato, 0);
        p.passo([&] { btnTB_Click(4); });
        return;
    }
    case Cancella: {
        // A new act has no row to delete, and an entry with type, number and date all empty names
        // none, so neither gets as far as the question.
        if (FlagNuovo->caption().toUpper() == u"NUOVO"
            || (C_CodTipoDoc->text().isEmpty() && NumeroDoc->text().isEmpty() && DataDoc->text().isEmpty()))
            return;
        if (ui::msgBox(collegati::MsgConfermaCancellazione, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return;
        CursoreAttesa();
        const auto condizione = condizioneAtto(attoDa(*this, tipoScelto()));
        p.passo([&] {
            // Without a condition the table writer is not called, so no deletion is sent that
            // would lack a row to aim at. The reply is built here in the usual form, status first,
            // and goes through the same test as a real one.
            if (!condizione) {
                DatiRicerca = Variant::list({Variant(1), QString()});
                return;
            }
            gCondizione = *condizione;
            DatiRicerca = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_DocumentiCollegati"),
                                         QStringLiteral("C"), gCondizione, Variant(), true, 2, gSrvGenerale.ProgID,
                                         gSrvGenerale.Oggetto);
        });
        const bool fatto = DatiRicerca.isArray() && statoRiuscito(DatiRicerca.at(DatiRicerca.lbound()));
        // On failure the entry stays loaded and locked, so the operator can try again without
        // looking up the act.
        if (!fatto) {
            CursoreNormale();
            ui::msgBox(collegati::MsgErroreCancellazione, ui::Buttons::Ok, ui::Icon::Critical);
            ScriviStato(collegati::StatoNonCancellato, 0);
            return;
        }
        // The deleted act must not stay in the entry as if it could be rewritten. Emptying,
        // unlocking and the NUOVO flag go together, so that the next Registra adds.
        svuotaAtto();
        for (ui::TextBox* t : {C_CodTipoDoc, NumeroDoc, DataDoc})
            t->setLocked(false);
        FlagNuovo->setCaption(QStringLiteral("NUOVO"));
        ScriviStato(collegati::StatoCancellato, 0);
        p.passo([&] { btnTB_Click(4); });
        CursoreNormale();
        return;
    }
    // Same reset as after a deletion, without touching the database; an open code list is hidden
    // because it belonged to the old entry.
    case Nuovo:
        svuotaAtto();
        for (ui::TextBox* t : {C_CodTipoDoc, NumeroDoc, DataDoc})
            t->setLocked(false);
        FlagNuovo->setCaption(QStringLiteral("NUOVO"));
        decodAtti_->nascondi();
        return;
    case Esci:
        chiudiCollegati();
        return;
    default:
        return;
    }
}

// Picks the two statements for one field and hands both to the decoder. Numbers other than 51 and
// 52 are treated as the department.
void FrmRicercaProt::cercaAtto(int membro)
{
    LettureCodice letture;
    switch (membro) {
    case 51:
        letture = lettureTipoAtto(C_CodTipoDoc->text());
        break;
    case 52:
        // The department code limits the offices searched, which is why C_CodUfficio_KeyPress
        // wants a recognised department first.
        letture = lettureUfficioAtto(C_CodUfficio->text(), gOperatore.Ente, c_Cod_Dipart->text());
        break;
    default:
        letture = lettureDipartimentoAtto(c_Cod_Dipart->text(), gOperatore.Ente);
        break;
    }
    const QString tag = QString::number(membro);
    // A department not found keeps the code typed; only its name goes.
    const QString digitato = c_Cod_Dipart->text();
    // The search by code runs at once, since its rows are an argument. The search by description
    // is passed as a function and runs if the decoder calls it.
    const core::EsitoDecodifica esito =
        decodAtti_->decodifica(tag, leggi(letture.perCodice), [&] { return leggi(letture.perDescrizione); });
    // Writing the code back can raise Change, which empties the office too: an office cannot stay
    // under an unknown department.
    if (membro == 53 && esito == core::EsitoDecodifica::Nessuna) {
        c_Cod_Dipart->setText(digitato);
        c_descdipart->setCaption(QString());
    }
}

// The key is changed in place, so the field receives the capital; keys other than Enter stop here.
void FrmRicercaProt::C_CodTipoDoc_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("C_CodTipoDoc_KeyPress"));
    p.passo([&] { cercaAtto(51); });
}

void FrmRicercaProt::C_CodUfficio_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    // The name, not the code, is the proof that the department was recognised, because
    // c_Cod_Dipart_Change empties it whenever the code is altered.
    if (c_descdipart->caption().isEmpty()) {
        ui::msgBox(collegati::MsgPrimaDipartimento, ui::Buttons::Ok);
        return;
    }
    core::Procedura p(objectName(), QStringLiteral("C_CodUfficio_KeyPress"));
    p.passo([&] { cercaAtto(52); });
}

// Unlike the other two code fields, this one takes letters as typed, without turning them into
// capitals.
void FrmRicercaProt::c_Cod_Dipart_KeyPress(int& keyAscii)
{
    if (keyAscii != ui::key::Return)
        return;
    core::Procedura p(objectName(), QStringLiteral("c_Cod_Dipart_KeyPress"));
    p.passo([&] { cercaAtto(53); });
}

// Whatever was looked up for the old code no longer holds. The office name is emptied here too, so
// that this does not rest on the office field raising its own Change.
void FrmRicercaProt::c_Cod_Dipart_Change()
{
    c_descdipart->setCaption(QString());
    C_CodUfficio->clear();
    C_DescUfficio->setCaption(QString());
}

void FrmRicercaProt::C_CodUfficio_Change()
{
    C_DescUfficio->setCaption(QString());
}

void FrmRicercaProt::ListDecod1_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod1_DblClick"));
    p.passo([&] { decodAtti_->scegli(); });
}

// Once the list is hidden this does nothing, so a late loss of focus cannot disturb fields already
// filled. For tag 53 the list is simply hidden; the other fields go through abbandona.
void FrmRicercaProt::ListDecod1_LostFocus()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod1_LostFocus"));
    p.passo([&] {
        if (!decodAtti_->mostrata())
            return;
        // The department's list keeps what was typed.
        if (ListDecod1->tag() == u"53")
            decodAtti_->nascondi();
        else
            decodAtti_->abbandona();
    });
}

} // namespace velmo::search
