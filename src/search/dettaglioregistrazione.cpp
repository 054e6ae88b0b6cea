/*
 * Builds and drives the controls of a registration's detail for windows that own them: the
 * functions keep no state and work on the pointers, arrays and lists passed in. Building comes
 * first, since the later functions reach labels and lists by index or reference without checking
 * them. For the iter list, apriIter places it and says whether to load, and caricaIter fills it
 * and makes it visible. Conventions tie the pieces together, such as border style 1 marking a
 * label as a value that svuotaControlli may empty.
 */
#include "search/dettaglioregistrazione.h"

#include "core/letture.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/elencodestinatari.h"
#include "registration/iterdocumento.h"
#include "search/ricerca_regole.h"

#include <QGridLayout>

namespace velmo::search::dettaglio {

ui::Label* valore(const QString& nome, QWidget* padre)
{
    auto* l = new ui::Label(nome, QString(), padre);
    // The border is also the mark svuotaControlli goes by: without it the label would keep the
    // previous registration's value when the window is emptied.
    l->setBorderStyle(1);
    return l;
}

ui::TextBox* bloccata(const QString& nome, QWidget* padre)
{
    auto* t = new ui::TextBox(nome, padre);
    t->setLocked(true);
    return t;
}

ui::TEditBox* dataBloccata(const QString& nome, QWidget* padre)
{
    auto* t = new ui::TEditBox(nome, padre);
    t->setDataType(ui::TEditBox::Date);
    t->setLocked(true);
    return t;
}

QHBoxLayout* barraPulsanti(ui::ControlArray<ui::CommandButton>& btnTB, QWidget* padre,
                           std::initializer_list<Pulsante> propri)
{
    auto* riga = new QHBoxLayout;
    // The counter is shared by both loops through the lambda, so the common buttons take 0 to 4
    // and a window's own start at 5. A new common button would shift the indexes that click
    // handlers receive.
    int i = 0;
    auto aggiungi = [&](const Pulsante& p) {
        auto* b = btnTB.add(i++, new ui::CommandButton(QString(), QString::fromUtf8(p.titolo), padre));
        if (p.suggerimento)
            b->setToolTip(QString::fromUtf8(p.suggerimento));
        riga->addWidget(b);
    };
    for (const Pulsante& p : {Pulsante{"Protocolli Collegati", "Elenco dei Protocolli Collegati"},
                              Pulsante{"Altri Documenti", "Altri Documenti del Mittente/Destinatario"},
                              Pulsante{"Iter", "Iter del Documento all'interno dell'Ente"},
                              Pulsante{"Docum.", "Visualizzazione Docimenti del protocollo"},
                              Pulsante{"Allegati"}})
        aggiungi(p);
    for (const Pulsante& p : propri)
        aggiungi(p);
    riga->addStretch(1);
    return riga;
}

ui::ListView* listaIter(QWidget* padre, const std::array<int, 6>& larghezze, bool chiavi)
{
    auto* l = new ui::ListView(QStringLiteral("lswIter"), padre);
    // The first heading belongs to the item's own text, the other five to sub-items 1 to 5 as
    // caricaIter fills them.
    const char* titoli[] = {"Data e ora", "Tipo movimento", "Dipartimento ", "Ufficio", "Operatore", "Note"};
    for (int i = 0; i < 6; ++i)
        l->columnHeaders().add(chiavi ? QStringLiteral("C") + QString::number(i) : QString(),
                               QString::fromUtf8(titoli[i]), larghezze[i]);
    l->setVisible(false);
    return l;
}

void costruisciCorpo(const Corpo& c, QWidget* padre, ui::ControlArray<ui::Label>& Label, int interlinea,
                     int righeAnnotazioni)
{
    // The lambda reads c.FrP2 when it is called, not here, so the frame has to be created before
    // the first caption. Although c is const, its members are references, and assigning them sets
    // the window's own pointers.
    auto etichetta = [&](int i, const QString& testo) { Label.add(i, new ui::Label(QString(), testo, c.FrP2)); };
    c.FrP2 = new ui::Frame(QStringLiteral("FrP2"), QString(), padre);
    etichetta(30, QStringLiteral("Mittente"));
    c.TxtCodInte = bloccata(QStringLiteral("TxtCodInte"), c.FrP2);
    // Kept out of the grid as well as hidden: it carries a code and takes no room.
    c.TxtCodInte->setVisible(false);
    c.DescMitDest = valore(QStringLiteral("DescMitDest"), c.FrP2);
    c.CmdAltri = new ui::CommandButton(QStringLiteral("CmdAltri"), QStringLiteral("Altri Destinatari "), c.FrP2);
    etichetta(31, QStringLiteral("Oggetto"));
    c.OggettoX = new ui::TextArea(QStringLiteral("OggettoX"), c.FrP2);
    c.OggettoX->setLocked(true);
    // Three lines of text plus 10 pixels for the margins: a line spacing of 16 gives 58.
    c.OggettoX->setFixedHeight(interlinea * 3 + 10);
    etichetta(21, QStringLiteral("Dipartim. Ricezione"));
    c.DescSedeRic = valore(QStringLiteral("DescSedeRic"), c.FrP2);
    etichetta(20, QStringLiteral("Ufficio "));
    c.DescUfficio = valore(QStringLiteral("DescUfficio"), c.FrP2);
    etichetta(19, QStringLiteral("Componente"));
    c.DescOperatore = valore(QStringLiteral("DescOperatore"), c.FrP2);
    etichetta(18, QStringLiteral("A n n o t a z i o n i"));
    c.Annotazioni = new ui::TextArea(QStringLiteral("Annotazioni"), c.FrP2);
    c.Annotazioni->setLocked(true);
    c.Annotazioni->setFixedHeight(interlinea * righeAnnotazioni + 10);
    auto* corpo = new QGridLayout(c.FrP2);
    corpo->addWidget(Label(30), 0, 0);
    auto* corrispondente = new QHBoxLayout;
    corrispondente->addWidget(c.DescMitDest, 1);
    corrispondente->addWidget(c.CmdAltri);
    corpo->addLayout(corrispondente, 0, 1, 1, 5);
    corpo->addWidget(Label(31), 1, 0, Qt::AlignTop);
    corpo->addWidget(c.OggettoX, 1, 1, 1, 5);
    corpo->addWidget(Label(21), 2, 0);
    corpo->addWidget(c.DescSedeRic, 2, 1);
    corpo->addWidget(Label(20), 2, 2);
    corpo->addWidget(c.DescUfficio, 2, 3);
    corpo->addWidget(Label(19), 2, 4);
    corpo->addWidget(c.DescOperatore, 2, 5);
    corpo->addWidget(Label(18), 3, 0, Qt::AlignTop);
    corpo->addWidget(c.Annotazioni, 3, 1, 1, 5);
    // The value columns share the spare width equally, while the caption columns 0, 2 and 4 keep
    // their natural size.
    corpo->setColumnStretch(1, 1);
    corpo->setColumnStretch(3, 1);
    corpo->setColumnStretch(5, 1);
}

bool caricaIter(ui::ListView& lswIter, const QString& ente, const QString& numero, const QString& tipo,
                const std::function<Variant(const QString&)>& leggi)
{
    // Emptied before the read, so a registration without movements does not keep the rows of the
    // one before.
    lswIter.listItems().clear();
    const Variant r = leggi(registration::istruzioneIter(ente, numero, tipo));
    if (!core::haRighe(r))
        return false;
    // The first dimension is the field, the second the row. From c0 on come the movement's date
    // and time, five shown fields and, at c0 + 6, the movement code, so the answer needs at least
    // seven fields.
    const int c0 = r.lbound(1);
    for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
        const QString chiave = r.at(c0, j).text();
        ui::ListItem* it = lswIter.listItems().add(QString(), registration::dataMovimento(chiave));
        for (int i = 1; i <= 5; ++i)
            it->setSubItem(i, r.at(c0 + i, j).text());
        const double movimento = vb::Val(r.at(c0 + 6, j));
        // A sending movement lists the offices it reached under it.
        if (movimento == 2 || movimento == 4 || movimento == 7)
            registration::aggiungiDestinatari(lswIter, ente, tipo, numero, chiave, true);
    }
    lswIter.setVisible(true);
    lswIter.raise();
    return true;
}

void mostraDestinatari(ui::ListBox& ListDEST, const ui::Label& DescMitDest, QWidget* pannello, const Variant& r)
{
    ListDEST.clear();
    // The bounds are taken without a test, so the caller has to make sure that r holds rows.
    for (int j = r.lbound(2); j <= r.ubound(2); ++j)
        ListDEST.addItem(rigaDestinatario(r, j));
    // mapTo needs pannello to be an ancestor of the label, and the list lands under it only if
    // pannello is also the list's parent. A label 20 pixels high gets a list of 80.
    const QPoint punto = DescMitDest.mapTo(pannello, QPoint(0, 0));
    ListDEST.setGeometry(punto.x(), punto.y() + DescMitDest.height(), DescMitDest.width(), DescMitDest.height() * 4);
    ListDEST.raise();
    ListDEST.setVisible(true);
}

bool scorriElenco(ui::ListView& elenco, int verso, const QString& msgPrimo, const QString& msgUltimo)
{
    const ui::ListItem* scelta = elenco.selectedItem();
    // Rows count from 1, and 0 stands for no selection: moving down then selects row 1, moving up
    // is refused. With 5 rows, +1 on row 4 gives row 5 and on row 5 shows msgPrimo. The upper end
    // shows msgUltimo, because the window's "next" key moves up.
    const int i = scelta ? scelta->index() : 0;
    if (verso < 0 && i < 2) {
        ui::msgBox(msgUltimo, ui::Buttons::Ok);
        return false;
    }
    if (verso > 0 && i >= elenco.listItems().count()) {
        ui::msgBox(msgPrimo, ui::Buttons::Ok);
        return false;
    }
    elenco.setSelectedItem(elenco.listItems().item(i + verso));
    return true;
}

void rinominaEtichette(ui::ControlArray<ui::Label>& Label, bool dettaglio)
{
    if (core::gParametri.CodiceASL != u"391")
        return;
    Label(9)->setCaption(QStringLiteral("Unità Operativa"));
    if (dettaglio) {
        Label(20)->setCaption(QStringLiteral("Unità Operativa"));
        Label(19)->setCaption(QStringLiteral("Ufficio"));
    }
}

void svuotaControlli(QWidget& finestra, bool opzioni)
{
    // Date edit boxes are text boxes too.
    for (ui::TextBox* t : finestra.findChildren<ui::TextBox*>())
        t->clear();
    for (ui::TextArea* t : finestra.findChildren<ui::TextArea*>())
        t->setText(QString());
    // Captions without a border are left alone; they name the fields.
    for (ui::Label* l : finestra.findChildren<ui::Label*>())
        if (l->borderStyle() == 1)
            l->setCaption(QString());
    if (opzioni)
        for (ui::OptionButton* o : finestra.findChildren<ui::OptionButton*>())
            o->setValue(false);
}

QString tipoMostrato(const ui::ControlArray<ui::OptionButton>& OptTipoProtoc)
{
    // With neither option set, as after svuotaControlli with opzioni, the answer is "U".
    return OptTipoProtoc(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
}

bool mascherato(const ui::TextArea& OggettoX)
{
    // Ten leading asterisks are enough, whatever follows; a shorter text does not count as masked.
    return vb::Left(OggettoX.text(), 10) == QString(10, QLatin1Char('*'));
}

bool apriIter(ui::ListView& lswIter, const ui::Frame& FrP2, const ui::TextArea& OggettoX)
{
    // The subject's position is relative to the frame, so the frame's own is added; this fits only
    // if list and frame share a parent. A subject 58 pixels high gives a list of 145. When the
    // list is hidden it stays so here, and caricaIter shows it once there are rows.
    lswIter.setGeometry(FrP2.x(), FrP2.y() + OggettoX.y(), FrP2.width(), OggettoX.height() * 5 / 2);
    if (lswIter.isHidden())
        return true;
    lswIter.setVisible(false);
    return false;
}

void mostraTrovati(ui::Label& etichetta, const ui::ListView& elenco)
{
    etichetta.setCaption(QStringLiteral("Sono stati trovati N. ") + QString::number(elenco.listItems().count())
                         + QStringLiteral(" Protocolli"));
    etichetta.setVisible(true);
}

void mostraTipo(ui::ControlArray<ui::OptionButton>& OptTipoProtoc, ui::ControlArray<ui::Label>& Label,
                ui::Frame& Frame4, ui::CommandButton& CmdAltri, const QString& tipo)
{
    OptTipoProtoc(0)->setValue(tipo == u"E");
    OptTipoProtoc(1)->setValue(tipo == u"U");
    // A type other than "E" gets the outgoing layout, even if it is not "U" and leaves both
    // options off.
    const bool entrata = tipo == u"E";
    Label(30)->setCaption(entrata ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
    Frame4.setVisible(entrata);
    CmdAltri.setVisible(!entrata);
}

void mostraEmergenza(ui::TextBox& TxtNEme, ui::TextBox& TxtREme, const QString& numero, const QString& registro)
{
    TxtNEme.setText(vb::Left(numero, 7));
    // The register is shown only beside a number, so a blank number clears both boxes.
    TxtREme.setText(vb::Trim(numero).isEmpty() ? QString() : registroEmergenza(registro));
}

QString dataMostrata(const QString& testo)
{
    if (testo.isEmpty())
        return QString();
    const auto data = vb::parseDate(testo);
    // Text that cannot be read as a date stays visible instead of vanishing; a readable one loses
    // its time of day.
    return data ? data->date().toString(QStringLiteral("dd/MM/yyyy")) : testo;
}

} // namespace velmo::search::dettaglio
