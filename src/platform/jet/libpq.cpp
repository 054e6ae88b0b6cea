#include "platform/jet/libpq.h"

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace velmo::jet {

namespace {

struct LibpqStato {
    std::mutex lock;
    QByteArray nome = VELMO_LIBPQ_SONAME;
    std::atomic<bool> pronta{false};
    std::atomic<const LibPq*> tabella{nullptr}; // the last opened
    QString errore;
    bool provata = false;
    // every table opened stays alive: connections keep calling through the one they used
    std::vector<std::unique_ptr<LibPq>> tabelle;
};

LibpqStato& libpqStato()
{
    static LibpqStato s;
    return s;
}

} // namespace

bool libpqPronta(QString* errore)
{
    LibpqStato& s = libpqStato();
    if (s.pronta.load(std::memory_order_acquire))
        return true;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.provata) {
        s.provata = true;
        system::Libreria libreria(s.nome.constData());
        auto t = std::make_unique<LibPq>();
        LibPq::risolvi(libreria, *t);
        if (libreria.pronta()) {
            s.tabelle.push_back(std::move(t));
            s.tabella.store(s.tabelle.back().get(), std::memory_order_release);
            s.pronta.store(true, std::memory_order_release);
        } else {
            s.errore = libreria.errore();
        }
    }
    if (errore)
        *errore = s.errore;
    return s.pronta.load(std::memory_order_acquire);
}

const LibPq& pq()
{
    return *libpqStato().tabella.load(std::memory_order_acquire);
}

void setLibpqName(const QByteArray& nome)
{
    LibpqStato& s = libpqStato();
    std::lock_guard<std::mutex> guard(s.lock);
    s.nome = nome.isEmpty() ? QByteArray(VELMO_LIBPQ_SONAME) : nome;
    s.provata = false;
    s.errore.clear();
    s.pronta.store(false, std::memory_order_release);
}

} // namespace velmo::jet
