#pragma once
// What the registry windows with a button bar of their own share: the bar `Bottoni`
// (a click passes the upper-cased caption to ELABORABOTT; AbilitaBott enables the
// buttons whose upper-cased caption occurs in the key text), the pick list `ListDecod`
// of their code fields, the capital-letter filter of the code boxes and the activation
// that does its work once per window.

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <memory>
#include <optional>

namespace velmo::core {

// The window's title ("Label1"): bold, a third larger than the window's font, centred.
ui::Label* etichettaTitolo(const QString& testo, QWidget* padre);

class FormBottoni : public ui::Form {
    Q_OBJECT
public:
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};
    ui::ListBox* ListDecod = nullptr;

    void Bottoni_Click(int index);
    // Enables each button whose caption in capitals occurs anywhere in `tasti`.
    void AbilitaBott(const QString& tasti);

    // Before a delete: a reference that could not be read (nullopt) and a reference found
    // (true) each refuse it with their message; otherwise the question "CONFERMI LA
    // CANCELLAZIONE DEL CODICE CORRENTE ?". True when the delete may go on.
    static bool confermaCancellazione(const std::optional<bool>& usato, const QString& nonVerificabile,
                                      const QString& inUso);

    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    virtual void ListDecod_LostFocus();

protected:
    explicit FormBottoni(const QString& nome);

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

    std::unique_ptr<ListaDecodifica> decod_;

private:
    bool attivata_ = false;
};

} // namespace velmo::core
