#pragma once
// "Gestione Allegati per Numero di Protocollo": the attachments of one registration,
// listed, added through the image server (code 17), deleted through the generic data
// server and opened in the preview (code 30002 with its access record). Opened modally
// by the windows that show registrations: they write the number into lblnumprot, their
// caller tag into TxtForm and, optionally, an area into the Tag.

#include "documents/letturadocumenti.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <QStringList>

namespace velmo::documents {

inline const QString NomeFrmProtAllegati = QStringLiteral("frmProtAllegati");

inline const QString MsgNessunAllegato = QStringLiteral("Non vi sono documenti allegati per il protocollo in esame");
inline const QString MsgDescrizioneAllegato = QStringLiteral("inserire la descrizione dell'allegato");
inline const QString MsgFileInesistente = QStringLiteral("il file inserito non esiste nella directory specificata");
inline const QString MsgSelezionaAllegato = QStringLiteral("selezionare l'allegato che si intende cancellare");
inline const QString MsgConfermaCancellazione = QStringLiteral(
    "Si desidera eliminare definitivamente gli allegati selezionati correlati al Protocollo in questione");
inline const QString MsgErroreCancellazione = QStringLiteral("ATTENZIONE ! Errore di cancellazione dell'allegato...");

// The file name an attachment is stored under: the trimmed path after its last "\" (or
// "/"), at most 50 characters.
QString nomeAllegato(const QString& percorso);
// Its type: the trimmed path after its last ".", at most 3 characters (a path without a
// dot gives its first three).
QString tipoAllegato(const QString& percorso);
// Whether a caller tag shows the list read-only (no add, no delete), and whether an empty
// list closes the window.
bool soloLettura(const QString& tagChiamante);
bool chiudeSeVuoto(const QString& tagChiamante);

class FrmProtAllegati : public ui::Form {
    Q_OBJECT

public:
    FrmProtAllegati();
    ~FrmProtAllegati() override;

    // ---------------------------------------------------------------- controls
    ui::Label* Label1 = nullptr;
    ui::TextBox* lblnumprot = nullptr;
    ui::TextBox* TxtForm = nullptr;
    ui::ListView* LWallegati = nullptr;
    ui::CommandButton* CmdAggiungi = nullptr;
    ui::CommandButton* cbcanc = nullptr;
    ui::CommandButton* cbannulla = nullptr;
    ui::PictureBox* Picture1 = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::TextBox* TxtDescr = nullptr;
    ui::Label* Label4 = nullptr;
    ui::TextBox* TxtFile = nullptr;
    ui::CommandButton* CmdSeleziona = nullptr;
    ui::CommandButton* cbbrowse = nullptr;
    ui::CommandButton* CmdEsci = nullptr;

    void CaricaLista();
    void CmdAggiungi_Click();
    void CmdSeleziona_Click();
    void CmdEsci_Click();
    void cbbrowse_Click();
    void cbcanc_Click();
    void cbannulla_Click();
    void LWallegati_DblClick();

    // The files this window staged in tempOle (removed when it closes).
    const QStringList& fileStaging() const { return staged_; }

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QString area() const;
    void apriAllegato();
    QString staging(const QString& id, const QString& nome, const QByteArray& dati, bool zippato);

    QStringList staged_;
};

} // namespace velmo::documents
