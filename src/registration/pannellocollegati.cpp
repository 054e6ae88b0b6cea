/*
 * Builds the links panel of a window and composes the statement that reads the detail of one
 * linked registration. The builder creates the controls, lays them out and leaves their pointers
 * in the caller's structure; it connects no signals, so what the list and buttons do is up to the
 * window. The statement returns its fields in the order in which the detail frame lays out its
 * boxes, followed by the privacy flag, which has no box here.
 */
#include "registration/pannellocollegati.h"

#include "core/istruzioni.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::registration {

using ui::CommandButton;
using ui::TextBox;

void costruisciPannelloCollegati(QWidget* finestra, PannelloCollegati& c)
{
    // These names are references to the members of the structure, so each assignment below fills
    // the caller's panel. The binding goes by position: the list must hold every member in
    // declaration order, and two members of the same type swapped on one side only would still
    // compile but mix up the controls.
    auto& [PicCollegati, Label4, LWCollegati, Frame3, T0, T1, T2, T3, T4, T5, T6, T7, T10, Label7, Label10, CmdNCollega,
           CmdCancella, CmdDoc, CmdEsci] = c;
    // The window is the Qt parent of the panel, and the panel that of its contents, so the
    // pointers kept in the structure must not be deleted separately.
    PicCollegati = new ui::PictureBox(QStringLiteral("PicCollegati"), finestra);
    // The panel lies over other frames of the window; without a filled background they would show
    // through it.
    PicCollegati->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(PicCollegati);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Documenti protocollati collegati al protocollo N.   "),
                           PicCollegati);
    v->addWidget(Label4);
    LWCollegati = new ui::ListView(QStringLiteral("LWCollegati"), PicCollegati);
    LWCollegati->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 600);
    LWCollegati->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1700);
    LWCollegati->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data Protocollo"), 1700);
    LWCollegati->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Oggetto"), 6000);
    // The stretch gives the spare height to the list, while the detail frame and the buttons keep
    // their own.
    v->addWidget(LWCollegati, 1);

    Frame3 = new ui::Frame(QStringLiteral("Frame3"), QStringLiteral(" Dettaglio del Documento Protocollato "), PicCollegati);
    auto* g = new QGridLayout(Frame3);
    // Frame3 must already be assigned when this is called, since it becomes the parent of each
    // box. The boxes are locked because they only display the detail; the operator cannot alter
    // the type and number shown there.
    auto casella = [&Frame3](const QString& n) {
        auto* t = new TextBox(n, Frame3);
        t->setLocked(true);
        return t;
    };
    T0 = casella(QStringLiteral("T0"));
    T0->setFixedWidth(30);
    T1 = casella(QStringLiteral("T1"));
    T2 = casella(QStringLiteral("T2"));
    T3 = casella(QStringLiteral("T3"));
    T4 = casella(QStringLiteral("T4"));
    T5 = casella(QStringLiteral("T5"));
    T6 = casella(QStringLiteral("T6"));
    T7 = casella(QStringLiteral("T7"));
    T10 = casella(QStringLiteral("T10"));
    // These two captions are kept in the structure, so the window can still reach them after the
    // build. The other captions of the frame are created in place without a name or a stored
    // pointer.
    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("Mittente"), Frame3);
    Label10 = new ui::Label(QStringLiteral("Label10"), QStringLiteral("Ufficio"), Frame3);
    // Number, date and document type share a nested row, so their widths do not depend on the grid
    // columns. The row spans columns 1 to 3; only the department and office line uses all four
    // columns separately.
    auto* num = new QHBoxLayout;
    num->addWidget(T0);
    num->addWidget(T1);
    num->addWidget(new ui::Label({}, QStringLiteral("del"), Frame3));
    num->addWidget(T2);
    num->addWidget(new ui::Label({}, QStringLiteral("Tipo documento"), Frame3));
    num->addWidget(T3, 1);
    g->addWidget(new ui::Label({}, QStringLiteral("Protocollo"), Frame3), 0, 0);
    g->addLayout(num, 0, 1, 1, 3);
    g->addWidget(Label7, 1, 0);
    g->addWidget(T4, 1, 1, 1, 3);
    g->addWidget(new ui::Label({}, QStringLiteral("Oggetto"), Frame3), 2, 0);
    g->addWidget(T5, 2, 1, 1, 3);
    g->addWidget(new ui::Label({}, QStringLiteral("Dipartimento"), Frame3), 3, 0);
    g->addWidget(T6, 3, 1);
    g->addWidget(Label10, 3, 2);
    g->addWidget(T7, 3, 3);
    g->addWidget(new ui::Label({}, QStringLiteral("Annotazioni"), Frame3), 4, 0);
    g->addWidget(T10, 4, 1, 1, 3);
    v->addWidget(Frame3);

    CmdNCollega = new CommandButton(QStringLiteral("CmdNCollega"), QStringLiteral("Collega ulteriore protocollo"), PicCollegati);
    CmdCancella = new CommandButton(QStringLiteral("CmdCancella"), QStringLiteral("Cancella Protocollo"), PicCollegati);
    CmdDoc = new CommandButton(QStringLiteral("CmdDoc"), QStringLiteral("Visualizza documento scannerizzato"), PicCollegati);
    CmdEsci = new CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), PicCollegati);
    auto* p = new QHBoxLayout;
    p->addWidget(CmdNCollega);
    p->addWidget(CmdCancella);
    p->addWidget(CmdDoc);
    // The stretch keeps the exit button at the right edge, apart from the three that act on links.
    p->addStretch(1);
    p->addWidget(CmdEsci);
    v->addLayout(p);
    // A child hidden explicitly stays hidden when its window is shown, so the panel appears only
    // when the window asks for it.
    PicCollegati->setVisible(false);
}

QString istruzioneDettaglioCollegato(const QString& ente, const QString& tipo, const QString& numero)
{
    using core::TestoLetterale;
    // Every join is inner: a registration whose document type, department, office or correspondent
    // has no matching row gives no result at all, not a row with gaps. The office is matched on
    // ente, department and code together. Ente, type and number together select the registration,
    // as the same number can exist under both types.
    return QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
                          "Tab_Protocollo.Tab_DataProtocollo, Tab_TipoDocumento.Tab_Descrizione, "
                          "Tab_Rubrica.Tab_Denominazione, Tab_Protocollo.Tab_Oggetto, Tab_Dipartimenti.Dipa_Denominazione,"
                          "Tab_Uffici.Tab_Descrizione, Tab_Protocollo.Tab_Annotazioni,Tab_Protocollo.Tab_SoggPrivacy "
                          "FROM Tab_Protocollo INNER JOIN "
                          "Tab_TipoDocumento ON Tab_Protocollo.Tab_Tipologia = Tab_TipoDocumento.Tab_Codice INNER JOIN "
                          "Tab_Dipartimenti ON Tab_Protocollo.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND "
                          "Tab_Protocollo.Tab_SedeRicezione = Tab_Dipartimenti.Dipa_CodDipartimento INNER JOIN "
                          "Tab_Uffici ON Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente AND Tab_Protocollo.Tab_SedeRicezione "
                          "= Tab_Uffici.Tab_Dipartimento AND "
                          "Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio INNER JOIN "
                          "Tab_Rubrica ON Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica AND "
                          "Tab_Protocollo.Tab_Intestatario = Tab_Rubrica.Tab_Identificativo "
                          "WHERE Tab_Protocollo.Tab_Ente='")
        + TestoLetterale(ente) + QStringLiteral("' and Tab_Protocollo.Tab_TipoProtocollo='") + TestoLetterale(tipo)
        + QStringLiteral("' and Tab_Protocollo.Tab_NumeroProtocollo='") + TestoLetterale(numero) + u'\'';
}

} // namespace velmo::registration
