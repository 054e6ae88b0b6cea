#include "structure/frmgenti.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/testi.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace genti_impl {

const QString TabellaEnti = QStringLiteral("Tab_Enti");
const QString StatoAnagrafica = QStringLiteral("Anagrafica Aree Organizzative Omogenee");

} // namespace genti_impl

using namespace genti_impl;

frmGEnti::frmGEnti()
    : EditorStruttura(NomeFrmGEnti,
                      Cornice{{QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                               QStringLiteral("Annulla")},
                              QStringLiteral("com_codcom,com_comune"), true, true})
{
    setCaption(QStringLiteral("Anagrafica Aree Organizzative Omogenee"));
    costruisci();
    connect(CmdStart, &ui::CommandButton::Click, this, &frmGEnti::CmdStart_Click);
}

void frmGEnti::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    TxtCodice = casella(QStringLiteral("TxtCodice"), 3, PicCampi);
    txtNome = casella(QStringLiteral("txtNome"), 120, PicCampi);
    txtCF = casella(QStringLiteral("txtCF"), 16, PicCampi);
    TxtPIva = casella(QStringLiteral("TxtPIva"), 11, PicCampi, false);
    txtDom = casella(QStringLiteral("txtDom"), 0, PicCampi);
    TxtCCom = casella(QStringLiteral("TxtCCom"), 6, PicCampi, false);
    LBLDCom = etichettaDecodifica(QStringLiteral("LBLDCom"), PicCampi);
    TxtRegione = casella(QStringLiteral("TxtRegione"), 3, PicCampi, false);
    LBLRegione = etichettaDecodifica(QStringLiteral("LBLRegione"), PicCampi);
    TxtTel = casella(QStringLiteral("TxtTel"), 15, PicCampi, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 15, PicCampi, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 150, PicCampi, false);
    TxtPWD = casella(QStringLiteral("TxtPWD"), 20, PicCampi, false);
    TxtPWD->setPasswordChar(QStringLiteral("*"));
    TxtPorta = casella(QStringLiteral("TxtPorta"), 5, PicCampi, false);
    TxtPOP = casella(QStringLiteral("TxtPOP"), 100, PicCampi, false);
    TxtSMTP = casella(QStringLiteral("TxtSMTP"), 100, PicCampi, false);
    CboPD = new ui::ComboBox(QStringLiteral("CboPD"), ui::ComboBox::DropdownCombo, PicCampi);
    CboSP = new ui::ComboBox(QStringLiteral("CboSP"), ui::ComboBox::DropdownCombo, PicCampi);
    for (ui::ComboBox* c : {CboPD, CboSP}) {
        c->addItem(QStringLiteral("S"));
        c->addItem(QStringLiteral("N"));
    }
    int riga = 0;
    riga = rigaCampo(g, riga, QStringLiteral("Codice AREA"), TxtCodice, 60);
    riga = rigaCampo(g, riga, QStringLiteral("Denominazione"), txtNome);
    riga = rigaCampo(g, riga, QStringLiteral("Codice Fiscale"), txtCF, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Partita IVA"), TxtPIva, 120);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo "), txtDom);
    riga = rigaDecodifica(g, riga, QStringLiteral("Comune"), TxtCCom, LBLDCom);
    riga = rigaDecodifica(g, riga, QStringLiteral("Regione"), TxtRegione, LBLRegione);
    riga = rigaCampo(g, riga, QStringLiteral("Telefono"), TxtTel, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Fax"), TxtFax, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    riga = rigaCampo(g, riga, QStringLiteral("Password"), TxtPWD, 160);
    riga = rigaCampo(g, riga, QStringLiteral("Porta Server di Posta"), TxtPorta, 60);
    riga = rigaCampo(g, riga, QStringLiteral("Server POP"), TxtPOP);
    riga = rigaCampo(g, riga, QStringLiteral("Server SMTP"), TxtSMTP);
    riga = rigaCampo(g, riga, QStringLiteral("Gestione Protocollo Dipartimentale"), CboPD, 60);
    rigaCampo(g, riga, QStringLiteral("Scansione a posteriori"), CboSP, 60);
    g->setColumnStretch(2, 1);
    colonna->addWidget(PicCampi);

    CmdStart = new ui::CommandButton(QStringLiteral("CmdStart"), QStringLiteral("Visualizza Contatori Protocollo"), this);
    creaBottoni();
    colonna->addLayout(barraPulsanti(CmdStart, Bottoni));
    colonna->addStretch(1);
    collegaRicerche();
    CmdStart->setEnabled(false);
    SvuotaCampi();
    resize(760, 620);
}

void frmGEnti::Form_Unload(bool& cancel)
{
    (void)cancel;
    if (gBarra.Strumenti)
        gBarra.Strumenti->setVisible(false);
}

// ---------------------------------------------------------------- loading

void frmGEnti::Carica_Ente(const QString& codice)
{
    Procedura p(objectName(), QStringLiteral("Carica_Ente"));
    p.passo([&] {
        // The region stored with its trailing blank ("08 ") is still found.
        const QString sql =
            QStringLiteral("SELECT Tab_Enti.Ente_Codice, Tab_Enti.Ente_Denominazione, Tab_Enti.Ente_Indirizzo, ")
            + QStringLiteral("Tab_Comuni.Com_Codcom, Tab_Comuni.Com_Comune, Tab_Regioni.Reg_Codreg, Tab_Regioni.Reg_Descrizione, ")
            + QStringLiteral("Tab_Enti.Ente_Codice_Fiscale, Tab_Enti.Ente_Partita_Iva, Tab_Enti.Ente_Telefono, ")
            + QStringLiteral("Tab_Enti.Ente_FAX, Tab_Enti.Ente_PostaElettronica, Tab_Enti.Ente_PWD_Posta, ")
            + QStringLiteral("Tab_Enti.Ente_ProtocolliDipartimento, Tab_Enti.Ente_ScanPost, Ente_Posta_POP, Ente_Posta_SMTP,Ente_Posta_PortaServer ")
            + QStringLiteral("FROM (Tab_Regioni RIGHT JOIN Tab_Enti ON Tab_Regioni.Reg_Codreg = RTrim(Tab_Enti.Ente_Codice_Regione)) ")
            + QStringLiteral("INNER JOIN Tab_Comuni ON Tab_Enti.Ente_Comune = Tab_Comuni.Com_Codcom ")
            + QStringLiteral("WHERE ente_Codice= '") + RaddoppiaApici(codice) + u'\'';
        const Variant r = CaricaVettore(gConfig.PathProtocollo, sql, 0, 2, QStringLiteral("PROTOCOLLO"),
                                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        if (!r.isArray())
            return;
        const int lb = r.lbound();
        auto v = [&](int i) { return lb + i <= r.ubound() ? r.at(lb + i).text() : QString(); };
        TxtCodice->setText(v(0));
        txtNome->setText(v(1));
        txtDom->setText(v(2));
        TxtCCom->setText(v(3));
        LBLDCom->setCaption(v(4));
        TxtRegione->setText(v(5));
        LBLRegione->setCaption(v(6));
        txtCF->setText(v(7));
        TxtPIva->setText(v(8));
        TxtTel->setText(v(9));
        TxtFax->setText(v(10));
        TxtPosta->setText(v(11));
        TxtPWD->setText(v(12));
        CboPD->setText(v(13));
        CboSP->setText(v(14));
        TxtPOP->setText(v(15));
        TxtSMTP->setText(v(16));
        TxtPorta->setText(v(17));
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

void frmGEnti::SvuotaCampi()
{
    for (ui::TextBox* t : {TxtCodice, txtNome, txtCF, TxtPIva, txtDom, TxtCCom, TxtRegione, TxtTel, TxtFax,
                           TxtPosta, TxtPWD, TxtPorta, TxtPOP, TxtSMTP})
        t->clear();
    LBLDCom->setCaption(QString());
    LBLRegione->setCaption(QString());
    CboSP->setText(QStringLiteral("N"));
    CboPD->setText(QStringLiteral("N"));
    TxtPorta->setText(QStringLiteral("25"));
}

// ---------------------------------------------------------------- commands

void frmGEnti::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            TxtCodice->clear();
            TxtCodice->setLocked(false);
            PicCampi->setEnabled(true);
            TxtCodice->setFocus();
            nuovo_ = true;
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(StatoAnagrafica, 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            nuovo_ = false;
            CmdStart->setEnabled(false);
            AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(StatoAnagrafica, 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            PicCampi->setEnabled(true);
            TxtCodice->setLocked(true);
            txtNome->setFocus();
            CmdStart->setEnabled(true);
        }
    });
}

bool frmGEnti::Ctrl_Formale()
{
    const auto rifiuta = rifiutaCampo;
    if (vb::Trim(TxtCodice->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il codice Ente"), TxtCodice);
    if (nuovo_
        && primaRiga(QStringLiteral("SELECT ente_codice FROM Tab_Enti WHERE ente_codice='")
                     + RaddoppiaApici(TxtCodice->text()) + u'\'').isArray())
        return rifiuta(QStringLiteral("Il codice specificato esiste già in archivio. Modificarlo e rieffettuare la registrazione."),
                       TxtCodice);
    if (vb::Trim(txtNome->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire la denominazione dell'Ente"), txtNome);
    if (vb::Trim(txtDom->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire l'indirizzo dell'Ente"), txtDom);
    if (vb::Trim(TxtCCom->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il comune di residenza dell'Ente"), TxtCCom);
    const Variant comune = primaRiga(QStringLiteral("SELECT com_comune FROM Tab_Comuni WHERE com_codcom='")
                                     + RaddoppiaApici(TxtCCom->text()) + u'\'');
    if (!comune.isArray())
        return rifiuta(QStringLiteral("Il codice Comune specificato non esiste in archivio"), TxtCCom);
    LBLDCom->setCaption(comune.at(comune.lbound()).text());
    if (!vb::Trim(TxtRegione->text()).isEmpty()) {
        const Variant regione = primaRiga(QStringLiteral("SELECT reg_descrizione FROM Tab_Regioni WHERE reg_codreg='")
                                          + RaddoppiaApici(TxtRegione->text()) + u'\'');
        if (!regione.isArray())
            return rifiuta(QStringLiteral("Il codice Regione specificato non esiste in archivio"), TxtRegione);
        LBLRegione->setCaption(regione.at(regione.lbound()).text());
    }
    if (!vb::Trim(TxtPIva->text()).isEmpty() && !ControllaPartitaIva(TxtPIva->text()).at(0).toBool())
        return rifiuta(QStringLiteral("la partita IVA inserita non è formalmente corretta"), TxtPIva);
    if (vb::Trim(TxtPosta->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire l'indirizzo di posta elettronica dell'ente"), TxtPosta);
    if (!TxtPosta->text().contains(u'@'))
        return rifiuta(QStringLiteral("l'indirizzo di posta elettronica inserito non è formalmente corretto"), TxtPosta);
    if (vb::Trim(TxtPorta->text()).isEmpty())
        TxtPorta->setText(QStringLiteral("25"));
    else if (!vb::IsNumeric(Variant(vb::Trim(TxtPorta->text()))))
        return rifiuta(QStringLiteral("inserire lun valore numerico"), TxtPorta);
    for (ui::ComboBox* c : {CboPD, CboSP})
        if (c->text() != u"S" && c->text() != u"N")
            return rifiuta(QStringLiteral("selezionare un valore dall'elenco"), c);
    if (vb::Trim(TxtPOP->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il nome del server POP di posta elettronica utilizzato dall'ente"), TxtPOP);
    if (vb::Trim(TxtSMTP->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il nome del server SMTP di posta elettronica utilizzato dall'ente"), TxtSMTP);
    return true;
}

void frmGEnti::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICA Aree Organizzative Omogenee"), 1);
    CampiScrittura campo(19);
    campo(QStringLiteral("Ente_Codice"), vb::Trim(TxtCodice->text()));
    campo(QStringLiteral("Ente_Denominazione"), vb::Trim(txtNome->text()));
    campo(QStringLiteral("Ente_Indirizzo"), vb::Trim(txtDom->text()));
    campo(QStringLiteral("Ente_Comune"), TxtCCom->text());
    campo(QStringLiteral("Ente_Codice_Regione"), TxtRegione->text() + u' ');
    campo(QStringLiteral("Ente_Codice_Fiscale"), txtCF->text());
    campo(QStringLiteral("Ente_Partita_Iva"), TxtPIva->text());
    campo(QStringLiteral("Ente_Telefono"), vb::Trim(TxtTel->text()));
    campo(QStringLiteral("Ente_FAX"), vb::Trim(TxtFax->text()));
    campo(QStringLiteral("Ente_PostaElettronica"), vb::Trim(TxtPosta->text()));
    campo(QStringLiteral("Ente_PWD_Posta"), vb::Trim(TxtPWD->text()));
    campo(QStringLiteral("Ente_ProtocolliDipartimento"), CboPD->text());
    campo(QStringLiteral("Ente_ScanPost"), CboSP->text());
    campo(QStringLiteral("Ente_Posta_POP"), vb::Trim(TxtPOP->text()));
    campo(QStringLiteral("Ente_Posta_SMTP"), vb::Trim(TxtSMTP->text()));
    campo(QStringLiteral("Ente_Posta_PortaServer"), vb::Trim(TxtPorta->text()));
    campo(QStringLiteral("Ente_CodOper"), gOperatore.Codice);
    campo(QStringLiteral("Ente_DatOper"), oggiMeseGiorno());
    if (nuovo_)
        campo(QStringLiteral("Ente_ProgressivoRubrica"), Variant::lng(0));
    gCondizione = QStringLiteral("ente_codice= '") + RaddoppiaApici(TxtCodice->text()) + u'\'';
    if (!scriviTabella(TabellaEnti, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campo.valori))
        return;
    CmdStart->setEnabled(false);
    chiudiRecord(QStringLiteral("Gestione Anagrafica Aree Organizzative Omogenee"));
}

void frmGEnti::CmdStart_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdStart_Click"));
    p.passo([&] {
        apriContatori(TxtCodice->text(), QString(), QStringLiteral("TAB_STARTPROTOCOLLO"),
                      QStringLiteral("CONTATORI ENTE ") + vb::Trim(txtNome->text()));
    });
}

} // namespace velmo::structure
