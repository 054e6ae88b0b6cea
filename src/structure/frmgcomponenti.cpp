/*
 * Builds and runs the form that edits one component of an office. The header boxes carry the area,
 * department and office codes in their tags; the read, the written fields and the row condition
 * take their keys from there, so the tags must be filled before a row is loaded or saved. Commands
 * pass through ELABORABOTT, which sets the active buttons and hands saving and deleting to
 * Registra and Cancella. The inherited flag nuovo_ decides how a row is written, and the shared
 * gCondizione must name the row before each write or delete.
 */
#include "structure/frmgcomponenti.h"

#include "core/barra.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/updatetabella.h"
#include "core/usocodice.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/regole.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;

namespace gcomp_impl {

const QString TabellaComponenti = QStringLiteral("Tab_UfficiComponenti");
const QString DataNonValidaComp = QStringLiteral("inserire una data corretta");

// The progressive as the statements write it: the text read as a number.
QString numero(const QString& testo)
{
    // The result is a number in text form, so the statements use it without quotes: "007" becomes
    // 7, and an empty text becomes 0.
    return vb::CStr(Variant(vb::Val(testo)));
}

} // namespace gcomp_impl

using namespace gcomp_impl;

// Each caption has its command in ELABORABOTT under the same word in capitals, as Registra and
// REGISTRA. A button added here needs a branch there and a place in the AttivaBottoni lists.
FrmGComponenti::FrmGComponenti()
    : EditorStruttura(NomeFrmGComponenti,
                      Cornice{{QStringLiteral("Esci"), QStringLiteral("Nuovo"), QStringLiteral("Registra"),
                               QStringLiteral("Cancella"), QStringLiteral("Annulla")},
                              QString(), false, true})
{
    setCaption(QStringLiteral("Gestione Componenti Ufficio"));
    // No key handler of its own: Escape has nothing to close here.
    setKeyPreview(false);
    // The control pointers have no initial value, so nothing may use them, not even ente() or
    // ufficio(), before this call.
    costruisci();
}

void FrmGComponenti::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* testa = new QGridLayout;
    TxtEnte = casellaIntestazione(QStringLiteral("TxtEnte"), this);
    txtDipartimento = casellaIntestazione(QStringLiteral("txtDipartimento"), this);
    TxtUfficio = casellaIntestazione(QStringLiteral("TxtUfficio"), this);
    // rigaCampo returns the grid row for the next call, so the order of the calls is the order on
    // screen.
    int r = rigaCampo(testa, 0, QStringLiteral("Area O. O."), TxtEnte);
    r = rigaCampo(testa, r, QStringLiteral("Dipartimento"), txtDipartimento);
    rigaCampo(testa, r, QStringLiteral("Ufficio"), TxtUfficio);
    testa->setColumnStretch(2, 1);
    colonna->addLayout(testa);

    auto* cornice = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio Componente"), this);
    auto* dentro = new QVBoxLayout(cornice);
    // Parent of all the editable controls: enabling this one box opens them together, while the
    // header boxes stay outside it.
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), cornice);
    dentro->addWidget(PicCampi);
    auto* g = new QGridLayout(PicCampi);
    TxtCodice = casellaIntestazione(QStringLiteral("TxtCodice"), PicCampi);
    TxtCodice->setMaxLength(5);
    TxtTitolo = casella(QStringLiteral("TxtTitolo"), 10, PicCampi);
    txtNome = casella(QStringLiteral("txtNome"), 50, PicCampi);
    txtQualifica = casella(QStringLiteral("txtQualifica"), 50, PicCampi);
    TxtDataI = casella(QStringLiteral("TxtDataI"), 10, PicCampi, false);
    txtDataF = casella(QStringLiteral("txtDataF"), 10, PicCampi, false);
    TxtPosta = casella(QStringLiteral("TxtPosta"), 100, PicCampi, false);
    TxtTel = casella(QStringLiteral("TxtTel"), 15, PicCampi, false);
    TxtFax = casella(QStringLiteral("TxtFax"), 15, PicCampi, false);
    TxtUser = casella(QStringLiteral("TxtUser"), 8, PicCampi);
    // A closed list takes no free text. SvuotaCampi leaves it without a choice, which Ctrl_Formale
    // refuses, so the operator has to pick SI or NO for a new component.
    CmbSN = new ui::ComboBox(QStringLiteral("CmbSN"), ui::ComboBox::DropdownList, PicCampi);
    CmbSN->addItem(QStringLiteral("NO"));
    CmbSN->addItem(QStringLiteral("SI"));
    int riga = 0;
    riga = rigaCampo(g, riga, QStringLiteral("Codice"), TxtCodice, 70);
    riga = rigaCampo(g, riga, QStringLiteral("Titolo"), TxtTitolo, 120);
    riga = rigaCampo(g, riga, QStringLiteral("Cognome e nome"), txtNome);
    riga = rigaCampo(g, riga, QStringLiteral("Qualifica"), txtQualifica);
    riga = rigaCampo(g, riga, QStringLiteral("Data inserimento"), TxtDataI, 100);
    riga = rigaCampo(g, riga, QStringLiteral("Data Chiusura"), txtDataF, 100);
    riga = rigaCampo(g, riga, QStringLiteral("Indirizzo e-Mail"), TxtPosta);
    riga = rigaCampo(g, riga, QStringLiteral("Telefono"), TxtTel, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Fax"), TxtFax, 140);
    riga = rigaCampo(g, riga, QStringLiteral("Nome Utente"), TxtUser, 100);
    rigaCampo(g, riga, QStringLiteral("Titolare Assegnazione"), CmbSN, 70);
    g->setColumnStretch(2, 1);
    colonna->addWidget(cornice);

    creaBottoni();
    colonna->addLayout(barraPulsanti(nullptr, Bottoni));
    colonna->addStretch(1);
    resize(720, 520);
}

void FrmGComponenti::Form_Load()
{
    gBarra.TastiAttivi = QStringLiteral("ESCI;NUOVO");
}

void FrmGComponenti::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

// ---------------------------------------------------------------- loading

void FrmGComponenti::Carica_Componente(const QString& progressivo)
{
    Procedura p(objectName(), QStringLiteral("Carica_Componente"));
    // A return inside this lambda ends the step, not the method, so code added after the step
    // would still run.
    p.passo([&] {
        // The same three columns as in condizione(): the row shown is the one a later save or
        // delete aims at, as long as TxtCodice keeps its number.
        const QString sql = QStringLiteral("SELECT * from Tab_UfficiComponenti WHERE Tab_Ente= '") + RaddoppiaApici(ente())
            + QStringLiteral("' and  Tab_Progressivo =") + numero(progressivo) + QStringLiteral(" and Tab_ufficio='")
            + RaddoppiaApici(ufficio()) + u'\'';
        const Variant r = primaRiga(sql);
        // Without a row the boxes and buttons stay as they were, because VARIAZIONE is reached
        // only after a full load.
        if (!r.isArray()) {
            ui::msgBox(QStringLiteral("Errore nella lettura del componente"));
            return;
        }
        // Position p is read at lb + p - 1: with a lower bound of 0, v(4) reads index 3. A
        // position past the upper bound gives an empty value instead of a read outside the array.
        const int lb = r.lbound();
        // Positions 4 to 14 of the column order, counted from 1.
        auto v = [&](int posizione) { return lb + posizione - 1 <= r.ubound() ? r.at(lb + posizione - 1) : Variant(); };
        // The statement is a SELECT *, so these numbers rest on the column order of the table: a
        // column inserted among the first fourteen would shift values into the wrong boxes.
        TxtCodice->setText(v(4).text());
        TxtDataI->setText(dataGiornoMese(v(5)));
        TxtTitolo->setText(v(6).text());
        txtNome->setText(v(7).text());
        txtQualifica->setText(v(8).text());
        txtDataF->setText(dataGiornoMese(v(9)));
        TxtPosta->setText(v(10).text());
        TxtTel->setText(v(11).text());
        TxtFax->setText(v(12).text());
        TxtUser->setText(v(13).text());
        // An empty flag is shown as NO, and the next save stores that NO, since Registra writes
        // the text of the combo.
        CmbSN->setText(v(14).text().isEmpty() ? QStringLiteral("NO") : v(14).text());
        ELABORABOTT(QStringLiteral("VARIAZIONE"));
    });
}

void FrmGComponenti::SvuotaCampi()
{
    for (ui::TextBox* t : {TxtCodice, txtNome, TxtTitolo, txtQualifica, TxtTel, TxtFax, TxtPosta, txtDataF, TxtUser})
        t->clear();
    // The start date gets today instead of a blank because Ctrl_Formale demands a valid one. The
    // header boxes are not touched here, so their tags still name the office for the next
    // component.
    TxtDataI->setText(vb::Format(Variant(vb::Today()), QStringLiteral("Short Date")));
    CmbSN->setListIndex(-1);
}

// ---------------------------------------------------------------- commands

void FrmGComponenti::ELABORABOTT(const QString& tasto)
{
    // Commands are matched exactly, in capitals; a word without a branch does nothing.
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            SvuotaCampi();
            // Enabled before the focus call, because Qt gives no focus to a control whose parent
            // is disabled.
            PicCampi->setEnabled(true);
            TxtTitolo->setFocus();
            // From here REGISTRA asks for a new number and writes with "A" instead of "R".
            nuovo_ = true;
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(QStringLiteral("Anagrafiche componenti"), 0);
        } else if (tasto == u"ANNULLA") {
            SvuotaCampi();
            nuovo_ = false;
            AttivaBottoni(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(QStringLiteral("Anagrafica componenti"), 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"VARIAZIONE") {
            // The only state that offers CANCELLA, as it follows the loading of an existing row.
            AttivaBottoni(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            PicCampi->setEnabled(true);
            TxtTitolo->setFocus();
        } else if (tasto == u"CANCELLA") {
            Cancella();
        }
    });
}

bool FrmGComponenti::Ctrl_Formale()
{
    // The first refusal ends the checks, so their order decides which problem the operator hears
    // of first.
    const auto rifiuta = rifiutaCampo;
    if (vb::Trim(txtNome->text()).isEmpty())
        return rifiuta(QStringLiteral("inserire il nome e cognome del componente l'ufficio"), txtNome);
    const QString posta = vb::Trim(TxtPosta->text());
    // The address may be empty; otherwise an @ is the whole test: "ufficio" is refused,
    // "ufficio@ente" passes.
    if (!posta.isEmpty() && !posta.contains(u'@'))
        return rifiuta(QStringLiteral("l'indirizzo di posta elettronica inserito non è formalmente corretto"), TxtPosta);
    const QString chiusura = vb::Trim(txtDataF->text());
    // The dates are converted before comparing, since as plain text 02/01/2024 would come before
    // 31/12/2023. Equal dates pass.
    if (!chiusura.isEmpty() && dataConfrontabile(txtDataF->text()) < dataConfrontabile(TxtDataI->text()))
        return rifiuta(QStringLiteral("la data di chiusura non può essere minore della data di inizio"), txtDataF);
    // No exemption for an empty text here, so the start date is required, while the closing date
    // is tested only when filled.
    if (!vb::IsDate(Variant(TxtDataI->text())))
        return rifiuta(DataNonValidaComp, TxtDataI);
    if (!chiusura.isEmpty() && !vb::IsDate(Variant(chiusura)))
        return rifiuta(DataNonValidaComp, txtDataF);
    const QString utente = vb::Trim(TxtUser->text());
    if (!utente.isEmpty()) {
        // The name must be found for this very area, department and office. The trimmed text is
        // looked up because Registra stores it trimmed.
        const QString sql = istruzioneOperatoreUfficio(utente, ente(), dipartimento(), ufficio());
        if (!primaRiga(sql).isArray())
            return rifiuta(QStringLiteral("Il nome utente specificato non esiste in archivio o non è tra quelli abilitati a "
                                          "gestire il protocollo per l'ufficio in esame"),
                           TxtUser);
    } else if (gParametri.CodiceASL == u"KT6") {
        // A blank user name is refused only under this CodiceASL; with other values the box may
        // stay empty.
        return rifiuta(QStringLiteral("Inserire il Codice Utente da utilizzare durante l'uso della procedura"), TxtUser);
    }
    if (CmbSN->text() != u"SI" && CmbSN->text() != u"NO")
        return rifiuta(QStringLiteral("Indicare se il componente può essere titolare di un'assegnazione o meno"), CmbSN);
    return true;
}

QString FrmGComponenti::condizione() const
{
    // With area A1, code 12 and office U1 this gives Tab_Ente='A1' and Tab_Progressivo= 12 and
    // Tab_ufficio= 'U1'. Apostrophes in the codes are doubled so that they do not end the literal.
    return QStringLiteral("Tab_Ente='") + RaddoppiaApici(ente()) + QStringLiteral("' and Tab_Progressivo= ")
        + numero(TxtCodice->text()) + QStringLiteral(" and Tab_ufficio= '") + RaddoppiaApici(ufficio()) + u'\'';
}

void FrmGComponenti::Registra()
{
    if (!Ctrl_Formale())
        return;
    ScriviStato(QStringLiteral("REGISTRAZIONE ANAGRAFICHE componenti"), 1);
    if (nuovo_) {
        // Above every number a component or a row naming one holds: a number given again
        // would make old registrations, iter rows and groups name the new person.
        const std::optional<int> progressivo = nuovoProgressivoComponente(ente(), ufficio());
        if (!progressivo)
            return;
        // The number goes into the box first because both the Tab_Progressivo field and
        // condizione() read it from there.
        TxtCodice->setText(numero(QString::number(*progressivo)));
    }
    // The size matches the sixteen calls below; a column added or dropped changes both.
    CampiScrittura campo(16);
    campo(QStringLiteral("Tab_Progressivo"), Variant(vb::Val(TxtCodice->text())));
    campo(QStringLiteral("Tab_Ente"), ente());
    campo(QStringLiteral("Tab_Dipartimento"), dipartimento());
    campo(QStringLiteral("Tab_Ufficio"), ufficio());
    // Dates pass through dataMeseGiorno on the way to the table and dataGiornoMese on the way
    // back; a raw box text must not be stored.
    campo(QStringLiteral("Tab_DataInizio"), dataMeseGiorno(TxtDataI->text()));
    campo(QStringLiteral("Tab_Titolo"), vb::Trim(TxtTitolo->text()));
    campo(QStringLiteral("Tab_Componente"), vb::Trim(txtNome->text()));
    campo(QStringLiteral("Tab_Qualifica"), txtQualifica->text());
    campo(QStringLiteral("Tab_DataFine"), dataMeseGiorno(txtDataF->text()));
    campo(QStringLiteral("Tab_PostaElettronica"), vb::Trim(TxtPosta->text()));
    campo(QStringLiteral("Tab_Telefono"), vb::Trim(TxtTel->text()));
    campo(QStringLiteral("Tab_Fax"), vb::Trim(TxtFax->text()));
    campo(QStringLiteral("Tab_IdUser"), vb::Trim(TxtUser->text()));
    campo(QStringLiteral("Tab_FlagAssegnazione"), CmbSN->text());
    campo(QStringLiteral("tab_CodOper"), gOperatore.Codice);
    campo(QStringLiteral("tab_DatOper"), oggiMeseGiorno());
    // scriviTabella is not handed the condition, so it has to be in gCondizione by now, built
    // after TxtCodice has its final number.
    gCondizione = condizione();
    // On failure the record stays open with the typed data. A new component asks for a number
    // again at the next try.
    if (!scriviTabella(TabellaComponenti, nuovo_ ? QStringLiteral("A") : QStringLiteral("R"), campo.valori))
        return;
    ui::msgBox(MsgSalvataggioOk);
    chiudiRecord(QStringLiteral("Gestione Anagrafica Componenti"));
}

bool FrmGComponenti::VerificaSeUsato()
{
    return nonUsato(lettureUsoComponente(ente(), ufficio(), TxtCodice->text()), MsgComponenteUsato);
}

void FrmGComponenti::Cancella()
{
    // The use check comes before the condition and the question, so a component already named
    // elsewhere never reaches the deletion.
    if (!VerificaSeUsato())
        return;
    gCondizione = condizione();
    if (!cancellaDopoDomanda(TabellaComponenti, QStringLiteral("ATTENZIONE ! Errore in cancellazione Codice componente Corrente")))
        return;
    chiudiRecord(QStringLiteral("Gestione Anagrafica Componenti"));
}


} // namespace velmo::structure
