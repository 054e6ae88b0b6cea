// FrmProtocollo: the button bar btnTB. Each button acts on the registration shown; the
// forms of later subsystems are opened by name through the form registry.

#include "registration/frmprotocollo.h"

#include "core/barra.h"
#include "core/istruzioni.h"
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

// Carries out the actions of the registration form's button bar and prepares the mail window for a
// notification. A click reads number, type, year and sequence from the controls once; the button's
// index then picks a branch that fills the panel of linked registrations, toggles the iter list,
// writes to the serial port or hands those values to another window through its control and member
// names. Apart from index 10, the branches that open a window end with Form_Activate, which puts
// the toolbar back. Invia_Email makes that call itself, so its branch adds no second one.
inline const QString MsgSenzaCorrispondente = QStringLiteral(
    "Per attivare la funzione di consultazione 'Altri Protocolli' è necessario aver selezionato un Mittente o destinatario");

// Line settings of the stamping device.
inline const QString ImpostazioniTimbro = QStringLiteral("9600,n,8,1");

} // namespace pulsanti_impl

// Dispatches on the index of the pressed button; an index without a branch does nothing. The
// values read at the top are copies, so a branch keeps working with the registration that was
// shown at the click even if a window it opens changes the controls.
void FrmProtocollo::btnTB_Click(int index)
{
    using namespace core;
    using namespace pulsanti_impl;
    Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    const QString numero = txtNumeroProtocollo->text();
    const QString tipo = tipoMostrato();
    const QString anno = vb::Mid(numero, 1, 4);
    // Mid counts from 1, so the number is split as four characters of year and up to seven of
    // sequence: "20240000123" gives anno "2024" and sequenza "0000123". An empty number gives two
    // empty texts.
    const QString sequenza = vb::Mid(numero, 5, 7);

    switch (index) {
    case 0: {
        // The list and the detail boxes are emptied before the read, so a registration without
        // links shows an empty panel and not the rows of the one shown before. T0 and T1 matter
        // most: the delete and document handlers take the chosen link from them.
        p.passo([&] {
            Label4->setCaption(QStringLiteral("Documenti collegati al protocollo N. ") + numero);
            LWCollegati->listItems().clear();
            for (ui::TextBox* t : {T0, T1, T2, T3, T4, T5, T6, T7, T10})
                t->clear();
        });
        p.passo([&] {
            // Starts from the link rows whose main side is this registration and joins the linked
            // side (the columns ending in C) to its own record. Cancelled registrations, state
            // 'C', are left out. The five columns selected are read by position below, so their
            // order must stay in step with the offsets f to f + 4.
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
            // Without rows there are no bounds to read, so the step ends here; the panel is still
            // shown afterwards, with an empty list.
            if (!haRighe(RisultatoQuery))
                return;
            const int f = RisultatoQuery.lbound(1);
            // r follows the bounds of the result while i counts from 0, so positions and keys
            // start at 1 whatever the lower bound is: the first row is inserted at position 1 with
            // key "K1".
            for (int r = RisultatoQuery.lbound(2), i = 0; r <= RisultatoQuery.ubound(2); ++r, ++i) {
                ui::ListItem* riga = LWCollegati->listItems().insert(i + 1, QStringLiteral("K") + QString::number(i + 1),
                                                                     testoCampo(RisultatoQuery(f, r)));
                riga->setSubItem(1, testoCampo(RisultatoQuery(f + 1, r)));
                riga->setSubItem(2, testoCampo(RisultatoQuery(f + 2, r)));
                // The subject is masked only when both conditions hold: the operator's AbilPrivacy
                // is not "S" and the row's privacy column is "S". The row itself stays in the list
                // with type, number and date. documentoCollegato uses a run of ten asterisks at
                // the start of T5 as its mark of a reserved entry, so a mask shorter than that
                // would not match it.
                const bool nascosto = gOperatore.AbilPrivacy != u"S" && testoCampo(RisultatoQuery(f + 4, r)) == u"S";
                riga->setSubItem(3, nascosto ? QString(25, QLatin1Char('*')) : testoCampo(RisultatoQuery(f + 3, r)));
            }
        });
        p.passo([&] { applicaTasti(QStringLiteral("ESCI;ANNULLA")); });
        p.passo([&] {
            // A state caption beginning with C blocks both removing and adding links; the buttons
            // are set on each opening because the panel is reused for other registrations.
            const bool cancellato = StatoProto->caption().startsWith(QLatin1Char('C'));
            CmdCancella->setEnabled(!cancellato);
            CmdNCollega->setEnabled(!cancellato);
        });
        p.passo([&] {
            // The panel is placed and raised before it becomes visible, so it appears in its final
            // position above the other controls.
            posizionaPannelli();
            PicCollegati->raise();
            PicCollegati->setVisible(true);
        });
        break;
    }
    case 1: {
        // Val yields 0 for an empty or non-numeric code, so this one test covers both a missing
        // and an unusable correspondent. The branch then ends without opening the window, and the
        // focus goes to the field to fill.
        if (vb::Val(CodiceMitDest->text()) == 0) {
            p.passo([&] {
                ui::msgBox(MsgSenzaCorrispondente);
                CodiceMitDest->setFocus();
            });
            break;
        }
        p.passo([&] {
            apriModale(QStringLiteral("FrmProtPreced"), [&](ui::Form& preced) {
                // The form puts its period condition in front of ORDER.
                preced.setMember("QueryElenco",
                                 QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,"
                                                "Tab_DataRicezione,Tab_Oggetto,Tab_SoggPrivacy ")
                                     + QStringLiteral("FROM Tab_Protocollo WHERE Tab_Ente='")
                                     + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' and Tab_Intestatario =")
                                     + QString::number(static_cast<qint64>(vb::Val(CodiceMitDest->text())))
                                     + QStringLiteral(" and Tab_Protocollo.Tab_statoprotocollo<>'C' ORDER BY "
                                                      "Tab_NumeroProtocollo DESC"));
            });
        });
        p.passo([&] { Form_Activate(); });
        break;
    }
    case 2:
        p.passo([&] {
            // isHidden tells whether the list itself was hidden, whereas isVisible would also be
            // false when a parent is not on screen. An open list is closed; a hidden one goes
            // through Carica_Iter.
            if (!lswIter->isHidden())
                lswIter->setVisible(false);
            else
                Carica_Iter();
        });
        break;
    case 3: {
        // The stamping device: one output of the whole text, nothing read back.
        devices::SerialPort porta;
        // Port and line settings are assigned before open, and the text is sent between open and
        // close. The settings mean 9600 baud, no parity, eight data bits and one stop bit.
        p.passo([&] { porta.setPort(gConfig.PortaCom); });
        p.passo([&] { porta.setSettings(ImpostazioniTimbro); });
        p.passo([&] { porta.open(); });
        p.passo([&] { porta.output(testoSegnatura(gSessione.DenominazioneEnte, numero, DataProtocollo->text())); });
        p.passo([&] { porta.close(); });
        break;
    }
    case 4:
        // One installation has no scanning here: the button only puts the toolbar back.
        if (gParametri.CodiceASL != u"KT3") {
            // The scanning window takes the number in two parts, year and sequence, and not as the
            // single text shown on the form.
            p.passo([&] {
                apriModale(QStringLiteral("FrmSCAN"), [&](ui::Form& scan) {
                    scan.setMember("RegistrazioneEmergenza", false);
                    scriviTesto(scan, QStringLiteral("TxtEU"), tipo);
                    scriviTesto(scan, QStringLiteral("txtAnno"), anno);
                    scriviTesto(scan, QStringLiteral("TxtNumero"), sequenza);
                });
            });
        }
        p.passo([&] { Form_Activate(); });
        break;
    case 5:
        // The number comes first and the type second, the reverse of the order used by the link
        // functions; both are texts, so the compiler would not notice a swap.
        p.passo([&] { apriDocumentiScannerizzati(numero, tipo); });
        p.passo([&] { Form_Activate(); });
        break;
    case 6:
        p.passo([&] { Invia_Email(); });
        break;
    case 7:
        // This break leaves the switch, so with no number on the form neither the window nor
        // Form_Activate runs.
        if (numero.isEmpty())
            break;
        p.passo([&] {
            apriModale(QStringLiteral("frmArchPratica"), [&](ui::Form& chiusura) {
                scriviTesto(chiusura, QStringLiteral("TxtDChiusura"), DataProtocollo->text());
                scriviTesto(chiusura, QStringLiteral("TxtAPChiusura"), anno);
                scriviTesto(chiusura, QStringLiteral("TxtNPChiusura"), sequenza);
            });
        });
        p.passo([&] { Form_Activate(); });
        break;
    case 8:
        p.passo([&] {
            apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& allegati) {
                scriviTesto(allegati, QStringLiteral("lblnumprot"), numero);
                scriviTesto(allegati, QStringLiteral("TxtForm"), QStringLiteral("FRMPROTO"));
                // Positions are given in twips, 1440 to the inch, and converted to pixels for the
                // move.
                allegati.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
            });
        });
        p.passo([&] { Form_Activate(); });
        break;
    case 9:
        if (vb::Trim(numero).isEmpty())
            break;
        p.passo([&] {
            apriModale(QStringLiteral("FrmAssegna"), [&](ui::Form& assegna) {
                scriviTesto(assegna, QStringLiteral("TxtEUI"), tipo);
                scriviTesto(assegna, QStringLiteral("TxtProtI"), numero);
                scriviTesto(assegna, QStringLiteral("TxtDataI"), DataProtocollo->text());
                // A registration of the operator's own department and office needs no origin.
                const bool proprio =
                    gOperatore.Dipartimento == CodSedeRic->text() && gOperatore.Ufficio == CodUfficio->text();
                const std::pair<const char*, QString> origine[] = {
                    {"DipartimentoProt", CodSedeRic->text()},     {"DescDipartimentoProt", DescSedeRic->caption()},
                    {"UfficioProt", CodUfficio->text()},          {"DescUfficioProt", DescUfficio->caption()},
                    {"ComponenteProt", CodOperatore->text()},     {"DescComponenteProt", DescOperatore->caption()},
                    {"FormChiamante", QStringLiteral("PROTO")},
                };
                // The members are written in both cases, with empty texts for an own registration,
                // so the window gets a definite value for each. This includes FormChiamante, which
                // is "PROTO" only when an origin is passed.
                for (const auto& [nome, valore] : origine)
                    assegna.setMember(nome, proprio ? QString() : valore);
            });
        });
        p.passo([&] { Form_Activate(); });
        // An iter list that is open is loaded again after the assignment window closes; a hidden
        // one is left alone, because button 2 calls Carica_Iter when it is asked for.
        p.passo([&] {
            if (!lswIter->isHidden())
                Carica_Iter();
        });
        break;
    case 10:
        p.passo([&] {
            apriModale(QStringLiteral("FrmStoricoScadenze"), [&](ui::Form& storico) {
                storico.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
                scriviTesto(storico, QStringLiteral("lblnumprot"), numero);
            });
        });
        break;
    default:
        break;
    }
}

// Opens the mail window with recipient code, subject, body, number and type taken from the form.
// Subject and body are built from the same DatiNotifica, so they describe the same registration.
void FrmProtocollo::Invia_Email()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Invia_Email"));
    // The function is refused only when both server names are empty; one of the two is enough to
    // go on.
    if (gSessione.ServerSMTP.isEmpty() && gSessione.ServerPOP.isEmpty()) {
        p.passo([&] {
            ui::msgBox(QStringLiteral("Contattare l'esperto della procedura!!! ") + QLatin1Char('\r')
                       + QStringLiteral("La funzione di invio della Posta non può essere utilizzata in quanto il sistema "
                                        "non è correttamente configurato."));
        });
        return;
    }
    p.passo([&] {
        apriModale(QStringLiteral("FrmEmail"), [&](ui::Form& email) {
            DatiNotifica d;
            d.numero = txtNumeroProtocollo->text();
            d.dataProtocollo = DataProtocollo->text();
            d.dataRicezione = DataRicezione->text();
            d.corrispondente = DescMitDest->caption();
            d.rifNumero = Text1->text();
            d.rifData = Text2->text();
            d.tipoDocumento = DescTipoDoc->caption();
            d.oggetto = Oggetto->text();
            scriviTesto(email, QStringLiteral("CodDest"), CodUfficio->text());
            scriviTesto(email, QStringLiteral("TxtOgg"), oggettoNotifica(d));
            scriviTesto(email, QStringLiteral("TxtCorpo"), corpoNotifica(d));
            scriviTesto(email, QStringLiteral("NProto"), d.numero);
            email.setMember("TipoProtocollo", tipoMostrato());
        });
    });
    p.passo([&] { Form_Activate(); });
}

} // namespace velmo::registration
