#include "structure/frmguffici.h"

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

namespace guffici_impl {

const QString TabellaUffici = QStringLiteral("Tab_Uffici");
const QString DataNonValidaUff = QStringLiteral("digitare una data corretta");

} // namespace guffici_impl

using namespace guffici_impl;

FrmGUffici::FrmGUffici()
    : EditorStruttura(NomeFrmGUffici,
                      Cornice{{QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                               QStringLiteral("Cancella"), QStringLiteral("Annulla")},
                              QStringLiteral("com_codcom,com_comune"), false, true})
{
    setCaption(QStringLiteral("Anagrafica Uffici"));
    costruisci();
}

void FrmGUffici::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* testa = new QGridLayout;
    TxtEnte = casellaIntestazione(QStringLiteral("TxtEnte"), this);
    txtDipartimento = casellaIntestazione(QStringLiteral("txtDipartimento"), this);
    rigaCampo(testa, rigaCampo(testa, 0, QStringLiteral("Area O. O."), TxtEnte), QStringLiteral("Dipartimento"),
              txtDipartimento);
    testa->setColumnStretch(2, 1);
    colonna->addLayout(testa);

    auto* cornice = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Ufficio"), this);
    auto* dentro = new QVBoxLayout(cornice);
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), cornice);
    dentro->addWidget(PicCampi);
    auto* g = new QGridLayout(PicCampi);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 5, PicCampi);
    txtNome = casella(QStringLiteral("txtNome"), 160, PicCampi);
    txtDom = casella(QStringLiteral("txtDom"), 60, PicCampi);
    TxtCivico = casella(QStringLiteral("TxtCivico"), 6, PicCampi);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, PicCampi, false);
    LBLDCom = etichettaDecodifica(QStringLiteral("LBLDCom"), PicCampi);
    TxtTel = casella(QStringLiteral("TxtTel"), 15, PicCampi, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 15, PicCampi, false);
    TxtResp = casella(QStringLiteral("TxtResp"), 50, PicCampi);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100, PicCampi, false);
    TxtDataA = casella(QStringLiteral("TxtDataA"), 10, PicCampi, false);
    txtDataF = casella(QStringLiteral("txtDataF"), 10, PicCampi, false);
    CboAttivo = new ui::ComboBox(QStringLiteral("CboAttivo"), ui::ComboBox::DropdownList, PicCampi);
    CboAttivo->addItem(QStringLiteral("SI"));
    CboAttivo->addItem(QStringLiteral("NO"));
    int riga = 0;
    riga = rigaCampo(g, riga, QStringLiteral("Codice"), TxtCodice, 80);
    riga = rigaCampo(g, riga, QStringLiteral("Denominazione"), txtNome);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo"), txtDom);
    riga = rigaCampo(g, riga, QStringLiteral("N."), TxtCivico, 70);
    riga = rigaDecodifica(g, riga, QStringLiteral("Comune"), TxtCCom, LBLDCom);
    riga = rigaCampo(g, riga, QStringLiteral("Telefono"), TxtTel, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Fax"), TxtFax, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Responsabile"), TxtResp);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    riga = rigaCampo(g, riga, QStringLiteral("Data attivazione"), TxtDataA, 100);
    riga = rigaCampo(g, riga, QStringLiteral("Data Chiusura"), txtDataF, 100);
    rigaCampo(g, riga, QStringLiteral("Chiuso"), CboAttivo, 70);
    g->setColumnStretch(2, 1);
    colonna->addWidget(cornice);

    creaBottoni();
    colonna->addLayout(barraPulsanti(nullptr, Bottoni));
    colonna->addStretch(1);
    collegaRicerche();
    resize(760, 560);
}

void FrmGUffici::Form_Load()
{
    gBarra.TastiAttivi = QStringLiteral("ESCI;NUOVO");
    PicCampi->setEnabled(true);
}

void FrmGUffici::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

// ---------------------------------------------------------------- loading

void FrmGUffici::Carica_Ufficio(const QString& ufficio)
{
    Procedura p(objectName(), QStringLiteral("Carica_Ufficio"));
    p.passo([&] {
        const QString sql =
            QStringLiteral("SELECT Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Tab_Uffici.Tab_Domicilio, ")
            + QStringLiteral("Tab_Uffici.Tab_Numero_Civico, Tab_Comuni.Com_Codcom, Tab_Comuni.Com_Comune, ")
            + QStringLiteral("Tab_Uffici.Tab_Email, Tab_Uffici.Tab_Responsabile, Tab_Uffici.Tab_Chiuso, ")
            + QStringLiteral("Tab_Uffici.Tab_DataInizio, Tab_Uffici.Tab_DataFine, Tab_Uffici.Tab_Telefono, ")
            + QStringLiteral("Tab_Uffici.Tab_Fax FROM Tab_Uffici INNER JOIN Tab_Comuni ON Tab_Uffici.Tab_Comune ")
            + QStringLiteral("= Tab_Comuni.Com_Codcom ") + QStringLiteral("WHERE Tab_Ente= '") + RaddoppiaApici(ente())
            + QStringLiteral("' and Tab_Dipartimento='") + RaddoppiaApici(dipartimento())
            + QStringLiteral("' and Tab_Ufficio ='") + RaddoppiaApici(ufficio) + u'\'';
        const Variant r = primaRiga(sql);
        if (!r.isArray()) {
            ui::msgBox(QStringLiteral("Errore nella visualizzazione dei dati dell'ufficio."));
            return;
        }
        const int lb = r.lbound();
        auto v = [&](int i) { return lb + i <= r.ubound() ? r.at(lb + i) : Variant(); };
        TxtCodice->setText(v(0).text());
        txtNome->setText(v(1).text());
        txtDom->setText(v(2).text());
        TxtCivico->setText(v(3).text());
        TxtCCom->setText(v(4).text());
        LBLDCom->setCaption(v(5).text());
        TxtPosta->setText(v(6).text());
        TxtResp->setText(v(7).text());
        CboAttivo->setText(v(8).text().toUpper());
        TxtDataA->setText(dataGiornoMese(v(9)));
        txtDataF->setText(dataGiornoMese(v(10)));
        TxtTel->setText(v(11).text());
        TxtFax->setText(v(12).text());
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

void FrmGUffici::SvuotaCampi()
{
    for (ui::TextBox* t : {TxtCodice, txtNome, txtDom, TxtCivico, TxtCCom, TxtResp, TxtTel, TxtFax, TxtPosta, txtDataF})
        t->clear();
    LBLDCom->setCaption(QString());
    CboAttivo->setText(QStringLiteral("NO"));
    TxtDataA->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
}

// ---------------------------------------------------------------- commands

void FrmGUffici::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            TxtDataA->setLocked(true);
            txtDataF->setLocked(true);
            CboAttivo->setText(QStringLiteral("NO"));
            PicCampi->setEnabled(true);
            TxtCodice->setLocked(false);
            TxtCodice->setFocus();
            nuovo_ = true;
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafica Uffici"), 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            nuovo_ = false;
            AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(QStringLiteral("Anagrafica Uffici"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            PicCampi->setEnabled(true);
            TxtDataA->setLocked(true);
            txtDataF->setLocked(false);
            TxtCodice->setLocked(true);
            txtNome->setFocus();
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
    });
}

bool FrmGUffici::Ctrl_Formale()
{
    const auto rifiuta = rifiutaCampo;
    if (nuovo_
        && primaRiga(QStringLiteral("SELECT Tab_Ufficio from Tab_uffici WHERE Tab_Ufficio= '")
                     + RaddoppiaApici(TxtCodice->text()) + QStringLiteral("' AND Tab_Ente='") + RaddoppiaApici(ente())
                     + u'\'')
               .isArray())
        return rifiuta(QStringLiteral("Il Codice Ufficio è già presente nella tabella Uffici"), TxtCodice);
    if (vb::Trim(TxtCodice->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare il Codice Ufficio"), TxtCodice);
    if (vb::Trim(txtNome->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare la denominazione dell'Ufficio"), txtNome);
    if (vb::Trim(txtDom->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare l'indirizzo dell'Ufficio"), txtDom);
    if (vb::Trim(TxtCCom->text()).isEmpty())
        return rifiuta(QStringLiteral("digitare il codice del comune di residenza dell'Ufficio"), TxtCCom);
    const Variant comune = primaRiga(QStringLiteral("SELECT com_comune FROM Tab_Comuni WHERE com_codcom='")
                                     + RaddoppiaApici(TxtCCom->text()) + u'\'');
    if (!comune.isArray())
        return rifiuta(QStringLiteral("il codice digitato non esiste in archivio"), TxtCCom);
    LBLDCom->setCaption(comune.at(comune.lbound()).text());
    const QString posta = vb::Trim(TxtPosta->text());
    if (!posta.isEmpty() && !posta.contains(u'@'))
        return rifiuta(QStringLiteral("specificare un indirizzo di posta elettronica corretto"), TxtPosta);
    if (!vb::IsDate(Variant(TxtDataA->text())))
        return rifiuta(DataNonValidaUff, TxtDataA);
    const QString chiusura = vb::Trim(txtDataF->text());
    if (!chiusura.isEmpty() && !vb::IsDate(Variant(chiusura)))
        return rifiuta(DataNonValidaUff, txtDataF);
    if (chiusura.isEmpty() && CboAttivo->text() == u"SI")
        return rifiuta(QStringLiteral("specificare la data di chiusura dell'ufficio"), txtDataF);
    if (!chiusura.isEmpty() && CboAttivo->text() == u"NO")
        return rifiuta(QStringLiteral("la data di chiusura dell'ufficio non può essere inserita se l'ufficio non è chiuso"),
                       CboAttivo);
    if (!chiusura.isEmpty() && dataConfrontabile(TxtDataA->text()) > dataConfrontabile(txtDataF->text()))
        return rifiuta(QStringLiteral("la data di chiusura non può essere minore della data di attivazione"), txtDataF);
    return true;
}

QString FrmGUffici::condizione() const
{
    return QStringLiteral("Tab_Ente='") + RaddoppiaApici(ente()) + QStringLiteral("' and Tab_Dipartimento= '")
        + RaddoppiaApici(dipartimento()) + QStringLiteral("' and Tab_Ufficio= '") + RaddoppiaApici(TxtCodice->text()) + u'\'';
}

void FrmGUffici::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICA UFFICIO"), 1);
    CampiScrittura campo(16);
    campo(QStringLiteral("Tab_Ente"), ente());
    campo(QStringLiteral("Tab_Dipartimento"), dipartimento());
    campo(QStringLiteral("Tab_Ufficio"), vb::Trim(TxtCodice->text()));
    campo(QStringLiteral("Tab_Descrizione"), vb::Trim(txtNome->text()));
    campo(QStringLiteral("Tab_Domicilio"), vb::Trim(txtDom->text()));
    campo(QStringLiteral("Tab_Numero_Civico"), TxtCivico->text());
    campo(QStringLiteral("Tab_Comune"), TxtCCom->text());
    campo(QStringLiteral("Tab_Telefono"), vb::Trim(TxtTel->text()));
    campo(QStringLiteral("Tab_Fax"), vb::Trim(TxtFax->text()));
    campo(QStringLiteral("Tab_Responsabile"), vb::Trim(TxtResp->text()));
    campo(QStringLiteral("Tab_Email"), vb::Trim(TxtPosta->text()) + u' ');
    campo(QStringLiteral("Tab_DataInizio"), dataMeseGiorno(TxtDataA->text()));
    campo(QStringLiteral("Tab_DataFine"), dataMeseGiorno(txtDataF->text()));
    campo(QStringLiteral("Tab_Chiuso"), CboAttivo->text());
    campo(QStringLiteral("tab_CodOper"), gOperatore.Codice);
    campo(QStringLiteral("tab_DatOper"), oggiMeseGiorno());
    gCondizione = condizione();
    if (!scriviTabella(TabellaUffici, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campo.valori))
        return;
    ui::msgBox(MsgSalvataggioOk);
    chiudiRecord(QStringLiteral("Gestione Anagrafica Uffici"));
}

bool FrmGUffici::VerificaSeUsato()
{
    return nonUsato(lettureUsoUfficio(ente(), TxtCodice->text()), MsgUfficioUsato);
}

void FrmGUffici::Cancella()
{
    if (!VerificaSeUsato())
        return;
    gCondizione = condizione();
    if (!cancellaDopoDomanda(TabellaUffici, QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Ufficio Corrente")))
        return;
    chiudiRecord(QStringLiteral("Gestione Anagrafica Uffici"));
}


} // namespace velmo::structure
