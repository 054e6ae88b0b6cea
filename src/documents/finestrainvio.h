#pragma once
// The frame the two sending windows share: banner, body, the buttons "Inoltra" and "Esci",
// the progress label and the hidden labels the opener fills (office code, number).

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <initializer_list>

namespace velmo::documents {

class FinestraInvio : public ui::Form {
    Q_OBJECT

public:
    ui::Label* Label1;
    ui::TextArea* TxtCorpo;
    ui::CommandButton* Inoltra;
    ui::CommandButton* Esci;
    ui::Label* LblNotifica;
    ui::Label* CodDest;
    ui::Label* NProto;

    virtual void Inoltra_Click() = 0;
    void Esci_Click() { Unload(); }

protected:
    FinestraInvio(const QString& nome, const QString& banner, const QString& notifica);

    struct Riga {
        QString etichetta; // caption of the label above the control
        QWidget* controllo;
        int estensione;    // stretch
    };
    // Lays the window out: banner, each row under its label, then the button row.
    void disponi(std::initializer_list<Riga> righe);
    // While a send runs: progress label shown, both buttons disabled.
    void inInvio(bool invio);

    bool caricata_ = false;
};

} // namespace velmo::documents
