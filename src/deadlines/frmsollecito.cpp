/*
 * Keeps the reminders recorded for one protocol number: it lists them and lets the operator add,
 * rewrite or delete one in Tab_ProSolleciti. The opener has to fill NProto, CodDest and the tag of
 * CodDest before the window is activated, because the list is filtered on the first and the tag is
 * stored with the reminder. The hidden TxtCodice carries the state of the edit: empty or zero
 * means a new reminder, another value names the row to rewrite or delete. A save passes the formal
 * checks first, and after a successful write the fields are emptied, the buttons reset and the
 * list read again.
 */
#include "deadlines/frmsollecito.h"

#include "core/barra.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/updatetabella.h"
#include "deadlines/scadenze_regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::deadlines {

using core::gOperatore;

namespace sollecito_impl {

const QString TabellaSolleciti = QStringLiteral("Tab_ProSolleciti");

} // namespace sollecito_impl

using namespace sollecito_impl;

// Creates the controls, lays them out and connects the signals last, when the buttons and the list
// they refer to exist. No data is read here, since the protocol number is not known yet.
FrmSollecito::FrmSollecito() : ui::Form(NomeFrmSollecito)
{
    setCaption(sollecito::Titolo);
    auto* titolo1 = new ui::Label(QString(), QStringLiteral("Solleciti relativi al documento di protocollo N."), this);
    NProto = new ui::TextBox(QStringLiteral("NProto"), this);
    NProto->setMaxLength(11);
    // Number and office are set by the opener and locked, so a reminder cannot be moved to another
    // document by typing.
    NProto->setLocked(true);
    auto* titolo2 = new ui::Label(QString(), QStringLiteral("Documento in carico all'ufficio:"), this);
    CodDest = new ui::TextArea(QStringLiteral("CodDest"), this);
    CodDest->setLocked(true);
    CodDest->setFixedHeight(fontMetrics().lineSpacing() * 2 + 10);
    auto* titolo3 = new ui::Label(QString(), QStringLiteral("Elenco Solleciti"), this);
    LwSolleciti = new ui::ListView(QStringLiteral("LwSolleciti"), this);
    // The ID column has width zero: it stays out of sight but holds the identifier that a double
    // click copies into TxtCodice.
    const std::pair<const char*, int> colonne[] = {
        {"Progr.", 600}, {"ID", 0}, {"Data Sollecito", 1300}, {"Persona Contattata", 2500}, {"Risposta", 4000}};
    for (const auto& [t, l] : colonne)
        LwSolleciti->columnHeaders().add(QString(), QString::fromUtf8(t), l);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    TxtCodice = new ui::TextBox(QStringLiteral("TxtCodice"), PicCampi);
    // The identifier comes from the list, never typed: it names the row a save rewrites.
    TxtCodice->setLocked(true);
    TxtCodice->setVisible(false);
    auto* lData = new ui::Label(QString(), QStringLiteral("Data Sollecito"), PicCampi);
    TxtData = new ui::TextBox(QStringLiteral("TxtData"), PicCampi);
    TxtData->setMaxLength(10);
    auto* lCF = new ui::Label(QString(), QStringLiteral("Persona Contattata"), PicCampi);
    TxtCF = new ui::TextBox(QStringLiteral("TxtCF"), PicCampi);
    TxtCF->setMaxLength(100);
    auto* lRisposta = new ui::Label(QString(), QStringLiteral("Risposta"), PicCampi);
    TxtRisposta = new ui::TextArea(QStringLiteral("TxtRisposta"), PicCampi);
    TxtRisposta->setFixedHeight(fontMetrics().lineSpacing() * 4 + 10);
    auto* campi = new QGridLayout(PicCampi);
    campi->addWidget(lData, 0, 0);
    campi->addWidget(TxtData, 0, 1);
    campi->addWidget(lCF, 1, 0);
    campi->addWidget(TxtCF, 1, 1, 1, 2);
    campi->addWidget(lRisposta, 2, 0, Qt::AlignTop);
    campi->addWidget(TxtRisposta, 2, 1, 1, 2);
    campi->setColumnStretch(2, 1);
    TxtData->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 7);

    CmdNuovo = new ui::CommandButton(QStringLiteral("CmdNuovo"), QStringLiteral("Nuovo"), this);
    CmdRegistra = new ui::CommandButton(QStringLiteral("CmdRegistra"), QStringLiteral("Registra"), this);
    CmdCancella = new ui::CommandButton(QStringLiteral("CmdCancella"), QStringLiteral("Cancella"), this);
    CmdAnnulla = new ui::CommandButton(QStringLiteral("CmdAnnulla"), QStringLiteral("Annulla"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);

    auto* testa = new QGridLayout;
    testa->addWidget(titolo1, 0, 0);
    testa->addWidget(NProto, 0, 1);
    testa->addWidget(titolo2, 1, 0, Qt::AlignTop);
    testa->addWidget(CodDest, 1, 1, 1, 2);
    testa->setColumnStretch(2, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    for (QWidget* b : {CmdNuovo, CmdRegistra, CmdCancella, CmdAnnulla, CmdEsci})
        pulsanti->addWidget(b);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(testa);
    tutto->addWidget(titolo3);
    tutto->addWidget(LwSolleciti, 1);
    tutto->addWidget(PicCampi);
    tutto->addLayout(pulsanti);
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(7200));

    connect(CmdNuovo, &ui::CommandButton::Click, this, &FrmSollecito::CmdNuovo_Click);
    connect(CmdRegistra, &ui::CommandButton::Click, this, &FrmSollecito::CmdRegistra_Click);
    connect(CmdCancella, &ui::CommandButton::Click, this, &FrmSollecito::CmdCancella_Click);
    connect(CmdAnnulla, &ui::CommandButton::Click, this, &FrmSollecito::CmdAnnulla_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmSollecito::CmdEsci_Click);
    connect(LwSolleciti, &ui::ListView::DblClick, this, &FrmSollecito::LwSolleciti_DblClick);
}

// Single place where the buttons and the field panel change state together. An empty annulla
// leaves the cancel button as it is, and the exit button is enabled in every state.
void FrmSollecito::stato(bool pannello, bool nuovo, bool registra, bool cancella, std::optional<bool> annulla)
{
    PicCampi->setEnabled(pannello);
    CmdNuovo->setEnabled(nuovo);
    CmdRegistra->setEnabled(registra);
    CmdCancella->setEnabled(cancella);
    if (annulla)
        CmdAnnulla->setEnabled(*annulla);
    CmdEsci->setEnabled(true);
}

// Emptying TxtCodice matters as much as the visible fields: it turns the next save into an
// insertion instead of a rewrite of the row edited before.
void FrmSollecito::svuota()
{
    TxtCodice->clear();
    TxtData->clear();
    TxtCF->clear();
    TxtRisposta->setText(QString());
}

void FrmSollecito::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    // On opening, the fields are disabled and only a new reminder or the exit is offered; the list
    // is left to Form_Activate, which needs the number set by the opener.
    p.passo([&] { stato(false, true, false, false, std::nullopt); });
}

void FrmSollecito::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { core::ScriviStato(QStringLiteral("Gestione Solleciti"), 0); });
    p.passo([&] { CaricaFlex(); });
}

// Reads the reminders of this entity and protocol number, ordered by date, and rebuilds the list
// from them. Ctrl_Formale depends on that order, as it takes the last item for the latest
// reminder.
void FrmSollecito::CaricaFlex()
{
    core::Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        Solleciti = core::leggiRighe(
            QStringLiteral("SELECT Tab_ProSolleciti.Tab_ProgrSollecito, Tab_ProSolleciti.Tab_DataSollecito, ")
            + QStringLiteral("Tab_ProSolleciti.Tab_PersonaContattata,Tab_ProSolleciti.Tab_Risposta ")
            + QStringLiteral("FROM Tab_ProSolleciti ") + QStringLiteral("WHERE Tab_ProSolleciti.Tab_Ente='")
            + core::TestoLetterale(gOperatore.Ente) + QStringLiteral("' AND Tab_ProSolleciti.Tab_Protocollo='")
            + core::TestoLetterale(NProto->text()) + QStringLiteral("' ORDER BY Tab_ProSolleciti.Tab_DataSollecito "));
        // The list is emptied before the result is tested, so a document without reminders shows
        // none instead of the previous rows.
        LwSolleciti->listItems().clear();
        if (!core::haRighe(Solleciti))
            return;
        const Variant& r = Solleciti;
        const int c0 = r.lbound(1);
        // The first dimension of the array holds the columns and the second the rows. Both are
        // read from their lower bound, while the list is numbered from one: the first row gets key
        // K1 and progressive 1.
        for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
            const int i = j - r.lbound(2) + 1;
            ui::ListItem* it = LwSolleciti->listItems().add(QStringLiteral("K") + QString::number(i), QString::number(i));
            // A null column is shown as an empty string.
            auto testo = [&](int k) { return r.at(c0 + k, j).isNull() ? QString() : r.at(c0 + k, j).text(); };
            it->setSubItem(1, testo(0));
            it->setSubItem(2, dataBreve(r.at(c0 + 1, j)));
            it->setSubItem(3, testo(2));
            it->setSubItem(4, testo(3));
        }
    });
}

// Checks the fields in order and stops at the first one refused, with its message and the focus on
// the field to correct. The result starts false and becomes true only past the last check, so a
// step that is cut short also counts as a refusal.
bool FrmSollecito::Ctrl_Formale()
{
    core::Procedura p(objectName(), QStringLiteral("Ctrl_Formale"));
    bool esito = false;
    p.passo([&] {
        auto rifiuta = [&](const QString& m, QWidget* fuoco) {
            ui::msgBox(m, ui::Buttons::Ok);
            fuoco->setFocus();
        };
        const std::optional<QDate> data = dataDigitata(TxtData->text());
        if (!data)
            return rifiuta(sollecito::MsgData, TxtData);
        // Today is accepted; only a later day is refused.
        if (aaaammgg(*data) > aaaammgg(clock::now().date()))
            return rifiuta(sollecito::MsgFutura, TxtData);
        const int righe = LwSolleciti->listItems().count();
        // Only a new reminder is compared with the last one listed; a rewrite is exempt, as its
        // own row may be that last one. With a last reminder on 10 May, 9 May is refused and 10
        // May passes. If the date in the list cannot be read, the comparison is skipped.
        if (vb::Val(Variant(TxtCodice->text())) == 0 && righe > 0) {
            const std::optional<QDate> ultima = dataDigitata(LwSolleciti->listItems().item(righe)->subItem(2));
            if (ultima && aaaammgg(*data) < aaaammgg(*ultima))
                return rifiuta(sollecito::MsgPrecedente, TxtData);
        }
        if (vb::Trim(TxtCF->text()).isEmpty())
            return rifiuta(sollecito::MsgPersona, TxtCF);
        // Blanks alone do not count as an answer, but the trimming serves only this test: campi()
        // stores the text as typed.
        if (vb::Trim(TxtRisposta->text()).isEmpty())
            return rifiuta(sollecito::MsgRisposta, TxtRisposta);
        esito = true;
    });
    return esito;
}

// Pairs column names with values for Update_Tabella. It may be called only after Ctrl_Formale has
// accepted the fields, because the date is dereferenced here without a test.
Variant FrmSollecito::campi() const
{
    // Six rows and a spare: a rewrite leaves the last row of the array out.
    Variant c = Variant::array2(0, 6, 0, 2);
    // The date is written month first, so 3 April 2024 becomes 04/03/2024. The office is the code
    // kept in the tag of CodDest, not the name on display.
    const std::pair<const char*, QString> righe[] = {
        {"Tab_Ente", gOperatore.Ente},
        {"Tab_Protocollo", vb::Trim(NProto->text())},
        {"Tab_DataSollecito", dataDigitata(TxtData->text())->toString(QStringLiteral("MM/dd/yyyy"))},
        {"Tab_UfficioCompetente", CodDest->tag()},
        {"Tab_PersonaContattata", vb::Trim(TxtCF->text())},
        {"Tab_Risposta", TxtRisposta->text()}};
    int i = 0;
    for (const auto& [nome, valore] : righe) {
        c(i, 0) = QString::fromLatin1(nome);
        c(i, 1) = valore;
        ++i;
    }
    return c;
}

// Selects the one reminder named by TxtCodice within the operator's entity. The code passes
// through a number, so 12 gives Tab_ProgrSollecito=12, and an empty box gives 0.
QString FrmSollecito::filtro() const
{
    return QStringLiteral("Tab_ProgrSollecito=") + QString::number(qint64(vb::Val(Variant(TxtCodice->text()))))
        + QStringLiteral(" AND Tab_Ente='") + core::TestoLetterale(gOperatore.Ente) + QStringLiteral("'");
}

// Saves the fields as a new reminder or over the one loaded by double click, depending on
// TxtCodice.
void FrmSollecito::CmdRegistra_Click()
{
    if (!Ctrl_Formale())
        return;
    const bool nuovo = vb::Val(Variant(TxtCodice->text())) == 0;
    // An insertion, operation A, needs no condition. A rewrite, operation R, must have the filter
    // to know which row to replace.
    core::gCondizione = nuovo ? QString() : filtro();
    core::gEsitoUpdate = core::Update_Tabella(core::gDBProtocollo, QStringLiteral("PROTOCOLLO"), TabellaSolleciti,
                                              nuovo ? QStringLiteral("A") : QStringLiteral("R"), core::gCondizione,
                                              campi(), true, 2, core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    // The first element of the outcome is zero on success. On any other value the fields and
    // buttons stay as they are, so what was typed is not lost.
    if (core::gEsitoUpdate.at(core::gEsitoUpdate.lbound()).number() != 0)
        return;
    svuota();
    stato(false, true, false, false, false);
    CaricaFlex();
}

// Deletes the reminder loaded in the fields after a confirmation; any answer but yes leaves
// everything untouched. Operation C needs only the filter, so an empty Variant takes the place of
// the fields.
void FrmSollecito::CmdCancella_Click()
{
    if (ui::msgBox(sollecito::Conferma, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
        return;
    core::gCondizione = filtro();
    core::gEsitoUpdate = core::Update_Tabella(core::gDBProtocollo, QStringLiteral("PROTOCOLLO"), TabellaSolleciti,
                                              QStringLiteral("C"), core::gCondizione, Variant(), true, 2,
                                              core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
    if (core::gEsitoUpdate.at(core::gEsitoUpdate.lbound()).number() != 0) {
        ui::msgBox(sollecito::MsgCancellazione, ui::Buttons::Ok);
        return;
    }
    svuota();
    stato(true, true, false, false, false);
    CaricaFlex();
}

void FrmSollecito::CmdNuovo_Click()
{
    // The panel is enabled before the focus is moved, because Qt ignores setFocus() on a disabled
    // widget. The rest of the state follows once the fields are empty.
    PicCampi->setEnabled(true);
    svuota();
    TxtData->setFocus();
    stato(true, false, true, false, true);
}

void FrmSollecito::CmdAnnulla_Click()
{
    svuota();
    stato(true, true, false, false, false);
}

void FrmSollecito::CmdEsci_Click()
{
    Unload();
}

// Loads the selected reminder into the fields for a rewrite or a deletion. The values come from
// the list, not from a new query, so they are those of the last CaricaFlex.
void FrmSollecito::LwSolleciti_DblClick()
{
    const ui::ListItem* it = LwSolleciti->selectedItem();
    if (LwSolleciti->listItems().count() < 1 || !it)
        return;
    PicCampi->setEnabled(true);
    // From here on the hidden code is no longer empty, which makes CmdRegistra_Click rewrite this
    // row and gives CmdCancella_Click the row to delete.
    TxtCodice->setText(it->subItem(1));
    TxtData->setText(it->subItem(2));
    TxtCF->setText(it->subItem(3));
    TxtRisposta->setText(it->subItem(4));
    TxtData->setFocus();
    stato(true, true, true, true, std::nullopt);
}

} // namespace velmo::deadlines
