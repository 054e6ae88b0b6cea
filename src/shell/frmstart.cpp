/*
 * Checks the caller's values and fills the counters list once, at the first activation that passes
 * the check. Form_Activate runs the check and the load as separate steps of one core::Procedura,
 * so an error in either goes to that object's handling. CaricaContatori chooses headings, widths,
 * columns and filter from NomeTabella and leaves the reading of the rows to core::CaricaLWDaQuery.
 */
#include "shell/frmstart.h"

#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::shell {

namespace startdetail {
const QString Area = QStringLiteral("TAB_STARTPROTOCOLLO");
const QString Dipartimento = QStringLiteral("TAB_STARTDIPARTIMENTI");
// Width of one character of a column, in twips.
constexpr int kTwipsCarattere = 120;
} // namespace startdetail

FrmStart::FrmStart()
    : ui::Form(QStringLiteral("FrmStart"))
{
    setCaption(QStringLiteral("Gestione Start"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("START ENTE"), Frame1);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    LwStart = new ui::ListView(QStringLiteral("LwStart"), Frame1);
    Bottoni = new ui::CommandButton(QStringLiteral("Bottoni"), QStringLiteral("Esci"), this);

    auto* interno = new QVBoxLayout(Frame1);
    interno->addWidget(Label1);
    interno->addWidget(LwStart, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 1);
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    basso->addWidget(Bottoni);
    layout->addLayout(basso);
    resize(480, 360);

    connect(Bottoni, &ui::CommandButton::Click, this, &FrmStart::Bottoni_Click);
}

void FrmStart::Form_Activate()
{
    // A window can be activated many times; without the flag each return to it would query again.
    if (caricato_)
        return;
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    bool errati = false;
    p.passo([&] {
        // The table name is compared as written, case counting, against the two known
        // tables; the department check is done in capitals.
        errati = vb::Trim(CodiceEnte).isEmpty() || vb::Trim(NomeTabella).isEmpty()
            || (NomeTabella.toUpper() == startdetail::Dipartimento
                && vb::Trim(CodiceDipartimento).isEmpty())
            || (NomeTabella != startdetail::Area && NomeTabella != startdetail::Dipartimento);
    });
    // Leaving here keeps caricato_ false, so a later activation starts again with the check.
    if (p.abbandonata())
        return;
    if (errati) {
        ui::msgBox(MsgParametriFrmStart);
        Unload();
        return;
    }
    p.passo([&] { CaricaContatori(); });
    // The load step's result is not looked at: the flag is set even after a skipped load, and the
    // query is not repeated.
    caricato_ = true;
}

void FrmStart::CaricaContatori()
{
    const bool dipartimento = NomeTabella.toUpper() == startdetail::Dipartimento;
    Variant intestazioni = vb::Split(
        dipartimento ? QStringLiteral("Anno Prot.;Ultimo Prot. Entrata;Ultimo Prot. Uscita")
                     : QStringLiteral("Anno Prot.;Ultimo Protocollo Assegnato"),
        QStringLiteral(";"));
    // Widths in characters: 12;19;19 becomes 1440, 2280 and 2280 twips, 12;26; becomes 1440 and
    // 3120. The closing separator of the second text gives a third, empty width that the loop
    // below does not reach, since it counts the headings.
    Variant larghezze = vb::Split(dipartimento ? QStringLiteral("12;19;19") : QStringLiteral("12;26;"),
                                  QStringLiteral(";"));
    // The headings stand also over an empty list: the loader replaces them only when rows
    // come back.
    LwStart->listItems().clear();
    LwStart->columnHeaders().clear();
    for (int i = intestazioni.lbound(); i <= intestazioni.ubound(); ++i)
        LwStart->columnHeaders().add(QStringLiteral("C") + QString::number(i - intestazioni.lbound()),
                                     intestazioni.at(i).text(),
                                     int(vb::Val(larghezze.at(i).text())) * startdetail::kTwipsCarattere);
    // The columns must stay in the order of the headings. For an area the one counter is
    // Tab_ProtocolloEntrata, shown as the last number assigned.
    QString istruzione = dipartimento
        ? QStringLiteral("SELECT Tab_AnnoProtocollo,Tab_ProtocolloEntrata,tab_protocolloUscita ")
        : QStringLiteral("SELECT Tab_AnnoProtocollo,Tab_ProtocolloEntrata ");
    // The table name goes in as it stands, relying on the check in Form_Activate; the codes pass
    // through core::RaddoppiaApici so that an apostrophe does not end the quoted text.
    istruzione += QStringLiteral(" FROM ") + NomeTabella + QStringLiteral(" WHERE Tab_CodiceEnte= '")
        + core::RaddoppiaApici(CodiceEnte) + u'\'';
    if (dipartimento)
        istruzione += QStringLiteral(" and Tab_CodDipartimento= '")
            + core::RaddoppiaApici(CodiceDipartimento) + u'\'';
    istruzione += QStringLiteral(" ORDER BY Tab_AnnoProtocollo DESC");
    core::CaricaLWDaQuery(*LwStart, core::gDBProtocollo, istruzione, Variant(), false, intestazioni,
                          larghezze, QStringLiteral("PROTOCOLLO"), 2, core::gSrvGenerale.ProgID,
                          core::gSrvGenerale.Oggetto);
}

void FrmStart::Bottoni_Click()
{
    Unload();
}

} // namespace velmo::shell
