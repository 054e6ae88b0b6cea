#pragma once
// "FrmStampe" ("Selezione Stampe"): the periodic prints. The operator chooses one of nine
// prints, its period and filters; "Avvia Stampa" checks them, stages the rows in
// Tab_Report (the general registers from the protocol server, the lists from a query on
// the central register) and previews the report.

#include "platform/report/control.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/datepicker.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "reports/stampe_regole.h"

#include <array>

namespace velmo::reports {

inline const QString NomeFrmStampe = QStringLiteral("FrmStampe");

namespace messaggi {
inline const QString NessunaStampa = QStringLiteral("ATTENZIONE ! Selezionare la stampa da effettuare!");
inline const QString DateErrate = QStringLiteral("ATTENZIONE! Ricontrollare le date !");
inline const QString PeriodoInvertito =
    QStringLiteral("ATTENZIONE! la data di inizio periodo non può essere maggiore della data di fine periodo.");
inline const QString ConfermaDistinta =
    QStringLiteral("Confermi la richiesta di stampa della distinta di trasmissione per il periodo ");
inline const QString TipoAssegnazione =
    QStringLiteral("Specificare per quale tipo di assegnazione si vuole effettuare la ricerca");
inline const QString AnniDiversi = QStringLiteral("L'anno della data iniziale e di quella finale devono essere uguali.");
inline const QString CreazioneOle = QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!");
inline const QString NessunDocumento = QStringLiteral("Non esistono documenti protocollati nel periodo in esame.");
} // namespace messaggi

class FrmStampe : public ui::Form {
    Q_OBJECT

public:
    FrmStampe();

    ui::Label* Label1;
    ui::OptionButton* optRegGen;
    ui::OptionButton* OptGenerale;
    ui::OptionButton* optCarichiLav;
    ui::OptionButton* OptDocUfficio;
    ui::OptionButton* OptTrasmissione;
    ui::OptionButton* OptNonAssegnati;
    ui::OptionButton* OptNonClassif;
    ui::OptionButton* OptNonIncarico;
    ui::OptionButton* OptArchiviati;
    ui::Frame* Frame1;
    ui::DatePicker* DataInizio;
    ui::DatePicker* DataFine;
    ui::TextBox* TxtOgg;
    ui::Label* TipoLabel;
    ui::CheckBox* EntrataChk;
    ui::CheckBox* UscitaChk;
    ui::Frame* Frame2;
    ui::OptionButton* OptP;
    ui::OptionButton* OptS;
    ui::ComboBox* Dip;
    ui::ComboBox* Uff;
    ui::CommandButton* Inoltra;
    ui::CommandButton* Esci;
    report::ReportControl CrReport;

    void Riempi_Combo_Base();
    void Dip_Click();
    void Inoltra_Click();
    void Esci_Click();

    // The register fillers: true only when the rows are staged (each has told the
    // operator why not).
    bool CaricaRegistroAnnuale(const QString& ente);
    bool CaricaRegistroMensile(const QString& ente);
    bool CaricaRegistroCronologico(const QString& ente);

protected:
    void Form_Load() override;

private:
    // The nine print options, in the order of the dialog.
    std::array<ui::OptionButton*, 9> opzioni() const;
    void OpzioneScelta(ui::OptionButton* opzione);
    Criteri criteri() const;
    bool stampaElenco(Elenco e, const QString& file, const QString& titolo);
};

} // namespace velmo::reports
