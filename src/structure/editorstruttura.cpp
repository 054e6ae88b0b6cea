/*
 * Runs the code lookups and the button bar common to the structure editors. Return, a double click
 * or leaving a code box starts a search, which queries by exact code and gives `decod_` that
 * result together with a second query by name, to be run on demand. The pick list's own events
 * then choose a row, hide the list or abandon the lookup through the same `decod_`. The derived
 * editor must build its code boxes and labels before calling collegaRicerche(), which connects
 * them and creates `decod_`; the search handlers rely on it.
 */
#include "structure/editorstruttura.h"

#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/serverremoto.h"
#include "core/barra.h"
#include "structure/strutturacomune.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QFont>

namespace velmo::structure {

using namespace velmo::core;

namespace cornice_impl {

Variant leggi(const QString& istruzione)
{
    return Caricadati(QStringLiteral("PROTOCOLLO"), istruzione, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
}

} // namespace cornice_impl

EditorStruttura::EditorStruttura(const QString& nome, Cornice cornice)
    : ui::Form(nome), cornice_(std::move(cornice))
{
    // With key preview the form receives keys before the focused control, so Form_KeyPress can
    // catch Escape while the focus is in the list or a code box.
    setKeyPreview(true);
}

void EditorStruttura::creaBottoni()
{
    // Indexes start at 0 in caption order, but commands are told apart by caption, so reordering
    // the captions does not change what a button does.
    for (int i = 0; i < cornice_.bottoni.size(); ++i)
        Bottoni.add(i, new ui::CommandButton({}, cornice_.bottoni.at(i), this));
    Bottoni.connect(&ui::CommandButton::Click, this, &EditorStruttura::Bottoni_Click);
}

ui::TextBox* EditorStruttura::casella(const QString& nome, int lunghezza, QWidget* padre, bool maiuscolo)
{
    auto* t = new ui::TextBox(nome, padre);
    // A length of 0 or less sets no limit here. The filter below acts on typed keys, so text set
    // from code keeps its case.
    if (lunghezza > 0)
        t->setMaxLength(lunghezza);
    if (maiuscolo)
        connect(t, &ui::TextBox::KeyPress, this, &EditorStruttura::maiuscole);
    return t;
}

void EditorStruttura::collegaRicerche()
{
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    QFont courier(QStringLiteral("COURIER NEW"));
    // The fixed pitch keeps the columns of the list rows aligned; the style hint asks for another
    // monospaced font where this one is missing.
    courier.setStyleHint(QFont::Monospace);
    if (cornice_.puntiLista > 0)
        courier.setPointSizeF(cornice_.puntiLista);
    ListDecod->setFont(courier);
    ListDecod->setVisible(false);
    decod_ = std::make_unique<ListaDecodifica>(ListDecod, this);
    connect(ListDecod, &ui::ListBox::DblClick, this, &EditorStruttura::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &EditorStruttura::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &EditorStruttura::ListDecod_LostFocus);

    using C = ListaDecodifica::Campo;
    // The list opens beside the code box, over its name label; no row found keeps what
    // was typed.
    const QSize dimensione = cornice_.listaTwips.isValid()
        ? QSize(ui::twipsToPixels(cornice_.listaTwips.width()), ui::twipsToPixels(cornice_.listaTwips.height()))
        : QSize();
    decod_->registra(C{TagComune, TxtCCom, LBLDCom, {6, 40}, 1.0, 8, true, LBLDCom, true, false, dimensione});
    connect(TxtCCom, &ui::TextBox::KeyPress, this, &EditorStruttura::TxtCCom_KeyPress);
    connect(TxtCCom, &ui::TextBox::DblClick, this, &EditorStruttura::TxtCCom_DblClick);
    connect(TxtCCom, &ui::TextBox::LostFocus, this, &EditorStruttura::TxtCCom_LostFocus);
    // Both conditions count: the frame must ask for the region lookup and the editor must have
    // built the box, otherwise connecting would use a null pointer.
    if (cornice_.regione && TxtRegione) {
        decod_->registra(C{TagRegione, TxtRegione, LBLRegione, {3, 40}, 1.0, 8, true, LBLRegione, true, false, dimensione});
        connect(TxtRegione, &ui::TextBox::KeyPress, this, &EditorStruttura::TxtRegione_KeyPress);
        connect(TxtRegione, &ui::TextBox::DblClick, this, &EditorStruttura::TxtRegione_DblClick);
        connect(TxtRegione, &ui::TextBox::LostFocus, this, &EditorStruttura::TxtRegione_LostFocus);
    }
}

void EditorStruttura::maiuscole(int& keyAscii)
{
    // The key is changed through the reference, so the box receives the capital instead of the
    // character typed.
    keyAscii = ui::typedCapital(keyAscii);
}

void EditorStruttura::Bottoni_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    p.passo([&] { ELABORABOTT(Bottoni(index)->caption().toUpper()); });
}

void EditorStruttura::AttivaBottoni(const QString& lista)
{
    // This is a substring test and the semicolons are mere separators: a caption contained in a
    // longer entry of the list is enabled too.
    for (int i : Bottoni.indexes())
        Bottoni(i)->setEnabled(lista.contains(Bottoni(i)->caption().toUpper()));
}

void EditorStruttura::chiudiRecord(const QString& stato)
{
    SvuotaCampi();
    ricostruisciAlbero();
    nuovo_ = false;
    AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
    // Written last, so none of the steps above can replace the message.
    ScriviStato(stato, 0);
}

// ---------------------------------------------------------------- lookups

QString EditorStruttura::routine(const char* propria, const char* comune) const
{
    return QString::fromLatin1(cornice_.nomiCampo ? comune : propria);
}

void EditorStruttura::cercaComune()
{
    ListDecod->clear();
    const QString testo = TxtCCom->text();
    // The length check comes before both queries, so it limits codes as well as names, and it
    // counts the text as typed, spaces included.
    if (testo.size() < 3) {
        ui::msgBox(MsgTreCaratteri, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    const QString inizio = QStringLiteral("SELECT ") + cornice_.colonneComuni + QStringLiteral(" FROM Tab_Comuni WHERE ");
    const Variant perCodice = cornice_impl::leggi(inizio + QStringLiteral("com_codcom='") + RaddoppiaApici(testo)
                                                  + QStringLiteral("' order by com_comune"));
    // The name query is passed as a lambda, so it costs a read only if decodifica() calls it.
    // Typing ROMA asks first for com_codcom='ROMA', then for com_comune LIKE 'ROMA*'. Doubling the
    // apostrophes keeps a name such as L'AQUILA from ending the SQL literal.
    decod_->decodifica(TagComune, perCodice, [&] {
        return cornice_impl::leggi(inizio + QStringLiteral("com_comune LIKE '") + RaddoppiaApici(vb::Trim(testo))
                                   + QStringLiteral("*' order by com_comune"));
    });
}

void EditorStruttura::cercaRegione()
{
    ListDecod->clear();
    // There is no minimum length here: Return in an empty box makes the name pattern just '*'.
    const QString testo = TxtRegione->text();
    const QString inizio = QStringLiteral("SELECT reg_codreg,reg_descrizione FROM Tab_Regioni WHERE ");
    const Variant perCodice = cornice_impl::leggi(inizio + QStringLiteral("reg_codreg='") + RaddoppiaApici(testo)
                                                  + QStringLiteral("' order by reg_descrizione"));
    decod_->decodifica(TagRegione, perCodice, [&] {
        return cornice_impl::leggi(inizio + QStringLiteral("reg_descrizione LIKE '") + RaddoppiaApici(testo)
                                   + QStringLiteral("*' order by reg_descrizione"));
    });
}

void EditorStruttura::TxtCCom_KeyPress(int& keyAscii)
{
    maiuscole(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), routine("TxtCCom_KeyPress", "Campo_KeyPress"));
    p.passo([&] { cercaComune(); });
}

void EditorStruttura::TxtCCom_DblClick()
{
    Procedura p(objectName(), routine("TxtCCom_DblClick", "Campo_DblClick"));
    p.passo([&] { cercaComune(); });
}

void EditorStruttura::TxtCCom_LostFocus()
{
    // The focus went to the list the search has just opened.
    if (decod_->mostrata())
        return;
    Procedura p(objectName(), routine("TxtCCom_LostFocus", "Campo_LostFocus"));
    p.passo([&] {
        // A blank box only loses its description, with no query. One or two characters still go to
        // cercaComune() and bring up its three-character message.
        if (vb::Trim(TxtCCom->text()).isEmpty())
            LBLDCom->setCaption(QString());
        else
            cercaComune();
    });
}

void EditorStruttura::TxtRegione_KeyPress(int& keyAscii)
{
    maiuscole(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), routine("TxtRegione_KeyPress", "Campo_KeyPress"));
    p.passo([&] { cercaRegione(); });
}

void EditorStruttura::TxtRegione_DblClick()
{
    Procedura p(objectName(), routine("TxtRegione_DblClick", "Campo_DblClick"));
    p.passo([&] { cercaRegione(); });
}

void EditorStruttura::TxtRegione_LostFocus()
{
    // Opening the list takes the focus from the box; without this check the search would start
    // again while its own list is open.
    if (decod_->mostrata())
        return;
    Procedura p(objectName(), routine("TxtRegione_LostFocus", "Campo_LostFocus"));
    p.passo([&] {
        if (vb::Trim(TxtRegione->text()).isEmpty())
            LBLRegione->setCaption(QString());
        else
            cercaRegione();
    });
}

void EditorStruttura::ListDecod_DblClick()
{
    Procedura p(objectName(), routine("ListDecod_DblClick", "listdecod_dblClick"));
    p.passo([&] { decod_->scegli(); });
}

void EditorStruttura::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

void EditorStruttura::ListDecod_LostFocus()
{
    // The focus can also leave once the list is closed; stopping here keeps a code already decoded
    // from being cleared.
    if (!decod_->mostrata())
        return;
    Procedura p(objectName(), routine("ListDecod_LostFocus", "listdecod_LostFocus"));
    p.passo([&] {
        if (cornice_.listaLasciataSvuota)
            decod_->abbandona();
        else
            decod_->nascondi();
    });
}

void EditorStruttura::Form_KeyPress(int& keyAscii)
{
    // `decod_` is null until collegaRicerche() has run. Escape abandons the lookup whatever
    // `listaLasciataSvuota` says, unlike a plain loss of focus.
    if (keyAscii != ui::key::Escape || !decod_ || !decod_->mostrata())
        return;
    Procedura p(objectName(), QStringLiteral("Form_KeyPress"));
    p.passo([&] { decod_->abbandona(); });
}

} // namespace velmo::structure
