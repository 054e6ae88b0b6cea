#pragma once
// "frmStampaRegistro" ("Stampa Definitiva Registro Protocolli"): the registrations of the
// area after the last one saved for a CD, up to a day before today, listed, printed as
// the general register and marked 'S', then written to files for a CD and marked 'M'
// by the protocol server.

#include "platform/report/control.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forms/form.h"
#include "reports/registro.h"

class QProgressBar;

namespace velmo::reports {

inline const QString NomeFrmStampaRegistro = QStringLiteral("frmStampaRegistro");
inline const QString ListaStampata = QStringLiteral("Lista Stampata");
inline const QString ListaNonStampata = QStringLiteral("Lista Non Stampata");

class FrmStampaRegistro : public ui::Form {
    Q_OBJECT

public:
    FrmStampaRegistro();

    ui::Label* lblNumInizio;
    ui::Label* LblDataInizio;
    ui::DatePicker* DataFine;
    ui::ListView* LwProtocolli;
    ui::CommandButton* AvviaRicerca;
    ui::CommandButton* btnStampa;
    ui::CommandButton* btnMasterizz;
    ui::CommandButton* btnUscita;
    ui::Label* Label4;
    ui::Label* lblStato;
    QProgressBar* ProgressBar1;
    report::ReportControl CrReport;

    void setParametriForm();
    void AvviaRicerca_Click();
    void btnStampa_Click();
    void btnMasterizz_Click();
    void DataFine_Change();
    void btnUscita_Click();

    // The last query run and its rows (fields first).
    const QString& testoSQL() const { return TestoSQL; }

protected:
    void Form_Load() override;

private:
    bool controllaDate();
    QString selezione() const;
    bool Stampa_Registro(const QString& denominazione);
    bool marcaStampati();
    bool Scarica_Tabelle(const QString& cartella);
    bool preparaCartella(const QString& cartella);
    bool scriviTabella(const QString& cartella, const QString& parte, const Variant& righe);
    void stato(const QString& testo);
    void impostaColonnaStato(const QString& marca);

    QString TestoSQL;
    Variant Risultato;
    // Type and number of the registrations written to the export's files (fields first).
    Variant Esportati;
    // The registrations on the register the last print staged.
    ChiaviRegistro Stampati;
    bool impostando_ = false;
};

} // namespace velmo::reports
