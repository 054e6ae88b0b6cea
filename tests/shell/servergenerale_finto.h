#pragma once
// A generic data server registered in process for the tests of the shell: it records
// every call (code, set name, statement) and answers from a function of the test.

#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/variant/variant.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::test {

class ServerGeneraleFinto {
public:
    struct Chiamata {
        int codice = 0;
        QString set;
        QString istruzione;
    };
    // Answers a call; the default answers "no row" (1) to every read.
    using Risposta = std::function<Variant(const Chiamata&)>;

    explicit ServerGeneraleFinto(const QString& progId = QStringLiteral("Test.Generale"))
        : progId_(progId), stato_(std::make_shared<Stato>()), factory_(progId, [s = stato_] {
              return std::make_shared<automation::FunctionObject>(
                  [s](const Variant& codice, Variant& parametri) {
                      Chiamata c{codice.toInt32(), parametri.at(parametri.lbound()).text(),
                                 parametri.at(parametri.lbound() + 1).text()};
                      s->chiamate.push_back(c);
                      return s->risposta ? s->risposta(c) : nessunaRiga();
                  });
          })
    {
        core::gSrvGenerale.ProgID = progId;
        core::gSrvGenerale.Oggetto.reset();
    }

    const QString& progId() const { return progId_; }
    void rispondi(Risposta r) { stato_->risposta = std::move(r); }
    const std::vector<Chiamata>& chiamate() const { return stato_->chiamate; }

    // Reply of codes 100 and 110 with no row.
    static Variant nessunaRiga()
    {
        return Variant::list({1, QStringLiteral("Nessun Record Trovato"), Variant(), Variant()});
    }
    // Reply of code 110: rows given row by row, returned fields first.
    static Variant righe(const std::vector<std::vector<Variant>>& righe)
    {
        const int campi = righe.empty() ? 0 : int(righe.front().size());
        Variant dati = Variant::array2(0, campi - 1, 0, int(righe.size()) - 1);
        for (int j = 0; j < int(righe.size()); ++j)
            for (int i = 0; i < campi; ++i)
                dati(i, j) = righe[j][i];
        return Variant::list({0, QString(), dati, Variant()});
    }
    // Reply of code 101: column names and rows of texts (from row 1).
    static Variant griglia(const QStringList& colonne, const std::vector<QStringList>& righe)
    {
        const int campi = int(colonne.size());
        Variant c = Variant::array2(0, campi, 0, 3);
        for (int i = 0; i < campi; ++i) {
            c(i, 0) = colonne.at(i);
            c(i, 2) = 10;
        }
        Variant dati = Variant::array2(0, int(righe.size()), 0, campi);
        for (int j = 0; j < int(righe.size()); ++j)
            for (int i = 0; i < campi; ++i)
                dati(j + 1, i) = righe[j].at(i);
        return Variant::list({0, righe.empty() ? QStringLiteral("EOF") : QString(), c, dati});
    }

private:
    struct Stato {
        std::vector<Chiamata> chiamate;
        Risposta risposta;
    };
    QString progId_;
    std::shared_ptr<Stato> stato_;
    automation::ScopedFactory factory_;
};

} // namespace velmo::test
