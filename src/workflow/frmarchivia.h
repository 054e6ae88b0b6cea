#pragma once
// "Evasione pratica": the closing of the practice of the registration the iter desk
// shows (movement 5 through code 304 of the protocol server), with its closing date, an
// optional registration as closing note and free notes. Opened modally by the desk,
// which fills the four fields of the registration and releases it when it closes.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::workflow {

inline const QString NomeFrmArchivia = QStringLiteral("frmArchivia");
inline const QString MsgCreazioneOleArchivia = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString MsgErroreArchiviazione = QStringLiteral("Server Ole, Errore in Archiviazione Protocollo ");

// Sends the closing request (code 304) and tells the operator what went wrong; true when
// the server recorded it. Shared by the two closing windows.
bool inviaChiusura(Variant& richiesta);

class FrmArchivia : public ui::Form {
    Q_OBJECT

public:
    FrmArchivia();
    ~FrmArchivia() override;

    ui::TextBox* txtNumProtocollo = nullptr;
    ui::TextBox* TxtTipoProtocollo = nullptr;
    ui::TextBox* TxtdPro = nullptr;
    ui::TextBox* UltimoMov = nullptr;
    ui::TextBox* TxtDataChiusura = nullptr;
    ui::TextBox* TxtAPChiusura = nullptr;
    ui::TextBox* TxtNPChiusura = nullptr;
    ui::TextArea* TxtMotivo = nullptr;
    ui::CommandButton* cbok = nullptr;
    ui::CommandButton* cbannulla = nullptr;

    void cbok_Click();
    void cbannulla_Click();

protected:
    void Form_Load() override;
};

// Moves the focus to the control of `forma` named `campo`.
void fuocoSu(QWidget& forma, const QString& campo);

} // namespace velmo::workflow
