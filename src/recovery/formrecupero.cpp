// FormRecupero: the code lookups, the registration window's handlers, the button bar and
// the links panel of both recovery windows.

#include "recovery/formrecupero.h"

#include "registration/controlli.h"
#include "registration/gestoricondivisi.h"
#include "registration/pannellocollegati.h"

#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::recovery {

using namespace velmo::core;
using registration::istruzioniComponente;
using registration::istruzioniDipartimento;
using registration::istruzioniTipoDocumento;
using registration::istruzioniUfficio;

namespace formrecupero_impl {

// The number a text begins with, written as a plain whole number (0 when none).
QString numeroIniziale(const QString& testo)
{
    // vb::Val stops at the first character that cannot belong to a number and the cast drops any
    // fraction, so "12.7 Rossi" gives "12" and "Rossi" gives "0". The result holds nothing but a
    // whole number, which is why CodiceMitDest_KeyPress can place it in its statement without
    // quotes.
    return QString::number(static_cast<qint64>(vb::Val(testo)));
}

// The operator's Ente, passed through TestoLetterale for use inside a quoted SQL literal. The
// quotes are not included: the statements that use it write them around the call.
QString area()
{
    return TestoLetterale(gOperatore.Ente);
}

// A stored date shown "dd/mm/yyyy"; a text that is not a date is shown as it is.
QString dataMostrata(const QString& testo)
{
    // These tests must come before the conversion: CDate is then reached only with a text that
    // IsDate has accepted. Blank and unreadable texts go back untouched.
    if (testo.trimmed().isEmpty() || !vb::IsDate(Variant(testo)))
        return testo;
    return vb::dataGGMMAAAA(vb::CDate(Variant(testo)));
}

// The length comes from the caller, not from the hidden text, so the mask does not show how long
// that text is.
QString asterischi(int n)
{
    return QString(n, QLatin1Char('*'));
}

} // namespace formrecupero_impl

using namespace formrecupero_impl;

// Only option 0 is read, so the answer is also "U" while neither option is selected.
QString FormRecupero::tipo() const
{
    return OptTipoProtocollo(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
}

void FormRecupero::AbilitaBtn(const QString& indici)
{
    Procedura p(objectName(), QStringLiteral("AbilitaBtn"));
    // Everything is disabled first, so a button missing from the list ends up disabled whatever
    // its state was before.
    p.passo([&] {
        for (int i = 0; i < btnTB.count(); ++i)
            btnTB(i)->setEnabled(false);
    });
    // This return is needed: splitting an empty text still yields one empty piece, which Val reads
    // as 0, and button 0 would be enabled.
    if (indici.isEmpty())
        return;
    // "0;2" enables buttons 0 and 2. The list must not end with ";", because the empty last piece
    // would count as index 0.
    for (const QString& e : indici.split(QLatin1Char(';'))) {
        // A failed step ends the loop only if the procedure has been abandoned as well; otherwise
        // the next index is still tried.
        if (!p.passo([&] {
                // Halves go to the even neighbour: "2.5" selects button 2 and "3.5" selects button
                // 4.
                const int i = static_cast<int>(vb::roundHalfEven(vb::Val(e)));
                if (i >= 0 && i < btnTB.count())
                    btnTB(i)->setEnabled(true);
            })
            && p.abbandonata())
            return;
    }
}

void FormRecupero::OptTipoProtocollo_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("OptTipoProtocollo_Click"));
    // The captions follow the state of option 0, while the visibility step below follows `index`.
    // Code that calls this handler directly must select the matching option first, or the two
    // halves will disagree.
    const bool entrata = OptTipoProtocollo(0)->value();
    p.passo([&] { CmdMitt->setCaption(entrata ? QStringLiteral("Mittente") : QStringLiteral("Destinatario")); });
    p.passo([&] {
        Label(8)->setCaption(entrata ? QStringLiteral("Dipart. Destinatario") : QStringLiteral("Dipart. Spedizione"));
    });
    p.passo([&] { btnTB(2)->setCaption(entrata ? QStringLiteral("Assegna") : QStringLiteral("Trasmetti")); });
    p.passo([&] {
        const bool uscita = index == 1;
        // The element type is spelled out because the controls have different classes, and a plain
        // braced list would not deduce a common pointer type.
        for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Label2, Label3, Text1, Text2})
            w->setVisible(!uscita);
        // The fields about to be out of sight are emptied, so text typed for an incoming
        // registration does not stay behind in an outgoing one. Going back to incoming shows them
        // blank.
        if (uscita) {
            Text1->clear();
            Text2->clear();
            CmdAltri->raise();
        }
        CmdAltri->setVisible(uscita);
    });
}

void FormRecupero::Form_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Escape)
        decod_->nascondi();
}

// ---------------------------------------------------------------- lookups

void FormRecupero::cercaCodice(ui::TextBox* campo)
{
    // The KeyPress handlers take the key by reference and may rewrite it, so they need a variable
    // here. The field is recognised by its pointer; one that is not in this chain does nothing.
    int invio = ui::key::Return;
    if (campo == CodiceMitDest)
        CodiceMitDest_KeyPress(invio);
    else if (campo == CodTipoDoc)
        CodTipoDoc_KeyPress(invio);
    else if (campo == CodSedeRic)
        CodSedeRic_KeyPress(invio);
    else if (campo == CodUfficio)
        CodUfficio_KeyPress(invio);
    else if (campo == CodOperatore)
        CodOperatore_KeyPress(invio);
}

void FormRecupero::CodiceMitDest_KeyPress(int& keyAscii)
{
    // The conversion comes before the Return test because it applies to each typed key: the caller
    // gets the changed key back through the reference, even when no lookup follows.
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodiceMitDest_KeyPress"));
    p.passo([&] {
        // Column list and join are shared by both statements below, so a row found by code and the
        // rows found by name have the same shape: identifier first, then the description.
        const QString testa =
            QStringLiteral("Tab_Rubrica.Tab_Identificativo, [Tab_Denominazione]+' - '+[com_comune]+'  - '+[tab_domicilio]+' '+[tab_numeroCivico] AS Espr1 ");
        const QString da = QStringLiteral(
            "FROM Tab_Rubrica INNER JOIN Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom ");
        const QString testo = CodiceMitDest->text();
        // First attempt, by identifier: "12" looks for 12, while a name such as "ROSSI" looks for
        // 0.
        TestoSQL = QStringLiteral("SELECT ") + testa + da + QStringLiteral("WHERE Tab_EnteRubrica='") + area()
                   + QStringLiteral("' and tab_identificativo=") + numeroIniziale(testo);
        const Variant perCodice = leggiRiga(TestoSQL);
        // The second attempt is handed over as a callback, so its query runs only if decodifica
        // calls it. It captures local texts by reference and must therefore not be kept beyond
        // this step. Each of the five lookups passes a different tag, "1" to "5".
        decod_->decodifica(QStringLiteral("1"), perCodice, [&] {
            // Second attempt, by the start of the name: "ROS" becomes LIKE 'ROS*'. The limit of
            // 200 rows keeps a short or empty text from loading the whole address book.
            TestoSQL = QStringLiteral("SELECT top 200 ") + testa + da + QStringLiteral("WHERE Tab_EnteRubrica='") + area()
                       + QStringLiteral("' and tab_denominazione LIKE '") + TestoLetterale(testo)
                       + QStringLiteral("*' ORDER BY Tab_Denominazione");
            // The rows are returned to the pick list and also kept in Risultato, replacing the
            // earlier result.
            return Risultato = leggiRighe(TestoSQL);
        });
    });
}

void FormRecupero::CodTipoDoc_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodTipoDoc_KeyPress"));
    // The namespace is required: without it the name would find the member cercaCodice, which
    // takes a text box.
    p.passo([&] { registration::cercaCodice(*decod_, QStringLiteral("2"), istruzioniTipoDocumento(CodTipoDoc->text()), TestoSQL, Risultato); });
}

void FormRecupero::CodSedeRic_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodSedeRic_KeyPress"));
    p.passo([&] { registration::cercaCodice(*decod_, QStringLiteral("3"), istruzioniDipartimento(gOperatore.Ente, CodSedeRic->text(), nuovaRegistrazione()), TestoSQL, Risultato); });
}

void FormRecupero::CodUfficio_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodUfficio_KeyPress"));
    // The office is looked up with the department code as it stands in CodSedeRic at this moment,
    // which is why a change of department clears the office.
    p.passo([&] { registration::cercaCodice(*decod_, QStringLiteral("4"), istruzioniUfficio(gOperatore.Ente, CodSedeRic->text(), CodUfficio->text(), nuovaRegistrazione()), TestoSQL, Risultato); });
}

void FormRecupero::CodOperatore_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("CodOperatore_KeyPress"));
    // The operator depends on the office code alone; the department is not passed.
    p.passo([&] { registration::cercaCodice(*decod_, QStringLiteral("5"), istruzioniComponente(gOperatore.Ente, CodUfficio->text(), CodOperatore->text()), TestoSQL, Risultato); });
}

void FormRecupero::CodiceMitDest_DblClick()
{
    Procedura p(objectName(), QStringLiteral("CodiceMitDest_DblClick"));
    // The lookup goes through cercaCodice to the KeyPress handler with Return, so the mouse and
    // the keyboard share one path.
    p.passo([&] { cercaCodice(CodiceMitDest); });
}

void FormRecupero::CodTipoDoc_DblClick()
{
    Procedura p(objectName(), QStringLiteral("CodTipoDoc_DblClick"));
    p.passo([&] { cercaCodice(CodTipoDoc); });
}

void FormRecupero::CodSedeRic_DblClick()
{
    Procedura p(objectName(), QStringLiteral("CodSedeRic_DblClick"));
    p.passo([&] { cercaCodice(CodSedeRic); });
}

void FormRecupero::CodUfficio_DblClick()
{
    Procedura p(objectName(), QStringLiteral("CodUfficio_DblClick"));
    p.passo([&] { cercaCodice(CodUfficio); });
}

void FormRecupero::CodOperatore_DblClick()
{
    Procedura p(objectName(), QStringLiteral("CodOperatore_DblClick"));
    p.passo([&] { cercaCodice(CodOperatore); });
}

void FormRecupero::CodiceMitDest_Change()
{
    Procedura p(objectName(), QStringLiteral("CodiceMitDest_Change"));
    // The description belongs to the code last found; once the code is edited it would name the
    // wrong correspondent.
    p.passo([&] { DescMitDest->setCaption(QString()); });
}

void FormRecupero::CodSedeRic_Change()
{
    // Department, office and operator form a chain, and a change at one level empties everything
    // below it. Code that fills these fields must go from the top down, or a later change wipes
    // what was already set.
    DescSedeRic->setCaption(QString());
    CodUfficio->clear();
    DescUfficio->setCaption(QString());
    CodOperatore->clear();
    DescOperatore->setCaption(QString());
}

void FormRecupero::CodUfficio_Change()
{
    // The middle of the chain: the operator goes with the old office, while the department above
    // is kept.
    DescUfficio->setCaption(QString());
    CodOperatore->clear();
    DescOperatore->setCaption(QString());
}

void FormRecupero::CodOperatore_Change()
{
    DescOperatore->setCaption(QString());
}

void FormRecupero::ListDecod_DblClick()
{
    Procedura p(objectName(), QStringLiteral("listdecod_dblClick"));
    p.passo([&] { decod_->scegli(); });
}

void FormRecupero::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii != ui::key::Return)
        return;
    Procedura p(objectName(), QStringLiteral("ListDecod_KeyPress"));
    p.passo([&] { ListDecod_DblClick(); });
}

void FormRecupero::ListDecod_LostFocus()
{
    Procedura p(objectName(), QStringLiteral("listdecod_LostFocus"));
    p.passo([&] { decod_->abbandona(); });
}

// ---------------------------------------------------------------- the registration window's handlers

registration::FinestraRegistrazione FormRecupero::finestra()
{
    // A new description of this window is made for each call. It holds pointers to the window's
    // controls and lambdas that capture `this`, so it must not outlive the window.
    registration::FinestraRegistrazione f;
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
    // State is passed as functions, not values, so the shared handlers read it when they need it,
    // and the virtual ones reach the derived window's answer.
    f.tipo = [this] { return tipo(); };
    f.numeroRegistrato = [this] { return numeroRegistrato(); };
    f.modificabile = [this] { return modificabile(); };
    // Reloading the links is the same as pressing button 0: it also clears the detail boxes and
    // brings the panel to the front.
    f.ricaricaCollegati = [this] { btnTB_Click(0); };
    f.tagMittente = TagRecupero;
    f.tagCollega = TagRecupero;
    f.msgRiservato = MsgRiservatoRecupero;
    return f;
}

void FormRecupero::CmdAltri_Click()
{
    // This handler and the ones after it hold no logic of their own. The work is done in functions
    // shared with the registration window, so changing those affects that window too.
    registration::altriDestinatari(finestra());
}

void FormRecupero::CmdCancella_Click()
{
    registration::cancellaCollegamentoScelto(finestra());
}

void FormRecupero::CmdDoc_Click()
{
    registration::documentoCollegato(finestra());
}

void FormRecupero::CmdNClasse_Click()
{
    registration::aggiungiFascicoli(finestra());
}

void FormRecupero::CmdElimina_Click()
{
    registration::eliminaFascicoli(finestra());
}

void FormRecupero::CmdMitt_Click()
{
    registration::nuovoCorrispondente(finestra());
}

void FormRecupero::CmdNCollega_Click()
{
    registration::nuovoCollegamento(finestra());
}

void FormRecupero::Carica_Fascicoli()
{
    registration::caricaFascicoli(finestra());
}

// ---------------------------------------------------------------- button bar and links panel

void FormRecupero::btnTB_Click(int index)
{
    using registration::apriModale;
    using registration::scriviTesto;
    Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    // Number and type are read once on entry, so all steps of one click refer to the same
    // registration.
    const QString numero = txtNumeroProtocollo->text();
    const QString t = tipo();
    switch (index) {
    case 0:
        p.passo([&] { Label4->setCaption(QStringLiteral("Documenti collegati al protocollo N. ") + numero); });
        // Rows and detail boxes are emptied before the query, so nothing of a previously shown
        // registration remains if no rows come back.
        p.passo([&] {
            LWCollegati->listItems().clear();
            for (ui::TextBox* b : {T0, T1, T2, T3, T4, T5, T6, T7, T10})
                b->clear();
        });
        p.passo([&] {
            // The loop below reads the columns by position: type, number, date, subject, privacy
            // flag. Keep that order. The columns ending in "C" identify the linked registration
            // and are joined to Tab_Protocollo; those without it identify the current one and are
            // filtered in the WHERE. Registrations in state 'C' are left out.
            TestoSQL = QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                                      "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto,tab_Soggprivacy ")
                + QStringLiteral("FROM Tab_ProtocolliCollegati INNER JOIN Tab_Protocollo ON "
                                 "(Tab_ProtocolliCollegati.Tab_NumeroProtocolloC = Tab_Protocollo.Tab_NumeroProtocollo) ")
                + QStringLiteral("AND (Tab_ProtocolliCollegati.Tab_TipoProtocolloC = Tab_Protocollo.Tab_TipoProtocollo) "
                                 "AND (Tab_ProtocolliCollegati.Tab_Ente = Tab_Protocollo.Tab_Ente) ")
                + QStringLiteral("WHERE (Tab_Protocollo.Tab_statoprotocollo<>'C') and Tab_Protocollo.Tab_Ente='")
                + area() + QStringLiteral("' ") + QStringLiteral("AND Tab_ProtocolliCollegati.Tab_TipoProtocollo='") + t
                + QStringLiteral("' ") + QStringLiteral("AND (Tab_ProtocolliCollegati.Tab_NumeroProtocollo)='")
                + TestoLetterale(numero) + QStringLiteral("'")
                + QStringLiteral(" ORDER BY Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo");
            Risultato = leggiRighe(TestoSQL);
        });
        p.passo([&] {
            // This leaves only the current step. The panel still opens, with an empty list, so
            // that a first link can be added.
            if (!haRighe(Risultato))
                return;
            // The first dimension is the column and the second the row. Both start from lbound, so
            // the code does not depend on the array's base.
            const int f = Risultato.lbound(1);
            // `i` counts from 1 apart from `r` and gives the row keys "K1", "K2" and so on.
            for (int r = Risultato.lbound(2), i = 1; r <= Risultato.ubound(2); ++r, ++i) {
                ui::ListItem* riga = LWCollegati->listItems().add(QStringLiteral("K") + QString::number(i),
                                                                  testoCampo(Risultato(f, r)));
                riga->setSubItem(1, testoCampo(Risultato(f + 1, r)));
                riga->setSubItem(2, testoCampo(Risultato(f + 2, r)));
                // Only the subject is masked, when the row is flagged "S" and the operator's
                // AbilPrivacy is not "S". Type, number and date stay readable, and
                // LWCollegati_DblClick needs the first two to find the row again.
                const bool nascosto = testoCampo(Risultato(f + 4, r)) == u"S" && gOperatore.AbilPrivacy != u"S";
                riga->setSubItem(3, nascosto ? asterischi(29) : testoCampo(Risultato(f + 3, r)));
            }
        });
        p.passo([&] { impostaTasti(QStringLiteral("ESCI;ANNULLA")); });
        p.passo([&] {
            CmdCancella->setEnabled(true);
            CmdNCollega->setEnabled(true);
        });
        // The panel is placed and raised before it is made visible, so it appears directly over
        // the registration frames.
        p.passo([&] {
            posizionaCollegati();
            PicCollegati->raise();
            PicCollegati->setVisible(true);
        });
        break;
    case 1:
        // Attachments and scans belong to a stored registration: after "NUOVO" the bar
        // stays enabled with no number, and nothing may be filed under an empty one.
        if (vb::Trim(numero).isEmpty())
            break;
        p.passo([&] {
            apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& allegati) {
                scriviTesto(allegati, QStringLiteral("lblnumprot"), numero);
                scriviTesto(allegati, QStringLiteral("TxtForm"), QStringLiteral("FRMPROTO2"));
                allegati.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
            });
        });
        break;
    case 2:
        // An assignment needs a stored number as well, so a blank one opens nothing.
        if (vb::Trim(numero).isEmpty())
            break;
        p.passo([&] {
            apriModale(QStringLiteral("FrmAssegna"), [&](ui::Form& assegna) {
                scriviTesto(assegna, QStringLiteral("TxtEUI"), t);
                scriviTesto(assegna, QStringLiteral("TxtProtI"), numero);
                scriviTesto(assegna, QStringLiteral("TxtDataI"), DataProtocollo->text());
                // A registration of the operator's own department and office needs no origin.
                const bool proprio =
                    gOperatore.Dipartimento == CodSedeRic->text() && gOperatore.Ufficio == CodUfficio->text();
                // Both codes must match for the origin to be left out. If only the office differs,
                // the department is still passed along with it.
                assegna.setMember("DipartimentoProt", proprio ? QString() : CodSedeRic->text());
                assegna.setMember("UfficioProt", proprio ? QString() : CodUfficio->text());
            });
        });
        break;
    case 3:
        // That installation has no scanning.
        if (gParametri.CodiceASL == u"KT3" || vb::Trim(numero).isEmpty())
            break;
        p.passo([&] {
            apriModale(QStringLiteral("FrmSCAN"), [&](ui::Form& scan) {
                scan.setMember("RegistrazioneEmergenza", false);
                scriviTesto(scan, QStringLiteral("TxtEU"), t);
                // Mid counts from 1: "20240000123" is split into "2024" and "0000123".
                scriviTesto(scan, QStringLiteral("txtAnno"), vb::Mid(numero, 1, 4));
                scriviTesto(scan, QStringLiteral("TxtNumero"), vb::Mid(numero, 5, 7));
            });
        });
        break;
    default:
        break;
    }
}

void FormRecupero::LWCollegati_DblClick()
{
    // A double click on an empty list, or with no row selected, ends here, before any statement is
    // built.
    if (LWCollegati->listItems().count() == 0)
        return;
    ui::ListItem* scelto = LWCollegati->selectedItem();
    if (!scelto)
        return;
    Procedura p(objectName(), QStringLiteral("LWCollegati_DblClick"));
    // Declared outside the step because the later steps read it through `c`.
    Variant riga;
    p.passo([&] {
        // Type and number come from the first two columns of the row, as btnTB_Click filled them.
        TestoSQL = registration::istruzioneDettaglioCollegato(gOperatore.Ente, scelto->text(), scelto->subItem(1));
        riga = leggiRiga(TestoSQL);
    });
    // Without a record the detail boxes keep what they showed before.
    if (!riga.isArray() || p.abbandonata())
        return;
    // Column `i` counted from 0, whatever the array's lower bound.
    const auto c = [&riga](int i) { return testoCampo(riga(riga.lbound() + i)); };
    p.passo([&] {
        T0->setText(c(0));
        T1->setText(c(1));
        T2->setText(dataMostrata(c(2)));
        T3->setText(c(3));
    });
    // This must follow the step that fills T0, since the caption is chosen from the type just
    // written there.
    p.passo([&] { Label7->setCaption(T0->text() == u"E" ? QStringLiteral("Mittente") : QStringLiteral("Destinatario")); });
    p.passo([&] {
        // The same rule as in the list, here on column 9. The masks for T5 and T4 have fixed
        // lengths of 47 and 40, and the other boxes are filled even for a private registration.
        const bool nascosto = c(9) == u"S" && gOperatore.AbilPrivacy != u"S";
        T5->setText(nascosto ? asterischi(47) : c(5));
        T4->setText(nascosto ? asterischi(40) : c(4));
    });
    p.passo([&] {
        T6->setText(c(6));
        T7->setText(c(7));
        T10->setText(c(8));
    });
}

void FormRecupero::CmdEsci_Click()
{
    // The contents are cleared as well as hidden, so no details of a linked registration stay in
    // the controls after the panel closes.
    LWCollegati->listItems().clear();
    for (ui::TextBox* b : {T0, T1, T2, T3, T4, T5, T6, T7, T10})
        b->clear();
    PicCollegati->setVisible(false);
}

} // namespace velmo::recovery
