/*
 * Creates a single new dossier in a given class from just a description, with today as opening
 * date and no closing date. The opener fills the class header and, where wanted, FormChiamante
 * before showing the form. A successful save closes the form and, if the caller is the picker
 * FrmInsClass, adds the dossier to its list already selected; a failed one keeps the form open.
 */
#include "classification/frmfascicolilight.h"

#include "classification/registrafascicolo.h"
#include "classification/schema.h"

#include "core/barra.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::classification {

using namespace velmo::core;

frmFascicoliLighT::frmFascicoliLighT() : FormClasse(NomeFrmFascicoliLight)
{
    setCaption(QStringLiteral("Fascicoli di Archiviazione  Documenti"));
    auto* colonna = new QVBoxLayout(this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Classificazione documenti  -   Nuovo Fascicolo"),
                           this);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);
    colonna->addWidget(Label1);
    // The frame was built by the base constructor, which leaves its placement to this layout.
    colonna->addWidget(FrmCat);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral(" Dati del Fascicolo"), this);
    auto* d = new QGridLayout(Frame1);
    TxtCodCate = new ui::TextBox(QStringLiteral("TxtCodCate"), Frame1);
    TxtCodCate->setLocked(true);
    TxtCodCate->setMaxLength(20);
    TxtCodCate->setMaximumWidth(120);
    TxtCodCate->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
    TxtDesCate = new ui::TextArea(QStringLiteral("TxtDesCate"), Frame1);
    TxtDesCate->setMaxLength(100);
    TxtDesCate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtDesCate->setMaximumHeight(70);
    d->addWidget(new ui::Label(QStringLiteral("LblCodice"), QStringLiteral("Codice"), Frame1), 0, 0);
    d->addWidget(TxtCodCate, 0, 1, Qt::AlignLeft);
    d->addWidget(new ui::Label(QStringLiteral("LblDescrizione"), QStringLiteral("Descrizione"), Frame1), 1, 0,
                 Qt::AlignTop);
    d->addWidget(TxtDesCate, 1, 1);
    colonna->addWidget(Frame1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    // The enum values are used as indexes, so the index Bottoni_Click receives can be compared
    // with them directly.
    Bottoni.add(Registra, new ui::CommandButton({}, QStringLiteral("Registra"), this));
    Bottoni.add(Esci, new ui::CommandButton({}, QStringLiteral("Esci"), this));
    pulsanti->addWidget(Bottoni(Registra));
    pulsanti->addWidget(Bottoni(Esci));
    colonna->addLayout(pulsanti);
    resize(640, 360);

    connect(TxtDesCate, &ui::TextArea::KeyPress, this, &frmFascicoliLighT::TxtDesCate_KeyPress);
    Bottoni.connect(&ui::CommandButton::Click, this, &frmFascicoliLighT::Bottoni_Click);
}

void frmFascicoliLighT::TxtDesCate_KeyPress(int& keyAscii)
{
    keyAscii = maiuscolaDigitata(keyAscii);
}

void frmFascicoliLighT::Bottoni_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    p.passo([&] {
        if (index == Esci)
            Unload();
        else if (index == Registra)
            RegistraFascicolo();
    });
}

// Trimming first means a description of blanks alone is refused. The dates need no check here
// because the code sets them, not the operator.
bool frmFascicoliLighT::Ctrl_Formale()
{
    if (vb::Trim(TxtDesCate->text()).isEmpty()) {
        ui::msgBox(QStringLiteral("inserire la descrizione del fascicolo"));
        TxtDesCate->setFocus();
        return false;
    }
    return true;
}

void frmFascicoliLighT::RegistraFascicolo()
{
    core::TogliEsitoPrecedente();
    if (!Ctrl_Formale())
        return;
    DatiFascicolo d;
    d.ente = gOperatore.Ente;
    d.titolo = txtTit->text();
    d.categoria = txtCat->text();
    d.classe = TxtCla->text();
    d.descrizione = TxtDesCate->text();
    d.apertura = Variant(vb::Today().date());
    d.chiusura = Variant::null();
    d.operatore = gOperatore.Codice;
    d.oggi = vb::Today().date();
    // The shared condition is emptied, as an insert has no existing row to address; the parameters
    // below likewise get an empty condition and true for a new dossier.
    gCondizione.clear();
    QString codice;
    const bool fatto = InviaFascicolo(parametriFascicolo(true, QString(), campiFascicolo(d)), &codice);
    ScriviEsito(fatto);
    // FormChiamante is left as it is on failure, so a second, successful attempt still reaches the
    // picker.
    if (!fatto) {
        ui::msgBox(QStringLiteral("Registrazione non effettuata. Contattare esperto procedura."));
        return;
    }
    // Must come before the picker is updated, which reads the code back from this box.
    TxtCodCate->setText(codice);
    if (FormChiamante.toUpper() == QLatin1String("FRMINSCLASS")) {
        // The picker or its list box may not be found; then the dossier is saved all the same and
        // simply not shown there.
        if (ui::Form* picker = ui::findForm(QStringLiteral("FrmInsClass"))) {
            if (auto* lista = picker->control<ui::ListBox>(QStringLiteral("LstSchedario"))) {
                // Val reads the leading number, so "0012" gives 12. That number goes into the
                // entry's text and, as an int, into its item data, which ties the entry to its
                // dossier.
                const double codiceNuovo = vb::Val(TxtCodCate->text());
                lista->addItem(voceFascicolo(Variant(codiceNuovo), TxtDesCate->text()));
                // Relies on the new entry being the last: with four entries before, the count is
                // now 5 and the index used is 4.
                lista->setItemData(lista->listCount() - 1, static_cast<int>(codiceNuovo));
                lista->setSelected(lista->listCount() - 1, true);
            }
        }
    }
    // Cleared after use so that the name does not carry over to a later save.
    FormChiamante.clear();
    Unload();
}

} // namespace velmo::classification
