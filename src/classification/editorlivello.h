#pragma once
// The one design of the three editors of the classification scheme's upper levels: the
// titles (FrmTitoli), the categories of a title (FrmCategorie) and the classes of a
// category (frmClassi). Each lists its level's entries, adds, rewrites and deletes one,
// deactivates the branch below an entry saved as inactive and opens the next level for
// the entry in its detail. The three differ in texts, statements and in what happens on
// activation; the level's `Testi` hold the texts.
//
// Modes: browsing (list enabled, detail disabled, keys "ESCI;NUOVO", only "ESCI" under
// an inactive parent), new ("ESCI;REGISTRA;ANNULLA") and modify (the same, with
// ";CANCELLA" when the entry is not in use). Toolbar keys arrive in ELABORATBAR.

#include "classification/schema.h"

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::classification {

class EditorLivello : public ui::Form {
    Q_OBJECT
public:
    // The texts in which the three editors differ.
    struct Testi {
        QString caption, intestazione, etichettaLista, etichettaDettaglio, nomeLista;
        QString nomePulsante, captionPulsante;
        int lunghezzaDescrizione = 100;
        QString statoAttivazione, statoNuovo, statoAnnulla, statoRegistrazione, statoFine;
        QString duplicato, codiceVuoto, descrizioneVuota, inUso, erroreCancellazione, selezionare;
    };

    EditorLivello(const QString& nome, Livello livello, const Testi& testi);

    void ELABORATBAR(const QString& key) override;
    // True when the entry with that code has something below it or a dossier link.
    bool VerificaSeUsato(const QString& codice);

    ui::Label* Label1;
    ui::Label* Label2;
    ui::ListView* Lista;
    ui::Label* Label5;
    ui::Frame* Frame1;
    ui::Label* LabelCodice;
    ui::TextBox* TxtCodCate;
    ui::Label* LabelDescrizione;
    ui::TextArea* TxtDesCate;
    ui::CheckBox* ChkAttivo;
    ui::CommandButton* Pulsante;
    // The parents (null where the level has none): code boxes and descriptions, read-only.
    ui::TextBox* txtTit = nullptr;
    ui::TextBox* TxtDTit = nullptr;
    ui::TextBox* txtCat = nullptr;
    ui::TextBox* TxtDcat = nullptr;

    bool InInserimento = false;
    bool CodiceUsato = false;

    void Lista_DblClick();
    void TxtCodCate_KeyPress(int& keyAscii);
    void TxtDesCate_KeyPress(int& keyAscii);
    // The button that opens the next level.
    virtual void Pulsante_Click() = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

    Livello livello() const { return livello_; }
    Genitori genitori() const;
    // A category or class editor opened under an active parent; always true for titles.
    bool genitoreAttivo() const;
    // The keys of browsing: "ESCI;NUOVO", or "ESCI" under an inactive parent.
    QString tastiConsultazione() const;
    void pubblica(const QString& tasti);

    // Set while the editor waits on a modal form it opened: that form does not take the
    // editor out of its mode, so its activation handlers are skipped meanwhile.
    bool inAttesaModale = false;

private:
    void costruisci();
    void CaricaFlex();
    bool Ctrl_Formale();
    void PulisciCampi();
    void DisattivaLivelliInferiori();
    void nuovo();
    void annulla();
    void variazione();
    void registra();
    void cancella();
    void tornaInConsultazione(const QString& stato);

    Livello livello_;
    Testi testi_;
    Variant intestazioni_;
    Variant larghezze_;
};

} // namespace velmo::classification
