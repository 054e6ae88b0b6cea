/*
 * Shows the change log of the operators in three linked steps, without writing to the database.
 * Form_Activate fills the operator list; a double click there reads that operator's rows of
 * Log_Tab_Operatori into the second list; a double click on a change reads the full log row into
 * the detail frame. The steps are joined by values kept in the lists: the operator code is the
 * text of the first list, and the log row's ID sits in a zero-width column of the second. Choosing
 * another operator empties the detail, so it does not show a change of the previous one.
 */
#include "operators/frmstoricoope.h"

#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/formbottoni.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::operators {

using namespace velmo::core;

// The flag counts only for "U": "U" with "S" is a change of data, and "U" with any other value,
// even an empty one, is a deactivation. A kind other than "I" or "U" gives an empty text, so the
// row still appears in the list without a description.
QString tipoOperazioneOperatore(const QString& tipo, const QString& attivo)
{
    if (tipo == u"I")
        return QStringLiteral("ATTIVAZIONE OPERATORE");
    if (tipo == u"U")
        return attivo == u"S" ? QStringLiteral("MODIFICA DATI OPERATORE") : QStringLiteral("DISATTIVAZIONE OPERATORE");
    return QString();
}

// Only 9, 8 and 7 are tested. Any other value, including an empty one, is shown as level 6.
QString descrizioneLivello(const QString& livello)
{
    if (livello == u"9")
        return QStringLiteral("9 - Responsabile di Protocollo dell'ENTE");
    if (livello == u"8")
        return QStringLiteral("8 - Responsabile di Protocollo del Dipartimento");
    if (livello == u"7")
        return QStringLiteral("7 - Responsabile di Protocollo dell'Ufficio");
    return QStringLiteral("6 - Operatore di protocollo");
}

frmStoricoOPE::frmStoricoOPE()
    : ui::Form(NomeFrmStoricoOPE)
{
    setCaption(QStringLiteral("StoricoOperatori"));
    // Creates the widgets that the connections below use; their pointers are not set before it
    // returns.
    costruisci();
    connect(LwDipartimenti, &ui::ListView::DblClick, this, &frmStoricoOPE::LwDipartimenti_DblClick);
    connect(LwVariazioni, &ui::ListView::DblClick, this, &frmStoricoOPE::LwVariazioni_DblClick);
    connect(CmdEsci, &ui::CommandButton::Click, this, [this] { Unload(); });
}

void frmStoricoOPE::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* titolo = core::etichettaTitolo(QStringLiteral("Consultazione Variazioni  Archivio Operatori"), this);
    colonna->addWidget(titolo);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Elenco Operatori"), this);
    colonna->addWidget(Label2);
    LwDipartimenti = new ui::ListView(QStringLiteral("LwDipartimenti"), this);
    LwDipartimenti->setMinimumHeight(130);
    colonna->addWidget(LwDipartimenti, 1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Elenco Variazioni"), this);
    colonna->addWidget(Label3);
    LwVariazioni = new ui::ListView(QStringLiteral("LwVariazioni"), this);
    // The first column is the item's own text and the others are subitems 1 to 3, in the order
    // LwDipartimenti_DblClick fills them. The ID has width 0: it stays out of sight, but
    // LwVariazioni_DblClick reads it back from subitem 3.
    const QList<QPair<QString, int>> colonne = {{QStringLiteral("Data Variazione"), 2200},
                                                {QStringLiteral("Tipo Operazione"), 3400},
                                                {QStringLiteral("Operatore"), 1800},
                                                {QStringLiteral("ID"), 0}};
    for (int i = 0; i < colonne.size(); ++i)
        LwVariazioni->columnHeaders().add(QStringLiteral("C%1").arg(i), colonne.at(i).first, colonne.at(i).second);
    LwVariazioni->setMinimumHeight(130);
    colonna->addWidget(LwVariazioni, 1);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Variazione"), this);
    auto* g = new QGridLayout(Frame1);
    auto casella = [&](const QString& nome) {
        auto* t = new ui::TextBox(nome, Frame1);
        // Locked because the detail only displays a log row; nothing in this form saves it.
        t->setLocked(true);
        return t;
    };
    auto etichetta = [&](const QString& nome) {
        auto* l = new ui::Label(nome, QString(), Frame1);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    TxtCodiceOP = casella(QStringLiteral("TxtCodiceOP"));
    txtNome = casella(QStringLiteral("txtNome"));
    txtCF = casella(QStringLiteral("txtCF"));
    TxtPWD = casella(QStringLiteral("TxtPWD"));
    TxtDPwd = casella(QStringLiteral("TxtDPwd"));
    TxtPrivacy = casella(QStringLiteral("TxtPrivacy"));
    TxtLiv = casella(QStringLiteral("TxtLiv"));
    LBLAOO = etichetta(QStringLiteral("LBLAOO"));
    LblDIP = etichetta(QStringLiteral("LblDIP"));
    LblUff = etichetta(QStringLiteral("LblUff"));
    Label15 = new ui::Label(QStringLiteral("Label15"), QString(), Frame1);
    QFont grassetto = Label15->font();
    grassetto.setBold(true);
    Label15->setFont(grassetto);
    // The order of this list is the order on screen, one grid row per pair. The widgets must
    // already exist here, since the pairs copy their pointers.
    const QList<QPair<QString, QWidget*>> righe = {
        {QStringLiteral("Codice Operatore"), TxtCodiceOP},
        {QStringLiteral("Cognome e Nome"), txtNome},
        {QStringLiteral("Codice Fiscale"), txtCF},
        {QStringLiteral("Abilitato alla Modifica Password"), TxtPWD},
        {QStringLiteral("Data ultima modifica"), TxtDPwd},
        {QStringLiteral("Abilitato per Gestione Privacy"), TxtPrivacy},
        {QStringLiteral("Livello"), TxtLiv},
        {QStringLiteral("Area O. Omogenea"), LBLAOO},
        {QStringLiteral("Dipartimento"), LblDIP},
        {QStringLiteral("Ufficio"), LblUff}};
    int r = 0;
    for (const auto& [testo, w] : righe) {
        g->addWidget(new ui::Label(QStringLiteral("Lbl%1").arg(r), testo, Frame1), r, 0);
        g->addWidget(w, r, 1);
        ++r;
    }
    // After the ten pairs r is 10, so the active or inactive notice falls on the row below the
    // office, under the values.
    g->addWidget(Label15, r, 1);
    g->setColumnStretch(1, 1);
    colonna->addWidget(Frame1);

    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    basso->addWidget(CmdEsci);
    colonna->addLayout(basso);
    resize(860, 820);
}

void frmStoricoOPE::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // The operators are read again at each activation, while the list of changes and the detail
    // are left alone.
    p.passo([&] { CaricaFlex(); });
}

void frmStoricoOPE::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        // The code has to be the first column, because LwDipartimenti_DblClick searches the log by
        // the item's text; the name becomes subitem 1 and is used in the caption above the
        // changes. The query has no condition on the entity, so operators of every entity are
        // listed.
        CaricaElencoProtocollo(*LwDipartimenti,
                               QStringLiteral("SELECT Op_Codice_Operatore,op_Cognome + ' ' + Op_nome FROM Tab_Operatori ")
                                   + QStringLiteral("ORDER BY op_Cognome + ' ' + Op_nome"),
                               QStringLiteral("CODICE;DESCRIZIONE"), QStringLiteral("8;85"));
    });
}

void frmStoricoOPE::svuotaDettaglio()
{
    for (ui::TextBox* t : {TxtCodiceOP, txtNome, txtCF, TxtPWD, TxtDPwd, TxtPrivacy, TxtLiv})
        t->clear();
    for (ui::Label* l : {Label15, LBLAOO, LblDIP, LblUff})
        l->setCaption(QString());
}

// Replaces the list of changes with those of the operator chosen. Rows are sorted by ascending
// operation date, so the oldest change is at the top.
void frmStoricoOPE::LwDipartimenti_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwDipartimenti_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwDipartimenti);
        if (!item)
            return;
        const Variant r = leggiRighe(QStringLiteral("SELECT Op_DataOperazione_Log,Op_TipoOperazione_Log,")
                                     + QStringLiteral("Op_Attivo,Op_Codoper,Op_Datoper, ID From Log_Tab_Operatori ")
                                     + QStringLiteral("WHERE Op_Codice_Operatore='") + RaddoppiaApici(item->text())
                                     + QStringLiteral("' ") + QStringLiteral("ORDER BY Op_DataOperazione_Log"));
        Label3->setCaption(QStringLiteral("Elenco variazioni Operatore: ") + item->subItem(1));
        // Both clearings come before the test for rows, so an operator with no recorded changes
        // shows an empty list and an empty detail instead of the previous operator's data.
        LwVariazioni->listItems().clear();
        svuotaDettaglio();
        if (!haRighe(r))
            return;
        // The first dimension is the field and the second the row. The offsets follow the SELECT:
        // 0 date, 1 kind, 2 active flag, 3 Op_Codoper, 5 ID. Op_Datoper, at 4, is read but not
        // shown, so the ID must be taken at 5.
        const int f = r.lbound(1);
        for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
            // Counts from 1 whatever the lower bound is: with rows 0 to 2 the keys are K1, K2 and
            // K3, unique within the list just cleared.
            const int n = i - r.lbound(2) + 1;
            ui::ListItem* riga = LwVariazioni->listItems().add(QStringLiteral("K%1").arg(n), r.at(f, i).text());
            riga->setSubItem(1, tipoOperazioneOperatore(r.at(f + 1, i).text(), r.at(f + 2, i).text()));
            riga->setSubItem(2, r.at(f + 3, i).text());
            riga->setSubItem(3, r.at(f + 5, i).text());
        }
    });
}

void frmStoricoOPE::LwVariazioni_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwVariazioni_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwVariazioni);
        if (!item)
            return;
        // The hidden identifier is a number: parsed, so no text of the list reaches the statement.
        const QString id = vb::CStr(Variant(vb::Val(item->subItem(3))));
        // The right outer join keeps the log row even when its office no longer matches. The three
        // names come from tables joined to each other by inner joins, so they are found or missing
        // together: an unmatched office also leaves the entity and the department without a name.
        const Variant r = leggiRiga(
            QStringLiteral("SELECT Log_Tab_Operatori.Op_Codice_Operatore,Log_Tab_Operatori.Op_Cognome,")
            + QStringLiteral("Log_Tab_Operatori.Op_Nome,Log_Tab_Operatori.OP_CF,Log_Tab_Operatori.Op_Fl_Password,")
            + QStringLiteral("Log_Tab_Operatori.Op_Data,Log_Tab_Operatori.Op_AbilPrivacy,Log_Tab_Operatori.Op_Livello,")
            + QStringLiteral("Tab_Enti.Ente_Denominazione,Tab_Dipartimenti.Dipa_Denominazione,Tab_Uffici.Tab_Descrizione,")
            + QStringLiteral("Log_Tab_Operatori.Op_Attivo ")
            + QStringLiteral("FROM Tab_Dipartimenti INNER JOIN Tab_Uffici ON Tab_Dipartimenti.Dipa_CodiceEnte=")
            + QStringLiteral("Tab_Uffici.Tab_Ente AND Tab_Dipartimenti.Dipa_CodDipartimento=Tab_Uffici.Tab_Dipartimento ")
            + QStringLiteral("INNER JOIN Tab_Enti ON Tab_Dipartimenti.Dipa_CodiceEnte=Tab_Enti.Ente_Codice RIGHT OUTER JOIN ")
            + QStringLiteral("Log_Tab_Operatori ON Tab_Uffici.Tab_Ente=Log_Tab_Operatori.Op_Ente AND Tab_Uffici.Tab_Dipartimento=")
            + QStringLiteral("Log_Tab_Operatori.Op_Dipartimento AND Tab_Uffici.Tab_Ufficio=Log_Tab_Operatori.Op_CodiceUfficio ")
            + QStringLiteral("WHERE Log_Tab_Operatori.ID=") + id);
        if (!r.isArray()) {
            ui::msgBox(MsgVariazioneOperatoreNonTrovata, ui::Buttons::Ok);
            return;
        }
        Frame1->setCaption(QStringLiteral("Dettaglio variazione del ") + item->text());
        const int lb = r.lbound();
        // Reads by position in the SELECT, counted from the lower bound. A position past the end
        // gives an empty value in place of a read outside the array.
        auto v = [&](int i) { return lb + i <= r.ubound() ? r.at(lb + i) : Variant(); };
        auto t = [&](int i) { return v(i).text(); };
        TxtCodiceOP->setText(t(0));
        txtNome->setText(t(1) + u' ' + t(2));
        txtCF->setText(t(3));
        // Only "S" counts as yes. An empty or unknown flag shows NO, and the privacy flag and the
        // active notice below follow the same rule.
        TxtPWD->setText(t(4) == u"S" ? QStringLiteral("SI") : QStringLiteral("NO"));
        // A value that is not a date is shown as its stored text, since only a recognised date can
        // be converted and formatted.
        TxtDPwd->setText(vb::IsDate(v(5)) ? vb::Format(Variant(vb::CDate(v(5))), QStringLiteral("dd/mm/yyyy")) : t(5));
        TxtPrivacy->setText(t(6) == u"S" ? QStringLiteral("SI") : QStringLiteral("NO"));
        TxtLiv->setText(descrizioneLivello(t(7)));
        LBLAOO->setCaption(t(8));
        LblDIP->setCaption(t(9));
        LblUff->setCaption(t(10));
        Label15->setCaption(t(11) == u"S" ? QStringLiteral("Operatore Attivo") : QStringLiteral("Operatore non Attivo"));
    });
}

} // namespace velmo::operators
