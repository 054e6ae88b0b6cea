/*
 * Supplies the texts of the title, category and class editors and the button that leads from each
 * one to the level below. Listing and editing belong to the shared base EditorLivello, which each
 * constructor gives a form name, a level and a set of texts. On the way down, a button copies the
 * current code, description and active flag into the fields of the next window, together with the
 * keys of the levels above. Category and class windows open beside their opener without waiting,
 * while the dossier editor is modal and holds the class editor in a waiting state until it closes.
 */
#include "classification/livelli.h"

#include "classification/frmfascicoli.h"

#include "core/procedura.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::classification {

using core::Procedura;

namespace livelli_impl {

// Builds the texts that the FrmTitoli constructor passes to the base. Fields not assigned here
// keep the default of Testi.
EditorLivello::Testi testiTitoli()
{
    EditorLivello::Testi t;
    t.caption = QStringLiteral("Gestione Titoli ");
    t.intestazione = QStringLiteral("Classificazione Documenti -  Gestione Titoli");
    t.etichettaLista = QStringLiteral("Elenco Titoli");
    t.etichettaDettaglio = QStringLiteral("Dettaglio Titolo");
    // The list and button names are the same as the aliases lwTitoli and CmdCategorie that the
    // class declares for the base's Lista and Pulsante, so a rename has to be made in both places.
    t.nomeLista = QStringLiteral("lwTitoli");
    t.nomePulsante = QStringLiteral("CmdCategorie");
    t.captionPulsante = QStringLiteral("Gestione Categorie");
    // Set only for titles; the category and class texts leave the description length at its
    // default.
    t.lunghezzaDescrizione = 200;
    t.statoAttivazione = QStringLiteral("Anagrafica Titoli");
    t.statoNuovo = QStringLiteral("Anagrafiche Titoli");
    t.statoAnnulla = QStringLiteral("Anagrafica Titoli");
    t.statoRegistrazione = QStringLiteral("REGISTRAZIONE CODICI TITOLI");
    t.statoFine = QStringLiteral("Gestione Anagrafiche Titoli");
    t.duplicato = QStringLiteral("Codice Titolo gia' presente nella tabella Titoli");
    t.codiceVuoto = QStringLiteral("Il campo Codice Titolo deve essere significativo");
    t.descrizioneVuota = QStringLiteral("Il campo Descrizione Titolo deve essere significativo");
    t.inUso = QStringLiteral(
        "Cancellazione del Titolo non effettuabile. Esistono in archivio informazioni ad esso correlate.");
    t.erroreCancellazione = QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Titolo Corrente");
    t.selezionare = QStringLiteral("Selezionare un Titolo dall'elenco.");
    return t;
}

// Same structure as the title texts, one level down. The button named here is the one that opens
// the classes of the chosen category.
EditorLivello::Testi testiCategorie()
{
    EditorLivello::Testi t;
    t.caption = QStringLiteral("Categorie Archiviazione Documenti");
    t.intestazione = QStringLiteral("Classificazione documenti  -  Gestione Categorie");
    t.etichettaLista = QStringLiteral("Elenco Categorie");
    t.etichettaDettaglio = QStringLiteral("Dettaglio Categoria");
    t.nomeLista = QStringLiteral("lwCategorie");
    t.nomePulsante = QStringLiteral("CmdClassi");
    t.captionPulsante = QStringLiteral("Gestione Classi Categorie");
    t.statoAttivazione = QStringLiteral("Anagrafiche Categorie");
    t.statoNuovo = QStringLiteral("Anagrafiche Categorie");
    t.statoAnnulla = QStringLiteral("Anagrafica Categorie");
    t.statoRegistrazione = QStringLiteral("REGISTRAZIONE CODICI CATEGORIE");
    t.statoFine = QStringLiteral("Gestione Anagrafiche Categorie");
    // The wording speaks of a code already present under the title at hand, not in the whole table
    // as for titles, because a category is keyed beneath its title.
    t.duplicato = QStringLiteral("Codice categoria gia' presente per il titolo in esame");
    t.codiceVuoto = QStringLiteral("Il campo Codice Categoria deve essere significativo");
    t.descrizioneVuota = QStringLiteral("Il campo Descrizione Categoria deve essere significativo");
    t.inUso = QStringLiteral("Cancellazione della categoria non effettuabile. La categoria  è già stata usata in fase "
                             "di registrazione di un protocollo");
    t.erroreCancellazione = QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Categoria Corrente");
    t.selezionare = QStringLiteral("Selezionare una Categoria dall'elenco.");
    return t;
}

// Texts for the lowest of the three levels, whose button leads to the dossiers.
EditorLivello::Testi testiClassi()
{
    EditorLivello::Testi t;
    t.caption = QStringLiteral("Classi di Archiviazione  Documenti");
    t.intestazione = QStringLiteral("Classificazione documenti  -  Gestione Classi");
    t.etichettaLista = QStringLiteral("Elenco Classi");
    t.etichettaDettaglio = QStringLiteral("Dettaglio Classe");
    t.nomeLista = QStringLiteral("lwClassi");
    // The button has the same name as in the category editor although it opens dossiers here. The
    // class's CmdClassi alias and the name given to Procedura in its click handler match it.
    t.nomePulsante = QStringLiteral("CmdClassi");
    t.captionPulsante = QStringLiteral("Gestione Fascicoli della Classe");
    t.statoAttivazione = QStringLiteral("Anagrafiche Classi");
    t.statoNuovo = QStringLiteral("Anagrafiche Classi");
    t.statoAnnulla = QStringLiteral("Anagrafica Classi");
    t.statoRegistrazione = QStringLiteral("REGISTRAZIONE CODICI CLASSI");
    t.statoFine = QStringLiteral("Gestione Anagrafiche Categorie");
    t.duplicato = QStringLiteral("Codice classe gia' presente per la categoria corrente");
    t.codiceVuoto = QStringLiteral("Il campo Codice Classe deve essere significativo");
    t.descrizioneVuota = QStringLiteral("Il campo Descrizione Classe deve essere significativo");
    t.inUso = QStringLiteral("Cancellazione della Classe non effettuabile. La Classe  è già stata usata in fase di "
                             "registrazione di un protocollo");
    t.erroreCancellazione = QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice Categoria Corrente");
    t.selezionare = QStringLiteral("Selezionare una Classe dall'elenco.");
    return t;
}

// Only a fully checked box gives "1"; any other value gives "0". The openers below store the
// result in the tag of the next window's code box, which is how a child learns whether its parent
// entry is active.
QString attivoComeTesto(const ui::CheckBox& c)
{
    return c.value() == ui::CheckBox::Checked ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace livelli_impl

// Takes over the window and returns at once. Inside a host it becomes a child window; otherwise it
// is a separate window that deletes itself when closed. The caller's pointer is empty afterwards,
// so every field has to be filled before the call.
void mostraAccanto(ui::Form& opener, std::unique_ptr<ui::Form> finestra)
{
    if (ui::MdiHost* host = ui::MdiHost::of(&opener)) {
        host->showChild(std::move(finestra));
        return;
    }
    // From here on Qt owns the window, through its parent and the delete-on-close attribute;
    // without that attribute a closed window would stay in memory, hidden, until its parent goes.
    // The parent is set before show because setParent hides a widget.
    ui::Form* libera = finestra.release();
    libera->setParent(opener.window(), Qt::Window);
    libera->setAttribute(Qt::WA_DeleteOnClose);
    ui::placeInMainArea(*libera);
    libera->show();
    libera->activate();
}

FrmTitoli::FrmTitoli() : EditorLivello(NomeFrmTitoli, Livello::Titolo, livelli_impl::testiTitoli()) {}

// Opens a category editor for the title in the edit boxes. Every click creates a new window, so
// several titles can be open side by side.
void FrmTitoli::Pulsante_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdCategorie_Click"));
    p.passo([&] {
        // The test looks at the code box, not at the list's selection, because the code and
        // description passed on are read from the edit boxes.
        if (TxtCodCate->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Selezionare un Titolo dall'elenco."));
            return;
        }
        auto categorie = ui::makeForm<FrmCategorie>();
        categorie->txtTit->setText(TxtCodCate->text());
        // The tag carries the title's active flag next to its code, without a visible field of its
        // own.
        categorie->txtTit->setTag(livelli_impl::attivoComeTesto(*ChkAttivo));
        categorie->TxtDTit->setText(TxtDesCate->text());
        mostraAccanto(*this, std::move(categorie));
    });
}

FrmCategorie::FrmCategorie() : EditorLivello(NomeFrmCategorie, Livello::Categoria, livelli_impl::testiCategorie()) {}

// Opens a class editor for the current category. The title comes from the fields this window
// received when it was opened, the category from its own edit boxes: under title 01 with category
// 03 in the boxes, the new window gets txtTit 01 and txtCat 03.
void FrmCategorie::Pulsante_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdClassi_Click"));
    p.passo([&] {
        if (TxtCodCate->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Selezionare una Categoria dall'elenco."));
            return;
        }
        auto classi = ui::makeForm<frmClassi>();
        classi->txtTit->setText(txtTit->text());
        classi->TxtDTit->setText(TxtDTit->text());
        classi->txtCat->setText(TxtCodCate->text());
        classi->txtCat->setTag(livelli_impl::attivoComeTesto(*ChkAttivo));
        classi->TxtDcat->setText(TxtDesCate->text());
        mostraAccanto(*this, std::move(classi));
    });
}

frmClassi::frmClassi() : EditorLivello(NomeFrmClassi, Livello::Classe, livelli_impl::testiClassi()) {}

// Opens the dossier editor for the current class, passing title and category on unchanged and
// adding the class from the edit boxes. Unlike the two levels above, it waits for the window to
// close, and the local pointer then destroys it.
void frmClassi::Pulsante_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdClassi_Click"));
    p.passo([&] {
        if (TxtCodCate->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Selezionare una Classe dall'elenco."));
            return;
        }
        auto fascicoli = ui::makeForm<frmFascicoli>();
        fascicoli->txtTit->setText(txtTit->text());
        fascicoli->TxtDTit->setText(TxtDTit->text());
        fascicoli->txtCat->setText(txtCat->text());
        fascicoli->TxtDcat->setText(TxtDcat->text());
        fascicoli->TxtCla->setText(TxtCodCate->text());
        fascicoli->TxtCla->setTag(livelli_impl::attivoComeTesto(*ChkAttivo));
        fascicoli->TxtDCla->setText(TxtDesCate->text());
        // The class editor keeps its list, mode and keys while the dossier editor is open.
        inAttesaModale = true;
        fascicoli->showModal();
        inAttesaModale = false;
    });
    // Repeated outside the step for the case where the step is cut short before its own reset;
    // otherwise the editor would go on behaving as if the dossier window were still open.
    inAttesaModale = false;
}

} // namespace velmo::classification
