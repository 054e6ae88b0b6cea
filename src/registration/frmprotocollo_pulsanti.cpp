// FrmProtocollo: the button bar btnTB. Each button acts on the registration shown; the
// forms of later subsystems are opened by name through the form registry.

#include "registration/frmprotocollo.h"

#include "core/barra.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/devices/serialport.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/letture.h"
#include "registration/segnatura_notifica.h"

namespace velmo::registration {

namespace pulsanti_impl {

using namespace velmo::core;

inline const QString MsgSenzaCorrispondente = QStringLiteral(
    "Per attivare la funzione di consultazione 'Altri Protocolli' è necessario aver selezionato un Mittente o destinatario");

// Line settings of the stamping device.
inline const QString ImpostazioniTimbro = QStringLiteral("9600,n,8,1");

} // namespace pulsanti_impl

void FrmProtocollo::btnTB_Click(int index)
{
    using namespace core;
    using namespace pulsanti_impl;
    Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    const QString numero = txtNumeroProtocollo->text();
    const QString tipo = tipoMostrato();
    const QString anno = vb::Mid(numero, 1, 4);
    const QString sequenza = vb::Mid(numero, 5, 7);

    switch (index) {
    case 0: {
        p.passo([&] {
            Label4->setCaption(QStringLiteral("Documenti collegati al protocollo N. ") + numero);
            LWCollegati->listItems().clear();
            for (ui::TextBox* t : {T0, T1, T2, T3, T4, T5, T6, T7, T10})
                t->clear();
        });
        p.passo([&] {
            TestoSQL = QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                                      "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto,Tab_soggprivacy ")
                + QStringLiteral("FROM Tab_ProtocolliCollegati INNER JOIN Tab_Protocollo ON "
                                 "(Tab_ProtocolliCollegati.Tab_NumeroProtocolloC = Tab_Protocollo.Tab_NumeroProtocollo) ")
                + QStringLiteral("AND (Tab_ProtocolliCollegati.Tab_TipoProtocolloC = Tab_Protocollo.Tab_TipoProtocollo) "
                                 "AND (Tab_ProtocolliCollegati.Tab_Ente = Tab_Protocollo.Tab_Ente) ")
                + QStringLiteral("WHERE (Tab_Protocollo.Tab_statoprotocollo<>'C') and Tab_Protocollo.Tab_Ente='")
                + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' ")
                + QStringLiteral("AND Tab_ProtocolliCollegati.Tab_TipoProtocollo='") + tipo + QStringLiteral("' ")
                + QStringLiteral("AND (Tab_ProtocolliCollegati.Tab_NumeroProtocollo)='") + RaddoppiaApici(numero)
                + QStringLiteral("'")
                + QStringLiteral(" ORDER BY Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo");
        });
        p.passo([&] { RisultatoQuery = leggiRighe(TestoSQL); });
        p.passo([&] {
            if (!haRighe(RisultatoQuery))
                return;
            const int f = RisultatoQuery.lbound(1);
            for (int r = RisultatoQuery.lbound(2), i = 0; r <= RisultatoQuery.ubound(2); ++r, ++i) {
                ui::ListItem* riga = LWCollegati->listItems().insert(i + 1, QStringLiteral("K") + QString::number(i + 1),
                                                                     testoCampo(RisultatoQuery(f, r)));
                riga->setSubItem(1, testoCampo(RisultatoQuery(f + 1, r)));
                riga->setSubItem(2, testoCampo(RisultatoQuery(f + 2, r)));
                const bool nascosto = gOperatore.AbilPrivacy != u"S" && testoCampo(RisultatoQuery(f + 4, r)) == u"S";
                riga->setSubItem(3, nascosto ? QString(25, QLatin1Char('*')) : testoCampo(RisultatoQuery(f + 3, r)));
            }
        });
        p.passo([&] { applicaTasti(QStringLiteral("ESCI;ANNULLA")); });
        p.passo([&] {
            const bool cancellato = StatoProto->caption().startsWith(QLatin1Char('C'));
            CmdCancella->setEnabled(!cancellato);
            CmdNCollega->setEnabled(!cancellato);
        });
        p.passo([&] {
            posizionaPannelli();
            PicCollegati->raise();
            PicCollegati->setVisible(true);
        });
        break;
    }
    case 1: {
        if (vb::Val(CodiceMitDest->text()) == 0) {
            p.passo([&] {
                ui::msgBox(MsgSenzaCorrispondente);
                CodiceMitDest->setFocus();
            });
            break;
        }
        std::unique_ptr<ui::Form> preced;
        p.passo([&] { preced = ui::createForm(QStringLiteral("FrmProtPreced")); });
        p.passo([&] {
            if (!preced)
                return;
            preced->setMember("SqlProtocolli",
                              QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,"
                                             "Tab_DataRicezione,Tab_Oggetto,Tab_SoggPrivacy ")
                                  + QStringLiteral("FROM Tab_Protocollo WHERE Tab_Ente='") + RaddoppiaApici(gOperatore.Ente)
                                  + QStringLiteral("' and Tab_Intestatario =")
                                  + QString::number(static_cast<qint64>(vb::Val(CodiceMitDest->text())))
                                  + QStringLiteral(" and Tab_Protocollo.Tab_statoprotocollo<>'C' ORDER BY "
                                                   "Tab_NumeroProtocollo DESC"));
            preced->showModal();
        });
        p.passo([&] { preced.reset(); });
        p.passo([&] { Form_Activate(); });
        break;
    }
    case 2:
        p.passo([&] {
            if (!lswIter->isHidden())
                lswIter->setVisible(false);
            else
                Carica_Iter();
        });
        break;
    case 3: {
        // The stamping device: one output of the whole text, nothing read back.
        devices::SerialPort porta;
        p.passo([&] { porta.setPort(gConfig.PortaCom); });
        p.passo([&] { porta.setSettings(ImpostazioniTimbro); });
        p.passo([&] { porta.open(); });
        p.passo([&] { porta.output(testoSegnatura(gSessione.DenominazioneEnte, numero, DataProtocollo->text())); });
        p.passo([&] { porta.close(); });
        break;
    }
    case 4: {
        if (gParametri.CodiceASL != u"KT3") {
            std::unique_ptr<ui::Form> scan;
            p.passo([&] { scan = ui::createForm(QStringLiteral("FrmSCAN")); });
            p.passo([&] {
                if (!scan)
                    return;
                scan->setMember("ImmagineEmergenza", false);
                scriviTesto(*scan, QStringLiteral("TxtEU"), tipo);
                scriviTesto(*scan, QStringLiteral("txtAnno"), anno);
                scriviTesto(*scan, QStringLiteral("TxtNumero"), sequenza);
                scan->showModal();
            });
            p.passo([&] { scan.reset(); });
        }
        p.passo([&] { Form_Activate(); });
        break;
    }
    case 5: {
        std::unique_ptr<ui::Form> visore;
        p.passo([&] { visore = ui::createForm(QStringLiteral("FrmVisDocu1")); });
        p.passo([&] {
            if (!visore)
                return;
            visore->setMember("CartellaDocumenti", system::programFolder() + QStringLiteral("\\documenti\\"));
            visore->setMember("ImmagineEmergenza", false);
            visore->setCaption(QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo ") + numero);
            scriviTesto(*visore, QStringLiteral("txtAnno"), anno);
            scriviTesto(*visore, QStringLiteral("TxtNumero"), sequenza);
            scriviTesto(*visore, QStringLiteral("TxtEU"), tipo);
            visore->showModal();
        });
        p.passo([&] { visore.reset(); });
        p.passo([&] { Form_Activate(); });
        break;
    }
    case 6:
        p.passo([&] { Invia_Email(); });
        break;
    case 7: {
        if (numero.isEmpty())
            break;
        std::unique_ptr<ui::Form> chiusura;
        p.passo([&] { chiusura = ui::createForm(QStringLiteral("frmArchPratica")); });
        p.passo([&] {
            if (!chiusura)
                return;
            scriviTesto(*chiusura, QStringLiteral("TxtDChiusura"), DataProtocollo->text());
            scriviTesto(*chiusura, QStringLiteral("TxtAPChiusura"), anno);
            scriviTesto(*chiusura, QStringLiteral("TxtNPChiusura"), sequenza);
            chiusura->showModal();
        });
        p.passo([&] { chiusura.reset(); });
        p.passo([&] { Form_Activate(); });
        break;
    }
    case 8: {
        std::unique_ptr<ui::Form> allegati;
        p.passo([&] { allegati = ui::createForm(QStringLiteral("frmProtAllegati")); });
        p.passo([&] {
            if (!allegati)
                return;
            scriviTesto(*allegati, QStringLiteral("lblnumprot"), numero);
            scriviTesto(*allegati, QStringLiteral("TxtForm"), QStringLiteral("FRMPROTO"));
            allegati->move(ui::twipsToPixels(100), ui::twipsToPixels(100));
            allegati->showModal();
        });
        p.passo([&] { allegati.reset(); });
        p.passo([&] { Form_Activate(); });
        break;
    }
    case 9: {
        if (vb::Trim(numero).isEmpty())
            break;
        std::unique_ptr<ui::Form> assegna;
        p.passo([&] { assegna = ui::createForm(QStringLiteral("FrmAssegna")); });
        p.passo([&] {
            if (!assegna)
                return;
            scriviTesto(*assegna, QStringLiteral("TxtEUI"), tipo);
            scriviTesto(*assegna, QStringLiteral("TxtProtI"), numero);
            scriviTesto(*assegna, QStringLiteral("TxtDataI"), DataProtocollo->text());
            // A registration of the operator's own department and office needs no origin.
            const bool proprio = gOperatore.Dipartimento == CodSedeRic->text() && gOperatore.Ufficio == CodUfficio->text();
            const QStringList nomi = {QStringLiteral("DipartimentoProt"), QStringLiteral("DescDipartimentoProt"),
                                      QStringLiteral("UfficioProt"),      QStringLiteral("DescUfficioProt"),
                                      QStringLiteral("ComponenteProt"),   QStringLiteral("DescComponenteProt"),
                                      QStringLiteral("FormChiamante")};
            const QStringList valori = {CodSedeRic->text(),   DescSedeRic->caption(), CodUfficio->text(),
                                        DescUfficio->caption(), CodOperatore->text(), DescOperatore->caption(),
                                        QStringLiteral("PROTO")};
            for (int i = 0; i < nomi.size(); ++i)
                assegna->setMember(nomi.at(i).toLatin1().constData(), proprio ? QString() : valori.at(i));
            assegna->showModal();
        });
        p.passo([&] { assegna.reset(); });
        p.passo([&] { Form_Activate(); });
        p.passo([&] {
            if (!lswIter->isHidden())
                Carica_Iter();
        });
        break;
    }
    case 10: {
        std::unique_ptr<ui::Form> storico;
        p.passo([&] { storico = ui::createForm(QStringLiteral("FrmStoricoScadenze")); });
        p.passo([&] {
            if (!storico)
                return;
            storico->move(ui::twipsToPixels(100), ui::twipsToPixels(100));
            scriviTesto(*storico, QStringLiteral("lblnumprot"), numero);
            storico->showModal();
        });
        p.passo([&] { storico.reset(); });
        break;
    }
    default:
        break;
    }
}

void FrmProtocollo::Invia_Email()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Invia_Email"));
    if (gSessione.ServerSMTP.isEmpty() && gSessione.ServerPOP.isEmpty()) {
        p.passo([&] {
            ui::msgBox(QStringLiteral("Contattare l'esperto della procedura!!! ") + QLatin1Char('\r')
                       + QStringLiteral("La funzione di invio della Posta non può essere utilizzata in quanto il sistema "
                                        "non è correttamente configurato."));
        });
        return;
    }
    std::unique_ptr<ui::Form> email;
    p.passo([&] { email = ui::createForm(QStringLiteral("FrmEmail")); });
    p.passo([&] {
        if (!email)
            return;
        DatiNotifica d;
        d.numero = txtNumeroProtocollo->text();
        d.dataProtocollo = DataProtocollo->text();
        d.dataRicezione = DataRicezione->text();
        d.corrispondente = DescMitDest->caption();
        d.rifNumero = Text1->text();
        d.rifData = Text2->text();
        d.tipoDocumento = DescTipoDoc->caption();
        d.oggetto = Oggetto->text();
        scriviTesto(*email, QStringLiteral("CodDest"), CodUfficio->text());
        scriviTesto(*email, QStringLiteral("TxtOgg"), oggettoNotifica(d));
        scriviTesto(*email, QStringLiteral("TxtCorpo"), corpoNotifica(d));
        scriviTesto(*email, QStringLiteral("NProto"), d.numero);
        email->setMember("TipoProtocollo", tipoMostrato());
        email->showModal();
    });
    p.passo([&] { email.reset(); });
    p.passo([&] { Form_Activate(); });
}

} // namespace velmo::registration
