// FrmProtocollo: the single buttons beside the fields and panels: new correspondent,
// recurring subjects, further recipients, recall of the last registration, the buttons of
// the links panel and of the cancellation details, the print of the consultation list,
// F1 in the notes.

#include "registration/frmprotocollo.h"

#include "core/barra.h"
#include "core/cursore.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/stampagriglia.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/frmaltridest.h"
#include "registration/frmmittlight.h"
#include "registration/letture.h"

namespace velmo::registration {

namespace laterali_impl {

using namespace velmo::core;

inline const QString MsgSelezionaCollegamento =
    QStringLiteral("Per poter cancellare un collegamento bisogna prima averlo selezionato dalla lista.");
inline const QString MsgConfermaCancellazione =
    QStringLiteral("CONFERMI LA CANCELLAZIONE DEL collegamento selezionato?");
inline const QString MsgErroreCancellazione = QStringLiteral("ATTENZIONE ! Errore in cancellazione protocollo collegato");
inline const QString MsgRiservato =
    QStringLiteral("Documento riservato. L'utente non ha le abilitazioni necessarie per consultarlo.");

// The filter of one direction of a link.
QString condizioneCollegamento(const QString& tipo, const QString& numero, const QString& tipoC, const QString& numeroC)
{
    return QStringLiteral("Tab_Ente='") + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' and Tab_TipoProtocollo= '")
        + RaddoppiaApici(tipo) + QStringLiteral("' and Tab_NumeroProtocollo= '") + RaddoppiaApici(numero)
        + QStringLiteral("' And Tab_TipoProtocolloC='") + RaddoppiaApici(tipoC)
        + QStringLiteral("' And Tab_NumeroProtocolloC='") + RaddoppiaApici(numeroC) + QStringLiteral("'");
}

// Both rows of a link go in one transaction of the protocol database: either the link is
// gone from both sides or it stays whole. Answers true when both were deleted.
bool cancellaCollegamento(const QString& tipo, const QString& numero, const QString& tipoC, const QString& numeroC)
{
    const EsitoDB aperto = GestioneDB(1, gConfig.PathProtocollo, false, false);
    if (!aperto.Esito)
        return false;
    const jet::DatabasePtr db = aperto.Db;
    bool riuscito = false;
    if (GestioneDB(11).Esito) {
        GuardiaTransazione transazione;
        const auto cancella = [&](const QString& condizione) {
            const Variant r = Delete_SQL(db, QStringLiteral("Tab_protocolliCollegati"), condizione);
            return r.isArray() && r.at(0).number() == 0;
        };
        if (cancella(condizioneCollegamento(tipo, numero, tipoC, numeroC))
            && cancella(condizioneCollegamento(tipoC, numeroC, tipo, numero)) && GestioneDB(9).Esito) {
            transazione.chiudi();
            riuscito = true;
        }
    }
    // A database handed back by another caller's open stays open for that caller.
    if (aperto.Esito == 1)
        GestioneDB(2, db);
    return riuscito;
}

} // namespace laterali_impl

void FrmProtocollo::CmdMitt_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdMitt_Click"));
    std::unique_ptr<frmMittLight> nuovo;
    p.passo([&] {
        nuovo = ui::makeForm<frmMittLight>();
        nuovo->FormChiamante = QStringLiteral("FrmProtocollo");
        nuovo->showModal();
    });
    p.passo([&] { nuovo.reset(); });
}

void FrmProtocollo::Command2_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Command2_Click"));
    p.passo([&] {
        // The typed beginning is quoted: a quote in it is part of the subject searched.
        TestoSQL = QStringLiteral("SELECT top 100 Tab_oggettoR FROM Tab_OggettiRicorrenti WHERE tab_ente='")
            + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' AND tab_dipartimento='")
            + RaddoppiaApici(gOperatore.Dipartimento) + QStringLiteral("' AND Tab_EU='") + tipoMostrato()
            + QStringLiteral("' and tab_OggettoR LIKE '") + RaddoppiaApici(vb::Trim(Oggetto->text()))
            + QStringLiteral("*' ORDER BY Tab_oggettoR asc");
    });
    p.passo([&] { RisultatoQuery = leggiRighe(TestoSQL); });
    p.passo([&] {
        if (!haRighe(RisultatoQuery))
            return;
        CursoreAttesa();
        decodifica().mostra(QStringLiteral("103"), RisultatoQuery);
        // Over the subject box, two and a half of its heights tall.
        ListDecod->resize(Oggetto->width(), qRound(Oggetto->height() * 2.5));
        CursoreNormale();
    });
}

void FrmProtocollo::CmdAltri_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdAltri_Click"));
    if (vb::Trim(txtNumeroProtocollo->text()).isEmpty())
        return;
    std::unique_ptr<FrmAltriDest> altri;
    p.passo([&] {
        altri = ui::makeForm<FrmAltriDest>();
        altri->TxtTipoProtocollo->setText(QStringLiteral("U"));
        altri->txtNumProtocollo->setText(txtNumeroProtocollo->text());
        altri->TxtDataProtocollo->setText(DataProtocollo->text());
        altri->TxtOggetto->setText(Oggetto->text());
        altri->TxtCodDestP->setText(CodiceMitDest->text());
        altri->TxtDesDestP->setCaption(DescMitDest->caption());
        altri->Text1->setText(ProtocolloModificabile || ProtocolloUltimo ? QStringLiteral("Modificabile")
                                                                        : QStringLiteral("NON Modificabile"));
        altri->showModal();
    });
    p.passo([&] { altri.reset(); });
}

void FrmProtocollo::Command3_Click()
{
    core::Procedura p(objectName(), QStringLiteral("Command3_Click"));
    p.passo([&] {
        if (!DataRicezione->tag().isEmpty())
            DataRicezione->setText(DataRicezione->tag());
    });
    // Department before office, each code before its description: a new code clears
    // what depends on it.
    p.passo([&] { richiamaCodice(CodSedeRic, DescSedeRic); });
    p.passo([&] { richiamaCodice(CodUfficio, DescUfficio); });
    p.passo([&] { Oggetto->setText(Oggetto->tag()); });
    p.passo([&] { richiamaCodice(CodTipoDoc, DescTipoDoc); });
    p.passo([&] { Annotazioni->setText(Annotazioni->tag()); });
    p.passo([&] {
        if (!ClassificaUltimo.isArray())
            return;
        LWClassifica->listItems().clear();
        // The last row of the kept array is the spare one.
        for (int r = ClassificaUltimo.lbound(1); r < ClassificaUltimo.ubound(1); ++r) {
            ui::ListItem* riga = LWClassifica->listItems().add(QString(), QString());
            for (int i = 1; i <= 4; ++i)
                riga->setSubItem(i, ClassificaUltimo.at(r, ClassificaUltimo.lbound(2) + i - 1).text());
        }
    });
}

void FrmProtocollo::Annotazioni_KeyDown(int& keyCode, int)
{
    if (keyCode == ui::key::F1 && !Annotazioni->tag().isEmpty())
        Annotazioni->setText(Annotazioni->tag());
}

void FrmProtocollo::CmdNCollega_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdNCollega_Click"));
    p.passo([&] {
        apriModale(QStringLiteral("FrmCollega"), [&](ui::Form& collega) {
            collega.setMember("ProtocolloPrincipale", txtNumeroProtocollo->text());
            collega.setMember("TipoPrincipale", tipoMostrato());
            collega.setMember("FormChiamante", QStringLiteral("FRMPROTOCOLLO"));
        });
    });
}

void FrmProtocollo::CmdCancella_Click()
{
    using namespace laterali_impl;
    core::Procedura p(objectName(), QStringLiteral("CmdCancella_Click"));
    if (T1->text().isEmpty()) {
        p.passo([&] { ui::msgBox(MsgSelezionaCollegamento); });
        return;
    }
    bool confermato = false;
    p.passo([&] {
        confermato = ui::msgBox(MsgConfermaCancellazione, ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes;
    });
    if (!confermato)
        return;
    bool cancellato = false;
    p.passo([&] { cancellato = cancellaCollegamento(tipoMostrato(), txtNumeroProtocollo->text(), T0->text(), T1->text()); });
    if (p.abbandonata())
        return;
    if (!cancellato) {
        p.passo([&] { ui::msgBox(MsgErroreCancellazione, ui::Buttons::Ok, ui::Icon::Critical); });
        return;
    }
    p.passo([&] { btnTB_Click(0); });
}

void FrmProtocollo::CmdDoc_Click()
{
    using namespace laterali_impl;
    core::Procedura p(objectName(), QStringLiteral("CmdDoc_Click"));
    if (T1->text().isEmpty())
        return;
    if (T5->text().left(10) == QString(10, QLatin1Char('*'))) {
        p.passo([&] { ui::msgBox(MsgRiservato); });
        return;
    }
    p.passo([&] { apriDocumentiScannerizzati(T1->text(), T0->text()); });
}

void FrmProtocollo::CmdEsci_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdEsci_Click"));
    p.passo([&] {
        LWCollegati->listItems().clear();
        for (ui::TextBox* t : {T0, T1, T2, T3, T4, T5, T6, T7, T10})
            t->clear();
    });
    p.passo([&] { ELABORATBAR(QStringLiteral("VARIAZIONE")); });
    p.passo([&] { PicCollegati->setVisible(false); });
}

void FrmProtocollo::Command1_Click()
{
    FraCancellazione->setVisible(false);
}

void FrmProtocollo::Esci_Click(int)
{
    core::Procedura p(objectName(), QStringLiteral("Esci_Click"));
    p.passo([&] { FraCancellazione->setVisible(false); });
}

void FrmProtocollo::Command4_Click()
{
    core::Procedura p(objectName(), QStringLiteral("Command4_Click"));
    core::TogliEsitoPrecedente();
    p.passo([&] {
        if (LwProtocolli->listItems().count() > 0)
            core::StampaListView(*LwProtocolli, QStringLiteral("Stampa Elenco Documenti Protocollati"), Variant(2));
    });
}

} // namespace velmo::registration
