#pragma once
// What the two emergency list-and-detail windows share: their own button bar `Bottoni`
// (a click passes the upper-cased caption to ELABORABOTT; AbilitaBott enables the
// buttons whose upper-cased caption occurs in the key text), the pick list `ListDecod`
// of their code field, the capital-letter filter of the code boxes and the activation
// that does its work once per window.

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <memory>

namespace velmo::emergency {

class FormEmergenza : public ui::Form {
    Q_OBJECT
public:
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};
    ui::ListBox* ListDecod = nullptr;

    void Bottoni_Click(int index);
    // Enables each button whose caption in capitals occurs anywhere in `tasti`.
    void AbilitaBott(const QString& tasti);

    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();

protected:
    explicit FormEmergenza(const QString& nome);

    // Builds the buttons (index from 1) with these captions, and the hidden pick list.
    void creaBottoni(const QStringList& captions);
    void creaListDecod();
    // The key filter of the code boxes: a letter becomes a capital.
    static void maiuscole(int& keyAscii);
    // A text box of at most `lunghezza` characters (0: no limit) and `larghezza` pixels
    // (0: any); a grey one is locked (the operator never types in it).
    static ui::TextBox* casella(const QString& nome, int lunghezza, QWidget* padre, int larghezza,
                                bool grigia = false);
    // The heading label "Label1" of the window.
    ui::Label* intestazione(const QString& testo);

    // The activation's work, the first time only.
    virtual void primaAttivazione() {}
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;

    std::unique_ptr<core::ListaDecodifica> decod_;

private:
    bool attivata_ = false;
};

} // namespace velmo::emergency
