#pragma once
// "FrmOggettiR" ("Gestione Oggetti Ricorrenti"): the recurring subjects of the operator's
// area and department. "Avvia Ricerca" lists those that contain the words typed, in
// either or one direction; a double-click opens one for a change, "NUOVO" starts one.
// Keys arrive from the main toolbar through ELABORATBAR; reads and writes go to the set
// "PROTOCOLLO" through the generic data server.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::addressbook {

namespace oggetti {
inline const QString Stato = QStringLiteral("Gestione Oggetti Ricorrenti");
inline const QString StatoDettaglio = QStringLiteral("Oggetti Ricorrenti");
inline const QString StatoRegistrazione = QStringLiteral("REGISTRAZIONE Oggetti Ricorrenti");
inline const QString MsgDirezione =
    QStringLiteral("Specificare se l'oggetto è riferito a documenti in Entrata o in Uscita");
inline const QString MsgOggetto = QStringLiteral("Inserire l'oggetto da memorizzare");
inline const QString MsgConferma = QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?");
inline const QString MsgCancellazione = QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Titolo Corrente");
} // namespace oggetti

class FrmOggettiR : public ui::Form {
    Q_OBJECT

public:
    FrmOggettiR();

    ui::Frame* FrmCat;
    ui::Label* Label1;
    ui::TextBox* Text1;
    ui::Label* Label2;
    ui::ComboBox* Combo1;
    ui::CommandButton* CmdCerca;
    ui::ListView* lwTitoli;
    ui::Frame* Frame1;
    ui::Label* Label3;
    ui::ComboBox* Combo2;
    ui::Label* Label4;
    ui::TextArea* TxtOgg;
    ui::TextBox* Text3;
    ui::TextBox* Text2;

    // "ESCI", "NUOVO", "ANNULLA", "REGISTRA", "CANCELLA", "VARIAZIONE"; others do nothing.
    void ELABORATBAR(const QString& key) override;

    void CmdCerca_Click();
    void lwTitoli_DblClick();

    bool nuovoOggetto() const { return nuovo_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    void Carica_Oggetti();
    bool ControllaOggetto();
    void SvuotaCampiOggetto();
    void statoElenco();
    QString condizione() const;
    void Nuovo();
    void Variazione();
    void Annulla();
    void Registra();
    void Cancella();

    bool nuovo_ = false;
};

} // namespace velmo::addressbook
