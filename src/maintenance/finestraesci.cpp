#include "maintenance/finestraesci.h"

#include "core/barra.h"
#include "core/procedura.h"

namespace velmo::maintenance {

void FinestraEsci::ELABORATBAR(const QString& key)
{
    if (key.toUpper() == u"ESCI")
        Unload();
}

void FinestraEsci::Form_Activate()
{
    if (giaAttivata_)
        return;
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        core::gBarra.TastiAttivi = QStringLiteral("ESCI");
        // The form bridge shows the toolbar and enables the keys of this list.
        setToolbarKeys(core::gBarra.TastiAttivi);
    });
    giaAttivata_ = true;
}

void FinestraEsci::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

} // namespace velmo::maintenance
