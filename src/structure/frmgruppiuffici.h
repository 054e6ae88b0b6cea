#pragma once
// "Gestione Gruppi Dipartimenti/Uffici": named groups of offices (an office with one of its
// components, or the whole office) of the operator's area and current department, saved
// through the protocol server (code 22) and deleted through the generic data server.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::structure {

inline const QString NomeFrmGruppiUffici = QStringLiteral("FrmGruppiUffici");

namespace gruppiuffici {
inline const QString MsgDenominazione = QStringLiteral("Inserire la Denominazione del raggruppamento che si vuol creare");
inline const QString MsgNomeUsato =
    QStringLiteral("Il nome del ragggruppamento è già stato utilizzato. Sostituirlo e riprovare.");
inline const QString MsgNessunUfficio = QStringLiteral("Inserire almeno un Ufficio nel raggruppamento");
inline const QString MsgCancellaVuoto = QStringLiteral(
    "Premi il bottone 'SI' se desideri cancellare il raggruppamento, altrimenti inserisci almeno un Ufficio nella lista.");
inline const QString MsgConfermaCancella = QStringLiteral("CONFERMI LA CANCELLAZIONE DEL GRUPPO CORRENTE ?");
inline const QString MsgErroreCancella =
    QStringLiteral("ATTENZIONE ! Errore nella cancellazione del raggruppamento Corrente");
inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
} // namespace gruppiuffici

class FrmGruppiUffici : public ui::Form {
    Q_OBJECT
public:
    FrmGruppiUffici();

    ui::Frame* Frame1;
    ui::ListView* LwNomi;
    ui::TextBox* TxtGruppo;
    ui::TextBox* TxtGruppoOld;
    ui::ListView* LWMittenti;
    ui::CommandButton* CmdAggiungi;
    ui::CommandButton* CmdElmittente;
    ui::PictureBox* Picture1;
    ui::ComboBox* Combo1;
    ui::ListView* LWSelMittenti;
    ui::CommandButton* CmdTrasferisci;
    ui::CommandButton* CmdEsci;

    void ELABORATBAR(const QString& tasto) override;
    void LwNomi_DblClick();
    void CmdAggiungi_Click();
    void Combo1_Click();
    void CmdTrasferisci_Click();
    void CmdEsci_Click();
    void CmdElmittente_Click();
    bool nuovoGruppo() const { return nuovo_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void costruisci();
    void pubblica(const QString& tasti);
    void Carica_Gruppi();
    bool Ctrl_NomeGruppo();
    void Svuota_Gruppo();
    void Registra();
    // The delete of the opened group after its confirmation (or the offer of an emptied one).
    void cancellaGruppo();
    void inattivo();
    void collocaPicker();

    bool nuovo_ = false;
    bool primaAttivazione_ = true;
};

} // namespace velmo::structure
