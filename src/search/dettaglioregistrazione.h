#pragma once
// The pieces of the read-only detail of one registration that the search, the deadline
// list and the dossier browser show alike: its locked controls, the correspondent and
// subject frame, the button bar, the iter list and its loading, and the list of further
// recipients laid under the correspondent.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/variant/variant.h"

#include <QHBoxLayout>

#include <array>
#include <functional>
#include <initializer_list>

namespace velmo::search::dettaglio {

// A bordered label that shows a value.
ui::Label* valore(const QString& nome, QWidget* padre);
ui::TextBox* bloccata(const QString& nome, QWidget* padre);
ui::TEditBox* dataBloccata(const QString& nome, QWidget* padre);

// A button of the bar: its caption and, where it has one, its tooltip.
struct Pulsante {
    const char* titolo;
    const char* suggerimento = nullptr;
};

// The buttons every detail has (links, other documents, iter, documents, attachments) as
// 0 to 4, then a window's own, in a row of their own that ends with a stretch.
QHBoxLayout* barraPulsanti(ui::ControlArray<ui::CommandButton>& btnTB, QWidget* padre,
                           std::initializer_list<Pulsante> propri = {});

// The iter list, hidden until its button lays it over the panel.
ui::ListView* listaIter(QWidget* padre, const std::array<int, 6>& larghezze, bool chiavi);

// The frame of correspondent, subject, receiving office and notes, built into the
// window's own members; the labels take the indexes 30, 31, 21, 20, 19 and 18 of the
// window's label array; the text areas are as high as lines of the window's font.
struct Corpo {
    ui::Frame*& FrP2;
    ui::TextBox*& TxtCodInte;
    ui::Label*& DescMitDest;
    ui::CommandButton*& CmdAltri;
    ui::TextArea*& OggettoX;
    ui::Label*& DescSedeRic;
    ui::Label*& DescUfficio;
    ui::Label*& DescOperatore;
    ui::TextArea*& Annotazioni;
};
void costruisciCorpo(const Corpo& c, QWidget* padre, ui::ControlArray<ui::Label>& Label, int interlinea,
                     int righeAnnotazioni);

// Fills the iter list of a registration, the recipients under each movement that sent
// it; false when it has no movement.
bool caricaIter(ui::ListView& lswIter, const QString& ente, const QString& numero, const QString& tipo,
                const std::function<Variant(const QString&)>& leggi);

// Shows the further recipients read in a list laid under the correspondent's caption.
void mostraDestinatari(ui::ListBox& ListDEST, const ui::Label& DescMitDest, QWidget* pannello, const Variant& r);

// The list's neighbour of the selected row, towards the first row (verso -1) or the last
// (+1); at either end the operator reads why and nothing moves. True when it moved.
bool scorriElenco(ui::ListView& elenco, int verso, const QString& msgPrimo, const QString& msgUltimo);

// Where the body is set up with operating units, the captions that name them.
void rinominaEtichette(ui::ControlArray<ui::Label>& Label, bool dettaglio);

// Empties the window's text boxes, text areas, value labels and, where asked, option buttons.
void svuotaControlli(QWidget& finestra, bool opzioni);

// "E" for an incoming registration shown, "U" otherwise.
QString tipoMostrato(const ui::ControlArray<ui::OptionButton>& OptTipoProtoc);
// The subject shown is the mask of a registration under privacy.
bool mascherato(const ui::TextArea& OggettoX);
// The iter button: the list is laid over the subject; a list already shown is hidden
// instead. True when the caller is to load it.
bool apriIter(ui::ListView& lswIter, const ui::Frame& FrP2, const ui::TextArea& OggettoX);
// The kind of the registration shown ("E" incoming, "U" outgoing): its option, the
// correspondent's caption (label 30), the sender's reference frame for an incoming one,
// the further recipients' button for an outgoing one.
void mostraTipo(ui::ControlArray<ui::OptionButton>& OptTipoProtoc, ui::ControlArray<ui::Label>& Label,
                ui::Frame& Frame4, ui::CommandButton& CmdAltri, const QString& tipo);
// The number given in emergency (its first 7 characters) and, when there is one, its
// register "yyyy/t/cccc/nnn".
void mostraEmergenza(ui::TextBox& TxtNEme, ui::TextBox& TxtREme, const QString& numero, const QString& registro);
// A stored date as "dd/mm/yyyy"; a text that is not a date as it stands.
QString dataMostrata(const QString& testo);
// "Sono stati trovati N. n Protocolli" under the result list, shown.
void mostraTrovati(ui::Label& etichetta, const ui::ListView& elenco);

} // namespace velmo::search::dettaglio
