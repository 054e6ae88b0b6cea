#pragma once
// The windows of the former bodies' archives, opened by their menu items as child
// windows: "Ricerca Protocolli su Storico Autorità Bacino" (FrmStoricoRProt), "Consulta
// Storico Acquedotto Pervano" (FrmStoricoAB), "Consulta Storico Norvi - Mirto"
// (FrmStoricoASL) and "Consulta Archivio Storico " (FrmStorico). Each takes the toolbar's
// "ESCI". FrmStoricoASL shows one registration of the operator's former body, read by its
// number and type ("CERCA"), and opens its scanned document ("Docum.").

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::history {

inline const QString NomeFrmStoricoRProt = QStringLiteral("FrmStoricoRProt");
inline const QString NomeFrmStoricoAB = QStringLiteral("FrmStoricoAB");
inline const QString NomeFrmStoricoASL = QStringLiteral("FrmStoricoASL");
inline const QString NomeFrmStorico = QStringLiteral("FrmStorico");

inline const QString MsgDocumentiRiservati =
    QStringLiteral("Documenti riservati. L'utente non ha le autorizzazioni necessarie per consultarli.");
inline const QString MsgProtocolloAssente = QStringLiteral("Protocollo non presente nell'archivio storico.");
inline const QString CaptionVisDocStoProtocollo =
    QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ");

// What the archive windows share: "ESCI" closes the window.
class FinestraStorico : public ui::Form {
    Q_OBJECT
public:
    FinestraStorico(const QString& nome, const QString& caption, const QString& tasti = QStringLiteral("ESCI"));
    void ELABORATBAR(const QString& key) override;
};

class FrmStoricoRProt : public FinestraStorico {
    Q_OBJECT
public:
    FrmStoricoRProt();
};

class FrmStoricoAB : public FinestraStorico {
    Q_OBJECT
public:
    FrmStoricoAB();
};

class FrmStorico : public FinestraStorico {
    Q_OBJECT
public:
    FrmStorico();
    ui::FlexGrid* Griglia = nullptr;

protected:
    void Form_Load() override;
};

class FrmStoricoASL : public FinestraStorico {
    Q_OBJECT
public:
    FrmStoricoASL();

    ui::Label* Label1 = nullptr;
    ui::TextBox* txtNumeroProtocollo = nullptr;
    ui::ControlArray<ui::OptionButton> OptTipoProtoc{QStringLiteral("OptTipoProtoc")};
    ui::Label* Label2 = nullptr;
    ui::TextBox* OggettoX = nullptr;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

    // "CERCA" reads the registration; "ESCI" closes.
    void ELABORATBAR(const QString& key) override;
    void btnTB_Click(int index);
    // Reads the registration of the typed number and the chosen type from the archive
    // and shows its number, type and subject (masked when private to another operator
    // and the operator has no privacy right); tells when there is none.
    void CercaProtocollo();

private:
    void svuota();
};

// Registers the windows of the former bodies' archives in the form registry.
void registraFormStorico();

} // namespace velmo::history
