#pragma once
// libpq, opened on the first connection to a server rather than at start-up (with its
// Kerberos, LDAP and TLS libraries it is the heaviest the program would load). Every
// call of the engine goes through the table; pq() is valid once libpqPronta() said so,
// which opening a connection asks first.

#include "platform/system/libreria.h"

#include <QString>

#include <libpq-fe.h>

namespace velmo::jet {

#define VELMO_LIBPQ_FUNZIONI(X)                                                                  \
    X(PQcancel) X(PQclear) X(PQcmdTuples) X(PQconnectdb) X(PQerrorMessage) X(PQexec)              \
    X(PQexecParams) X(PQfinish) X(PQfname) X(PQfreeCancel) X(PQfreemem) X(PQftable)              \
    X(PQftablecol) X(PQftype) X(PQgetCancel) X(PQgetisnull) X(PQgetlength) X(PQgetvalue)          \
    X(PQnfields) X(PQntuples) X(PQresultErrorField) X(PQresultErrorMessage) X(PQresultStatus)     \
    X(PQsetNoticeProcessor) X(PQstatus) X(PQtransactionStatus) X(PQunescapeBytea)               \
    X(PQconsumeInput) X(PQreset) X(PQping) X(PQnotifies) X(PQsendQuery) X(PQgetResult)          \
    X(PQenterPipelineMode) X(PQexitPipelineMode) X(PQpipelineSync) X(PQsendQueryParams) X(PQpipelineStatus)

VELMO_LIBRERIA(LibPq, VELMO_LIBPQ_FUNZIONI)

// Opens libpq when not yet open; false (and the loader's reason) when it cannot be used.
bool libpqPronta(QString* errore = nullptr);
const LibPq& pq();

// Tests: the library's file name to open from now on (as if it were the installed one);
// empty restores the installed one. A table already in use stays valid.
void setLibpqName(const QByteArray& nome);

} // namespace velmo::jet
