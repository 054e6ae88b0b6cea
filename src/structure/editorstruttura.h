#pragma once
// What the four structure editors share: the button bar `Bottoni` (a click passes the
// upper-cased caption to ELABORABOTT; AttivaBottoni enables each button whose upper-cased
// caption occurs in the list), the capital-letter filter of typed text, and the
// municipality lookup (and, in the area editor, the region lookup) on the pick list
// `ListDecod`. Each editor says how it differs through its `Cornice`.

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <memory>

namespace velmo::structure {

inline const QString MsgTreCaratteri =
    QStringLiteral("ATTENZIONE !Digitare almeno 3 caratteri per limitare la ricerca ...");
inline const QString MsgSalvataggioOk = QStringLiteral("Registrazione effettuata con successo.");

// The pick list's tags: which lookup filled it.
inline const QString TagComune = QStringLiteral("3");
inline const QString TagRegione = QStringLiteral("5");

class EditorStruttura : public ui::Form {
    Q_OBJECT
public:
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};
    ui::ListBox* ListDecod = nullptr;
    ui::TextBox* TxtCCom = nullptr;
    ui::Label* LBLDCom = nullptr;
    ui::TextBox* TxtRegione = nullptr; // area editor only
    ui::Label* LBLRegione = nullptr;

    void Bottoni_Click(int index);
    // Enables each button whose caption in capitals occurs in `lista`, disables the others.
    void AttivaBottoni(const QString& lista);
    bool nuovoRecord() const { return nuovo_; }

    void TxtCCom_KeyPress(int& keyAscii);
    void TxtCCom_DblClick();
    void TxtCCom_LostFocus();
    void TxtRegione_KeyPress(int& keyAscii);
    void TxtRegione_DblClick();
    void TxtRegione_LostFocus();
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();

    // The capital-letter filter of the name, code and address boxes.
    static void maiuscole(int& keyAscii);

protected:
    // What sets an editor's frame apart.
    struct Cornice {
        QStringList bottoni;         // captions, in the order of the array
        QString colonneComuni;       // the columns of the municipality searches
        bool regione = false;        // the region lookup too
        bool listaLasciataSvuota = true; // leaving the list without a choice clears the code
        QSize listaTwips{};          // the pick list's designed size (none: sized from the name label)
        double puntiLista = 0;       // the pick list's font size (0: the form's)
        bool nomiCampo = false;      // the lookups' errors name the shared routines (Campo_KeyPress...)
    };

    EditorStruttura(const QString& nome, Cornice cornice);

    // The buttons, the pick list and the lookups of the code boxes built by the editor
    // (TxtCCom and LBLDCom, and TxtRegione and LBLRegione when the frame has them).
    void creaBottoni();
    void collegaRicerche();
    // A text box of at most `lunghezza` characters with the capital-letter filter when asked.
    ui::TextBox* casella(const QString& nome, int lunghezza, QWidget* padre, bool maiuscolo = true);

    // The routine a lookup's error names: the handler's own, or the shared one.
    QString routine(const char* propria, const char* comune) const;
    void cercaComune();
    void cercaRegione();
    // Empties the detail fields.
    virtual void SvuotaCampi() = 0;
    // After a successful save or delete: fields emptied, the tree rebuilt, the flag
    // cleared, "ESCI;NUOVO" and the status message.
    void chiudiRecord(const QString& stato);
    void Form_KeyPress(int& keyAscii) override;

    bool nuovo_ = false;

private:
    Cornice cornice_;
    std::unique_ptr<core::ListaDecodifica> decod_;
};

} // namespace velmo::structure
