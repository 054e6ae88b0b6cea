// The grid and list-view loaders through the real generic data server (code 101) fill
// their controls exactly as the local read does.

#include "servers_fixture.h"

#include "core/caricagriglia.h"
#include "core/caricalista.h"
#include "platform/variant/vb.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::ServerGeneraleFixture;

namespace caricatori_test {

QStringList celle(const ui::FlexGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.rows(); ++r) {
        QStringList riga;
        for (int c = 0; c < g.cols(); ++c)
            riga << g.textMatrix(r, c);
        out << riga.join(QLatin1Char('|'));
    }
    QStringList larghezze;
    for (int c = 0; c < g.cols(); ++c)
        larghezze << QString::number(g.colWidth(c));
    return out << larghezze.join(QLatin1Char(' '));
}

QStringList voci(const ui::ListView& l)
{
    QStringList out;
    for (int i = 1; i <= l.columnHeaders().count(); ++i) {
        const ui::ColumnHeader* h = l.columnHeaders().item(i);
        out << h->key() + QLatin1Char('=') + h->text() + QLatin1Char('/') + QString::number(h->width());
    }
    for (int i = 1; i <= l.listItems().count(); ++i) {
        const ui::ListItem* item = l.listItems().item(i);
        QStringList riga{item->text()};
        for (int j = 1; j <= item->subItemCount(); ++j)
            riga << item->subItemKey(j) + QLatin1Char(':') + item->subItem(j);
        out << riga.join(QLatin1Char('|'));
    }
    return out;
}

const char* const Istruzioni[] = {
    "SELECT Tab_Identificativo, Tab_Nominativo, Tab_DataInserimento, Tab_Importo FROM Tab_Rubrica "
    "ORDER BY Tab_EnteRubrica, Tab_Identificativo",
    "SELECT Tab_Codice FROM Tab_TipoDocumento WHERE Tab_Codice Like 'Z*'",
};

} // namespace caricatori_test

using RemoteLoaders = ServerGeneraleFixture;

TEST_F(RemoteLoaders, GridFromTheServerEqualsTheLocalGrid)
{
    jet::DatabasePtr db = apri(protocollo, true);
    // Without rows the two modes differ on purpose (the remote load keeps the requested
    // headers), so only a query with rows is compared.
    {
        const char* sql = caricatori_test::Istruzioni[0];
        ui::FlexGrid remota(QStringLiteral("flxRemota")), locale(QStringLiteral("flxLocale"));
        Variant intestazioni = vb::Split(QStringLiteral("Codice;Nominativo;Data;Importo"), QStringLiteral(";"));
        Variant larghezze = vb::Split(QStringLiteral("4;10;0;6"), QStringLiteral(";"));
        Variant intestazioniLocali = intestazioni, larghezzeLocali = larghezze;
        const Variant formati = Variant::list({"A", "A", "dd/mm/yyyy", "0.00"});

        const Variant r = CaricaGrigliaDaQuery(remota, nullptr, QString::fromUtf8(sql), formati, false, intestazioni,
                                               larghezze, QStringLiteral("PROTOCOLLO"), 2, gSrvGenerale.ProgID,
                                               gSrvGenerale.Oggetto);
        const Variant l = CaricaGrigliaDaQuery(locale, db, QString::fromUtf8(sql), formati, false, intestazioniLocali,
                                               larghezzeLocali, {}, 0, {}, gSrvGenerale.Oggetto);
        EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(l.at(0).number(), 0);
        EXPECT_EQ(caricatori_test::celle(remota), caricatori_test::celle(locale));
        EXPECT_FALSE(gSrvGenerale.Oggetto);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RemoteLoaders, ListFromTheServerEqualsTheLocalList)
{
    jet::DatabasePtr db = apri(protocollo, true);
    for (const char* sql : caricatori_test::Istruzioni) {
        SCOPED_TRACE(sql);
        ui::ListView remota(QStringLiteral("LwRemota")), locale(QStringLiteral("LwLocale"));
        Variant intestazioni = vb::Split(QStringLiteral(";Nominativo;;Importo"), QStringLiteral(";"));
        Variant larghezze = vb::Split(QStringLiteral("4;10;0;6"), QStringLiteral(";"));
        Variant intestazioniLocali = intestazioni, larghezzeLocali = larghezze;
        const Variant formati = Variant::list({"A", "A", "A", "0.00"});

        const Variant r = CaricaLWDaQuery(remota, nullptr, QString::fromUtf8(sql), formati, false, intestazioni, larghezze,
                                          QStringLiteral("PROTOCOLLO"), 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        const Variant l = CaricaLWDaQuery(locale, db, QString::fromUtf8(sql), formati, false, intestazioniLocali,
                                          larghezzeLocali, {}, 0, {}, gSrvGenerale.Oggetto);
        EXPECT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
        EXPECT_EQ(l.at(0).number(), 0);
        EXPECT_EQ(caricatori_test::voci(remota), caricatori_test::voci(locale));
        EXPECT_EQ(intestazioni, intestazioniLocali);
        EXPECT_EQ(larghezze, larghezzeLocali);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RemoteLoaders, AServerRefusalReachesTheOperator)
{
    ui::ListView lista(QStringLiteral("LwErrore"));
    Variant intestazioni, larghezze;
    const Variant r = CaricaLWDaQuery(lista, nullptr, QStringLiteral("SELECT * FROM Tab_Nessuna"), {}, false,
                                      intestazioni, larghezze, QStringLiteral("PROTOCOLLO"), 2, gSrvGenerale.ProgID,
                                      gSrvGenerale.Oggetto);
    EXPECT_NE(r.at(0).number(), 0);
    EXPECT_EQ(ui.messages().size(), 2u);
}
