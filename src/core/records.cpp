/*
 * Defines the shared session records declared extern in the header.
 */
#include "records.h"

namespace velmo::core {

Configurazione gConfig;
ParametriEnte gParametri;
DatiOperatore gOperatore;
DatiSessione gSessione;
StatoLog gLog;

} // namespace velmo::core
