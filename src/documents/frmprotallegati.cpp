/*
 * Lists the attachments of one protocol number and lets the operator add, delete or preview them.
 * The opener supplies the number in lblnumprot, its own name in TxtForm and, if needed, another
 * entity in the tag; CaricaLista builds the list from these and decides whether changes are
 * allowed. Adding goes through the Picture1 panel to the image server and then rereads the list,
 * while deleting works on the ticked rows through Update_Tabella. A double click checks privacy,
 * reads the content, writes it to a staging folder and shows it; the files noted in staged_ are
 * removed when the window unloads.
 */
#include "documents/frmprotallegati.h"

#include "core/barra.h"
#include "core/compressione.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "documents/frmprotvisallegati.h"
#include "documents/letturadocumenti.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::documents {

namespace allegati_impl {

constexpr int16_t RegistraAllegato = 17; // OP_REGISTRA_ALLEGATO

// Names of opening windows for which attachments can be viewed but not added or deleted. They are
// compared with TxtForm as whole, case-sensitive strings, so an opener has to write its name
// exactly like this.
const QStringList SoloLettura = {QStringLiteral("FRMFILTRORPROT"), QStringLiteral("FRMINCARICO"),
                                 QStringLiteral("FRMARCHIVIATI"), QStringLiteral("FRMPROTPRECED"),
                                 QStringLiteral("FRMSTORICORPROT")};

// Null and empty database values both become an empty string, so the list cells can be filled
// without a test at each call.
QString testoCella(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.text();
}

// A whole number of digits only: the identifiers the list holds.
bool identificativo(const QString& id)
{
    // The loop below would let an empty string through, and the id is appended without quotes to
    // SQL conditions, where a missing value would break the statement.
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

} // namespace allegati_impl

// Cuts at the last separator of either kind and keeps at most 50 characters. In "C:\docs\nota.pdf"
// the last backslash is at index 7, so the name starts at 8: "nota.pdf". Without a separator both
// searches give -1 and the whole text is kept from index 0.
QString nomeAllegato(const QString& percorso)
{
    QString p = percorso.trimmed();
    const qsizetype ultimo = std::max(p.lastIndexOf(u'\\'), p.lastIndexOf(u'/'));
    return p.mid(ultimo + 1).left(50);
}

// Takes what follows the last dot, cut to three characters: "nota.docx" gives "doc".
QString tipoAllegato(const QString& percorso)
{
    const QString p = percorso.trimmed();
    return p.mid(p.lastIndexOf(u'.') + 1).left(3);
}

bool soloLettura(const QString& tagChiamante)
{
    return allegati_impl::SoloLettura.contains(tagChiamante);
}

// FRMITER is the one caller that closes on an empty list and yet keeps the add and delete buttons
// when there are attachments.
bool chiudeSeVuoto(const QString& tagChiamante)
{
    return tagChiamante == u"FRMITER" || soloLettura(tagChiamante);
}

FrmProtAllegati::FrmProtAllegati() : ui::Form(NomeFrmProtAllegati)
{
    setCaption(QStringLiteral("Gestione Allegati per Numero di Protocollo"));
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Protocollo N."), this);
    lblnumprot = new ui::TextBox(QStringLiteral("lblnumprot"), this);
    lblnumprot->setReadOnly(true);
    lblnumprot->setFixedWidth(110);
    // Hidden carrier for the name of the opening window; soloLettura and chiudeSeVuoto receive
    // this text, not the form's tag, which holds the entity.
    TxtForm = new ui::TextBox(QStringLiteral("TxtForm"), this);
    TxtForm->setVisible(false);

    LWallegati = new ui::ListView(QStringLiteral("LWallegati"), this);
    LWallegati->setCheckboxes(true);
    LWallegati->columnHeaders().add(QString(), QStringLiteral("Descrizione Allegato"), 5000);
    LWallegati->columnHeaders().add(QString(), QStringLiteral("File"), 3500);
    // The two zero-width columns keep data out of sight but within reach. The item text is the
    // description, subItem(1) the file name, subItem(2) the id used for deleting and previewing,
    // subItem(3) the extension.
    LWallegati->columnHeaders().add(QString(), QStringLiteral("Id Allegato"), 0);
    LWallegati->columnHeaders().add(QString(), QStringLiteral("estensione"), 0);

    CmdAggiungi = new ui::CommandButton(QStringLiteral("CmdAggiungi"), QStringLiteral("Aggiungi Allegato"), this);
    cbcanc = new ui::CommandButton(QStringLiteral("cbcanc"), QStringLiteral("Cancella Allegati"), this);
    cbannulla = new ui::CommandButton(QStringLiteral("cbannulla"), QStringLiteral("Chiudi"), this);

    // The panel for a new attachment shares the window with the list; it starts hidden and is
    // shown by CmdAggiungi_Click.
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), this);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Inserimento nuovo Allegato"), Picture1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Descrizione:"), Picture1);
    TxtDescr = new ui::TextBox(QStringLiteral("TxtDescr"), Picture1);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("File Allegato:"), Picture1);
    TxtFile = new ui::TextBox(QStringLiteral("TxtFile"), Picture1);
    CmdSeleziona = new ui::CommandButton(QStringLiteral("CmdSeleziona"), QStringLiteral("Scegli"), Picture1);
    cbbrowse = new ui::CommandButton(QStringLiteral("cbbrowse"), QStringLiteral("Registra Allegato"), Picture1);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Annulla"), Picture1);
    auto* g = new QGridLayout(Picture1);
    g->addWidget(Label2, 0, 0, 1, 3);
    g->addWidget(Label3, 1, 0);
    g->addWidget(TxtDescr, 1, 1, 1, 2);
    g->addWidget(Label4, 2, 0);
    g->addWidget(TxtFile, 2, 1);
    g->addWidget(CmdSeleziona, 2, 2);
    auto* registra = new QHBoxLayout;
    registra->addStretch();
    registra->addWidget(cbbrowse);
    registra->addWidget(CmdEsci);
    g->addLayout(registra, 3, 0, 1, 3);
    Picture1->setVisible(false);

    auto* testa = new QHBoxLayout;
    testa->addWidget(Label1);
    testa->addWidget(lblnumprot);
    testa->addStretch();
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(CmdAggiungi);
    bottoni->addWidget(cbcanc);
    bottoni->addStretch();
    bottoni->addWidget(cbannulla);
    auto* l = new QVBoxLayout(this);
    l->addLayout(testa);
    l->addWidget(LWallegati, 1);
    l->addWidget(Picture1);
    l->addLayout(bottoni);
    resize(640, 420);

    connect(CmdAggiungi, &ui::CommandButton::Click, this, &FrmProtAllegati::CmdAggiungi_Click);
    connect(CmdSeleziona, &ui::CommandButton::Click, this, &FrmProtAllegati::CmdSeleziona_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmProtAllegati::CmdEsci_Click);
    connect(cbbrowse, &ui::CommandButton::Click, this, &FrmProtAllegati::cbbrowse_Click);
    connect(cbcanc, &ui::CommandButton::Click, this, &FrmProtAllegati::cbcanc_Click);
    connect(cbannulla, &ui::CommandButton::Click, this, &FrmProtAllegati::cbannulla_Click);
    connect(LWallegati, &ui::ListView::DblClick, this, &FrmProtAllegati::LWallegati_DblClick);
}

FrmProtAllegati::~FrmProtAllegati() = default;

// A tag set by the opener takes precedence over the operator's own entity. The list query, the
// privacy check and the access data all go through here, so they agree on the entity.
QString FrmProtAllegati::area() const
{
    return tag().isEmpty() ? core::gOperatore.Ente : tag();
}

// There is no once-only guard: each activation reads the list again, so the number, the tag and
// TxtForm must be set before the window is shown.
void FrmProtAllegati::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { CaricaLista(); });
}

void FrmProtAllegati::CaricaLista()
{
    using namespace allegati_impl;
    const QString istruzione =
        QStringLiteral("SELECT Descrizione_allegato, nome_allegato,Id_allegato,Tipo_Doc_allegato From Tab_allegati ")
        + QStringLiteral("WHERE num_ProtocolloGenerale='") + core::RaddoppiaApici(lblnumprot->text())
        + QStringLiteral("' AND Cod_Ente='") + core::RaddoppiaApici(area()) + QStringLiteral("'");
    const Variant r = core::leggiRighe(istruzione);
    LWallegati->listItems().clear();
    const QString chiamante = TxtForm->text();
    if (!core::haRighe(r)) {
        // For these callers an empty list leaves nothing to do, so the window closes after the
        // message. For the others it stays open, and a first attachment can be added.
        if (chiudeSeVuoto(chiamante)) {
            ui::msgBox(MsgNessunAllegato, ui::Buttons::Ok);
            Unload();
            return;
        }
    } else {
        // The result is indexed (column, row) and its lower bounds are not assumed to be 0, while
        // list positions start at 1: the first row has n = 0, key "k0" and position 1.
        const int c = r.lbound(1);
        for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
            const int n = i - r.lbound(2);
            const Variant descrizione = r.at(c, i);
            // Only a null description is replaced by the file name; one stored as an empty string
            // is shown empty.
            ui::ListItem* it = LWallegati->listItems().insert(
                n + 1, QStringLiteral("k") + QString::number(n),
                testoCella(descrizione.isNull() ? r.at(c + 1, i) : descrizione));
            it->setSubItem(1, testoCella(r.at(c + 1, i)));
            it->setSubItem(2, testoCella(r.at(c + 2, i)));
            it->setSubItem(3, testoCella(r.at(c + 3, i)));
        }
    }
    // The buttons are hidden after the list is filled and are not shown again, since the caller
    // stays the same while the window is open.
    if (soloLettura(chiamante)) {
        CmdAggiungi->setVisible(false);
        cbcanc->setVisible(false);
    }
}

void FrmProtAllegati::CmdAggiungi_Click()
{
    TxtDescr->setText(QString());
    TxtFile->setText(QString());
    // While the panel is open the list and the main buttons are disabled, so nothing can be
    // deleted or opened halfway through an insertion. CmdEsci_Click enables the same four
    // controls, and the two lists must be kept equal.
    for (QWidget* w : std::initializer_list<QWidget*>{LWallegati, CmdAggiungi, cbcanc, cbannulla})
        w->setEnabled(false);
    Picture1->setVisible(true);
    TxtDescr->setFocus();
}

void FrmProtAllegati::CmdSeleziona_Click()
{
    QFileDialog dialogo(this, QStringLiteral("Selezionare il file da allegare"), QString(), QStringLiteral("*.*"));
    dialogo.setObjectName(QStringLiteral("CDbrowse"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    if (ui::service().showModal(dialogo) != QDialog::Accepted) {
        // Cancelling the dialog also clears a file chosen earlier, which leaves an attachment with
        // a description only.
        TxtFile->setText(QString());
        return;
    }
    TxtFile->setText(dialogo.selectedFiles().value(0));
}

// Used both by the Annulla button and by cbbrowse_Click after a successful registration, to return
// to the list.
void FrmProtAllegati::CmdEsci_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{LWallegati, CmdAggiungi, cbcanc, cbannulla})
        w->setEnabled(true);
    Picture1->setVisible(false);
}

// Registers the new attachment, with the file read whole into memory. The description is required
// but the file is optional; a path that is given must exist. The error exits leave the panel open
// with its entries, so the operator can correct them and try again.
void FrmProtAllegati::cbbrowse_Click()
{
    core::Procedura p(objectName(), QStringLiteral("cbbrowse_Click"));
    p.passo([&] {
        const QString descrizione = TxtDescr->text().trimmed();
        if (descrizione.isEmpty()) {
            ui::msgBox(MsgDescrizioneAllegato, ui::Buttons::Ok);
            TxtDescr->setFocus();
            return;
        }
        const QString file = TxtFile->text().trimmed();
        if (!file.isEmpty() && !system::fileExists(file)) {
            ui::msgBox(MsgFileInesistente, ui::Buttons::Ok);
            TxtFile->setFocus();
            return;
        }
        // This condition is a shared global and is sent as the second element of the request;
        // cbcanc_Click leaves its last "id_allegato=..." in it, which must not travel with a new
        // record.
        core::gCondizione.clear();
        const bool comprimi = core::gConfig.Compresso == 1;
        QByteArray dati;
        if (!file.isEmpty()) {
            QString daLeggere = file;
            if (comprimi) {
                // The archive is named after the operator's code, made fit for a file name by
                // nomeSicuro. In the result, element 0 above zero means an error described in
                // element 1, and element 2 is the path of the archive.
                const Variant z = core::ComprimiFile(file, cartellaStaging(),
                                                     QStringLiteral("All_") + nomeSicuro(core::gOperatore.Codice)
                                                         + QStringLiteral(".zip"));
                if (z.at(0).number() > 0) {
                    ui::msgBox(MsgCompressione + z.at(1).text(), ui::Buttons::Ok);
                    return;
                }
                daLeggere = z.at(2).text();
            }
            QFile f(percorso(daLeggere));
            if (f.open(QIODevice::ReadOnly))
                dati = f.readAll();
            f.close();
            // With compression on, daLeggere is the temporary archive and can go once read. With
            // compression off it is the operator's own file, so the condition must stay.
            if (comprimi)
                QFile::remove(percorso(daLeggere));
        }

        // Eight rows of field name and value, filled in by the riga helper below.
        Variant campi = Variant::array2(0, 7, 0, 1);
        const auto riga = [&](int i, const QString& nome, const Variant& valore) {
            campi(i, 0) = nome;
            campi(i, 1) = valore;
        };
        riga(0, QStringLiteral("num_ProtocolloGenerale"), lblnumprot->text());
        riga(1, QStringLiteral("num_ProtocolloProvvisorio"), QString());
        // Without a file, rows 2 to 4 get an empty name and value, so the table keeps its eight
        // rows and the fields after them keep their positions.
        if (file.isEmpty()) {
            for (int i : {2, 3, 4})
                riga(i, QString(), QString());
        } else {
            riga(2, QStringLiteral("nome_allegato"), nomeAllegato(file));
            riga(3, QStringLiteral("allegato"), Variant::bytes(dati));
            riga(4, QStringLiteral("tipo_doc_allegato"), tipoAllegato(file));
        }
        riga(5, QStringLiteral("Descrizione_allegato"), descrizione);
        riga(6, QStringLiteral("Cod_ente"), core::gOperatore.Ente);
        // apriAllegato reads this flag back to know whether the stored bytes must be unzipped, so
        // it has to follow the same setting that decided the compression.
        riga(7, QStringLiteral("Compresso"), comprimi ? QStringLiteral("1") : QStringLiteral("0"));
        Variant richiesta = Variant::array1(0, 6);
        richiesta(0) = QStringLiteral("A");
        richiesta(1) = core::gCondizione;
        richiesta(2) = campi;
        richiesta(3) = QString();
        richiesta(4) = QString();

        core::ImpostaAvvisoAttesa(QStringLiteral("OLE - Registrazione Allegato"));
        core::ServerRemoto& srv = core::gSrvImmagini;
        if (!core::CreaOggettoOle(srv.ProgID, srv.Oggetto)) {
            ui::msgBox(MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        Variant risposta;
        try {
            risposta = srv.Oggetto->Elabora(Variant::integer(allegati_impl::RegistraAllegato), richiesta);
        } catch (const RuntimeError& e) {
            // The object is dropped after an error as well as after a normal reply, so the next
            // registration creates a fresh one.
            srv.Oggetto.reset();
            core::MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Protocollo ")
                                  + QString::number(e.number()) + u' ' + e.description());
            return;
        }
        srv.Oggetto.reset();
        // The reply may be an array with the status first or the bare status; both forms are
        // accepted here.
        const Variant stato = risposta.isArray() ? risposta.at(risposta.lbound(1)) : risposta;
        if (!core::statoRiuscito(stato)) {
            core::MostraMessaggio(QStringLiteral("Server Ole, Errore in Registrazione Allegato Protocollo ") + stato.text());
            return;
        }
        // The list is read again from the database because the new row's id, needed to delete or
        // open it, is not known here.
        CmdEsci_Click();
        CaricaLista();
    });
}

void FrmProtAllegati::cbcanc_Click()
{
    core::Procedura p(objectName(), QStringLiteral("cbcanc_Click"));
    p.passo([&] {
        ui::ListItems& righe = LWallegati->listItems();
        bool spuntata = false;
        // Looks for at least one tick before asking for confirmation, so the question is not put
        // when nothing would be deleted.
        for (int i = 1; i <= righe.count(); ++i)
            spuntata = spuntata || righe.item(i)->checked();
        if (!spuntata) {
            ui::msgBox(MsgSelezionaAllegato, ui::Buttons::Ok);
            return;
        }
        if (ui::msgBox(MsgConfermaCancellazione, ui::Buttons::OkCancel) != ui::Answer::Ok)
            return;
        // After a removal the same position holds the next row, so it is looked at again.
        const int n = righe.count();
        // With rows A, B, C and only B ticked, the three passes look at position 1 (A), position 2
        // (B, removed) and position 2 again, which now holds C. The number of passes is fixed
        // beforehand because the count shrinks during the loop.
        int posizione = 1;
        for (int passo = 0; passo < n; ++passo) {
            ui::ListItem* it = righe.item(posizione);
            if (it && it->checked()) {
                core::ScriviStato(QStringLiteral("ATTENDERE ... Aggiornamento Protocollo Temporaneo in corso ..."), 1);
                const QString id = it->subItem(2).trimmed();
                // The result is preset to -1 so that the status test below also has a value when
                // the id is not all digits and Update_Tabella is not called.
                Variant esito = Variant::list({Variant::lng(-1)});
                if (allegati_impl::identificativo(id)) {
                    core::gCondizione = QStringLiteral("id_allegato=") + id;
                    esito = core::Update_Tabella(core::gDBProtocollo, QStringLiteral("PROTOCOLLO"),
                                                 QStringLiteral("Tab_Allegati"), QStringLiteral("C"), core::gCondizione,
                                                 Variant(), true, 2, core::gSrvGenerale.ProgID, core::gSrvGenerale.Oggetto);
                }
                if (!core::statoRiuscito(esito.at(esito.lbound(1)))) {
                    ui::msgBox(MsgErroreCancellazione, ui::Buttons::Ok, ui::Icon::Critical);
                } else {
                    // Only this item is taken out, without reading the list again, so the ticks on
                    // the rows still to be visited are kept.
                    righe.remove(posizione);
                    core::ScriviStato(QStringLiteral("Cancellazione effettuata con successo"), 0);
                }
                --posizione;
            }
            ++posizione;
        }
    });
}

void FrmProtAllegati::cbannulla_Click()
{
    Unload();
}

// Shows runtime errors from the preview as a message, including the one staging raises when a file
// cannot be written.
void FrmProtAllegati::LWallegati_DblClick()
{
    try {
        apriAllegato();
    } catch (const RuntimeError& e) {
        core::MostraMessaggio(QStringLiteral("errore in FRMProtAllegati.LWAllegati: ") + QString::number(e.number())
                              + QStringLiteral(" - ") + e.description());
    }
}

void FrmProtAllegati::apriAllegato()
{
    if (LWallegati->listItems().count() == 0)
        return;
    ui::ListItem* it = LWallegati->selectedItem();
    // An attachment registered with a description only has no file name, hence nothing to preview.
    if (!it || it->subItem(1).isEmpty())
        return;
    const QString numero = lblnumprot->text();
    // The privacy check comes before the content is read, so a refused operator gets neither data
    // nor a staged copy.
    if (controlloPrivacy(area(), numero) != Privacy::Consentita)
        return;
    const QString id = it->subItem(2).trimmed();
    if (!allegati_impl::identificativo(id))
        return;
    const Variant accesso = datiAccesso(objectName() + QStringLiteral(" - Preview Allegati"), area(), numero,
                                        Variant::lng(id.toInt()));
    // The id can be appended unquoted because it was just checked to be digits only. The message
    // texts go along with the call, and any state other than Letto simply ends the preview.
    const EsitoLettura letto = leggiBlob(
        QStringLiteral("SELECT allegato, Compresso,Criptato From Tab_allegati WHERE Id_allegato= ") + id, accesso,
        {QStringLiteral("OLE - Protocollo Email"), MsgCreazioneOle, QStringLiteral("Server Ole, Errore in Lettura Email "),
         QStringLiteral("Server Ole, Errore in lettura protocollo ")});
    if (letto.stato != EsitoLettura::Stato::Letto)
        return;
    const QString file = staging(id, it->subItem(1), letto.dati, letto.compresso == u"1");
    // An empty path means that staging found no single file to show.
    if (file.isEmpty())
        return;
    auto anteprima = std::make_unique<FrmProtVisAllegati>();
    anteprima->load();
    anteprima->Label2->setCaption(QStringLiteral("Dettaglio Allegato: ") + it->text());
    anteprima->WB1->Navigate(file);
    anteprima->showModal();
}

// Writes the content to disk and returns the path to open, or an empty string. Plain content is
// written directly under the cleaned name; zipped content is written as an archive, extracted in
// the same folder, and the extracted file is then identified. The id must already be digits only,
// since it becomes part of the folder name: id 57 gives "allegato_57".
QString FrmProtAllegati::staging(const QString& id, const QString& nome, const QByteArray& dati, bool zippato)
{
    // Each attachment in a folder of its own: two attachments of one name never meet, and
    // the name read from the database is reduced to one file name inside it.
    QString sicuro = nomeSicuro(nome);
    if (sicuro.isEmpty())
        sicuro = QStringLiteral("allegato");
    const QString cartella = cartellaStaging() + QStringLiteral("/allegato_") + id;
    const QString file = cartella + u'/' + sicuro;
    // Noted before anything is written, so that Form_Unload also clears up after a failed attempt;
    // the test avoids a second entry when the same attachment is opened again.
    if (!staged_.contains(file))
        staged_ << file;
    system::makePath(cartella);
    // A copy left by an earlier preview is removed first; otherwise the existence test after
    // extraction could take the old file for the new one.
    QFile::remove(file);
    if (!zippato) {
        if (!scriviFile(file, dati))
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
        return file;
    }
    const QString archivio = sicuro + QStringLiteral(".zip");
    staged_ << cartella + u'/' + archivio;
    scriviFile(cartella + u'/' + archivio, dati);
    // The snapshot is taken after the archive is written and before it is extracted, so the
    // archive itself is not counted among the new files.
    const QStringList prima = QDir(cartella).entryList(QDir::Files);
    const Variant r = core::EsplodiZip(cartella, archivio);
    QFile::remove(cartella + u'/' + archivio);
    if (r.at(0).number() > 0) {
        ui::msgBox(MsgDecompressione + r.at(1).text(), ui::Buttons::Ok);
        return {};
    }
    // The archive keeps the name the file had when it was stored, which the list may show cut.
    QStringList nuovi;
    for (const QString& f : QDir(cartella).entryList(QDir::Files)) {
        // A file counts as extracted if it was not there before or has the expected name. Every
        // file found in the folder is also noted for removal, whatever its name.
        if (!prima.contains(f) || f == sicuro)
            nuovi << f;
        if (!staged_.contains(cartella + u'/' + f))
            staged_ << cartella + u'/' + f;
    }
    // The expected name is preferred. If nomeAllegato cut a 60-character name to 50, the extracted
    // file has the longer name and is accepted only when it is the single new one; with none or
    // several, nothing is opened.
    if (QFile::exists(file))
        return file;
    return nuovi.size() == 1 ? cartella + u'/' + nuovi.constFirst() : QString();
}

void FrmProtAllegati::Form_Unload(bool& /*cancel*/)
{
    // Only what this window staged: tempOle also holds other windows' work files.
    for (const QString& f : staged_) {
        QFile::remove(f);
        // rmdir removes a folder only when it is empty, so with several staged files the folder
        // goes after the last of them.
        QDir().rmdir(QFileInfo(f).absolutePath());
    }
    staged_.clear();
    // These objects are shared with other code through globals; releasing them here means the next
    // user has to create them again.
    core::gSrvGenerale.Oggetto.reset();
    core::gSrvProtocollo.Oggetto.reset();
}

} // namespace velmo::documents
