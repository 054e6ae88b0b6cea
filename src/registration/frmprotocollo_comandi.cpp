// FrmProtocollo: life cycle, toolbar keys and their states, clearing, the type switch.

#include "registration/frmprotocollo.h"
#include "registration/frmprotocollo_controlli.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QApplication>
#include <QMdiArea>

namespace velmo::registration {

using namespace velmo::core;

namespace frmprotocollo_comandi {

// The toolbar dispatcher skips a statement that fails and goes on with the next one.
template <class F>
void ignora(F&& f)
{
    // An exception ends only the lambda it comes from: the statements after the failing one in the
    // same lambda are lost, while the next ignora still runs. The grouping in ELABORATBAR
    // therefore matters, because moving a statement into or out of a lambda changes what survives
    // a failure. The caller is not told that anything failed.
    try {
        f();
    } catch (...) {
    }
}

} // namespace frmprotocollo_comandi

using frmprotocollo_comandi::ignora;

// ---------------------------------------------------------------- opening

FrmProtocollo* FrmProtocolloAperto()
{
    // The host is searched among the descendants of the top-level windows. With a host the form is
    // opened inside it by name; without one findForm is asked for the same name. The dynamic_cast
    // gives null when the result is not a FrmProtocollo, so callers must test it.
    ui::MdiHost* host = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // findChild overwrites host on each turn, so it ends as null unless the loop stops at a
        // window that has one.
        if ((host = w->findChild<ui::MdiHost*>()))
            break;
    }
    if (host)
        return dynamic_cast<FrmProtocollo*>(host->openChild(NomeFrmProtocollo));
    return dynamic_cast<FrmProtocollo*>(ui::findForm(NomeFrmProtocollo));
}

// ---------------------------------------------------------------- life cycle

void FrmProtocollo::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    // The entry panels start disabled. NUOVO enables all three; opening a stored registration
    // enables Frame2 and leaves FrP2 enabled only if it may be edited.
    p.passo([&] {
        FrP1->setEnabled(false);
        FrP2->setEnabled(false);
        Frame2->setEnabled(false);
    });
    p.passo([&] {
        TestoSQL = QStringLiteral("SELECT max(tab_NumeroProtocollo) FROM Tab_Protocollo WHERE Tab_CodiceOpeReg='")
                   + TestoLetterale(gOperatore.Codice) + QLatin1Char('\'');
        Risultato = CaricaVettore(QStringLiteral("PROTOCOLLO"), TestoSQL, 0, 2, QStringLiteral("PROTOCOLLO"),
                                  gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // max() yields a single value, so the first element is enough; without an array the number
        // becomes an empty string.
        UltimoProtocollo = Risultato.isArray() ? testoCampo(Risultato(Risultato.lbound())) : QString();
    });
    p.passo([&] { OptTutti->setValue(true); });
    p.passo([&] {
        if (gParametri.CodiceASL == u"391") {
            Label(9)->setCaption(QStringLiteral("Unità Operativa"));
            Label(10)->setCaption(QStringLiteral("Ufficio"));
            Label10->setCaption(QStringLiteral("U. Operativa"));
        }
    });
    p.passo([&] {
        const bool kt6 = gParametri.CodiceASL == u"KT6";
        // Buttons 7 and 3 exclude each other: CodiceASL decides which of the two is visible.
        btnTB(7)->setVisible(kt6);
        btnTB(3)->setVisible(!kt6);
    });
    p.passo([&] { bloccaPerLivello(*this, gOperatore.Livello); });
    p.passo([&] {
        frmprotocollo_layout::tipiConsentiti(OptTipoProtocollo, gOperatore.Abilitazioni, true);
    });
}

// The steps under GiaAttivato are repeated until one activation gets through them, the later ones
// also run when the user comes back to the form. Returning to it therefore does not reset the key
// list, the button states or the chosen document type.
void FrmProtocollo::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    if (!GiaAttivato) {
        p.passo([&] {
            // The tag is compared in capitals, so its case does not matter; a form tagged this way
            // starts without the NUOVO key.
            applicaTasti(tag().toUpper() == u"CANCELLA" ? QStringLiteral("ESCI;CERCA")
                                                         : QStringLiteral("ESCI;NUOVO;CERCA"));
        });
        p.passo([&] { ScriviStato(QStringLiteral("Registrazione Protocolli"), 0); });
        p.passo([&] { AbilitaBtn(QString()); });
        p.passo([&] { OptTutti->setValue(true); });
        p.passo([&] { posizionaPannelli(); });
        p.passo([&] {
            TestoSQL = QStringLiteral("SELECT Tab_Codice,Tab_Descrizione FROM Tab_TipoDocumento ORDER BY Tab_Descrizione");
            Risultato = Caricadati(QStringLiteral("PROTOCOLLO"), TestoSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
            // This return leaves the lambda only: without a two-dimensional result the combo keeps
            // its contents and Form_Activate goes on.
            if (!Risultato.isArray() || Risultato.dimensions() != 2)
                return;
            cmbTipoDoc->clear();
            cmbTipoDoc->addItem(QStringLiteral("TUTTI"));
            // The first dimension holds the fields and the second the rows, so f is the code and f
            // + 1 the description. Upper bounds are inclusive.
            const int f = Risultato.lbound(1);
            for (ContatoreRighe = Risultato.lbound(2); ContatoreRighe <= Risultato.ubound(2); ++ContatoreRighe) {
                // Codes are padded or cut to three characters so that the description starts at a
                // fixed place, after six characters counting the separator: "A" gets two blanks,
                // "ABCD" shows as "ABC".
                const QString codice = (testoCampo(Risultato(f, ContatoreRighe)) + QStringLiteral("   ")).left(3);
                cmbTipoDoc->addItem(codice + QStringLiteral(" - ") + testoCampo(Risultato(f + 1, ContatoreRighe)));
            }
            cmbTipoDoc->setListIndex(0);
        });
        // If the steps were abandoned, GiaAttivato stays false and the next activation repeats the
        // whole setup.
        if (p.abbandonata())
            return;
        GiaAttivato = true;
    }
    p.passo([&] { bloccaPerLivello(*this, gOperatore.Livello); });
    p.passo([&] {
        if (gParametri.CodiceASL == u"391") {
            Label(9)->setCaption(QStringLiteral("Unità operativa"));
            Label(10)->setCaption(QStringLiteral("Ufficio"));
            Label10->setCaption(QStringLiteral("U. Operativa"));
        }
    });
    // The toolbar itself (shown, every button visible, the state's keys enabled) is set
    // by the form bridge on every activation from the form's key list.
}

void FrmProtocollo::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

void FrmProtocollo::Form_Unload(bool&)
{
    // The bridge hides the toolbar and the host drops the instance.
}

void FrmProtocollo::Form_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Escape)
        decod_->nascondi();
}

void FrmProtocollo::Oggetto_KeyDown(int& keyCode, int)
{
    // F1 replaces the whole text with the one kept in the tag; the test on the tag stops the key
    // from blanking the field.
    if (keyCode == ui::key::F1 && !Oggetto->tag().isEmpty())
        Oggetto->setText(Oggetto->tag());
}

void FrmProtocollo::TxtidReg_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
}

void FrmProtocollo::TxtTipo_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
}

// ---------------------------------------------------------------- toolbar keys

void FrmProtocollo::applicaTasti(const QString& tasti)
{
    // The same list goes to the shared toolbar object, to the form's split copy and to
    // setToolbarKeys, so changing keys through this method keeps the three in step. Write the list
    // without blanks around the semicolons, since split does not trim.
    gBarra.TastiAttivi = tasti;
    ElencoTasti = tasti.split(QLatin1Char(';'));
    setToolbarKeys(tasti);
}

void FrmProtocollo::impostaPeriodoTag()
{
    // Call this before SvuotaCampi and ripristinaPeriodoTag after it, as NUOVO and ANNULLA do: the
    // search period then survives whatever is cleared in between.
    R_DataFine->setTag(R_DataFine->text());
    R_DataInizio->setTag(R_DataInizio->text());
}

void FrmProtocollo::ripristinaPeriodoTag()
{
    // Without a preceding impostaPeriodoTag this would write back whatever older text the tags
    // still hold.
    R_DataFine->setText(R_DataFine->tag());
    R_DataInizio->setText(R_DataInizio->tag());
}

QString FrmProtocollo::tipoMostrato() const
{
    // "U" is the answer whenever option 0 is off, even if neither option is selected.
    return OptTipoProtocollo(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
}

// Besides the toolbar, code calls this too: LwProtocolli_DblClick ends by sending VARIAZIONE. A
// key that matches no branch does nothing.
void FrmProtocollo::ELABORATBAR(const QString& key)
{
    if (key == u"ESCI") {
        ignora([&] { Unload(); });
    } else if (key == u"SUCCESSIVO" || key == u"PRECEDENTE") {
        const bool precedente = key == u"PRECEDENTE";
        int p = 0;
        int n = 0;
        ignora([&] {
            ui::ListItem* sel = LwProtocolli->selectedItem();
            p = sel ? sel->index() : 0;
            n = LwProtocolli->listItems().count();
        });
        // Positions count from 1 and the keys run against them: PRECEDENTE opens p + 1, SUCCESSIVO
        // p - 1. With ten rows and row 3 selected they open rows 4 and 2; PRECEDENTE on row 10 and
        // SUCCESSIVO on row 1 give the message instead. With an empty list p and n are 0 and both
        // keys stop here.
        if (precedente ? p >= n : p <= 1) {
            ui::msgBox(precedente ? MsgPrimoElenco : MsgUltimoElenco);
            return;
        }
        ignora([&] { LwProtocolli->setSelectedItem(LwProtocolli->listItems().item(precedente ? p + 1 : p - 1)); });
        // The handler works on the selected item, so the selection has to move first.
        ignora([&] { LwProtocolli_DblClick(); });
        // An iter still open shows the movements of the registration just left, so it is read
        // again for the new number.
        ignora([&] {
            if (!lswIter->isHidden())
                Carica_Iter();
        });
    } else if (key == u"NUOVO") {
        ignora([&] { impostaPeriodoTag(); });
        ignora([&] { SvuotaCampi(); });
        ignora([&] { ripristinaPeriodoTag(); });
        // Enabling comes before setFocus because Qt gives no keyboard focus to a disabled widget.
        ignora([&] {
            decod_->nascondi();
            FrP1->setEnabled(true);
            FrP2->setEnabled(true);
            Frame2->setEnabled(true);
            DataRicezione->setFocus();
        });
        InInserimento = true;
        ignora([&] {
            Command3->setVisible(true);
            CmdAltri->setEnabled(false);
        });
        // The Return handler is called directly, so the operator's own code takes the same path as
        // a typed one. It needs a variable because it receives the key by reference. The office
        // below works the same way.
        ignora([&] {
            CodSedeRic->setText(gOperatore.Dipartimento);
            int invio = ui::key::Return;
            CodSedeRic_KeyPress(invio);
        });
        ignora([&] {
            CodUfficio->setText(gOperatore.Ufficio);
            int invio = ui::key::Return;
            CodUfficio_KeyPress(invio);
        });
        // letto stays false both when the read throws and when no array comes back: either way the
        // message appears and no date is taken from the local clock.
        bool letto = false;
        ignora([&] {
            // getdate() is the SQL Server form, NOW() that of databases such as MySQL; the end of
            // ProgID decides, whatever its case.
            const QString progId = gSrvGenerale.ProgID.toUpper();
            const QString istruzione = progId.right(7) == u"BRISANT" ? QStringLiteral("SELECT getdate() ")
                                                                      : QStringLiteral("SELECT NOW() ");
            Risultato = CaricaVettore(QStringLiteral("PROTOCOLLO"), istruzione, 0, 2, QStringLiteral("PROTOCOLLO"),
                                      gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
            letto = Risultato.isArray();
        });
        if (!letto) {
            ui::msgBox(MsgOrologioServer);
            return;
        }
        // One reading fills all the fields, so dates and time cannot fall on different sides of
        // midnight. For the reception date it is only a default, used when the field is empty.
        ignora([&] {
            const QDateTime v = vb::CDate(Risultato(Risultato.lbound()));
            DataRegistrazione->setText(vb::dataGGMMAAAA(v));
            DataProtocollo->setText(vb::dataGGMMAAAA(v));
            OraProtocollo->setText(vb::oraHHNNSS(v));
            if (DataRicezione->text().isEmpty())
                DataRicezione->setText(vb::dataGGMMAAAA(v));
        });
        ignora([&] {
            CmdMitt->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente")
                                                              : QStringLiteral("Destinatario"));
        });
        ignora([&] {
            CodOperatore->clear();
            DescOperatore->setCaption(QString());
            Check2->setVisible(true);
        });
        ignora([&] { AbilitaBtn(QStringLiteral("1")); });
        ignora([&] { applicaTasti(QStringLiteral("ESCI;REGISTRA;ANNULLA")); });
        ignora([&] { ScriviStato(QStringLiteral("Registrazione Protocollo"), 2); });
    } else if (key == u"ANNULLA") {
        // Reverses NUOVO: panels, buttons and keys go back to the idle state. InInserimento is
        // reset outside the lambdas, so a failure in one of them cannot leave it set.
        ignora([&] {
            PicRicerca->setVisible(false);
            PicCollegati->setVisible(false);
            FraCancellazione->setVisible(false);
        });
        ignora([&] { impostaPeriodoTag(); });
        ignora([&] { SvuotaCampi(); });
        ignora([&] { ripristinaPeriodoTag(); });
        ignora([&] { decod_->nascondi(); });
        InInserimento = false;
        ignora([&] {
            FrP1->setEnabled(false);
            FrP2->setEnabled(false);
            Frame2->setEnabled(false);
        });
        ignora([&] { AbilitaBtn(QString()); });
        ignora([&] { applicaTasti(QStringLiteral("ESCI;CERCA;NUOVO")); });
        ignora([&] { ScriviStato(QStringLiteral("Registrazione Protocollo"), 2); });
    } else if (key == u"REGISTRA") {
        ignora([&] { Registra_Protocollo(); });
    } else if (key == u"VARIAZIONE") {
        // Expects a form already filled: txM, the tag of StatoProto, IndiceLista and Modificabile
        // are all read below.
        InInserimento = false;
        ignora([&] {
            Command3->setVisible(false);
            Check2->setVisible(false);
            decod_->nascondi();
            Check2->setValue(ui::CheckBox::Unchecked);
        });
        ignora([&] {
            // A registration exported with the register on CD is no longer saved again.
            QString tasti = txM->text() == u"M" ? QStringLiteral("NUOVO;ESCI;ANNULLA;CERCA;ETICHETTA")
                                                : QStringLiteral("NUOVO;ESCI;ANNULLA;REGISTRA;CERCA;ETICHETTA");
            // An "E" registration without the "M" mark, opened from the list, ends with the six
            // basic keys plus STAMPA, PRECEDENTE and SUCCESSIVO.
            if (OptTipoProtocollo(0)->value())
                tasti += QStringLiteral(";STAMPA");
            if (IndiceLista > 0)
                tasti += QStringLiteral(";PRECEDENTE;SUCCESSIVO");
            applicaTasti(tasti);
        });
        ignora([&] {
            // State "C" is tested first and wins: a registration with both "C" and "M" gets
            // buttons 0, 1, 2 and 5, without 6, 8 and 10.
            if (StatoProto->tag() == u"C")
                AbilitaBtn(QStringLiteral("0;1;2;5"));
            else if (txM->text() == u"M")
                AbilitaBtn(QStringLiteral("0;1;2;5;6;8;10"));
            else
                AbilitaBtn(QStringLiteral("0;1;2;3;4;5;6;7;8;9;10"));
        });
        ignora([&] {
            CmdAltri->setEnabled(true);
            FrP1->setEnabled(false);
            FrP2->setEnabled(Modificabile);
            if (FrP2->isEnabled())
                DataRicezione->setFocus();
        });
    } else if (key == u"CERCA") {
        ignora([&] {
            // The return leaves only this lambda; the block after it, under the same condition,
            // fills in the defaults of a fresh search.
            if (IndiceLista == 0) {
                applicaTasti(QStringLiteral("ESCI;ANNULLA"));
                return;
            }
            // The panel comes back as it was left: the list is kept for the next
            // activation, the buttons stay as they are.
            QList<bool> abilitati;
            // The states are copied before applicaTasti, which may change them, and put back by
            // position afterwards.
            if (gBarra.Strumenti) {
                for (ui::ToolbarButton* b : gBarra.Strumenti->buttons())
                    abilitati << b->isEnabled();
            }
            applicaTasti(QStringLiteral("ESCI;ANNULLA"));
            if (gBarra.Strumenti) {
                const auto& bottoni = gBarra.Strumenti->buttons();
                // Both sizes limit the loop, so it never reads past the copy if the number of
                // buttons has changed.
                for (size_t i = 0; i < bottoni.size() && static_cast<qsizetype>(i) < abilitati.size(); ++i)
                    bottoni[i]->setEnabled(abilitati.at(static_cast<qsizetype>(i)));
            }
        });
        if (IndiceLista == 0) {
            ignora([&] {
                Label15->setCaption(QString());
                Label15->setVisible(false);
                Command4->setVisible(false);
            });
            ignora([&] {
                // The period opens seven days before today: on the 15th it runs from the 8th to
                // the 15th, eight days counting both ends.
                const QDateTime oggi = vb::Today();
                TxtAProto->setText(QString::number(vb::Year(oggi)));
                R_DataFine->setText(vb::dataGGMMAAAA(oggi));
                R_DataInizio->setText(vb::dataGGMMAAAA(vb::DateAdd(QStringLiteral("d"), -7, oggi)));
            });
            ignora([&] {
                LwProtocolli->listItems().clear();
                OptTutti->setValue(true);
            });
            ignora([&] {
                if (gOperatore.AbilPrivacy == u"N")
                    OptPrivacy->setVisible(false);
            });
            ignora([&] {
                // "0" opens both types, "1" only the first, "2" only the second; another value
                // leaves the boxes as they are.
                const QString& a = gOperatore.Abilitazioni;
                if (a == u"0") {
                    for (int i : {0, 1}) {
                        TipoProt(i)->setEnabled(true);
                        TipoProt(i)->setValue(ui::CheckBox::Checked);
                    }
                } else if (a == u"1") {
                    TipoProt(0)->setEnabled(true);
                    TipoProt(0)->setValue(ui::CheckBox::Checked);
                    TipoProt(1)->setEnabled(false);
                } else if (a == u"2") {
                    TipoProt(0)->setEnabled(false);
                    TipoProt(1)->setEnabled(true);
                    TipoProt(1)->setValue(ui::CheckBox::Checked);
                }
            });
        }
        // Runs for a fresh search and for a resumed one alike; raise puts the panel above its
        // siblings.
        ignora([&] {
            posizionaPannelli();
            PicRicerca->setVisible(true);
            PicRicerca->raise();
        });
    } else if (key == u"STAMPA") {
        ignora([&] { StampaRicevuta(); });
    } else if (key == u"ETICHETTA") {
        ignora([&] { StampaEtichetta(); });
    }
}

void FrmProtocollo::AbilitaBtn(const QString& indici)
{
    Procedura p(objectName(), QStringLiteral("AbilitaBtn"));
    // The empty case is handled apart because split on an empty string gives one empty element,
    // which Val turns into 0: button 0 would be enabled when none should be.
    const QStringList elementi = indici.isEmpty() ? QStringList() : indici.split(QLatin1Char(';'));
    // Switching everything off first makes the argument the complete set of enabled buttons, with
    // nothing left from an earlier call.
    p.passo([&] {
        for (int i = 0; i < btnTB.count(); ++i)
            btnTB(i)->setEnabled(false);
    });
    for (const QString& e : elementi) {
        // A failing entry is skipped and the loop goes on, unless the failure made the procedure
        // be abandoned.
        if (!p.passo([&] { btnTB(static_cast<int>(vb::roundHalfEven(vb::Val(e))))->setEnabled(true); })
            && p.abbandonata())
            return;
    }
}

void FrmProtocollo::Registra_OggettoR()
{
    if (Check2->value() != ui::CheckBox::Checked)
        return;
    // Each row pairs a column name with its value, so another column also needs a higher first
    // bound than 3. There is no error handling here: an exception reaches the caller, and the
    // outcome of the update stays in gEsitoUpdate.
    Variant campi = Variant::array2(0, 3, 0, 1);
    campi(0, 0) = QStringLiteral("Tab_ente");
    campi(0, 1) = gOperatore.Ente;
    campi(1, 0) = QStringLiteral("Tab_Dipartimento");
    campi(1, 1) = gOperatore.Dipartimento;
    campi(2, 0) = QStringLiteral("Tab_EU");
    campi(2, 1) = tipoMostrato();
    campi(3, 0) = QStringLiteral("Tab_OggettoR");
    campi(3, 1) = Oggetto->text().trimmed();
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_OggettiRicorrenti"),
                                  QStringLiteral("A"), QString(), campi, true, 2, gSrvGenerale.ProgID,
                                  gSrvGenerale.Oggetto);
}

// ---------------------------------------------------------------- clearing

void FrmProtocollo::SvuotaCampi()
{
    Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] {
        frmprotocollo_layout::svuotaPerTipo(*this);
    });
    p.passo([&] {
        Check1->setValue(ui::CheckBox::Unchecked);
        Check2->setValue(ui::CheckBox::Unchecked);
    });
    p.passo([&] {
        decod_->nascondi();
        lswIter->setVisible(false);
        LWClassifica->listItems().clear();
    });
    p.passo([&] {
        frmprotocollo_layout::tipiConsentiti(OptTipoProtocollo, gOperatore.Abilitazioni, false);
    });
    // Clearing also lifts these two locks, so one set for a registration does not carry over to
    // the next.
    p.passo([&] {
        CodOperatore->setLocked(false);
        CodUfficio->setLocked(false);
    });
}

// ---------------------------------------------------------------- type and state

void FrmProtocollo::OptTipoProtocollo_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("OptTipoProtocollo_Click"));
    // The captions follow the state of option 0, while the fields further down follow the index
    // received.
    const bool entrata = OptTipoProtocollo(0)->value();
    p.passo([&] { CmdMitt->setCaption(entrata ? QStringLiteral("Mittente") : QStringLiteral("Destinatario")); });
    p.passo([&] { btnTB(9)->setCaption(entrata ? QStringLiteral("Assegna") : QStringLiteral("Trasmetti")); });
    p.passo([&] {
        const bool uscita = index == 1;
        for (QWidget* w : std::initializer_list<QWidget*>{Frame4, Label2, Label3, Text1, Text2})
            w->setVisible(!uscita);
        // These two hold the number and date of the arriving document; with index 1 they are
        // emptied as well as hidden, so no unseen value stays in the form.
        if (uscita) {
            Text1->clear();
            Text2->clear();
        }
        CmdAltri->setVisible(uscita);
    });
}

void FrmProtocollo::StatoProto_DblClick()
{
    // The caption decides here, not the tag: RiempiCampiProt shows StatoCancellato for every state
    // other than "A".
    if (StatoProto->caption() != StatoCancellato)
        return;
    Procedura p(objectName(), QStringLiteral("StatoProto_DblClick"));
    p.passo([&] {
        TestoSQL = QStringLiteral("SELECT Tab_Descrizione FROM Tab_motivo_cancella WHERE Tab_codice='")
                   + TestoLetterale(txtCodMotivoCanc->text()) + QLatin1Char('\'');
        Risultato = Caricadati(QStringLiteral("PROTOCOLLO"), TestoSQL, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        if (Risultato.isArray() && Risultato.dimensions() == 2 && Risultato.ubound(2) >= Risultato.lbound(2))
            DescMotivoCanc->setCaption(testoCampo(Risultato(Risultato.lbound(1), Risultato.lbound(2))));
    });
    p.passo([&] {
        // The position is given in twips, 1440 to the inch: at 96 dpi it comes to 200 and 100
        // pixels.
        FraCancellazione->move(ui::twipsToPixels(3000), ui::twipsToPixels(1500));
        FraCancellazione->raise();
        FraCancellazione->setVisible(true);
    });
}

} // namespace velmo::registration
