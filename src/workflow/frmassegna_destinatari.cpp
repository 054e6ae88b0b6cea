// The recipients of an assignment: one at a time from the three lists, whole groups of
// offices, removal of those not taken in charge yet, the change of kind, and the recall
// of the last assignment saved.

#include "workflow/frmassegna.h"

#include "core/decodifica.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::workflow {

namespace frmassegna_destinatari {

// The wording that goes with component number 0, which stands for the office as a whole. Site 391
// calls its components operating units, so the text follows the site code.
QString nessunComponente()
{
    return core::gParametri.CodiceASL == u"391" ? QStringLiteral("Nessuna Unità Operativa")
                                                : QStringLiteral("Nessun componente");
}

} // namespace frmassegna_destinatari

using namespace frmassegna_destinatari;

// Refills the offices for the chosen department. Both dependent lists are emptied before the row
// check, so a department without offices leaves them blank instead of showing those of the
// previous one.
void FrmAssegna::CboDip_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CboDip_Click"));
    Variant righe;
    p.passo([&] { righe = leggiRighe(istruzioneUffici(gOperatore.Ente, codiceVoce(CboDip->text()))); });
    p.passo([&] {
        cboUff->clear();
        CboComp->clear();
        if (!haRighe(righe))
            return;
        // The first dimension of the result is the field and the second the row. Field f is the
        // code and f + 1 the name, joined as "code - name" so that codiceVoce and nomeVoce can
        // split the entry again later.
        const int f = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r)
            cboUff->addItem(testoCampo(righe(f, r)) + QStringLiteral(" - ") + testoCampo(righe(f + 1, r)));
        // No office is chosen for the user; Command1_Click refuses a blank one.
        cboUff->setListIndex(-1);
    });
}

// Refills the components of the chosen office. The statement needs the codes of both the
// department and the office, so CboDip must still hold the department the offices were read for.
void FrmAssegna::cboUff_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("cboUff_Click"));
    Variant righe;
    p.passo([&] {
        righe = leggiRighe(istruzioneComponenti(gOperatore.Ente, codiceVoce(CboDip->text()), codiceVoce(cboUff->text())));
    });
    p.passo([&] {
        CboComp->clear();
        // The entry for the whole office has to stay first, because Command1_Click selects index 0
        // when no component was chosen. It is there even when the office has no components.
        CboComp->addItem(QStringLiteral("0 - ") + nessunComponente());
        if (haRighe(righe)) {
            const int f = righe.lbound(1);
            for (int r = righe.lbound(2); r <= righe.ubound(2); ++r)
                CboComp->addItem(testoCampo(righe(f, r)) + QStringLiteral(" - ") + testoCampo(righe(f + 1, r)));
        }
        CboComp->setListIndex(-1);
    });
}

// Adds one recipient from the three lists. The checks run from department to office, component and
// kind, each stopping with its own message, and the duplicate test comes last because it needs the
// final component.
void FrmAssegna::Command1_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Command1_Click"));
    if (vb::Trim(CboDip->text()).isEmpty()) {
        ui::msgBox(MsgScegliDipartimento);
        return;
    }
    if (vb::Trim(cboUff->text()).isEmpty()) {
        ui::msgBox(MsgScegliUfficio);
        return;
    }
    const QString dip = codiceVoce(CboDip->text());
    const QString uff = codiceVoce(cboUff->text());
    if (gParametri.CodiceASL == u"KT6") {
        // True when the recipient is the operator's own office, or when the operator belongs to
        // the office that registered the document, whichever recipient is chosen. At site KT6 a
        // named component is then required, and entry "0" does not count as one.
        const bool proprio = (dip == gOperatore.Dipartimento && uff == gOperatore.Ufficio)
            || (gOperatore.Dipartimento == DipProtocollo && gOperatore.Ufficio == UffProtocollo);
        if (!vb::Trim(CboComp->text()).isEmpty()) {
            if (proprio && codiceVoce(CboComp->text()) == u"0") {
                ui::msgBox(MsgScegliComponente);
                return;
            }
        } else if (proprio) {
            ui::msgBox(MsgScegliComponente);
            return;
        } else {
            // For another office at KT6 a blank component means the whole office.
            CboComp->setListIndex(0);
        }
    }
    if (!OptCompetenza->value() && !OptCopiaConoscenza->value()) {
        ui::msgBox(MsgScegliTipo);
        return;
    }
    if (vb::Trim(CboComp->text()).isEmpty() && CboComp->listCount() > 0)
        CboComp->setListIndex(0);
    // No component list at all (the office's read failed): the office as a whole.
    const QString voceComp = vb::Trim(CboComp->text()).isEmpty() ? QStringLiteral("0 - ") + nessunComponente()
                                                                 : CboComp->text();
    const QString comp = codiceVoce(voceComp);
    // List items count from 1. Components are compared as numbers, so a blank one equals "0". The
    // kind is not part of the test: an office already listed for competence cannot be added again
    // as a copy.
    for (int i = 1; i <= Lwdestinatari->listItems().count(); ++i) {
        const ui::ListItem* it = Lwdestinatari->listItems().item(i);
        if (it->subItem(1) == dip && it->subItem(3) == uff && vb::Val(it->subItem(5)) == vb::Val(comp)) {
            ui::msgBox(MsgGiaPresente);
            return;
        }
    }
    p.passo([&] {
        LineaDestinatario l;
        l[1] = dip;
        l[2] = nomeVoce(CboDip->text());
        l[3] = uff;
        l[4] = nomeVoce(cboUff->text());
        l[5] = comp;
        l[6] = nomeVoce(voceComp);
        // "S" marks a line that can still be removed; Command2_Click deletes no others.
        l[7] = QStringLiteral("S");
        // Sub-item 8 holds the code of the kind and 9 its wording. They must change together, as
        // Lwdestinatari_DblClick does.
        l[8] = OptCompetenza->value() ? QStringLiteral("1") : QStringLiteral("2");
        l[9] = OptCompetenza->value() ? QStringLiteral("di Competenza Ufficio") : QStringLiteral("Copia Conoscenza");
        aggiungiLinea(l);
    });
}

// Removes the ticked lines marked "S" and counts the ticked ones it has to leave, which the final
// message reports.
void FrmAssegna::Command2_Click()
{
    int rimaste = 0;
    for (int i = 1; i <= Lwdestinatari->listItems().count();) {
        const ui::ListItem* it = Lwdestinatari->listItems().item(i);
        if (it->checked() && it->subItem(7) == u"S") {
            Lwdestinatari->listItems().remove(i);
            continue;
        }
        if (it->checked())
            ++rimaste;
        ++i;
    }
    if (rimaste > 0)
        ui::msgBox(QStringLiteral("non sono state eliminati ") + QString::number(rimaste)
                   + QStringLiteral(" uffici assegnatari perchè il messaggio è stato già preso in carico da essi."));
}

// Switches the selected recipient between competence and copy after a confirmation.
void FrmAssegna::Lwdestinatari_DblClick()
{
    if (Lwdestinatari->listItems().count() == 0)
        return;
    ui::ListItem* it = Lwdestinatari->selectedItem();
    if (!it)
        return;
    if (ui::msgBox(QStringLiteral("Vuoi modificare il tipo di assegnazione per l'ufficio ' ") + it->subItem(2)
                       + QStringLiteral(" - ") + it->subItem(4) + QStringLiteral("'"),
                   ui::Buttons::YesNo)
        != ui::Answer::Yes)
        return;
    // A blank code reads as 0 and is treated like a copy, so it becomes competence. A code other
    // than 0, 1 or 2 leaves the line as it is.
    const double tipo = vb::Val(it->subItem(8));
    if (tipo == 1) {
        it->setSubItem(8, QStringLiteral("2"));
        it->setSubItem(9, QStringLiteral("Copia Conoscenza"));
    } else if (tipo == 2 || tipo == 0) {
        it->setSubItem(8, QStringLiteral("1"));
        it->setSubItem(9, QStringLiteral("di Competenza Ufficio"));
    }
}

// Opens the panel of office groups for the operator's department. Without groups it stops before
// disabling anything.
void FrmAssegna::Command3_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Command3_Click"));
    Variant righe;
    p.passo([&] { righe = leggiRighe(istruzioneGruppi(gOperatore.Ente, gOperatore.Dipartimento)); });
    if (!haRighe(righe)) {
        ui::msgBox(MsgNessunGruppo);
        return;
    }
    p.passo([&] {
        LWGruppi->listItems().clear();
        const int f = righe.lbound(1);
        int n = 0;
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            // The visible text is just a running number; sub-item 1 carries the group's name,
            // which CmdAggiungi_Click passes to the query for its members.
            ui::ListItem* it = LWGruppi->listItems().add({}, QString::number(++n));
            it->setSubItem(1, testoCampo(righe(f, r)));
        }
    });
    p.passo([&] {
        // While the panel is open the rest of the window is locked, so the recipients cannot be
        // edited or saved underneath it. chiudiGruppi undoes this except for Frame3, which its
        // callers enable.
        Frame1->setEnabled(false);
        Frame3->setEnabled(false);
        cmdRegistraSped->setEnabled(false);
        CmdEsci->setEnabled(false);
        // Over the recipients, inside their frame but outside its disabled controls.
        Picture1->setGeometry(Frame3->geometry().translated(PicRicerca->pos()).adjusted(ui::twipsToPixels(1200),
                                                                                     ui::twipsToPixels(200), 0, 0));
        // The geometry above moves only the left and top edges of the frame's rectangle; its
        // height is replaced here by a fixed one.
        Picture1->resize(Picture1->width(), ui::twipsToPixels(3855));
        Picture1->setEnabled(true);
        Picture1->raise();
        Picture1->setVisible(true);
    });
}

// Expands each ticked group into its members and adds those not yet listed, then closes the panel.
void FrmAssegna::CmdAggiungi_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdAggiungi_Click"));
    p.passo([&] { Frame3->setEnabled(true); });
    p.passo([&] {
        for (int g = 1; g <= LWGruppi->listItems().count(); ++g) {
            const ui::ListItem* gruppo = LWGruppi->listItems().item(g);
            if (!gruppo->checked())
                continue;
            const Variant membri =
                leggiRighe(istruzioneMembriGruppo(gOperatore.Ente, gOperatore.Dipartimento, gruppo->subItem(1)));
            if (!haRighe(membri))
                continue;
            const int f = membri.lbound(1);
            for (int r = membri.lbound(2); r <= membri.ubound(2); ++r) {
                const QString ufficio = testoCampo(membri(f + 2, r));
                const Variant& numero = membri(f + 4, r);
                // A member without a component number stands for the whole office, component 0.
                const double componente = numero.isBlank() ? 0 : vb::Val(testoCampo(numero));
                bool presente = false;
                for (int i = 1; i <= Lwdestinatari->listItems().count() && !presente; ++i) {
                    const ui::ListItem* it = Lwdestinatari->listItems().item(i);
                    // The list is searched again for each member and grows during the loop, so an
                    // office that belongs to two ticked groups is added once.
                    presente = it->subItem(3) == ufficio && vb::Val(it->subItem(5)) == componente;
                }
                if (presente)
                    continue;
                LineaDestinatario l;
                for (int i = 0; i < 4; ++i)
                    l[static_cast<size_t>(i + 1)] = testoCampo(membri(f + i, r));
                l[5] = QString::number(static_cast<long long>(componente));
                const QString nome = testoCampo(membri(f + 5, r));
                l[6] = nome.isEmpty() ? QStringLiteral("Nessun Componente") : nome;
                l[7] = QStringLiteral("S");
                // The kind comes from the option buttons for all members at once; unless
                // OptCompetenza is chosen they are added as copies.
                l[8] = OptCompetenza->value() ? QStringLiteral("1") : QStringLiteral("2");
                l[9] = OptCompetenza->value() ? QStringLiteral("di Competenza Ufficio") : QStringLiteral("Copia Conoscenza");
                aggiungiLinea(l);
            }
        }
    });
    p.passo([&] { chiudiGruppi(); });
}

void FrmAssegna::CmdAnnulla_Click()
{
    Frame3->setEnabled(true);
    chiudiGruppi();
}

// Hides the group panel and gives back the controls Command3_Click locked, each according to its
// own rule: saving stays off while Label3 shows the closed practice text.
void FrmAssegna::chiudiGruppi()
{
    // A postponed deadline stays locked.
    Frame1->setEnabled(!rinviata_);
    cmdRegistraSped->setEnabled(Label3->caption() != MsgPraticaEvasa);
    CmdEsci->setEnabled(true);
    Picture1->setVisible(false);
}

// Replaces the current lines with the recipients cmdRegistraSped_Click kept. Until there is such
// an array the list is left alone.
void FrmAssegna::CmdUltimo_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdUltimo_Click"));
    if (!gUltimaAssegnazione.isArray())
        return;
    p.passo([&] {
        Lwdestinatari->listItems().clear();
        const Variant& u = gUltimaAssegnazione;
        // In this array the first dimension is the row and the second the column, the reverse of a
        // query result.
        for (int r = u.lbound(1); r <= u.ubound(1); ++r) {
            // A row without a department code is no recipient and is skipped.
            if (u.at(r, u.lbound(2) + 1).isBlank() || u.at(r, u.lbound(2) + 1).text().isEmpty())
                continue;
            LineaDestinatario l;
            for (int c = 0; c <= 9; ++c)
                l[static_cast<size_t>(c)] = u.at(r, u.lbound(2) + c).text();
            aggiungiLinea(l);
        }
    });
}

} // namespace velmo::workflow
