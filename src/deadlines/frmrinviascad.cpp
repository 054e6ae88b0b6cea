/*
 * Lets the operator enter a new deadline for a protocol document and sends it to the protocol
 * server. The constructor builds the controls; the locked boxes are only read here, never filled.
 * cbok_Click checks the input, packs it into name and value rows and passes them to
 * chiamaScadenze. Whether TxtScadAtt holds a date decides between a first deadline and a
 * postponement.
 */
#include "deadlines/frmrinviascad.h"

#include "core/records.h"
#include "core/scrittori.h"
#include "deadlines/chiamata.h"
#include "deadlines/scadenze_regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::deadlines {


QString testoRiga(const QString& testo)
{
    QString t = testo;
    // The pair goes first: replaced one by one, its two characters would leave two blanks.
    // "a\r\nb" becomes "a b".
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return vb::Trim(t);
}

FrmRinviaScad::FrmRinviaScad() : ui::Form(NomeFrmRinviaScad)
{
    setCaption(QStringLiteral("Impostazione Scadenza di una Pratica"));
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    auto etichetta = [&](const QString& t) { return new ui::Label(QString(), t, this); };
    // With sola true the box is locked against typing and serves for display only.
    auto casella = [&](const QString& nome, int lunghezza, bool sola) {
        auto* t = new ui::TextBox(nome, this);
        t->setMaxLength(lunghezza);
        t->setLocked(sola);
        return t;
    };
    auto* lNumero = etichetta(QStringLiteral("Nuova Scadenza Procedimento relativo al documento di Prot. Num."));
    TxtTipoProtocollo = casella(QStringLiteral("TxtTipoProtocollo"), 1, true);
    TxtTipoProtocollo->setStyleSheet(QStringLiteral("color: red"));
    TxtTipoProtocollo->setFixedWidth(carattere * 2);
    txtNumProtocollo = casella(QStringLiteral("txtNumProtocollo"), 11, true);
    txtNumProtocollo->setFixedWidth(carattere * 8);
    auto* lDel = etichetta(QStringLiteral("del"));
    TxtdPro = casella(QStringLiteral("TxtdPro"), 10, true);
    TxtdPro->setFixedWidth(carattere * 7);
    auto* lAttuale = etichetta(QStringLiteral("Data di Scadenza attuale:"));
    TxtScadAtt = casella(QStringLiteral("TxtScadAtt"), 10, true);
    TxtScadAtt->setFixedWidth(carattere * 7);
    auto* lNuova = etichetta(QStringLiteral("Nuova data di scadenza:"));
    TxtDataScadenza = casella(QStringLiteral("TxtDataScadenza"), 10, false);
    TxtDataScadenza->setFixedWidth(carattere * 7);
    auto* lFunz = etichetta(QStringLiteral("Funzionario Autorizzante:"));
    TxtFunz = casella(QStringLiteral("TxtFunz"), 100, false);
    auto* lEstremi = etichetta(QStringLiteral("Estremi Autorizzazione:"));
    TxtEstremi = casella(QStringLiteral("TxtEstremi"), 100, false);
    auto* lMotivo = etichetta(QStringLiteral("Motivo:"));
    TxtMotivo = new ui::TextArea(QStringLiteral("TxtMotivo"), this);
    // testoRiga can only shorten a text, so what fits here also fits this length when sent.
    TxtMotivo->setMaxLength(512);
    TxtMotivo->setFixedHeight(fontMetrics().lineSpacing() * 5 + 10);
    cbok = new ui::CommandButton(QStringLiteral("cbok"), QStringLiteral("Registra"), this);
    cbannulla = new ui::CommandButton(QStringLiteral("cbannulla"), QStringLiteral("Annulla"), this);

    auto* testa = new QHBoxLayout;
    // The braced list needs a single element type, hence the casts to QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(lNumero), static_cast<QWidget*>(TxtTipoProtocollo),
                       static_cast<QWidget*>(txtNumProtocollo), static_cast<QWidget*>(lDel),
                       static_cast<QWidget*>(TxtdPro)})
        testa->addWidget(w);
    testa->addStretch(1);
    auto* g = new QGridLayout;
    g->addWidget(lAttuale, 0, 0);
    g->addWidget(TxtScadAtt, 0, 1, Qt::AlignLeft);
    g->addWidget(lNuova, 1, 0);
    g->addWidget(TxtDataScadenza, 1, 1, Qt::AlignLeft);
    g->addWidget(lFunz, 2, 0);
    g->addWidget(TxtFunz, 2, 1);
    g->addWidget(lEstremi, 3, 0);
    g->addWidget(TxtEstremi, 3, 1);
    g->addWidget(lMotivo, 4, 0, Qt::AlignTop);
    g->addWidget(TxtMotivo, 4, 1);
    // Spare width goes to column 1, so the long texts grow with the window while the left-aligned
    // date boxes keep their size.
    g->setColumnStretch(1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cbok);
    pulsanti->addWidget(cbannulla);
    // Built on the form, this layout becomes the form's own and takes over the three layouts added
    // below, which had no parent until then.
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(testa);
    tutto->addLayout(g);
    tutto->addLayout(pulsanti);
    resize(ui::twipsToPixels(8400), ui::twipsToPixels(4400));

    connect(cbok, &ui::CommandButton::Click, this, &FrmRinviaScad::cbok_Click);
    connect(cbannulla, &ui::CommandButton::Click, this, &FrmRinviaScad::cbannulla_Click);
}

void FrmRinviaScad::cbok_Click()
{
    // Both calls return nothing, so "return rifiuta(...)" shows the message, moves the focus to
    // the field to correct and leaves the handler in one statement, before anything is sent.
    auto rifiuta = [&](const QString& m, QWidget* fuoco) {
        ui::msgBox(m, ui::Buttons::Ok);
        fuoco->setFocus();
    };
    const std::optional<QDate> nuova = dataDigitata(TxtDataScadenza->text());
    if (!nuova)
        return rifiuta(rinviascad::MsgData, TxtDataScadenza);
    // Blanks alone count as no current deadline.
    const bool rinvio = !vb::Trim(TxtScadAtt->text()).isEmpty();
    if (!rinvio) {
        // Today itself is refused; the first date accepted is tomorrow.
        if (aaaammgg(*nuova) <= aaaammgg(clock::now().date()))
            return rifiuta(rinviascad::MsgOggi, TxtDataScadenza);
    } else {
        // A postponement is measured against the current deadline instead of today, and the same
        // date is refused again.
        const std::optional<QDate> attuale = dataDigitata(TxtScadAtt->text());
        if (attuale && aaaammgg(*nuova) <= aaaammgg(*attuale))
            return rifiuta(rinviascad::MsgAttuale, TxtDataScadenza);
    }
    // Checked in the form that is sent: a text made only of line breaks and blanks becomes empty
    // and is refused. TxtEstremi has no such check and may go out empty.
    if (testoRiga(TxtMotivo->text()).isEmpty())
        return rifiuta(rinviascad::MsgMotivo, TxtMotivo);
    if (testoRiga(TxtFunz->text()).isEmpty())
        return rifiuta(rinviascad::MsgFunzionario, TxtFunz);

    core::ScriviStato(MsgAttesaArchiviazione, 1);
    // Nine rows, 0 to 8, with the name in column 0 and the value in column 1. The bound must
    // follow the number of entries in righe, because the loop below writes one row for each.
    Variant campi = Variant::array2(0, 8, 0, 1);
    // Both dates travel as month/day/year text. Tab_flagRinvio is 1 for a postponement and 0 for a
    // first deadline.
    const std::pair<const char*, Variant> righe[] = {
        {"Tab_Ente", core::gOperatore.Ente},
        {"Tab_Protocollo", txtNumProtocollo->text()},
        {"Tab_DataScadenza", nuova->toString(QStringLiteral("MM/dd/yyyy"))},
        {"Tab_FunzionarioAutorizzante", testoRiga(TxtFunz->text())},
        {"Tab_EstremiAutorizzazione", testoRiga(TxtEstremi->text())},
        {"Tab_Note_Scadenza", testoRiga(TxtMotivo->text())},
        {"Tab_flagRinvio", Variant::integer(int16_t(rinvio ? 1 : 0))},
        {"Tab_DataOperazione", clock::now().date().toString(QStringLiteral("MM/dd/yyyy"))},
        {"Tab_Operatore", core::gOperatore.Codice}};
    int i = 0;
    for (const auto& [nome, valore] : righe) {
        campi(i, 0) = QString::fromLatin1(nome);
        campi(i, 1) = valore;
        ++i;
    }
    Variant richiesta = Variant::array1(0, 1);
    richiesta(0) = campi;
    // The operator has already been told of the failure, so the form just stays open with its
    // texts for another try.
    if (!chiamaScadenze(codice::RegistraScadenza, richiesta))
        return;
    Unload();
}

void FrmRinviaScad::cbannulla_Click()
{
    Unload();
}

} // namespace velmo::deadlines
