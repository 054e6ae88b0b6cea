#pragma once
// In-process stand-ins of the data servers a window calls through the automation layer.

#include "core/serverremoto.h"
#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "platform/variant/variant.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::test {

// An in-process stand-in of a data server, registered for the life of the value. It
// records every call and answers with `risposta` (status 0 and no data by default).
class ServerFinto {
public:
    struct Chiamata {
        int codice;
        Variant parametri;
    };

    explicit ServerFinto(const QString& progId = QStringLiteral("VELMO.DATIFINTO"))
        : progId(progId), registrazione_(progId, [this] {
              ++creati;
              auto o = std::make_shared<automation::FunctionObject>([this](const Variant& codice, Variant& parametri) {
                  chiamate.push_back({codice.toInt32(), parametri});
                  return risposta ? risposta(codice.toInt32(), parametri) : Variant::list({Variant::lng(0), QString()});
              });
              o->setProperty(QStringLiteral("Errore"), errore);
              return o;
          })
    {
    }

    // A reply array: status, message, data.
    static Variant rispondi(const Variant& stato, const QString& messaggio = {}, const Variant& dati = {})
    {
        return Variant::list({stato, messaggio, dati});
    }

    const QString progId;
    std::function<Variant(int codice, Variant& parametri)> risposta;
    Variant errore = Variant::lng(0); // the "Errore" property of the objects made
    std::vector<Chiamata> chiamate;
    int creati = 0;

private:
    automation::ScopedFactory registrazione_;
};

// The generic data server's identifier pointed at another server for the life of the
// value, as the windows read it at each request.
class ServerGeneraleSostituito {
public:
    explicit ServerGeneraleSostituito(const QString& progId) : prima_(core::gSrvGenerale.ProgID)
    {
        core::gSrvGenerale.ProgID = progId;
    }
    ~ServerGeneraleSostituito() { core::gSrvGenerale.ProgID = prima_; }
    ServerGeneraleSostituito(const ServerGeneraleSostituito&) = delete;
    ServerGeneraleSostituito& operator=(const ServerGeneraleSostituito&) = delete;

private:
    QString prima_;
};

} // namespace velmo::test
