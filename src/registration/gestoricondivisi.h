#pragma once
// The handlers of the registration form that the recovery windows carry too: further
// recipients, removal of a link, the scanned document of a linked registration, the
// classification rows, a new correspondent and a new link. One piece of code serves
// every window; each window describes itself once in a FinestraRegistrazione.

#include "registration/istruzionicodici.h"

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <QString>

#include <functional>

namespace velmo::registration {

// What the shared handlers use of the window that carries them.
struct FinestraRegistrazione {
    ui::Form* forma = nullptr;
    ui::TextBox* txtNumeroProtocollo = nullptr;
    ui::TEditBox* DataProtocollo = nullptr;
    ui::TextArea* Oggetto = nullptr;
    ui::TextBox* CodiceMitDest = nullptr;
    ui::Label* DescMitDest = nullptr;
    ui::ListView* LWClassifica = nullptr;
    // Detail of the linked registration selected in the links panel.
    ui::TextBox* T0 = nullptr;
    ui::TextBox* T1 = nullptr;
    ui::TextBox* T5 = nullptr;
    // "E" or "U", as the window's type option stands.
    std::function<QString()> tipo;
    // The number of the stored registration the window shows; empty while the
    // registration does not exist yet (its dossiers then stay in the list until the save).
    std::function<QString()> numeroRegistrato;
    // Either of the window's two modification flags.
    std::function<bool()> modificabile;
    // Reloads the window's link list (its button 0).
    std::function<void()> ricaricaCollegati;
    // Caller tags handed to the quick correspondent window and to the link window.
    QString tagMittente;
    QString tagCollega;
    // Refusal of the scanned document of a private linked registration.
    QString msgRiservato;
};

// The registration form's own wording of that refusal.
inline const QString MsgRiservatoProtocollo =
    QStringLiteral("Documento riservato. L'utente non ha le abilitazioni necessarie per consultarlo.");

void altriDestinatari(const FinestraRegistrazione& f);       // CmdAltri_Click
void cancellaCollegamentoScelto(const FinestraRegistrazione& f); // CmdCancella_Click
void documentoCollegato(const FinestraRegistrazione& f);     // CmdDoc_Click
void aggiungiFascicoli(const FinestraRegistrazione& f);      // CmdNClasse_Click
void eliminaFascicoli(const FinestraRegistrazione& f);       // CmdElimina_Click
void nuovoCorrispondente(const FinestraRegistrazione& f);    // CmdMitt_Click
void nuovoCollegamento(const FinestraRegistrazione& f);      // CmdNCollega_Click
void caricaFascicoli(const FinestraRegistrazione& f);        // Carica_Fascicoli

// A code field's lookup on the window's pick list: the search by code, then by
// description when that found nothing. `testoSQL` and `risultato` are the window's work
// values, left holding the last statement and its result.
void cercaCodice(core::ListaDecodifica& decod, const QString& tag, const IstruzioniCodice& q, QString& testoSQL,
                 Variant& risultato);

} // namespace velmo::registration
