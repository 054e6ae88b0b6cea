/*
 * A form that turns a menu description into a list of functions and writes it either to a
 * tab-separated text file or to the table Tab_Funzioni. The toolbar key arrives in ELABORATBAR,
 * which has LeggiForm fill funzioni_ and then calls CreaSuFile or CreaSuArchivio according to the
 * chosen option. funzioni_ is the link between reading and writing: it is emptied at the start of
 * a reading and filled only when the whole description has been accepted. The work runs inside
 * Guardia, whose result tells LeggiForm and CreaSuFile whether their body completed.
 */
#include "shell/creatabmenu.h"

#include "core/cursore.h"
#include "core/gestionedb.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/system/codepage.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/variant.h"
#include "platform/variant/vb.h"
#include "shell/guardia.h"
#include "shell/menudescrizione.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSaveFile>
#include <QVBoxLayout>

namespace velmo::shell {

using namespace core;

namespace creatabmenudetail {

const QString kModulo = QStringLiteral("CreaTabMenu");

// A field array of one Tab_Funzioni row (four rows, the last one spare).
Variant campiRiga(const RigaFunzione& r)
{
    // Each used row pairs a column name with its value; row 3 stays empty.
    Variant campi = Variant::array2(0, 3, 0, 1);
    campi(0, 0) = QStringLiteral("Tf_Nome");
    campi(0, 1) = r.nome;
    campi(1, 0) = QStringLiteral("Tf_Caption");
    // Only the table gets the cut: a caption of 60 characters is stored as its first 50, while
    // CreaSuFile writes it whole.
    campi(1, 1) = vb::Left(r.caption, 50);
    campi(2, 0) = QStringLiteral("Tf_Codice");
    campi(2, 1) = r.posizione;
    return campi;
}

} // namespace creatabmenudetail

CreaTabMenu::CreaTabMenu() : ui::Form(QStringLiteral("CreaTabMenu"))
{
    setCaption(QStringLiteral("Creazione Tab_Funzioni Menu"));
    // The widgets get this form as parent, so Qt deletes them with it and no destructor code is
    // needed.
    OptArchivio = new ui::OptionButton(QStringLiteral("OptArchivio"), QStringLiteral("Crea Su Archivio"), this);
    OptFile = new ui::OptionButton(QStringLiteral("OptFile"), QStringLiteral("Crea Su file"), this);
    // The archive is the preset choice, and ELABORATBAR tests only OptFile: whenever that is not
    // selected, the table is written.
    OptArchivio->setValue(true);
    txtArchivi = new ui::Label(QStringLiteral("txtArchivi"), QStringLiteral("Frame Menu"), this);
    txtFrmMenu = new ui::TextBox(QStringLiteral("txtFrmMenu"), this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Archivio Funzioni"), this);
    txtArchivio = new ui::TextBox(QStringLiteral("txtArchivio"), this);

    auto* opzioni = new QHBoxLayout;
    opzioni->addWidget(OptArchivio);
    opzioni->addWidget(OptFile);
    opzioni->addStretch(1);
    auto* campi = new QGridLayout;
    campi->addWidget(txtArchivi, 0, 0);
    campi->addWidget(txtFrmMenu, 0, 1);
    campi->addWidget(Label1, 1, 0);
    campi->addWidget(txtArchivio, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(opzioni);
    layout->addLayout(campi);
    layout->addStretch(1);
    txtFrmMenu->setMinimumWidth(360);

    connect(txtFrmMenu, &ui::TextBox::DblClick, this, &CreaTabMenu::txtFrmMenu_DblClick);
    connect(txtArchivio, &ui::TextBox::DblClick, this, &CreaTabMenu::txtArchivio_DblClick);
}

void CreaTabMenu::Form_Load()
{
    Guardia(objectName(), QStringLiteral("Form_Load"), [&] {
        // These keys must match the texts compared in ELABORATBAR, where an unknown key does
        // nothing.
        setToolbarKeys(QStringLiteral("ESCI;REGISTRA"));
        txtFrmMenu->setText(percorsoDescrizioneMenu());
        txtArchivio->setText(QStringLiteral("PROTOCOLLO.MDB"));
    });
}

void CreaTabMenu::ELABORATBAR(const QString& key)
{
    // Recorded before the key is examined, so unknown keys are remembered too.
    Guardia(objectName(), QStringLiteral("ELABORATBAR"), [&] { ultimoTasto_ = key; });
    if (key == QLatin1String("ESCI")) {
        Unload();
        return;
    }
    // Leaving before the wait cursor is set keeps CursoreAttesa and CursoreNormale paired.
    if (key != QLatin1String("REGISTRA"))
        return;
    CursoreAttesa();
    // Nothing is written from a description that could not be read whole.
    if (LeggiForm(txtFrmMenu->text())) {
        if (OptFile->value())
            CreaSuFile();
        else
            CreaSuArchivio();
    }
    CursoreNormale();
}

bool CreaTabMenu::LeggiForm(const QString& percorso)
{
    // Emptied before anything can fail, so a failed reading cannot leave the rows of an earlier
    // description ready to be written.
    funzioni_.clear();
    std::vector<RigaFunzione> lette;
    const bool fatto = Guardia(objectName(), QStringLiteral("LeggiForm"), [&] {
        QString errore;
        const std::optional<DescrizioneMenu> d = leggiDescrizioneMenu(percorso, &errore);
        if (!d) {
            // The file's existence is checked only after the reading has failed, to choose between
            // a plain "not found" and the reader's own explanation.
            if (!system::fileExists(percorso))
                throw RuntimeError(err::FileNotFound, QStringLiteral("File non trovato: ") + percorso);
            throw RuntimeError(err::InvalidProcedureCall, errore);
        }
        for (const VoceMenu& v : d->voci) {
            // Tested before the row is added: exactly MassimoFunzioni entries pass and the next
            // one throws, while a level equal to MassimoLivelliMenu is still accepted. One entry
            // over a limit rejects the whole description, because lette is then discarded.
            if (int(lette.size()) >= MassimoFunzioni || v.livello > MassimoLivelliMenu)
                throw RuntimeError(err::SubscriptOutOfRange, QStringLiteral("Indice non compreso nell'intervallo"));
            lette.push_back({v.nome, v.caption, v.posizione});
        }
    });
    if (fatto)
        funzioni_ = std::move(lette);
    return fatto;
}

bool CreaTabMenu::CreaSuFile()
{
    return Guardia(objectName(), QStringLiteral("CreaSuFile"), [&] {
        QByteArray testo;
        // One line per function: name, tab, caption, tab, position, ended by CR and LF whatever
        // the platform. The text is converted to the code page first, so the length checked below
        // is in bytes.
        for (const RigaFunzione& r : funzioni_)
            testo += system::toCodePage(r.nome + QLatin1Char('\t') + r.caption + QLatin1Char('\t') + r.posizione)
                + "\r\n";
        // QSaveFile writes to a temporary file and replaces Menu.txt only in commit, so a failure
        // at any point leaves the previous file intact. The three steps share one error, number
        // 75.
        QSaveFile f(percorso(system::programFolder() + QStringLiteral("\\Menu.txt")));
        if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size() || !f.commit())
            throw RuntimeError(75, QStringLiteral("Errore di accesso al percorso/file: ") + f.fileName());
    });
}

bool CreaTabMenu::CreaSuArchivio()
{
    using creatabmenudetail::kModulo;
    // Kept apart from Guardia's result: the two failures reported below leave the body with a
    // normal return, which Guardia cannot tell from success.
    bool fatto = false;
    Guardia(objectName(), QStringLiteral("CreaSuArchivio"), [&] {
        // With no rows the write would amount to the deletion alone and leave the table empty, so
        // an empty list is refused.
        if (funzioni_.empty()) {
            ErroreProgramma(QStringLiteral("Errore-Nessuna voce di menu letta: Tab_Funzioni non modificata"),
                            QStringLiteral("Cancellazione Preliminare Funzioni"), kModulo, true);
            return;
        }
        // Deletion and rows in one write: either the whole new list or the old one stays.
        Variant righe = Variant::array1(0, ultimaRiga());
        // The bound is included, so ultimaRiga() has to be a valid index of funzioni_; the test
        // for an empty list above comes first for this reason too.
        for (int i = 0; i <= ultimaRiga(); ++i)
            righe(i) = creatabmenudetail::campiRiga(funzioni_[size_t(i)]);
        // Two elements: the list with the single value "*", which goes with the LIKE condition of
        // the call below, and then the new rows.
        const Variant campi = Variant::list({Variant::list({QStringLiteral("*")}), righe});
        const Variant esito = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Funzioni"),
                                             QStringLiteral("CR"), QStringLiteral("Tf_Nome LIKE '"), campi, true, 2,
                                             gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // Element 0 of the answer is the status and element 1 the message shown to the user.
        if (!statoRiuscito(esito.at(0))) {
            ErroreProgramma(QStringLiteral("Errore-") + esito.at(1).text(), QStringLiteral("Registrazione Funzioni"),
                            kModulo, true);
            return;
        }
        fatto = true;
    });
    return fatto;
}

QString CreaTabMenu::scegliFile(const QString& titolo, const QString& filtro)
{
    QFileDialog scelta(this, titolo, system::documentsFolder(), filtro);
    scelta.setObjectName(QStringLiteral("cDialog"));
    scelta.setOption(QFileDialog::DontUseNativeDialog);
    // AnyFile also accepts a typed name that does not exist yet, so callers cannot take the result
    // for an existing file; LeggiForm reports a missing one later.
    scelta.setFileMode(QFileDialog::AnyFile);
    // An empty result means that nothing was chosen. The test on the list also protects constFirst
    // below, which requires at least one element.
    if (ui::service().showModal(scelta) != QDialog::Accepted || scelta.selectedFiles().isEmpty())
        return {};
    return scelta.selectedFiles().constFirst();
}

void CreaTabMenu::txtFrmMenu_DblClick()
{
    Guardia(objectName(), QStringLiteral("txtFrmMenu_DblClick"), [&] {
        const QString scelto = scegliFile(QStringLiteral("Selezione From Menu"),
                                          QStringLiteral("File frm (*.frm);;Tutti i file (*.*)"));
        // A cancelled choice keeps the path already in the box.
        if (!scelto.isEmpty())
            txtFrmMenu->setText(scelto);
    });
}

void CreaTabMenu::txtArchivio_DblClick()
{
    Guardia(objectName(), QStringLiteral("txtArchivio_DblClick"), [&] {
        // Same exchange as for the menu description, with the filter for database files.
        const QString scelto = scegliFile(QStringLiteral("Selezione Archivio Funzioni"),
                                          QStringLiteral("File mdb (*.Mdb);;Tutti i file (*.*)"));
        if (!scelto.isEmpty())
            txtArchivio->setText(scelto);
    });
}

} // namespace velmo::shell
