#pragma once
// The list of the dossiers a registration is filed in, as the registration form and the
// classification subsystem's dossier window show and change it: a check box on each row,
// then title, category, class and dossier, each "code - description". Additions and
// removals are written at once, one link row at a time, when the registration has a
// number; without one the list alone changes (the save sends its rows).

#include "registration/fascicoli.h"

#include "core/procedura.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"

namespace velmo::registration {

// The columns: a narrow one without caption for the check box, then "Titolo",
// "Categoria", "Classe" and "Fascicolo".
void preparaElencoFascicoli(ui::ListView& lista);
// The frame "Classificazione del documento" of a registration window: the list beside
// its two buttons "Inserisci in fascicolo" and "Elimina da fascicolo", children of `finestra`.
ui::Frame* costruisciCorniceFascicoli(QWidget* finestra, ui::ListView*& lista, ui::CommandButton*& inserisci,
                                      ui::CommandButton*& elimina);
// Empties the list and fills it with the links stored for the number.
void caricaElencoFascicoli(ui::ListView& lista, const QString& numero, core::Procedura& p);
// The four column texts (title, category, class, dossier) of every row, in list order, as
// a save sends them.
std::vector<QStringList> righeElencoFascicoli(const ui::ListView& lista);
// Adds to a read-only list of a registration's dossiers (no check box) a row of title,
// category, class and dossier for each link read with istruzioneFascicoli.
void mostraFascicoli(ui::ListView& lista, const Variant& righe);
// The four codes of a row: the text before the first " - " of each named column.
QStringList codiciElencoFascicoli(const ui::ListItem& voce);
// Files the picker's choice: a dossier already listed is skipped without a word; one the
// table refuses is told and not listed; the others join the list at its end.
void aggiungiAdElencoFascicoli(ui::ListView& lista, const std::vector<SceltaFascicolo>& scelte, const QString& tipo,
                               const QString& numero, core::Procedura& p);
// Removes the ticked rows, top down; a row the table does not let go is told and stays.
void togliDaElencoFascicoli(ui::ListView& lista, const QString& numero, core::Procedura& p);

} // namespace velmo::registration
