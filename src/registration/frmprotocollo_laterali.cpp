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
#include "registration/gestoricondivisi.h"
#include "registration/letture.h"

namespace velmo::registration {


// Handles the buttons around the registration fields and panels. Work on correspondents, further
// recipients and links goes to shared functions, which reach the form through the
// FinestraRegistrazione built here afresh at the click. Its function members capture the form, so
// they read its state when called and must not outlive it; the controls must already exist, since
// their pointers are copied. Recall of the last registration and F1 in the notes instead copy back
// what the controls' tags and ClassificaUltimo hold.
FinestraRegistrazione FrmProtocollo::finestra()
{
    FinestraRegistrazione f;
    f.forma = this;
    f.txtNumeroProtocollo = txtNumeroProtocollo;
    f.DataProtocollo = DataProtocollo;
    f.Oggetto = Oggetto;
    f.CodiceMitDest = CodiceMitDest;
    f.DescMitDest = DescMitDest;
    f.LWClassifica = LWClassifica;
    f.T0 = T0;
    f.T1 = T1;
    f.T5 = T5;
    f.tipo = [this] { return tipoMostrato(); };
    f.numeroRegistrato = [this] { return txtNumeroProtocollo->text(); };
    f.modificabile = [this] { return ProtocolloModificabile || ProtocolloUltimo; };
    // Index 0 is the first button of the bar, "Protocolli Collegati", so a reload runs the same
    // handler as a press of that button.
    f.ricaricaCollegati = [this] { btnTB_Click(0); };
    f.tagMittente = QStringLiteral("FrmProtocollo");
    f.tagCollega = QStringLiteral("FRMPROTOCOLLO");
    f.msgRiservato = MsgRiservatoProtocollo;
    return f;
}

void FrmProtocollo::CmdMitt_Click()
{
    nuovoCorrispondente(finestra());
}

void FrmProtocollo::Command2_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Command2_Click"));
    // The trimmed text gets an asterisk at its end: "gara" becomes LIKE 'gara*'. With an empty
    // subject box the pattern is the asterisk alone, and the limit of 100 rows keeps the list
    // short.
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
        // This return leaves the lambda: with no rows the list is not opened and the cursor is not
        // changed.
        if (!haRighe(RisultatoQuery))
            return;
        CursoreAttesa();
        // Key "103" is the entry registraCampiCodice ties to the subject box, so the chosen row
        // comes back there. A box 60 pixels tall gives a list of 150.
        decodifica().mostra(QStringLiteral("103"), RisultatoQuery);
        // Over the subject box, two and a half of its heights tall.
        ListDecod->resize(Oggetto->width(), qRound(Oggetto->height() * 2.5));
        CursoreNormale();
    });
}

void FrmProtocollo::CmdAltri_Click()
{
    altriDestinatari(finestra());
}

void FrmProtocollo::Command3_Click()
{
    core::Procedura p(objectName(), QStringLiteral("Command3_Click"));
    p.passo([&] {
        // An empty tag leaves the reception date as it stands, while the subject and the notes
        // further down are overwritten even by an empty tag.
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
        // Without a kept classification the variant is no array, and the rows on screen stay.
        if (!ClassificaUltimo.isArray())
            return;
        LWClassifica->listItems().clear();
        // The last row of the kept array is the spare one.
        for (int r = ClassificaUltimo.lbound(1); r < ClassificaUltimo.ubound(1); ++r) {
            // With row bounds 0 to 3 the loop copies rows 0, 1 and 2. Columns count from the
            // array's own lower bound: if that is 0, subitem 1 takes column 0 and subitem 4 column
            // 3.
            ui::ListItem* riga = LWClassifica->listItems().add(QString(), QString());
            for (int i = 1; i <= 4; ++i)
                riga->setSubItem(i, ClassificaUltimo.at(r, ClassificaUltimo.lbound(2) + i - 1).text());
        }
    });
}

void FrmProtocollo::Annotazioni_KeyDown(int& keyCode, int)
{
    // F1 replaces the whole text with the tag Command3_Click also uses; an empty tag leaves the
    // typed notes alone.
    if (keyCode == ui::key::F1 && !Annotazioni->tag().isEmpty())
        Annotazioni->setText(Annotazioni->tag());
}

void FrmProtocollo::CmdNCollega_Click()
{
    nuovoCollegamento(finestra());
}

void FrmProtocollo::CmdCancella_Click()
{
    cancellaCollegamentoScelto(finestra());
}

void FrmProtocollo::CmdDoc_Click()
{
    documentoCollegato(finestra());
}

void FrmProtocollo::CmdEsci_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdEsci_Click"));
    p.passo([&] {
        // List and boxes are emptied before the panel is hidden, so these values do not linger in
        // it.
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
    // Runs before the count is tested, so also when the list is empty and nothing is printed.
    core::TogliEsitoPrecedente();
    p.passo([&] {
        if (LwProtocolli->listItems().count() > 0)
            core::StampaListView(*LwProtocolli, QStringLiteral("Stampa Elenco Documenti Protocollati"), Variant(2));
    });
}

} // namespace velmo::registration
