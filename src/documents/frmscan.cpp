/*
 * Runs the scanning window: it shows the registration's stored image, lets the operator scan pages
 * over or after it, and ends by registering or discarding the result. Everything turns on one work
 * file, fileLavoro_. Form_Activate obtains its path and content from Carica_Documento, Scansiona
 * rewrites or extends it, RegistraDocumento stores it and esci deletes it. The opener must fill
 * the year and number boxes before the window is activated, because the file name and the storage
 * key are built from them. The chosen scanner and the page limit live in namespace variables, so
 * they outlast any one window.
 */
#include "documents/frmscan.h"

#include "core/cursore.h"
#include "core/procedura.h"
#include "core/records.h"
#include "documents/letturadocumenti.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace velmo::documents {

namespace frmscan_impl {

int limitePagine = 0;
QString scanner;

// The scanner's own words for the error box when it gives none.
QString descrizione(const imaging::Scanner& s, const QString& riserva)
{
    return s.error().isEmpty() ? riserva : s.error();
}

} // namespace frmscan_impl

void limitePagineScansione(int pagine)
{
    // A negative limit becomes 0, which means no limit: -3 and 0 have the same effect, while 5
    // stops the scan at five pages.
    frmscan_impl::limitePagine = std::max(pagine, 0);
}

QString scannerScelto()
{
    return frmscan_impl::scanner;
}

void impostaScannerScelto(const QString& nome)
{
    frmscan_impl::scanner = nome;
}

FrmSCAN::FrmSCAN() : ui::Form(NomeFrmSCAN)
{
    setCaption(QStringLiteral("Scannerizzazione Documenti"));

    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Scansione del documento allegato al protocollo N."),
                           this);
    TxtEU = new ui::TextBox(QStringLiteral("TxtEU"), this);
    txtAnno = new ui::TextBox(QStringLiteral("txtAnno"), this);
    TxtNumero = new ui::TextBox(QStringLiteral("TxtNumero"), this);
    // Read-only because numero() reads these boxes again at registration; a number edited after
    // activation would store the loaded pages under another key.
    for (ui::TextBox* t : {TxtEU, txtAnno, TxtNumero})
        t->setReadOnly(true);
    TxtEU->setFixedWidth(28);
    txtAnno->setFixedWidth(48);
    TxtNumero->setFixedWidth(80);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Parametri per la scansione"), this);
    Option1 = new ui::OptionButton(QStringLiteral("Option1"), QStringLiteral("Crea nuovo file"), Frame1);
    Option2 = new ui::OptionButton(QStringLiteral("Option2"), QStringLiteral("Accoda a file esistente"), Frame1);
    // The index given here is the one cmdBottoni_Click switches on, so renumbering a button means
    // changing its case as well.
    cmdBottoni.add(0, new ui::CommandButton({}, QStringLiteral("Esci"), this));
    cmdBottoni.add(1, new ui::CommandButton({}, QStringLiteral("Avvia Scansione"), Frame1));
    cmdBottoni.add(2, new ui::CommandButton({}, QStringLiteral("Registra"), this));
    cmdBottoni.add(3, new ui::CommandButton({}, QStringLiteral("Seleziona Scanner"), Frame1));

    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Visualizza pagina n."), this);
    Combo2 = new ui::ComboBox(QStringLiteral("Combo2"), ui::ComboBox::DropdownList, this);
    Combo2->setMinimumWidth(60);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Zoom"), this);
    Combo3 = new ui::ComboBox(QStringLiteral("Combo3"), ui::ComboBox::DropdownList, this);
    for (const char* z : {"10%", "25%", "50%", "75%", "100%", "150%", "200%"})
        Combo3->addItem(QString::fromLatin1(z));
    // Nothing is selected at first: the page opens fitted to the view, and its real zoom need not
    // be one of the listed percentages.
    Combo3->setListIndex(-1);
    Combo3->setMinimumWidth(70);
    Label5 = new ui::Label(QStringLiteral("Label5"), QString(), this);
    lblAssistito = new ui::Label(QStringLiteral("lblAssistito"), QString(), this);
    lblStato = new ui::Label(QStringLiteral("lblStato"), QString(), this);

    ImgEdit1 = new imaging::PageView(QStringLiteral("ImgEdit1"), this);
    ImgEdit1->setMinimumSize(420, 480);
    ImgEdit1->setVisible(false);

    auto* testa = new QHBoxLayout;
    testa->addWidget(Label2);
    testa->addWidget(TxtEU);
    testa->addWidget(txtAnno);
    testa->addWidget(TxtNumero);
    testa->addStretch();

    auto* parametri = new QGridLayout(Frame1);
    parametri->addWidget(cmdBottoni(3), 0, 0);
    parametri->addWidget(cmdBottoni(1), 1, 0);
    parametri->addWidget(Option1, 2, 0);
    parametri->addWidget(Option2, 3, 0);

    auto* pagine = new QGridLayout;
    pagine->addWidget(Label1, 0, 0);
    pagine->addWidget(Combo2, 0, 1);
    pagine->addWidget(Label3, 1, 0);
    pagine->addWidget(Combo3, 1, 1);

    auto* lato = new QVBoxLayout;
    lato->addWidget(Frame1);
    lato->addLayout(pagine);
    lato->addWidget(cmdBottoni(2));
    lato->addWidget(cmdBottoni(0));
    lato->addWidget(lblAssistito);
    lato->addWidget(lblStato);
    lato->addStretch();

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(ImgEdit1, 1);
    corpo->addLayout(lato);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(testa);
    tutto->addLayout(corpo, 1);
    tutto->addWidget(Label5);
    resize(700, 600);

    // Connected last, so that nothing done to the controls while they are being built can reach
    // the handlers.
    cmdBottoni.connect(&ui::CommandButton::Click, this, &FrmSCAN::cmdBottoni_Click);
    connect(Combo2, &ui::ComboBox::Click, this, &FrmSCAN::Combo2_Click);
    connect(Combo3, &ui::ComboBox::Click, this, &FrmSCAN::Combo3_Click);
}

FrmSCAN::~FrmSCAN() = default;

QString FrmSCAN::registro() const
{
    // The letter goes into the work file's name, the query that reads the image and the row that
    // stores it, so all three agree on the register.
    return RegistrazioneEmergenza ? QStringLiteral("E") : QStringLiteral("D");
}

QString FrmSCAN::numero() const
{
    // Plain concatenation with no padding: year "2023" and number "0000045" give "20230000045".
    // The boxes must already hold the number in its stored form.
    return txtAnno->text() + TxtNumero->text();
}

void FrmSCAN::Form_Activate()
{
    // Loaded once: a later activation (back from a message box) must not write the stored
    // image over pages scanned meanwhile.
    if (caricato_)
        return;
    // Set before the load, because Carica_Documento can itself show a message box, and the
    // activation that follows its closing must already find the flag raised.
    caricato_ = true;
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    QString percorso;
    // The returned status is not used here: the path is filled in before the database is touched,
    // and the next step decides by whether the file exists.
    p.passo([&] { Carica_Documento(percorso); });
    p.passo([&] {
        fileLavoro_ = percorso;
        ImgEdit1->setImage(QString());
        // With stored pages present, appending is preselected, so a scan does not replace them
        // unless the operator asks. Without them there is nothing to append to, and that choice
        // stays off until a scan has been made.
        if (system::fileExists(fileLavoro_)) {
            Option2->setValue(true);
            ImgEdit1->setImage(fileLavoro_);
            ImgEdit1->display();
            ImgEdit1->fit();
            ImgEdit1->setVisible(true);
            elencoPagine();
        } else {
            Option1->setValue(true);
            Option2->setEnabled(false);
        }
    });
}

void FrmSCAN::elencoPagine()
{
    Combo2->clear();
    // Pages count from 1 and the entry's text is the page number itself, which Combo2_Click reads
    // back. With no pages the list is left empty.
    for (int i = 1; i <= ImgEdit1->pageCount(); ++i)
        Combo2->addItem(QString::number(i));
}

void FrmSCAN::cmdBottoni_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("cmdBottoni_Click"));
    p.passo([&] {
        switch (index) {
        case 0:
            esci();
            return;
        case 1:
            // The view is still hidden when the registration had no stored image, so it is shown
            // before the first pages arrive.
            ImgEdit1->setVisible(true);
            Scansiona();
            return;
        case 2:
            RegistraDocumento();
            return;
        case 3:
            sceltaScanner();
            return;
        default:
            return;
        }
    });
}

void FrmSCAN::esci()
{
    ImgEdit1->clear();
    // The work file is only a copy for this window: leaving here drops scanned pages that were not
    // registered. The path is empty if the window was never activated, and the file is already
    // gone after a successful registration.
    if (!fileLavoro_.isEmpty() && system::fileExists(fileLavoro_))
        QFile::remove(percorso(fileLavoro_));
    Unload();
}

void FrmSCAN::Scansiona()
{
    using namespace frmscan_impl;
    // Off for the whole scan so that a second click cannot start another one. Each way out below
    // has to turn it on again; errore does so for the failures.
    cmdBottoni(1)->setEnabled(false);
    const auto errore = [&](const QString& testo) {
        ui::msgBox(testo, ui::Buttons::Ok, ui::Icon::Exclamation);
        cmdBottoni(1)->setEnabled(true);
    };
    // Created at the first need and then kept, so later scans from this window find the device
    // still open.
    if (!ImgScan1)
        ImgScan1 = std::make_unique<imaging::Scanner>();
    // This reference hides the namespace variable of the same name brought in by the using
    // directive, hence the chosen device name is read through scannerScelto().
    imaging::Scanner& scanner = *ImgScan1;
    if (!scanner.isOpen() && !scanner.open(scannerScelto())) {
        errore(descrizione(scanner, QStringLiteral("Scanner non disponibile")));
        return;
    }
    // Read before the set-up dialog and the feed, so the choice in force when the scan was started
    // decides where the pages go.
    const bool accoda = Option2->value();
    if (core::gConfig.ShowSetupBeforeScan != 0 && !impostazioni(scanner)) {
        // The operator cancelled the set-up: nothing is scanned and nothing changes.
        cmdBottoni(1)->setEnabled(true);
        return;
    }

    Label5->setCaption(QStringLiteral("Avvio Scansione."));
    // repaint() draws at once; the caption alone would wait for the event loop, to which this
    // function returns only after the scan.
    Label5->repaint();
    const QList<QImage> pagine = scanner.scan(
        [&](int n) {
            Label5->setCaption(QStringLiteral("Scansione pagina ") + QString::number(n) + QStringLiteral(" effettuata."));
            Label5->repaint();
        },
        limitePagine);
    cmdBottoni(1)->setEnabled(true);
    if (pagine.isEmpty()) {
        errore(descrizione(scanner, QStringLiteral("Nessuna pagina acquisita")));
        return;
    }
    // The pages are written only now, so a failed scan leaves the work file as it was.
    ImgEdit1->setImage(QString());
    const QString file = percorso(fileLavoro_);
    bool scritto = false;
    // With 3 pages in the file and 2 scanned, appending gives 5 pages; a new file holds just the
    // 2.
    if (accoda) {
        scritto = imaging::appendPages(file, pagine);
    } else {
        QFile::remove(file);
        scritto = imaging::writeMultiPageTiff(file, pagine);
    }
    // scan() can return pages and still leave an error. It is reported only if the file was
    // written, since a write failure takes the single message shown.
    const QString erroreScanner = scanner.error();
    // Reloaded even after a failed write, so that the view and the page list show what is really
    // on disk.
    ImgEdit1->setImage(fileLavoro_);
    ImgEdit1->display();
    elencoPagine();
    Option1->setEnabled(true);
    // Only the availability changes, not the selection: while Option1 stays set, the next scan
    // again replaces the file.
    Option2->setEnabled(true);
    cmdBottoni(2)->setEnabled(true);
    if (!scritto)
        errore(QStringLiteral("Impossibile scrivere il file ") + fileLavoro_);
    else if (!erroreScanner.isEmpty())
        // A feeder stopped by a jam: the pages before it are kept, the operator is told.
        errore(erroreScanner);
}

// Fills the dialog from the scanner's present settings and writes them back only after OK, so
// cancelling leaves the scanner unchanged. The dialog is a local object and owns its controls,
// which go with it on return.
bool FrmSCAN::impostazioni(imaging::Scanner& scanner)
{
    QDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("ImpostazioniScanner"));
    dialogo.setWindowTitle(QStringLiteral("Impostazioni dello scanner"));
    auto* modulo = new QFormLayout(&dialogo);
    auto* modo = new QComboBox(&dialogo);
    modo->setObjectName(QStringLiteral("Modo"));
    modo->addItems(scanner.choices(QStringLiteral("mode")));
    modo->setCurrentText(scanner.choice(QStringLiteral("mode")));
    auto* risoluzione = new QComboBox(&dialogo);
    risoluzione->setObjectName(QStringLiteral("Risoluzione"));
    for (const int dpi : scanner.resolutions())
        risoluzione->addItem(QString::number(dpi), dpi);
    // On a list that cannot be edited, setCurrentText selects only an existing entry: a current
    // resolution missing from the list leaves the first one selected.
    risoluzione->setCurrentText(QString::number(scanner.resolution()));
    auto* origine = new QComboBox(&dialogo);
    origine->setObjectName(QStringLiteral("Origine"));
    origine->addItems(scanner.choices(QStringLiteral("source")));
    origine->setCurrentText(scanner.choice(QStringLiteral("source")));
    modulo->addRow(QStringLiteral("Scanner"), new QLabel(scanner.deviceName(), &dialogo));
    modulo->addRow(QStringLiteral("Modalità"), modo);
    modulo->addRow(QStringLiteral("Risoluzione (dpi)"), risoluzione);
    modulo->addRow(QStringLiteral("Origine"), origine);
    auto* bottoni = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    bottoni->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    modulo->addRow(bottoni);
    connect(bottoni, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(bottoni, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    if (ui::service().showModal(dialogo) != QDialog::Accepted)
        return false;
    // A scanner that offers no choices for a setting leaves its box empty, or at index -1 for the
    // resolution, and that setting is then not sent.
    if (!modo->currentText().isEmpty())
        scanner.setChoice(QStringLiteral("mode"), modo->currentText());
    if (risoluzione->currentIndex() >= 0)
        scanner.setResolution(risoluzione->currentData().toInt());
    if (!origine->currentText().isEmpty())
        scanner.setChoice(QStringLiteral("source"), origine->currentText());
    return true;
}

void FrmSCAN::sceltaScanner()
{
    // This is the object Scansiona uses, so closing the device in SceltaScanner acts on the one
    // this window holds.
    if (!ImgScan1)
        ImgScan1 = std::make_unique<imaging::Scanner>();
    SceltaScanner(this, *ImgScan1);
}

// The choice is recorded by name only and no device is opened here; the next scan does that.
// Cancelling, or confirming with no entry selected, keeps the earlier choice.
void SceltaScanner(QWidget* parent, imaging::Scanner& scanner)
{
    const QList<imaging::ScannerDevice> elenco = scanner.devices();
    if (elenco.isEmpty()) {
        ui::msgBox(frmscan_impl::descrizione(scanner, QStringLiteral("Nessuno scanner disponibile")), ui::Buttons::Ok,
                   ui::Icon::Exclamation);
        return;
    }
    QDialog dialogo(parent);
    dialogo.setObjectName(QStringLiteral("SceltaScanner"));
    dialogo.setWindowTitle(QStringLiteral("Seleziona Scanner"));
    auto* colonna = new QVBoxLayout(&dialogo);
    auto* lista = new QListWidget(&dialogo);
    lista->setObjectName(QStringLiteral("Scanner"));
    for (const imaging::ScannerDevice& d : elenco) {
        auto* voce = new QListWidgetItem(d.vendor + u' ' + d.model + QStringLiteral(" (") + d.name + u')', lista);
        // The device name is kept as data because the visible text also carries vendor and model
        // and could not be passed to open().
        voce->setData(Qt::UserRole, d.name);
        // Building the item with the list as parent has already added it, so count() is 1 on the
        // first pass: with no earlier choice the first scanner is preselected.
        if (d.name == scannerScelto() || (scannerScelto().isEmpty() && lista->count() == 1))
            lista->setCurrentItem(voce);
    }
    colonna->addWidget(lista);
    auto* bottoni = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    bottoni->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    colonna->addWidget(bottoni);
    QObject::connect(bottoni, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(bottoni, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialogo, &QDialog::accept);
    if (ui::service().showModal(dialogo) != QDialog::Accepted || !lista->currentItem())
        return;
    const QString nome = lista->currentItem()->data(Qt::UserRole).toString();
    // Once closed, the scanner makes Scansiona open the new choice; picking the same device again
    // leaves it open.
    if (nome != scanner.deviceName())
        scanner.close();
    impostaScannerScelto(nome);
}

void FrmSCAN::Combo2_Click()
{
    // Empty text reads as 0 and is ignored, so the handler does nothing when no page is selected.
    const int pagina = vb::CInt(Variant(vb::Val(Combo2->text())));
    if (pagina < 1)
        return;
    ImgEdit1->setPage(pagina);
    ImgEdit1->display();
}

void FrmSCAN::Combo3_Click()
{
    // Val stops at the percent sign, so "150%" gives 150; with nothing selected it gives 0 and the
    // zoom stays as it is.
    const int zoom = vb::CInt(Variant(vb::Val(Combo3->text())));
    if (zoom < 1)
        return;
    ImgEdit1->setZoom(zoom);
    ImgEdit1->display();
}

} // namespace velmo::documents
