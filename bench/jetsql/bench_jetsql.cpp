// Translation of a statement of the program: parsed and printed (cold), and found in the
// cache (every later read of the same statement).

#include "platform/jet/sql/translator.h"

#include <benchmark/benchmark.h>

namespace velmo::jet::sql::bench {

const QString kStatement = QStringLiteral(
    "SELECT distinct top 100  Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
    "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto,Tab_Rubrica.Tab_Denominazione, "
    "Tab_Protocollo.Tab_StatoProtocollo, Tab_Protocollo.Tab_SoggPrivacy, Tab_Protocollo.Tab_CodiceOpeReg  "
    "FROM   Tab_ProtocolloDestinatari INNER JOIN Tab_Rubrica Tab_Rubrica_1 ON Tab_ProtocolloDestinatari.Tab_Ente = "
    "Tab_Rubrica_1.Tab_EnteRubrica AND Tab_ProtocolloDestinatari.Tab_MittDest = Tab_Rubrica_1.Tab_Identificativo "
    "RIGHT OUTER JOIN Tab_Uffici INNER JOIN Tab_Iter_Destinatari ON Tab_Uffici.Tab_Ufficio = "
    "Tab_Iter_Destinatari.Tab_UfficioDestinatario AND Tab_Uffici.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente "
    "RIGHT OUTER JOIN Tab_Protocollo INNER JOIN Tab_Rubrica ON Tab_Protocollo.Tab_Intestatario = "
    "Tab_Rubrica.Tab_Identificativo AND Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica ON "
    "Tab_Iter_Destinatari.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo AND Tab_Iter_Destinatari.Tab_Ente = "
    "Tab_Protocollo.Tab_Ente ON Tab_ProtocolloDestinatari.Tab_Ente = Tab_Protocollo.Tab_Ente AND "
    "Tab_ProtocolloDestinatari.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo WHERE "
    "Tab_Protocollo.Tab_Ente='999'   and Tab_Protocollo.Tab_DataProtocollo >='01/15/2026' AND "
    "(Tab_Rubrica.Tab_denominazione like '%rossi%' OR Tab_Rubrica_1.Tab_denominazione like '%rossi%') and "
    "tab_protocollo.Tab_TipoProtocollo='E' ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");

velmo::jet::sql::ColumnKind kindOf(const QString&, const QString& column)
{
    using velmo::jet::sql::ColumnKind;
    return column.contains(QLatin1String("Data"), Qt::CaseInsensitive) ? ColumnKind::Date : ColumnKind::Text;
}

void coldTranslation(benchmark::State& state)
{
    for (auto _ : state) {
        velmo::jet::sql::Translator t(kindOf);
        benchmark::DoNotOptimize(t.translate(kStatement).sql.size());
    }
}
BENCHMARK(coldTranslation);

void cachedTranslation(benchmark::State& state)
{
    velmo::jet::sql::Translator t(kindOf);
    t.translate(kStatement);
    const QString copy = kStatement; // a caller's own text, not the cached key's
    for (auto _ : state)
        benchmark::DoNotOptimize(&t.translate(copy));
}
BENCHMARK(cachedTranslation);

} // namespace velmo::jet::sql::bench
