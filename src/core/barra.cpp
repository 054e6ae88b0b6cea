#include "barra.h"

namespace velmo::core {

BarraStrumenti gBarra;

namespace barra_detail {

class BarraForm final : public ui::ToolbarBridge {
public:
    void formActivated(ui::Form& form) override
    {
        ui::Toolbar* t = gBarra.Strumenti;
        if (!t)
            return;
        t->setVisible(true);
        VisualizzaBottoni(t, gBarra.Tasti);
        AbilitaBottoni(t, form.toolbarKeys());
    }

    void formKeysChanged(ui::Form& form) override
    {
        gBarra.TastiAttivi = form.toolbarKeysText();
        // A form that is not the active one keeps its list for its next activation. One
        // that publishes its first list while active (from its first Form_Activate) was
        // not shown the toolbar by its activation, and the previous form's deactivation
        // may have hidden it.
        if (form.isActive())
            formActivated(form);
    }

    void formDeactivated(ui::Form&) override
    {
        if (ui::Toolbar* t = gBarra.Strumenti)
            t->setVisible(false);
    }
};

// Installed as the program starts, as soon as anything of this file is linked in.
const bool installata = [] {
    ui::setToolbarBridge(&BarraDelleForm());
    return true;
}();

} // namespace barra_detail

ui::ToolbarBridge& BarraDelleForm()
{
    static auto* bridge = new barra_detail::BarraForm;
    return *bridge;
}

bool PassaFiltro(const QString& tag, const QString& filtro)
{
    return filtro == QLatin1String("*") || tag.isEmpty() || tag == filtro;
}

void AbilitaBottoni(ui::Toolbar* strumenti, const QStringList& tasti, const QString& filtro)
{
    if (!strumenti)
        return;
    for (ui::ToolbarButton* b : strumenti->buttons())
        b->setEnabled(false);
    for (const QString& tasto : tasti) {
        if (tasto.isEmpty())
            continue;
        if (ui::ToolbarButton* b = strumenti->button(tasto))
            b->setEnabled(PassaFiltro(b->tag(), filtro));
    }
}

void VisualizzaBottoni(ui::Toolbar* strumenti, const QStringList& tasti, const QString& filtro,
                       const std::optional<QStringList>& toolTips)
{
    if (!strumenti)
        return;
    for (ui::ToolbarButton* b : strumenti->buttons())
        b->setVisible(false);
    for (qsizetype i = 0; i < tasti.size(); ++i) {
        if (tasti.at(i).isEmpty())
            continue;
        ui::ToolbarButton* b = strumenti->button(tasti.at(i));
        if (!b)
            continue;
        b->setVisible(PassaFiltro(b->tag(), filtro));
        if (!toolTips)
            b->setToolTipText(QString());
        else if (i < toolTips->size())
            b->setToolTipText(toolTips->at(i));
        // A tool-tip list shorter than the keys leaves the others' tips as they were.
    }
}

void ScriviStato(const std::optional<QString>& messaggio, std::optional<int> stato)
{
    ui::StatusBar* barra = gBarra.Stato;
    if (!barra)
        return;
    if (stato && (*stato == 0 || *stato == 1 || *stato == 2)) {
        ui::StatusPanel* p = barra->panel(QStringLiteral("stato"));
        if (!p)
            return;
        p->setText(*stato == 0 ? QStringLiteral("Pronto")
                               : (*stato == 1 ? QStringLiteral("Attesa") : QString()));
    }
    if (messaggio) {
        ui::StatusPanel* p = barra->panel(QStringLiteral("messaggio"));
        if (!p)
            return;
        p->setText(*messaggio);
    }
}

void TogliEsitoPrecedente()
{
    ui::StatusBar* barra = gBarra.Stato;
    ui::StatusPanel* p = barra ? barra->panel(QStringLiteral("messaggio")) : nullptr;
    if (p && p->text().startsWith(QLatin1String("OPERAZIONE CONCLUSA CORRETTAMENTE")))
        p->setText(QString());
}

void ScriviEsitoFallito()
{
    ScriviStato(QStringLiteral("OPERAZIONE NON ANDATA A BUON FINE"), 0);
}

void ScriviEsito(bool riuscito)
{
    if (riuscito)
        ScriviStato(QStringLiteral("OPERAZIONE CONCLUSA CORRETTAMENTE!"), 0);
    else
        ScriviEsitoFallito();
}

} // namespace velmo::core
