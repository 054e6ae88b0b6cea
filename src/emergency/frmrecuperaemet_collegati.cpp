// FrmRecuperaEmeT: the form's own button bar, the links panel and its detail, the quick
// entry of a correspondent, and the correspondent and document-type lookups.

#include "emergency/frmrecuperaemet.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/cursore.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "emergency/frmprotocolloeme.h"
#include "emergency/regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/frmaltridest.h"
#include "registration/gestoricondivisi.h"
#include "registration/pannellocollegati.h"

namespace velmo::emergency {

using namespace velmo::core;
using namespace recuperaemet;
using registration::apriModale;
using registration::scriviTesto;

// The index picks the action of the bar: 0 opens the links panel, 1 the classification, 2 the
// further recipients, 3 the document, 4 the assignment; any other value does nothing. Cases 1, 2
// and 4 work on the general registration and end without opening a window while its number is
// blank. Case 0 is also run from code, through the ricaricaCollegati that finestra() hands out, so
// it has to rebuild the whole panel by itself.
void FrmRecuperaEmeT::btnTB_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    const QString generale = ProtoGenerale->text();
    // The trimmed text serves only for this test; the number handed on below is the text of the
    // box as it stands.
    const bool conGenerale = !vb::Trim(generale).isEmpty();
    switch (index) {
    case 0:
        p.passo([&] {
            // The list and the detail boxes are emptied before the query, so rows and details of a
            // registration shown earlier cannot remain if the query brings nothing.
            Label4->setCaption(QStringLiteral("Documenti collegati al protocollo N. ") + generale);
            LWCollegati->listItems().clear();
            for (ui::TextBox* t : {T0, T1, T2, T3, T4, T5, T6, T7, T10})
                t->clear();
        });
        p.passo([&] {
            // A link row names two registrations: this one in Tab_TipoProtocollo and
            // Tab_NumeroProtocollo, the other one in the columns ending in C. The WHERE fixes this
            // side and the join follows the C columns, so the list shows the registrations at the
            // other end, leaving out those in state 'C'. The loop below reads the five selected
            // columns by position, so their order here must not change alone.
            TestoSQL = QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                                      "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto,tab_soggPrivacy ")
                + QStringLiteral("FROM Tab_ProtocolliCollegati INNER JOIN Tab_Protocollo ON "
                                 "(Tab_ProtocolliCollegati.Tab_NumeroProtocolloC = Tab_Protocollo.Tab_NumeroProtocollo) ")
                + QStringLiteral("AND (Tab_ProtocolliCollegati.Tab_TipoProtocolloC = Tab_Protocollo.Tab_TipoProtocollo) "
                                 "AND (Tab_ProtocolliCollegati.Tab_Ente = Tab_Protocollo.Tab_Ente) ")
                + QStringLiteral("WHERE (Tab_Protocollo.Tab_statoprotocollo<>'C') and Tab_Protocollo.Tab_Ente='")
                + TestoLetterale(gOperatore.Ente) + QStringLiteral("' ")
                + QStringLiteral("AND Tab_ProtocolliCollegati.Tab_TipoProtocollo='") + TestoLetterale(tipo())
                + QStringLiteral("' ") + QStringLiteral("AND (Tab_ProtocolliCollegati.Tab_NumeroProtocollo)='")
                + TestoLetterale(generale) + QStringLiteral("'")
                + QStringLiteral(" ORDER BY Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo");
            RisultatoQuery = leggiRighe(TestoSQL);
        });
        p.passo([&] {
            // This return leaves only the current step: with no links the keys are still set and
            // the panel still opens, with an empty list.
            if (!haRighe(RisultatoQuery))
                return;
            const int f = RisultatoQuery.lbound(1);
            // The result is indexed by column first and row second. r follows the bounds of the
            // result while i counts from 0, so the first row becomes item 1 with key "K1" whatever
            // the lower bound is.
            for (int r = RisultatoQuery.lbound(2), i = 0; r <= RisultatoQuery.ubound(2); ++r, ++i) {
                ui::ListItem* voce = LWCollegati->listItems().insert(i + 1, QStringLiteral("K") + QString::number(i + 1),
                                                                     testoCampo(RisultatoQuery(f, r)));
                voce->setSubItem(1, testoCampo(RisultatoQuery(f + 1, r)));
                voce->setSubItem(2, testoCampo(RisultatoQuery(f + 2, r)));
                // The subject is masked when the operator's privacy flag is not "S" and the row's
                // own flag is "S"; type, number and date stay readable. The mask has a fixed 29
                // characters, so it does not give away the length of the subject.
                const bool nascosto = gOperatore.AbilPrivacy != u"S" && testoCampo(RisultatoQuery(f + 4, r)) == u"S";
                voce->setSubItem(3, nascosto ? QString(29, QLatin1Char('*')) : testoCampo(RisultatoQuery(f + 3, r)));
            }
        });
        p.passo([&] { applicaTasti(QStringLiteral("ESCI;ANNULLA")); });
        p.passo([&] {
            // The panel is laid over the whole form, from its top left corner and at its present
            // size, and raised above the other controls. It is shown last, once the list is
            // filled.
            PicCollegati->move(0, 0);
            PicCollegati->resize(size());
            PicCollegati->raise();
            PicCollegati->setVisible(true);
        });
        break;
    case 1:
        if (!conGenerale)
            break;
        p.passo([&] {
            // The window is opened by its name and its boxes are filled by theirs, so the compiler
            // does not notice if one of them is renamed over there: these strings have to be
            // changed by hand.
            apriModale(QStringLiteral("FrmClassifica"), [&](ui::Form& f) {
                scriviTesto(f, QStringLiteral("TxtTipoProtocollo"), tipo());
                scriviTesto(f, QStringLiteral("txtNumProtocollo"), generale);
                scriviTesto(f, QStringLiteral("Text1"), QStringLiteral("Modificabile"));
            });
        });
        break;
    case 2:
        // The type is tested before the number, so the message also appears for a registration
        // with no general number yet. Case 4 tests them the other way round and stays silent
        // there.
        if (tipo() != u"U") {
            p.passo([&] { ui::msgBox(MsgSoloUscita); });
            break;
        }
        if (!conGenerale)
            break;
        p.passo([&] {
            // The boxes are filled before showModal(), so that the window opens already set on
            // this registration. The type can be the fixed "U" because the test above let no other
            // through.
            auto altri = ui::makeForm<registration::FrmAltriDest>();
            altri->TxtTipoProtocollo->setText(QStringLiteral("U"));
            altri->txtNumProtocollo->setText(generale);
            altri->TxtDataProtocollo->setText(DataProtocollo->text());
            altri->TxtOggetto->setText(Oggetto->text());
            altri->TxtCodDestP->setText(txtMDNuovo->text());
            altri->TxtDesDestP->setCaption(DescMitDest->caption());
            altri->Text1->setText(QStringLiteral("Modificabile"));
            altri->showModal();
        });
        break;
    case 3:
        // The document is looked up by the emergency number, not the general one, so this case
        // needs no conGenerale test and also works before the transcription.
        p.passo([&] { ApriDocumentoEmergenza(txtNumeroProtocollo->text(), tipo()); });
        break;
    case 4:
        if (!conGenerale)
            break;
        if (tipo() != u"E") {
            p.passo([&] { ui::msgBox(MsgSoloEntrata); });
            break;
        }
        p.passo([&] {
            apriModale(QStringLiteral("FrmAssegna"), [&](ui::Form& assegna) {
                scriviTesto(assegna, QStringLiteral("TxtEUI"), QStringLiteral("E"));
                scriviTesto(assegna, QStringLiteral("TxtProtI"), generale);
                scriviTesto(assegna, QStringLiteral("TxtDataI"), DataProtocollo->text());
                // These members are blanked by name on the opened form, next to the three texts
                // that identify the registration; as with the boxes, the names must match those of
                // that form.
                for (const char* nome : {"DipProtocollo", "DescDipProtocollo", "UffProtocollo", "DescUffProtocollo",
                                         "CompProtocollo", "DescCompProtocollo", "FormChiamante"})
                    assegna.setMember(nome, QString());
            });
        });
        break;
    default:
        break;
    }
}

// The panel is only hidden, not destroyed, and case 0 of btnTB_Click shows the same one again.
// List and detail are emptied here too, so no linked registration stays loaded behind a hidden
// panel.
void FrmRecuperaEmeT::CmdEsci_Click()
{
    LWCollegati->listItems().clear();
    for (ui::TextBox* t : {T0, T1, T2, T3, T4, T5, T6, T7, T10})
        t->clear();
    PicCollegati->hide();
}

// The structure lends this form's controls to the shared functions of the registration module: it
// holds pointers to them and lambdas that capture this, so it must not outlive the form. Each
// button handler below builds a new one for its own call.
registration::FinestraRegistrazione FrmRecuperaEmeT::finestra()
{
    // The links and the quick entry act on the general registration.
    registration::FinestraRegistrazione f;
    f.forma = this;
    // The box handed over is ProtoGenerale, although the form has a txtNumeroProtocollo of its
    // own: that one holds the emergency number, and links would then be sought or made under the
    // wrong number.
    f.txtNumeroProtocollo = ProtoGenerale;
    f.T0 = T0;
    f.T1 = T1;
    f.T5 = T5;
    f.tipo = [this] { return tipo(); };
    f.numeroRegistrato = [this] { return ProtoGenerale->text(); };
    // Reloading means running case 0 again, which reads the links anew, empties the detail boxes
    // and leaves the panel in front.
    f.ricaricaCollegati = [this] { btnTB_Click(0); };
    f.tagMittente = QStringLiteral("FrmAsseDefProt");
    f.tagCollega = QStringLiteral("FRMASSEDEFPROT");
    f.msgRiservato = MsgRiservato;
    return f;
}

void FrmRecuperaEmeT::CmdCancella_Click()
{
    // Both directions in one transaction: the link is gone from both sides or stays whole.
    registration::cancellaCollegamentoScelto(finestra());
}

void FrmRecuperaEmeT::CmdDoc_Click()
{
    registration::documentoCollegato(finestra());
}

void FrmRecuperaEmeT::CmdMitt_Click()
{
    registration::nuovoCorrispondente(finestra());
}

void FrmRecuperaEmeT::CmdNCollega_Click()
{
    registration::nuovoCollegamento(finestra());
}

// The detail is read again from the register, with the type and number of the selected row as key,
// since the list carries only part of the data and perhaps a masked subject. As the new row comes
// unmasked, the privacy rule of the list has to be applied here once more.
void FrmRecuperaEmeT::LWCollegati_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LWCollegati_DblClick"));
    if (LWCollegati->listItems().count() == 0)
        return;
    const ui::ListItem* voce = LWCollegati->selectedItem();
    if (!voce)
        return;
    Variant r;
    p.passo([&] {
        TestoSQL = registration::istruzioneDettaglioCollegato(gOperatore.Ente, voce->text(), voce->subItem(1));
        r = leggiRiga(TestoSQL);
    });
    // Ten values are needed, offsets 0 to 9, so the bounds must differ by at least 9: a row with
    // bounds 0 and 8 is refused and the detail stays as it was.
    if (!r.isArray() || r.ubound() - r.lbound() < 9)
        return;
    // Offsets count from the lower bound, so the numbers below hold for a row starting at 0 as
    // well as at 1.
    const auto campo = [&](int i) { return r.at(r.lbound() + i).text(); };
    p.passo([&] {
        T0->setText(campo(0));
        T1->setText(campo(1));
        // A value that reads as a date is shown day first; any other text is shown as it came, so
        // nothing is lost.
        const auto data = vb::parseDate(campo(2));
        T2->setText(data ? vb::dataGGMMAAAA(*data) : campo(2));
        T3->setText(campo(3));
        // The caption depends on T0, which must therefore be filled before this line: "E" makes
        // the other party a sender, any other type a recipient.
        Label7->setCaption(T0->text() == u"E" ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
        // Offset 9 is the privacy flag of the linked registration. When it is "S" and the
        // operator's is not, offsets 4 and 5 are replaced by masks of fixed length; the other
        // boxes are filled in both cases.
        if (gOperatore.AbilPrivacy != u"S" && campo(9) == u"S") {
            T5->setText(QString(37, QLatin1Char('*')));
            T4->setText(QString(30, QLatin1Char('*')));
        } else {
            T5->setText(campo(5));
            T4->setText(campo(4));
        }
        T6->setText(campo(6));
        T7->setText(campo(7));
        T10->setText(campo(8));
    });
}

// ---------------------------------------------------------------- lookups

void FrmRecuperaEmeT::TxtCodice_KeyPress(int& keyAscii)
{
    // The key comes by reference, so the value written back takes the place of the one typed.
    keyAscii = maiuscola(keyAscii);
}

// Enter starts the lookup of the document type; any other key is only converted. The exact code is
// queried at once, while the search by description is passed as a function, so its query costs
// nothing unless decodifica() calls it. With "FA" typed, the first looks for the code 'FA' and the
// second for descriptions matching 'FA*'; an empty box makes that pattern a bare '*'.
void FrmRecuperaEmeT::CodTipoDoc_KeyPress(int& keyAscii)
{
    keyAscii = maiuscola(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodTipoDoc_KeyPress"));
    p.passo([&] {
        const QString testo = TestoLetterale(CodTipoDoc->text());
        decodifica_->decodifica(
            QStringLiteral("2"),
            leggiRighe(QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_codice='") + testo
                       + QStringLiteral("' ORDER BY Tab_Descrizione")),
            [&] {
                return leggiRighe(QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE "
                                                 "tab_descrizione LIKE '")
                                  + testo + QStringLiteral("*' ORDER BY Tab_Descrizione"));
            });
    });
}

void FrmRecuperaEmeT::CodTipoDoc_DblClick()
{
    // A double click is handled as Enter. The handler takes its key by reference, hence the local
    // variable, whose final value is not used.
    int invio = ui::key::Return;
    CodTipoDoc_KeyPress(invio);
}

// Enter looks up the correspondent in the address book of the operator's own Ente, first by
// identifier and then, if decodifica() asks for it, by the beginning of the name. The identifier
// is compared as a number, so it stands in the statement without quotes, while the name passes
// through TestoLetterale. The search by name stops at the first 100 in alphabetical order, which
// bounds the list for a short or empty text.
void FrmRecuperaEmeT::txtMDNuovo_KeyPress(int& keyAscii)
{
    keyAscii = maiuscola(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("txtmdnuovo_KeyPress"));
    p.passo([&] {
        const QString testo = txtMDNuovo->text();
        const QString area = TestoLetterale(gOperatore.Ente);
        const Variant perCodice = leggiRiga(
            QStringLiteral("SELECT tab_identificativo,Tab_denominazione FROM Tab_Rubrica WHERE Tab_EnteRubrica='") + area
            + QStringLiteral("' and tab_identificativo=") + numeroTesto(testo));
        // The flag turns true only if decodifica() runs the second search, which tells a single
        // name found from a hit by identifier: the latter leaves the keys of the bar as they are.
        bool perNome = false;
        const EsitoDecodifica esito = decodifica_->decodifica(QStringLiteral("1"), perCodice, [&] {
            perNome = true;
            return leggiRighe(QStringLiteral("SELECT top 100 tab_identificativo,Tab_denominazione FROM Tab_Rubrica WHERE "
                                             "Tab_EnteRubrica='")
                              + area + QStringLiteral("' and tab_denominazione LIKE '") + TestoLetterale(testo)
                              + QStringLiteral("*' ORDER BY Tab_Denominazione"));
        });
        // One name found makes the registration ready to send.
        if (perNome && esito == EsitoDecodifica::Una)
            applicaTasti(QStringLiteral("ESCI;ANNULLA;REGISTRA"), false);
    });
}

void FrmRecuperaEmeT::txtMDNuovo_DblClick()
{
    int invio = ui::key::Return;
    txtMDNuovo_KeyPress(invio);
}

void FrmRecuperaEmeT::ListDecod_DblClick()
{
    Procedura p(objectName(), QStringLiteral("listdecod_dblClick"));
    p.passo([&] {
        if (ListDecod->currentRow() < 0)
            return;
        // The tag tells which lookup filled the list: "1" is the kind that txtMDNuovo_KeyPress
        // passes, "2" that of CodTipoDoc_KeyPress. It is read before scegli(), so the answer does
        // not depend on what that call does to the list. Only a chosen correspondent enables
        // REGISTRA, a document type does not.
        const bool corrispondente = ListDecod->tag() == u"1";
        decodifica_->scegli();
        if (corrispondente)
            applicaTasti(QStringLiteral("ESCI;ANNULLA;REGISTRA"), false);
    });
}

void FrmRecuperaEmeT::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

// Leaving the open list without choosing gives the lookup up, and for a correspondent it also
// withdraws REGISTRA. The mostrata() test keeps a list that is no longer shown from undoing the
// keys that a choice in ListDecod_DblClick has just set.
void FrmRecuperaEmeT::ListDecod_LostFocus()
{
    Procedura p(objectName(), QStringLiteral("listdecod_LostFocus"));
    if (!decodifica_->mostrata())
        return;
    p.passo([&] {
        const bool corrispondente = ListDecod->tag() == u"1";
        decodifica_->abbandona();
        if (corrispondente)
            applicaTasti(QStringLiteral("ESCI;ANNULLA"), false);
    });
}

} // namespace velmo::emergency
