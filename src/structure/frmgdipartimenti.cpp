#include "structure/frmgdipartimenti.h"

#include "core/barra.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace gdip_impl {

const QString TabellaDipartimenti = QStringLiteral("Tab_Dipartimenti");
const QString DataNonValidaDip = QStringLiteral("Inserire una data corretta");

} // namespace gdip_impl

using namespace gdip_impl;

frmGDipartimenti::frmGDipartimenti()
    : EditorStruttura(NomeFrmGDipartimenti,
                      Cornice{{QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                               QStringLiteral("Cancella"), QStringLiteral("Annulla")},
                              QStringLiteral("com_codcom,com_comune,COM_CAP"), false, false})
{
    setCaption(QStringLiteral("Anagrafica Dipartimenti"));
    costruisci();
    connect(CmdStart, &ui::CommandButton::Click, this, &frmGDipartimenti::CmdStart_Click);
}

void frmGDipartimenti::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    TxtCodice = casella(QStringLiteral("TxtCodice"), 0, this, false);
    TxtCodice->setLocked(true);
    testa->addWidget(new ui::Label(QStringLiteral("Label1"), QStringLiteral("Area Organizzativa Omogenea "), this));
    testa->addWidget(TxtCodice, 1);
    colonna->addLayout(testa);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Dipartimento "), this);
    auto* g = new QGridLayout(Frame1);
    TxtCodiceDip = casella(QStringLiteral("TxtCodiceDip"), 5, Frame1, false);
    txtDenominaz = casella(QStringLiteral("txtDenominaz"), 80, Frame1);
    txtDom = casella(QStringLiteral("txtDom"), 60, Frame1);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, Frame1, false);
    LBLDCom = etichettaDecodifica(QStringLiteral("LBLDCom"), Frame1);
    TxtTelefono = casella(QStringLiteral("TxtTelefono"), 20, Frame1, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 20, Frame1, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100, Frame1, false);
    TxtDataAttiv = casella(QStringLiteral("TxtDataAttiv"), 10, Frame1, false);
    TxtDataDisattiv = casella(QStringLiteral("TxtDataDisattiv"), 10, Frame1, false);
    TxtChiuso = casella(QStringLiteral("TxtChiuso"), 2, Frame1);
    int riga = 0;
    riga = rigaCampo(g, riga, QStringLiteral("Codice"), TxtCodiceDip, 80);
    riga = rigaCampo(g, riga, QStringLiteral("Denominazione"), txtDenominaz);
    riga = rigaCampo(g, riga, QStringLiteral("Domicilio "), txtDom);
    riga = rigaDecodifica(g, riga, QStringLiteral("Comune"), TxtCCom, LBLDCom);
    riga = rigaCampo(g, riga, QStringLiteral("Telefono"), TxtTelefono, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Fax"), TxtFax, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    riga = rigaCampo(g, riga, QStringLiteral("Data Attivazione"), TxtDataAttiv, 100);
    riga = rigaCampo(g, riga, QStringLiteral("Data Disattivazione"), TxtDataDisattiv, 100);
    rigaCampo(g, riga, QStringLiteral("Chiuso?"), TxtChiuso, 40);
    g->setColumnStretch(2, 1);
    colonna->addWidget(Frame1);

    CmdStart = new ui::CommandButton(QStringLiteral("CmdStart"), QStringLiteral("Visualizza Contatori Dipartimento"), this);
    creaBottoni();
    colonna->addLayout(barraPulsanti(CmdStart, Bottoni));
    colonna->addStretch(1);
    collegaRicerche();
    CmdStart->setEnabled(false);
    TxtChiuso->setText(QStringLiteral("NO"));
    resize(760, 520);
}

// ---------------------------------------------------------------- loading

void frmGDipartimenti::Carica_Dipartimento(const QString& codiceEnte, const QString& testoEnte,
                                           const QString& dipartimento)
{
    Procedura p(objectName(), QStringLiteral("Carica_Dipartimento"));
    p.passo([&] {
        const QString sql =
            QStringLiteral("SELECT Tab_Dipartimenti.Dipa_CodDipartimento, Tab_Dipartimenti.Dipa_Denominazione, ")
            + QStringLiteral("Tab_Dipartimenti.Dipa_Domicilio, Tab_Dipartimenti.Dipa_Comune, Tab_Comuni.Com_Comune,")
            + QStringLiteral("Tab_Dipartimenti.Dipa_Telefono, Tab_Dipartimenti.Dipa_FAX, Tab_Dipartimenti.Dipa_PostaElettronica,")
            + QStringLiteral("Tab_Dipartimenti.Dipa_DataInizio, Tab_Dipartimenti.Dipa_DataFine, Tab_Dipartimenti.Dipa_Chiuso ")
            + QStringLiteral("FROM Tab_Dipartimenti LEFT JOIN Tab_Comuni ON Tab_Dipartimenti.Dipa_Comune = Tab_Comuni.Com_Codcom ")
            + QStringLiteral("WHERE Dipa_CodDipartimento= '") + RaddoppiaApici(dipartimento)
            + QStringLiteral("' AND Dipa_CodiceEnte='") + RaddoppiaApici(codiceEnte) + u'\'';
        const Variant r = primaRiga(sql);
        if (!r.isArray()) {
            ui::msgBox(QStringLiteral("Errore nella visualizzazioen dell'anagrafica del Dipartimento"));
            return;
        }
        TxtCodice->setText(testoEnte);
        TxtCodice->setTag(codiceEnte);
        const int lb = r.lbound();
        auto v = [&](int i) { return lb + i <= r.ubound() ? r.at(lb + i).text() : QString(); };
        int i = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{TxtCodiceDip, txtDenominaz, txtDom, TxtCCom, LBLDCom,
                                                          TxtTelefono, TxtFax, TxtPosta, TxtDataAttiv,
                                                          TxtDataDisattiv, TxtChiuso}) {
            if (auto* t = qobject_cast<ui::TextBox*>(w))
                t->setText(v(i));
            else if (auto* l = qobject_cast<ui::Label*>(w))
                l->setCaption(v(i));
            ++i;
        }
        CmdStart->setEnabled(true);
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

void frmGDipartimenti::SvuotaCampi()
{
    for (ui::TextBox* t : {TxtCodiceDip, txtDenominaz, txtDom, TxtCCom, TxtTelefono, TxtFax, TxtPosta, TxtDataAttiv,
                           TxtDataDisattiv})
        t->clear();
    LBLDCom->setCaption(QString());
    TxtChiuso->setText(QStringLiteral("NO"));
}

// ---------------------------------------------------------------- commands

void frmGDipartimenti::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            TxtDataAttiv->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
            TxtDataDisattiv->setLocked(true);
            TxtCodiceDip->setLocked(false);
            Frame1->setEnabled(true);
            TxtCodiceDip->setFocus();
            nuovo_ = true;
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafiche Dipartimenti"), 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            nuovo_ = false;
            Frame1->setEnabled(false);
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;NUOVO;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafica Dipartimenti"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            CmdStart->setEnabled(true);
            Frame1->setEnabled(true);
            TxtCodiceDip->setLocked(true);
            TxtDataDisattiv->setLocked(false);
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
    });
}

bool frmGDipartimenti::Ctrl_Formale()
{
    const auto rifiuta = rifiutaCampo;
    if (vb::Trim(TxtCodiceDip->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire il codice Dipartimento"), TxtCodiceDip);
    if (nuovo_
        && primaRiga(QStringLiteral("SELECT Dipa_CodDipartimento from Tab_Dipartimenti WHERE Dipa_CodDipartimento= '")
                     + RaddoppiaApici(vb::Trim(TxtCodiceDip->text())) + QStringLiteral("' AND Dipa_CodiceEnte='")
                     + RaddoppiaApici(ente()) + u'\'')
               .isArray())
        return rifiuta(QStringLiteral("Il Codice Dipartimento è già presente nella tabella Dipartimenti"), TxtCodiceDip);
    if (vb::Trim(txtDenominaz->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire la denominazione del Dipartimento"), txtDenominaz);
    if (vb::Trim(txtDom->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire il domicilio del Dipartimento"), txtDom);
    if (vb::Trim(TxtCCom->text()).isEmpty())
        return rifiuta(QStringLiteral("Inserire il comune"), TxtCCom);
    const Variant comune = primaRiga(QStringLiteral("SELECT com_comune FROM Tab_Comuni WHERE com_codcom='")
                                     + RaddoppiaApici(TxtCCom->text()) + u'\'');
    if (!comune.isArray())
        return rifiuta(QStringLiteral("il codice inserito non esiste in archivio"), TxtCCom);
    LBLDCom->setCaption(comune.at(comune.lbound()).text());
    const QString posta = vb::Trim(TxtPosta->text());
    if (!posta.isEmpty() && !posta.contains(u'@'))
        return rifiuta(QStringLiteral("L'indirizzo di posta elettronica indicato non è corretto"), TxtPosta);
    if (!vb::IsDate(Variant(TxtDataAttiv->text())))
        return rifiuta(DataNonValidaDip, TxtDataAttiv);
    if (TxtChiuso->text() != u"SI" && TxtChiuso->text() != u"NO")
        return rifiuta(QStringLiteral("digitare 'SI' o 'NO'"), TxtChiuso);
    if (TxtChiuso->text() == u"SI" && !vb::IsDate(Variant(TxtDataDisattiv->text())))
        return rifiuta(DataNonValidaDip, TxtDataDisattiv);
    return true;
}

void frmGDipartimenti::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICHE DIPARTIMENTI"), 1);
    CampiScrittura campo(15);
    campo(QStringLiteral("Dipa_CodDipartimento"), vb::Trim(TxtCodiceDip->text()));
    campo(QStringLiteral("Dipa_CodiceEnte"), ente());
    campo(QStringLiteral("Dipa_Denominazione"), vb::Trim(txtDenominaz->text()));
    campo(QStringLiteral("Dipa_Domicilio"), vb::Trim(txtDom->text()));
    campo(QStringLiteral("Dipa_Comune"), TxtCCom->text());
    campo(QStringLiteral("Dipa_Telefono"), vb::Trim(TxtTelefono->text()));
    campo(QStringLiteral("Dipa_FAX"), vb::Trim(TxtFax->text()));
    campo(QStringLiteral("Dipa_PostaElettronica"), vb::Trim(TxtPosta->text()));
    campo(QStringLiteral("Dipa_DataInizio"), dataMeseGiorno(TxtDataAttiv->text()));
    campo(QStringLiteral("Dipa_DataFine"), dataMeseGiorno(TxtDataDisattiv->text()));
    campo(QStringLiteral("Dipa_Chiuso"), vb::Trim(TxtChiuso->text()));
    campo(QStringLiteral("Dipa_CodOper"), gOperatore.Codice);
    campo(QStringLiteral("Dipa_DatOper"), oggiMeseGiorno());
    gCondizione = QStringLiteral(" dipa_codDipartimento= '") + RaddoppiaApici(TxtCodiceDip->text())
        + QStringLiteral("' and dipa_CodiceEnte= '") + RaddoppiaApici(ente()) + u'\'';
    if (!scriviTabella(TabellaDipartimenti, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campo.valori))
        return;
    ui::msgBox(MsgSalvataggioOk);
    CmdStart->setEnabled(false);
    chiudiRecord(QStringLiteral("Gestione Anagrafica Dipartimenti"));
}

bool frmGDipartimenti::VerificaSeUsato()
{
    return nonUsato(lettureUsoDipartimento(TxtCodiceDip->text()), MsgDipartimentoUsato);
}

void frmGDipartimenti::Cancella()
{
    if (!VerificaSeUsato())
        return;
    gCondizione = QStringLiteral("dipa_CodDipartimento= '") + RaddoppiaApici(TxtCodiceDip->text())
        + QStringLiteral("' and dipa_CodiceEnte= '") + RaddoppiaApici(ente()) + u'\'';
    if (!cancellaDopoDomanda(TabellaDipartimenti, QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Dipartimento Corrente")))
        return;
    CmdStart->setEnabled(false);
    chiudiRecord(QStringLiteral("Gestione Anagrafiche Dipartimenti"));
}


void frmGDipartimenti::CmdStart_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdStart_Click"));
    p.passo([&] {
        if (TxtCodiceDip->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Selezionare un Dipartimento dall'elenco"));
            return;
        }
        apriContatori(ente(), TxtCodiceDip->text(), QStringLiteral("TAB_STARTDIPARTIMENTI"),
                      QStringLiteral("START DIPARTIMENTO ") + txtDenominaz->text());
    });
}

} // namespace velmo::structure
